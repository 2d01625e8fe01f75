#pragma once
// The fixed texts of one language, built from its index (0 English, 1 Spanish, 2 Portuguese,
// 3 Arabic, 4 Russian, 5 Japanese). An index outside 0..5 gives empty tables. Every language
// has the same tables with the same sizes and the same meaning per position.

#include <map>
#include <string>
#include <vector>

namespace qm {

class IDIOMA {
public:
    explicit IDIOMA(int idioma);

    int idioma;
    // The main screen's labels (21), applied in order by IdiomaController::cambiarIdioma.
    std::vector<std::string> DATOS_DE_LAYOUT_MAIN;
    // The settings panel's labels (7), applied in order: 5 is the credits line.
    std::vector<std::string> DATOS_DE_CONFIGURACION;
    // The lucky machine's labels (0-6) and its messages; 15 "not enough coins" serves the
    // cat shop too.
    std::vector<std::string> DATOS_DE_LUCKY_MACHINE;
    // The minigame scenes' labels (back, tap to start, reward) and 3 the ad-loading label.
    std::vector<std::string> DATOS_MINIJUEGO_BURBUJAS;
    // Rewarded-ad offers and results: 0-1 offline earnings title and text, 2-4 the offers,
    // 5 watch prompt, 6 the button, 7 the failure message.
    std::vector<std::string> DATOS_DE_REWARDED_AD;
    // Descriptions of upgrades 0, 1, 2 (by upgrade id) and 3 the panel title.
    std::vector<std::string> DATOS_UPGRADE;
    // The cat album's multiplier labels.
    std::vector<std::string> DATOS_CAT_ALBUM;
    // 0 the daily reward title, 1 the word for day.
    std::vector<std::string> DATOS_DAILY_REWARD;
    // Assorted messages: 0 new cat, 1 bought cat, 2 daily reset countdown, 3 new slot,
    // 4 no free slot.
    std::vector<std::string> DATOS_OTHER;
    // Achievement description by counter id ("GatosGenerados", ... "GatoMaximoDesbloqueado").
    std::map<std::string, std::string> DATOS_LOGROS;
    // Daily task titles and descriptions, position 0..4 = task ids 1..5.
    std::vector<std::string> DATOS_DAILYTASK_TITULO;
    std::vector<std::string> DATOS_DAILYTASK_DESCP;
    // 0 the merge page, 1 the adoption page, 2 the title.
    std::vector<std::string> DATOS_DE_TUTORIAL;
    // The review request panel's labels, applied in order.
    std::vector<std::string> DATOS_REVIEW;
    // The screen shown instead of the castle when the save cannot be used: 0 the title for a
    // damaged save, 1 its text when a copy was made (the copy's path follows), 2 when none
    // could be (the file's path follows), 3 the title and 4 the text when the data folder
    // cannot be written (its path follows), 5 the closing line, 6 the close button.
    std::vector<std::string> DATOS_GUARDADO;
    // The settings panel's save backup: 0 export and 1 import buttons, 2 where an export went
    // (its path follows), 3 an export that failed (the folder follows), 4 the import list's
    // title, 5 no save files (the folder follows), 6 a refused file, then why: 7 not a save,
    // 8 another format, 9 damaged or cut short, 10 unreadable; 11 an import done (where the
    // previous save is kept follows), 12 a save that could not be written.
    std::vector<std::string> DATOS_RESPALDO;
};

}  // namespace qm
