// The text tables of the six languages: every table at its size with no empty entry, the same
// achievement ids everywhere, and the lines that read the same in every translation.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/IDIOMA.h"

namespace qm {
namespace {

struct Tabla {
    const char* nombre;
    std::vector<std::string> IDIOMA::*campo;
    size_t tamano;
};

const Tabla kTablas[] = {
    {"DATOS_DE_LAYOUT_MAIN", &IDIOMA::DATOS_DE_LAYOUT_MAIN, 21},
    {"DATOS_DE_CONFIGURACION", &IDIOMA::DATOS_DE_CONFIGURACION, 7},
    {"DATOS_DE_LUCKY_MACHINE", &IDIOMA::DATOS_DE_LUCKY_MACHINE, 16},
    {"DATOS_MINIJUEGO_BURBUJAS", &IDIOMA::DATOS_MINIJUEGO_BURBUJAS, 4},
    {"DATOS_DE_REWARDED_AD", &IDIOMA::DATOS_DE_REWARDED_AD, 8},
    {"DATOS_UPGRADE", &IDIOMA::DATOS_UPGRADE, 4},
    {"DATOS_CAT_ALBUM", &IDIOMA::DATOS_CAT_ALBUM, 2},
    {"DATOS_DAILY_REWARD", &IDIOMA::DATOS_DAILY_REWARD, 2},
    {"DATOS_OTHER", &IDIOMA::DATOS_OTHER, 5},
    {"DATOS_DAILYTASK_TITULO", &IDIOMA::DATOS_DAILYTASK_TITULO, 5},
    {"DATOS_DAILYTASK_DESCP", &IDIOMA::DATOS_DAILYTASK_DESCP, 5},
    {"DATOS_DE_TUTORIAL", &IDIOMA::DATOS_DE_TUTORIAL, 3},
    {"DATOS_REVIEW", &IDIOMA::DATOS_REVIEW, 2},
    {"DATOS_GUARDADO", &IDIOMA::DATOS_GUARDADO, 7},
    {"DATOS_RESPALDO", &IDIOMA::DATOS_RESPALDO, 13},
};

const char* const kContadores[] = {"GatosGenerados",
                                   "GatosCombinados",
                                   "GatosComprados",
                                   "ObjetosDesbloqueablesObtenidos",
                                   "ActividadesDiariasCompletadas",
                                   "GatoMaximoDesbloqueado"};

TEST(IdiomaTables, EveryLanguageHasEveryTableAtItsSizeWithNoEmptyEntry) {
    for (int idioma = 0; idioma < 6; ++idioma) {
        const IDIOMA t(idioma);
        for (const Tabla& tabla : kTablas) {
            const std::vector<std::string>& entradas = t.*tabla.campo;
            EXPECT_EQ(entradas.size(), tabla.tamano)
                << "language " << idioma << " " << tabla.nombre;
            for (size_t i = 0; i < entradas.size(); ++i)
                EXPECT_FALSE(entradas[i].empty())
                    << "language " << idioma << " " << tabla.nombre << " " << i;
        }
        EXPECT_EQ(t.DATOS_LOGROS.size(), 6u) << "language " << idioma;
        for (const char* id : kContadores) {
            auto it = t.DATOS_LOGROS.find(id);
            ASSERT_NE(it, t.DATOS_LOGROS.end()) << "language " << idioma << " " << id;
            EXPECT_FALSE(it->second.empty()) << "language " << idioma << " " << id;
        }
    }
    // No language past the six: nothing to show.
    EXPECT_TRUE(IDIOMA(6).DATOS_DE_LAYOUT_MAIN.empty());
    EXPECT_TRUE(IDIOMA(-1).DATOS_LOGROS.empty());
}

struct LineaFija {
    int idioma;
    const char* creditos;
    const char* dia;
    const char* tituloTutorial;
};

// The credits line, the word for day and the tutorial title read the same in every build of
// the game; translators must not reword them.
const LineaFija kFijas[] = {
    {0, "Developed By Tervane", "Day", "HOW TO USE"},
    {1, "Desarrollado por Tervane", "Día", "TUTORIAL"},
    {2, "Desenvolvido por Tervane", "Dia", "TUTORIAL"},
    {3, "تم تطويره بواسطة Tervane", "اليوم", "كيف تستعمل"},
    {4, "Разработано Tervane", "День", "КАК ИСПОЛЬЗОВАТЬ"},
    {5, "Tervaneによって開発されました", "日目", "使い方"},
};

TEST(IdiomaTables, FixedLinesReadTheSameInEveryTranslation) {
    for (const LineaFija& f : kFijas) {
        const IDIOMA t(f.idioma);
        EXPECT_EQ(t.DATOS_DE_CONFIGURACION.at(5), f.creditos) << f.idioma;
        EXPECT_EQ(t.DATOS_DAILY_REWARD.at(1), f.dia) << f.idioma;
        EXPECT_EQ(t.DATOS_DE_TUTORIAL.at(2), f.tituloTutorial) << f.idioma;
    }
}

TEST(IdiomaTables, TextsThatOthersCompleteEndInABlankOrAFullWidthColon) {
    // "Bought cat: " and "Restarting in: " are followed at once by a name or a time.
    for (int idioma = 0; idioma < 6; ++idioma) {
        const IDIOMA t(idioma);
        for (const std::string& s : {t.DATOS_OTHER.at(1), t.DATOS_OTHER.at(2)}) {
            const char last = s.back();
            EXPECT_TRUE(last == ' ' || s.ends_with("：")) << idioma << " \"" << s << "\"";
        }
    }
}

}  // namespace
}  // namespace qm
