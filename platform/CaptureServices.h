#pragma once
// Installs the desktop's permissions, gallery, share sheet and GIF recorder into an engine.
// `picturesDir` empty: the pictures folder found as the gallery describes. A headless engine
// gets a share sheet that only logs, so no run without a person opens a desktop window.

#include <string>

namespace qm {

class Engine;

void InstallDesktopCaptureServices(Engine& engine, const std::string& picturesDir);

}  // namespace qm
