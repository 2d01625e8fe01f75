#pragma once
// Adds the simulation systems to an engine, in frame order: the physics world (fixed step),
// animators and particle effects (LateUpdate), and audio. Call once, right after making the
// engine and before any scene loads; components that need a system log a misuse without it.

namespace qm {

class Engine;

class SimulationSystems {
public:
    static void Install(Engine& engine);
};

}  // namespace qm
