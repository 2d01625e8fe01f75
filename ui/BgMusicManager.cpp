/*
 * Marks only the instance that wins the claim to outlive scene loads.
 */
#include "ui/BgMusicManager.h"

#include "engine/Engine.h"

namespace qm {

void BgMusicManager::Awake() {
    if (!ClaimInstance()) return;
    engine().DontDestroyOnLoad(object());
}

}  // namespace qm
