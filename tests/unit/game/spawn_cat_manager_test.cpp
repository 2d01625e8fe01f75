// The spawn manager on its own, outside the castle scene that gives it its references.

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/Log.h"
#include "game/SpawnCatManager.h"

namespace qm::test {
namespace {

class SpawnCatManagerTest : public EngineTest {};

TEST_F(SpawnCatManagerTest, ASpawnManagerWithoutItsSceneReferencesSaysWhichAreMissing) {
    LogCapture log;
    Load([](Engine& e) { e.CreateObject("SpawnCatManager").AddComponent<SpawnCatManager>(); });
    EXPECT_TRUE(
        log.Has(LogLevel::Error, "espacios.Length es igual a 0 :: FindObjectsWithTag falló"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "_baseGato es NULL :: Asignar en el inspector"));
    EXPECT_TRUE(
        log.Has(LogLevel::Info, "_rutinaRellenoNuevoGato es NULL :: Asignar en el inspector"));
}

}  // namespace
}  // namespace qm::test
