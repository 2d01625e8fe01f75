#pragma once
// The settings panel's save backup. "Export save" writes the whole save (database and
// preferences, persistence/SaveArchive) into one file in the documents folder, named with the
// local date ("Quillmoor-save-2026-12-23.qmsave", "-2", "-3"... when that name is taken), and
// says where. "Import save" lists the save files found there, newest first; the chosen one is
// checked whole before anything is touched, and a refused one leaves the game as it is with
// the reason in the list. A good one is imported while the castle loads again: the old scene
// is gone by then (nothing of it writes the save any more), the current save is kept beside
// itself, the preferences are read again, and the new castle opens the settings panel to say
// where the previous save is kept.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "persistence/SaveArchive.h"
#include "ui/IDIOMA.h"

namespace qm {

class Engine;

class RespaldoManager final : public Component {
public:
    static constexpr const char* kExtension = ".qmsave";

    // Scene references.
    Handle<SceneObject> fila;     // the buttons' row in the settings panel
    Handle<Text> textoExportar;   // the export button's label
    Handle<Text> textoImportar;   // the import button's label
    Handle<Text> mensaje;         // below the buttons: where an export went, an import's result
    Handle<SceneObject> tarjeta;  // the import list's card, shown over the panel's content
    Handle<Text> tituloLista;
    Handle<SceneObject> lista;  // the parent of the list's lines ("Item_0", "Item_1"...)
    Handle<Text> mensajeLista;  // in the card: no files, or why a file was refused
    // Builds line `i` under `lista` (file name, detail) and returns its button.
    std::function<Button&(SceneObject& lista, int i, const std::string& nombre,
                          const std::string& detalle)>
        construirLinea;
    // The documents folder (a platform service the scene reaches).
    std::function<std::string()> carpetaDocumentos;

    void Start() override;
    void Update() override;

    void Exportar();
    void AbrirImportar();
    void CerrarImportar();
    // Checks line `i`'s file; a good one is imported as the castle loads again.
    void Elegir(int i);

    // The files the list shows, newest first.
    const std::vector<std::string>& archivos() const { return archivos_; }

    // The save files in `carpeta`, newest first (by modification time, then name).
    static std::vector<std::string> ArchivosEn(const std::string& carpeta);
    // `carpeta`/Quillmoor-save-`fecha`.qmsave, or the first of -2, -3... not taken.
    static std::string NombreLibre(const std::string& carpeta, const std::string& fecha);
    // Runs at the start of the castle's building: imports the file chosen in the scene before
    // (if any) into the engine's data folder.
    static void AplicarImportacionPendiente(Engine& engine);

private:
    void Etiquetas();
    void Decir(Text* donde, const std::string& texto, bool problema);
    static std::string Razon(const IDIOMA& t, SaveArchive::Problem problema);

    std::vector<std::string> archivos_;
    int idiomaMostrado_ = -1;
    bool filaVisible_ = false;

    static std::string pendiente_;                         // the file to import at the load
    static std::optional<SaveArchive::Result> resultado_;  // what that import did
};

}  // namespace qm
