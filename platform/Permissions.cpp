/*
 * Hands a permissions implementation over to the engine as a system and finds it again by its base
 * type.
 */
#include "platform/Permissions.h"

namespace qm {

RuntimePermissions* RuntimePermissions::Of(Engine& engine) {
    return engine.GetSystem<RuntimePermissions>();
}

RuntimePermissions& RuntimePermissions::Install(Engine& engine,
                                                std::unique_ptr<RuntimePermissions> p) {
    return engine.AddSystem(std::move(p));
}

}  // namespace qm
