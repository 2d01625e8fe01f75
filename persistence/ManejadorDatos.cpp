/*
 * Reads and writes the player's settings and small counters through the running engine's
 * preferences, one key per setting. Store fetches the preferences on each call, so this code keeps
 * no cached values and needs the engine to be running first. Many getters write their default when
 * the key is missing, so a first read also changes the store. Flags, the language, the daily
 * reward date and the colours are kept as Helper's XML text, while plain counters are stored as
 * integers; a key must be read in the form it was written.
 */
#include "persistence/ManejadorDatos.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "persistence/DatabaseManager.h"
#include "persistence/Helper.h"

namespace qm {

// Created on first use and shared from then on; the language guarantees a single initialization
// even with several threads.
ManejadorDatos& ManejadorDatos::Instance() {
    static ManejadorDatos instance;
    return instance;
}

Preferences& ManejadorDatos::Store() {
    Engine* engine = Engine::Current();
    if (!engine) throw std::logic_error("ManejadorDatos needs a running engine");
    return engine->preferences();
}

DateTime ManejadorDatos::UtcNow() {
    Engine* engine = Engine::Current();
    if (!engine) throw std::logic_error("ManejadorDatos needs a running engine");
    return engine->clock().UtcNow();
}

// The default is saved on the first read, so changing it in code later has no effect on stores
// that already hold the key.
int ManejadorDatos::IntOrStore(const std::string& key, int defaultValue) {
    Preferences& store = Store();
    if (!store.HasKey(key)) {
        store.SetInt(key, defaultValue);
        return defaultValue;
    }
    return static_cast<int>(store.GetInt(key, defaultValue));
}

// --- last login ---

void ManejadorDatos::GuardarFechaUltimoLogin() {
    constexpr const char* kFormato = "dd-MM-yyyy HH:mm:ss";
    Preferences& store = Store();
    const DateTime ahora = UtcNow();
    // The stored time never moves backwards: with the clock set back, the later time stays,
    // so setting it forward again pays no second offline credit and counts no second login.
    const std::string guardado = store.GetString(keyFechaUltimoLogin, "");
    if (!guardado.empty()) {
        if (auto antes = DateTime::ParseExact(guardado, kFormato, DateTimeKind::Utc)) {
            // Returning here leaves the later stored time untouched. An equal or newer time goes
            // on to the write below, and so does text that could not be parsed, after the warning.
            if (ahora.SecondsSince(*antes) < 0) return;
        } else {
            Log::Warning("FechaUltimoLogin no tiene el formato dd-MM-yyyy HH:mm:ss: \"" + guardado +
                         "\"; se guarda la hora actual");
        }
    }
    store.SetString(keyFechaUltimoLogin, ahora.Format(kFormato));
}

std::string ManejadorDatos::ObtenerFechaUltimoLogin() {
    return Store().GetString(keyFechaUltimoLogin, "");
}

// --- tutorial ---

bool ManejadorDatos::mostrarTutorial() {
    Preferences& store = Store();
    if (!store.HasKey(keyMostrarTutorial)) {
        store.SetString(keyMostrarTutorial, Helper::Serialize(true));
        return true;
    }
    // Stored text that is not a valid boolean document makes Deserialize throw; it does not fall
    // back to showing the tutorial.
    return Helper::Deserialize<bool>(store.GetString(keyMostrarTutorial));
}

void ManejadorDatos::noMostrarTutorial() {
    Store().SetString(keyMostrarTutorial, Helper::Serialize(false));
}

// --- language, sound, music ---

int ManejadorDatos::obtenerIdioma() {
    Preferences& store = Store();
    if (!store.HasKey(keyIdioma)) {
        store.SetString(keyIdioma, Helper::Serialize(0));
        return 0;
    }
    return Helper::Deserialize<int>(store.GetString(keyIdioma));
}

// Written as XML text, unlike sound and music, because obtenerIdioma reads it with Deserialize.
void ManejadorDatos::establecerIDIOMA(int IDIOMA) {
    Store().SetString(keyIdioma, Helper::Serialize(IDIOMA));
}

int ManejadorDatos::obtenerSonido() {
    return IntOrStore(keySonido, 0);
}
void ManejadorDatos::establecersonido(int SONIDO) {
    Store().SetInt(keySonido, SONIDO);
}
int ManejadorDatos::obtenerMusica() {
    return IntOrStore(keyMusica, 0);
}
void ManejadorDatos::establecerMusica(int SONIDO) {
    Store().SetInt(keyMusica, SONIDO);
}

// --- review prompt ---

int ManejadorDatos::obtenerContadorReview() {
    return IntOrStore(keyContadorReview, 10);
}

void ManejadorDatos::aumentarcontadorReview() {
    // Each call raises the threshold by 10. On an empty store the getter first saves 10, so the
    // first call leaves 20.
    const int next = obtenerContadorReview() + 10;
    Store().SetInt(keyContadorReview, next);
}

// Stores false under the key that mostrarParaEnviarReview checks, which turns the prompt off
// whatever the cat threshold says.
void ManejadorDatos::NpMostrarEnviarReview() {
    Store().SetString(keyMostrarReview, Helper::Serialize(false));
}

bool ManejadorDatos::mostrarParaEnviarReview() {
    const int contador = obtenerContadorReview();
    Preferences& store = Store();
    // A missing key counts as permission to ask. With a threshold of 20, a highest cat id of 19
    // gives false and 20 gives true.
    if (!store.HasKey(keyMostrarReview) ||
        Helper::Deserialize<bool>(store.GetString(keyMostrarReview)))
        return gatosDesbloqueados() >= contador;
    return false;
}

int ManejadorDatos::gatosDesbloqueados() {
    // The highest cat id from the database is used as the number unlocked.
    return DatabaseManager::Instance().ObtenerIdGatoMaximo();
}

// --- daily login reward ---

int ManejadorDatos::obtenerDiaDailyLog() {
    // A store without the key yields -1, which keeps "no day recorded" apart from day 0.
    return IntOrStore(keyDailyLog, -1);
}
void ManejadorDatos::establecerDiaDailyLog(int dia) {
    Store().SetInt(keyDailyLog, dia);
}

void ManejadorDatos::establecerFechaDailyLog() {
    // Only the date part is kept, so the hour of the login plays no role when days are compared.
    Store().SetString(keyDailyLogTime, Helper::Serialize(UtcNow().Date()));
}

DateTime ManejadorDatos::obtenerFechaDailyLog() {
    Preferences& store = Store();
    // A missing date reads as today but is not saved, so the answer moves on with the clock until
    // establecerFechaDailyLog is called.
    if (!store.HasKey(keyDailyLogTime)) return UtcNow().Date();
    return Helper::Deserialize<DateTime>(store.GetString(keyDailyLogTime));
}

// --- rewarded ads ---

std::string ManejadorDatos::obtenerTiempoEspera() {
    Preferences& store = Store();
    if (!store.HasKey(keyTiempoEspera)) {
        store.SetString(keyTiempoEspera, "0");
        return "0";
    }
    return store.GetString(keyTiempoEspera);
}

void ManejadorDatos::actualizarTiempoEspera(const std::string& tm) {
    Store().SetString(keyTiempoEspera, tm);
}

int ManejadorDatos::obtenerAnuncios() {
    return IntOrStore(keyAnuncios, 0);
}

void ManejadorDatos::actualizarAnuncios() {
    Preferences& store = Store();
    // With no counter yet, this call is the first one counted, so 1 is written directly.
    if (!store.HasKey(keyAnuncios)) {
        store.SetInt(keyAnuncios, 1);
        return;
    }
    store.SetInt(keyAnuncios, store.GetInt(keyAnuncios) + 1);
}

void ManejadorDatos::resetearAnuncios() {
    Store().SetInt(keyAnuncios, 0);
}

// --- screenshots ---

int ManejadorDatos::ObtenerIndiceFotos() {
    return IntOrStore(keyScreenShots, 0);
}
// Replaces the index with the given value; the caller does the incrementing.
void ManejadorDatos::aumentarIndiceFotos(int nuevo) {
    Store().SetInt(keyScreenShots, nuevo);
}

// --- custom colours ---

std::vector<Color> ManejadorDatos::ColoresOrEmpty() {
    Preferences& store = Store();
    if (!store.HasKey(keyColores)) return {};
    return Helper::Deserialize<std::vector<Color>>(store.GetString(keyColores));
}

std::vector<Color> ManejadorDatos::ObtenerColores() {
    Preferences& store = Store();
    if (!store.HasKey(keyColores)) {
        store.SetString(keyColores, Helper::Serialize(std::vector<Color>{}));
        return {};
    }
    return Helper::Deserialize<std::vector<Color>>(store.GetString(keyColores));
}

void ManejadorDatos::guardarColor(const Color& col) {
    std::vector<Color> colores = ColoresOrEmpty();
    // Colours are appended in the order they were saved, and duplicates are kept.
    colores.push_back(col);
    Store().SetString(keyColores, Helper::Serialize(colores));
}

void ManejadorDatos::borrarColor(const Color& col) {
    std::vector<Color> colores = ColoresOrEmpty();
    // Comparing by bytes lets a colour that was rounded on its way through the picker still match.
    // Only the first match is removed, so a duplicate stays.
    const auto found = std::find_if(colores.begin(), colores.end(),
                                    [&](const Color& c) { return Helper::SameColor8(c, col); });
    if (found != colores.end()) colores.erase(found);
    // The list is written back even when nothing matched, which creates the key with an empty list
    // on a new store.
    Store().SetString(keyColores, Helper::Serialize(colores));
}

// --- castle editor background ---

void ManejadorDatos::guardarFondoEscena(const std::string& nombre) {
    Store().SetString(keyFondoEscena, nombre);
}

std::string ManejadorDatos::obtenerFondoEscena() {
    return Store().GetString(keyFondoEscena, "");
}

}  // namespace qm
