// The shared progress bar and the looping charge bar.

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "game/ItemsGato.h"
#include "game/ProgressBarCargasSpawn.h"

namespace qm::test {
namespace {

class ProgressBarTest : public EngineTest {};

TEST_F(ProgressBarTest, TheChargeBarLoopsWhileCountingAndTheImageFollows) {
    ProgressBarCargasSpawn* barra = nullptr;
    Image* imagen = nullptr;
    // The pointers are filled while the scene is built and used after Load returns; the objects
    // belong to the scene.
    Load([&](Engine& e) {
        SceneObject& o = e.CreateObject("Barra");
        imagen = &o.AddComponent<Image>();
        barra = &o.AddComponent<ProgressBarCargasSpawn>();
        barra->_mascara = imagen;
        barra->_valorMaximo = 1;
    });
    Frames(30);
    EXPECT_EQ(barra->_valorActual, 0) << "it waits until the scene starts the count";
    barra->setIniciarConteoCargas(true);
    Frames(30);  // 0.5 s: 25 fixed steps
    // A fixed step adds 0.02, so the tolerance of 0.03 allows for one step more or less.
    EXPECT_NEAR(barra->_valorActual, 0.5, 0.03);
    EXPECT_NEAR(barra->PorcentajeLlenado(), 0.5, 0.03);
    // 63 counted frames make 1.05 s. With a maximum of 1 the value has wrapped to about 0.05; a
    // bar that stopped when full would still show 1.
    Frames(33);  // past 1 s it starts over
    EXPECT_LT(barra->_valorActual, 0.1);
}

TEST_F(ProgressBarTest, AMissingImageIsReported) {
    LogCapture log;
    // The component is added without giving it an image, so _mascara stays null.
    Load([](Engine& e) { e.CreateObject("Barra").AddComponent<ProgressBarCargasSpawn>(); });
    Frames(1);
    EXPECT_TRUE(log.Has(LogLevel::Error, "_mascara es NULL :: Asignar en el inspector"));
}

TEST(CatNumberTest, TheFirstRunOfDigitsInTheName) {
    // Digits after the first run are ignored, so x3y45 gives 3, not 345. A name without digits
    // gives -1, because 0 is a real cat.
    const struct {
        const char* nombre;
        int numero;
    } casos[] = {{"Gato_0", 0},
                 {"Gato_12(Clone)", 12},
                 {"Gato_7(Clone)(Clone)", 7},
                 {"Gato_", -1},
                 {"x3y45", 3}};
    for (const auto& c : casos)
        EXPECT_EQ(ItemsGato::NumeroEnNombre(c.nombre), c.numero) << c.nombre;
}

}  // namespace
}  // namespace qm::test
