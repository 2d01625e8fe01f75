#pragma once
// Still pictures of the castle: a capture of the drawn frame (the band between the top bar
// and the bottom controls, without the editor's panel, the capture button or the selected
// slot's highlight) kept as the working file "screenShot.JPG" in the data folder and shown
// in the screenshot panel; saved from there into the gallery album "Quillmoor" as
// screenShot_N.JPG (N from the preference "Screen_Shots", which only grows), or shared.

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Picture.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"

namespace qm {

class EditSceneManager;

class PNGUploader final : public Component {
public:
    static constexpr const char* kAlbum = "Quillmoor";
    static constexpr const char* kSinPermiso = "NOT PERMISSION FOR THIS";

    std::string nombre = "screenShot";
    std::string nombreArchivo = "screenShot";
    std::string tipo;

    // Scene references.
    Handle<SceneObject> btnCapture;
    Handle<SceneObject> _PanelEditarEscena;  // its content is hidden, it stays active
    Handle<EditSceneManager> _editSceneManager;
    // Whatever else covers the castle while a picture is taken (the screenshot panel, its
    // backdrop, the extra menu); each comes back as it was.
    std::vector<Handle<SceneObject>> ocultarAlCapturar;
    // Toggles the selected slot's highlight (the editor's, once it has one).
    std::function<void()> quitarPonerImgGatoSeleccionado;

    void Start() override;

    void capturarImagen(const std::string& tipo);
    Routine UploadPNG(std::string tipo);
    void metodoPngUpload() { capturarImagen(tipo); }
    void guardarScreenShot();
    void compartirScreenShot();

    // The working file: data folder + "/" + name + ".JPG".
    std::string RutaArchivo(const std::string& name) const;
    // The last picture taken, as encoded (empty before the first).
    const Picture& ultimaImagen() const { return ultima_; }

private:
    void AlternarResaltado();
    Picture ultima_;
    bool resaltadoQuitado_ = false;
    std::vector<std::pair<Handle<SceneObject>, bool>> ocultos_;
};

}  // namespace qm
