#pragma once
// Settings, timers and small counters kept in the engine's preferences store (not in the game
// database). Every read goes to the store; nothing is cached. Most getters write their default
// the first time they find the key missing, so after a first run the keys are all there.
// Values are stored as integers, plain texts, or XML texts made by Helper::Serialize; a
// stored XML text that does not parse makes the getter throw.
//
// Needs a live engine (Engine::Current()) for the store and the wall clock. Main thread only.

#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Math.h"

namespace qm {

class Preferences;

class ManejadorDatos {
public:
    // The shared instance, made on first use.
    static ManejadorDatos& Instance();

    ManejadorDatos(const ManejadorDatos&) = delete;
    ManejadorDatos& operator=(const ManejadorDatos&) = delete;

    // Last login: the UTC clock written "dd-MM-yyyy HH:mm:ss"; empty text until first saved.
    // A clock behind the stored time keeps the stored time: it never moves backwards.
    void GuardarFechaUltimoLogin();
    std::string ObtenerFechaUltimoLogin();

    // Tutorial: true until closed once.
    bool mostrarTutorial();
    void noMostrarTutorial();

    // Language index 0..5 (0 English).
    int obtenerIdioma();
    void establecerIDIOMA(int IDIOMA);

    // Sound effects and music: 1 muted, 0 on.
    int obtenerSonido();
    void establecersonido(int SONIDO);
    int obtenerMusica();
    void establecerMusica(int SONIDO);

    // Review prompt: offered once the highest cat reached meets the threshold (10, then +10
    // each time the player asks to be reminded later), never again once the player went to
    // the review page.
    int obtenerContadorReview();
    void aumentarcontadorReview();
    void NpMostrarEnviarReview();
    bool mostrarParaEnviarReview();
    // The highest cat number reached, from the game database.
    int gatosDesbloqueados();

    // Daily login reward: next reward index (-1 before the first) and the UTC date of the
    // last claim (today at 00:00 when never claimed; that default is not stored).
    int obtenerDiaDailyLog();
    void establecerDiaDailyLog(int dia);
    void establecerFechaDailyLog();
    DateTime obtenerFechaDailyLog();

    // Rewarded-ad lock: the moment the limit was last reached, as a tick count text.
    std::string obtenerTiempoEspera();
    void actualizarTiempoEspera(const std::string& tm);
    // Rewarded ads watched in the current window.
    int obtenerAnuncios();
    void actualizarAnuncios();
    void resetearAnuncios();

    // Screenshot counter (the caller passes the new value).
    int ObtenerIndiceFotos();
    void aumentarIndiceFotos(int nuevo);

    // Custom colours, in order of addition.
    std::vector<Color> ObtenerColores();
    void guardarColor(const Color& col);
    // Removes the first colour equal to `col` in all four channels at 8 bits, if any.
    void borrarColor(const Color& col);

    // The background chosen in the castle editor; empty text when none.
    void guardarFondoEscena(const std::string& nombre);
    std::string obtenerFondoEscena();

private:
    ManejadorDatos() = default;

    static Preferences& Store();
    static DateTime UtcNow();
    // The integer under `key`; when absent, `defaultValue` is stored and returned.
    static int IntOrStore(const std::string& key, int defaultValue);
    std::vector<Color> ColoresOrEmpty();

    const std::string keyFechaUltimoLogin = "FechaUltimoLogin";
    const std::string keyMostrarTutorial = "mostrarTutorial";
    const std::string keyIdioma = "ESTA_BLECER_IDIOMA";
    const std::string keySonido = "ESTA_BLECER_SONIDO";
    const std::string keyMusica = "ESTA_BLECER_MUSICA";
    const std::string keyContadorReview = "contadorReview";
    const std::string keyMostrarReview = "mostrarReview";
    const std::string keyDailyLog = "dailyLogKey";
    const std::string keyDailyLogTime = "dailyLogTimeKey";
    const std::string keyTiempoEspera = "Tiempo_Espera";
    const std::string keyAnuncios = "anuncios__disponibles";
    const std::string keyScreenShots = "Screen_Shots";
    const std::string keyColores = "Colores_addded_new";
    const std::string keyFondoEscena = "fondo_escena";
};

}  // namespace qm
