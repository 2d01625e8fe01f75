// IdiomaController::Instance before any controller has registered itself: the one on the
// object named "IdiomaController", remembered; none when there is no such object.

#include <gtest/gtest.h>

#include "support/EngineFixture.h"
#include "ui/IdiomaController.h"

namespace qm {
namespace {

class IdiomaInstanceTest : public test::EngineTest {};

TEST_F(IdiomaInstanceTest, BeforeOneRegistersItIsTheOneOnTheObjectNamedIdiomaController) {
    EXPECT_EQ(IdiomaController::Instance(), nullptr);
    // An inactive object: its controller has not been created, so it has not registered.
    SceneObject& otro = engine->CreateObject("Otro");
    otro.SetActive(false);
    otro.AddComponent<IdiomaController>();
    EXPECT_EQ(IdiomaController::Instance(), nullptr) << "only the object of that name counts";
    SceneObject& objeto = engine->CreateObject("IdiomaController");
    objeto.SetActive(false);
    IdiomaController& controlador = objeto.AddComponent<IdiomaController>();
    EXPECT_EQ(IdiomaController::Instance(), &controlador);
    // Remembered: renaming the object no longer matters.
    objeto.setName("Renombrado");
    EXPECT_EQ(IdiomaController::Instance(), &controlador);
    engine->Destroy(&objeto);
    Frames(1);
    EXPECT_EQ(IdiomaController::Instance(), nullptr);
}

}  // namespace
}  // namespace qm
