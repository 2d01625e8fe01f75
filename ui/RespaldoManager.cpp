/*
 * Exports the save to one file and brings a saved file back in two stages around a scene reload.
 * Elegir checks the chosen file, leaves its path in pendiente_ and reloads the scene.
 * AplicarImportacionPendiente then imports it and leaves the outcome in resultado_, which the new
 * component's Start shows in the settings panel. Both fields are static because the component does
 * not outlive the reload, and AplicarImportacionPendiente has to run before that Start for the
 * outcome to be seen.
 */
#include "ui/RespaldoManager.h"

#include <algorithm>
#include <filesystem>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "persistence/DatabaseManager.h"
#include "ui/AudioManager.h"
#include "ui/IdiomaController.h"
#include "ui/UIManager.h"

namespace qm {

namespace fs = std::filesystem;

namespace {

// Positions in the language's DATOS_RESPALDO table, so the order and values here have to match
// that table in each language.
enum Entrada {
    kExportar = 0,
    kImportar = 1,
    kExportado = 2,
    kNoExportado = 3,
    kTituloLista = 4,
    kSinArchivos = 5,
    kRechazado = 6,
    kNoEsPartida = 7,
    kOtroFormato = 8,
    kDanado = 9,
    kIlegible = 10,
    kImportado = 11,
    kNoEscrito = 12,
};

constexpr Color kTinta{0.24f, 0.16f, 0.38f, 1};
constexpr Color kProblema{0.72f, 0.16f, 0.22f, 1};

// Falls back to a static English table when there is no controller, so the returned reference
// stays valid in both cases.
const IDIOMA& Textos() {
    static const IDIOMA ingles(IdiomaController::INGLES);
    IdiomaController* idioma = IdiomaController::Instance();
    return idioma ? idioma->idiomaActual : ingles;
}

// A table shorter than expected gives an empty string instead of a read past its end; callers pass
// the non-negative enum values.
std::string Entrada(int i) {
    const auto& tabla = Textos().DATOS_RESPALDO;
    return i < static_cast<int>(tabla.size()) ? tabla[i] : std::string();
}

// Rounds up to whole kilobytes, so a 1-byte file shows "1 KB" and 2049 bytes show (2049 + 1023) /
// 1024 = "3 KB". A size that cannot be read leaves the detail empty.
std::string Tamano(const fs::path& p) {
    std::error_code ec;
    const auto bytes = fs::file_size(p, ec);
    if (ec) return "";
    return std::to_string((bytes + 1023) / 1024) + " KB";
}

}  // namespace

std::string RespaldoManager::pendiente_;
std::optional<SaveArchive::Result> RespaldoManager::resultado_;

std::vector<std::string> RespaldoManager::ArchivosEn(const std::string& carpeta) {
    struct Archivo {
        fs::file_time_type cuando;
        std::string ruta;
    };
    std::vector<Archivo> encontrados;
    std::error_code ec;
    // With the error code given, a missing or unreadable folder yields an end iterator instead of
    // an exception, and the result is an empty list.
    for (const auto& e : fs::directory_iterator(carpeta, ec)) {
        std::error_code ec2;
        if (!e.is_regular_file(ec2) || e.path().extension() != kExtension) continue;
        encontrados.push_back({e.last_write_time(ec2), e.path().string()});
    }
    // The path breaks ties between equal times, so the order does not depend on how the directory
    // happens to be walked.
    std::sort(encontrados.begin(), encontrados.end(), [](const Archivo& a, const Archivo& b) {
        return a.cuando != b.cuando ? a.cuando > b.cuando : a.ruta > b.ruta;
    });
    std::vector<std::string> rutas;
    for (const Archivo& a : encontrados) rutas.push_back(a.ruta);
    return rutas;
}

// Counting starts at 2 because the plain name stands for the first copy: if the plain name and
// "-2" exist, the result ends in "-3". The name is not reserved, the file is merely absent when
// this returns.
std::string RespaldoManager::NombreLibre(const std::string& carpeta, const std::string& fecha) {
    const std::string base = "Quillmoor-save-" + fecha;
    fs::path p = fs::path(carpeta) / (base + kExtension);
    std::error_code ec;
    for (int n = 2; fs::exists(p, ec); ++n)
        p = fs::path(carpeta) / (base + "-" + std::to_string(n) + kExtension);
    return p.string();
}

void RespaldoManager::Start() {
    Etiquetas();
    if (!resultado_) return;
    // The castle loaded again after an import: the settings panel says how it went.
    const SaveArchive::Result r = *resultado_;
    // Cleared once copied, so a later load of the scene does not report the same import again.
    resultado_.reset();
    if (UIManager* ui = UIManager::Instance()) ui->AbrirSettingsContent();
    if (r.ok)
        Decir(mensaje.get(), Entrada(kImportado) + "\n" + r.kept, false);
    else
        Decir(mensaje.get(), Entrada(kRechazado) + "\n" + Razon(Textos(), r.problem), true);
}

void RespaldoManager::Update() {
    // A panel closed (by its button or Back) opens again without the list or old news.
    SceneObject* row = fila.get();
    const bool visible = row && row->activeInHierarchy();
    // Acts on the change from visible to hidden, not on each hidden frame. A message that Start
    // writes before the row is first seen therefore survives until the panel closes.
    if (filaVisible_ && !visible) {
        CerrarImportar();
        Decir(mensaje.get(), "", false);
    }
    filaVisible_ = visible;
    // The language can change while the panel is open (its own dropdown).
    if (Textos().idioma != idiomaMostrado_) Etiquetas();
}

void RespaldoManager::Etiquetas() {
    idiomaMostrado_ = Textos().idioma;
    if (Text* t = textoExportar.get()) t->setText(Entrada(kExportar));
    if (Text* t = textoImportar.get()) t->setText(Entrada(kImportar));
    if (Text* t = tituloLista.get()) t->setText(Entrada(kTituloLista));
}

void RespaldoManager::Decir(Text* donde, const std::string& texto, bool problema) {
    if (!donde) return;
    donde->setText(texto);
    donde->setColor(problema ? kProblema : kTinta);
}

void RespaldoManager::Exportar() {
    if (AudioManager* audio = AudioManager::Instance()) audio->sonidoClick();
    CerrarImportar();
    const std::string carpeta = carpetaDocumentos ? carpetaDocumentos() : std::string();
    std::error_code ec;
    if (!carpeta.empty()) fs::create_directories(carpeta, ec);
    const std::string archivo =
        NombreLibre(carpeta, engine().clock().LocalNow().Format("yyyy-MM-dd"));
    // The preferences in memory are the current ones: the file gets them first.
    engine().preferences().Save();
    // Without a folder no export is attempted: a failed result is built here, so both cases share
    // the reporting below. The path in archivo is not used then.
    const SaveArchive::Result r = carpeta.empty()
                                      ? SaveArchive::Result{false, "no documents folder", {}, {}}
                                      : SaveArchive::Export(engine().app().dataDir(), archivo);
    if (r.ok) {
        Log::Info("Respaldo: " + r.message);
        Decir(mensaje.get(), Entrada(kExportado) + "\n" + archivo, false);
    } else {
        Log::Warning("Respaldo: " + r.message);
        Decir(mensaje.get(), Entrada(kNoExportado) + "\n" + carpeta, true);
    }
}

void RespaldoManager::AbrirImportar() {
    if (AudioManager* audio = AudioManager::Instance()) audio->sonidoOpenPanel();
    Decir(mensaje.get(), "", false);
    SceneObject* contenedor = lista.get();
    if (contenedor) {
        // The old lines go; destroyed objects still count as children until the frame ends.
        for (int i = 0; i < contenedor->childCount(); ++i)
            if (SceneObject* linea = contenedor->GetChild(i)) engine().Destroy(linea);
    }
    const std::string carpeta = carpetaDocumentos ? carpetaDocumentos() : std::string();
    archivos_ = ArchivosEn(carpeta);
    for (size_t i = 0; contenedor && construirLinea && i < archivos_.size(); ++i) {
        const int indice = static_cast<int>(i);
        Button& boton = construirLinea(*contenedor, indice, fs::path(archivos_[i]).filename(),
                                       Tamano(archivos_[i]));
        // The listener keeps a handle and an index rather than a raw pointer, so a click that
        // arrives after this component is gone does nothing.
        Handle<RespaldoManager> yo = this;
        boton.onClick().AddListener([yo, indice] {
            if (RespaldoManager* r = yo.get()) r->Elegir(indice);
        });
    }
    Decir(mensajeLista.get(),
          archivos_.empty() ? Entrada(kSinArchivos) + "\n" + carpeta : std::string(), false);
    Etiquetas();
    if (SceneObject* card = tarjeta.get()) card->SetActive(true);
}

void RespaldoManager::CerrarImportar() {
    if (SceneObject* card = tarjeta.get()) card->SetActive(false);
}

std::string RespaldoManager::Razon(const IDIOMA& t, SaveArchive::Problem problema) {
    const auto& tabla = t.DATOS_RESPALDO;
    // kNoEscrito is the highest entry, so this one test covers each lookup below: a table of 12
    // entries gives an empty reason, one of 13 is enough.
    if (tabla.size() <= kNoEscrito) return {};
    switch (problema) {
        case SaveArchive::Problem::NotASave:
            return tabla[kNoEsPartida];
        case SaveArchive::Problem::OtherFormat:
            return tabla[kOtroFormato];
        case SaveArchive::Problem::Unreadable:
            return tabla[kIlegible];
        case SaveArchive::Problem::CannotWrite:
            return tabla[kNoEscrito];
        default:
            return tabla[kDanado];
    }
}

// The index refers to archivos_ as AbrirImportar last filled it; one outside that list is ignored.
void RespaldoManager::Elegir(int i) {
    if (i < 0 || i >= static_cast<int>(archivos_.size())) return;
    const std::string& archivo = archivos_[i];
    // Everything is checked before anything is touched; a refused file changes nothing.
    const SaveArchive::Result revision = SaveArchive::Check(archivo);
    if (!revision.ok) {
        Log::Warning("Respaldo: " + revision.message);
        if (AudioManager* audio = AudioManager::Instance()) audio->sonidoBurbujaErronea();
        Decir(mensajeLista.get(),
              Entrada(kRechazado) + "\n" + fs::path(archivo).filename().string() + ": " +
                  Razon(Textos(), revision.problem),
              true);
        return;
    }
    if (AudioManager* audio = AudioManager::Instance()) audio->sonidoClick();
    // Stored before the load is requested, because the building of the next scene reads it.
    pendiente_ = archivo;
    engine().LoadScene(engine().activeSceneIndex());
}

void RespaldoManager::AplicarImportacionPendiente(Engine& engine) {
    if (pendiente_.empty()) return;
    const std::string archivo = std::move(pendiente_);
    // A moved-from string has no guaranteed content, so the explicit clear is what keeps the
    // import from running again at the next load.
    pendiente_.clear();
    // The backup must hold the preferences as they are now, and no connection may keep the
    // old file (or its log) open while the new one takes its name.
    engine.preferences().Save();
    DatabaseManager::Instance().Desconectar();
    resultado_ = SaveArchive::Import(engine.app().dataDir(), archivo);
    // Runs after a failed import too, so the preferences in memory match whatever the data folder
    // now holds.
    engine.preferences().Load();
    if (resultado_->ok)
        Log::Info("Respaldo: " + resultado_->message);
    else
        Log::Warning("Respaldo: " + resultado_->message);
}

}  // namespace qm
