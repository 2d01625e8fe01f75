/*
 * Takes a still picture in two halves. capturarImagen hides what must not appear and notes how
 * each object stood; the UploadPNG routine it starts then waits for the end of the frame,
 * captures, crops, encodes to JPEG and puts everything back. ocultos_ and resaltadoQuitado_ carry
 * that state from the first half to the second. Saving and sharing come later, from the screenshot
 * panel, and work from the JPEG on disk and not from the picture in memory.
 */
#include "customization/PNGUploader.h"

#include <SDL.h>

#include <cstring>

#include "engine/App.h"
#include "engine/Bitmap.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/RenderSystem.h"
#include "engine/ui/Image.h"
#include "persistence/ManejadorDatos.h"
#include "platform/Gallery.h"
#include "platform/Permissions.h"
#include "platform/ScreenCapture.h"
#include "platform/ShareSheet.h"
#include "ui/AudioManager.h"
#include "ui/UIManager.h"

namespace qm {

namespace {

// The picture as a sprite for the preview image.
Sprite SpriteDe(const Picture& p) {
    std::shared_ptr<Bitmap> bitmap = Bitmap::Create(p.width, p.height);
    SDL_Surface* s = bitmap->surface();
    SDL_LockSurface(s);
    for (int y = 0; y < p.height; ++y) {
        // Rows are stepped by pitch, which is in bytes and may include padding, while the source
        // is packed at 3 bytes per pixel: in a picture 100 wide, source row 2 starts at byte 600.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        const uint8_t* src = &p.rgb[static_cast<size_t>(y) * p.width * 3];
        // Packs each pixel with full alpha on top, then red, green and blue: 255, 128, 0 becomes
        // 0xFFFF8000.
        for (int x = 0; x < p.width; ++x, src += 3)
            row[x] = 0xFF000000u | (uint32_t{src[0]} << 16) | (uint32_t{src[1]} << 8) | src[2];
    }
    SDL_UnlockSurface(s);
    Sprite sprite;
    sprite.name = "screenShot";
    sprite.bitmap = bitmap;
    sprite.width = p.width;
    sprite.height = p.height;
    return sprite;
}

void Activar(const Handle<SceneObject>& o, bool activo) {
    if (SceneObject* obj = o.get()) obj->SetActive(activo);
}

}  // namespace

std::string PNGUploader::RutaArchivo(const std::string& name) const {
    return engine().app().dataDir() + "/" + name + ".JPG";
}

// Only asks; nothing here waits for the answer, so guardarScreenShot checks the permission again
// when it needs it.
void PNGUploader::Start() {
    RuntimePermissions* permisos = RuntimePermissions::Of(engine());
    if (permisos &&
        !permisos->HasUserAuthorizedPermission(RuntimePermissions::kWriteExternalStorage))
        permisos->RequestUserPermission(RuntimePermissions::kWriteExternalStorage);
}

void PNGUploader::AlternarResaltado() {
    if (quitarPonerImgGatoSeleccionado) quitarPonerImgGatoSeleccionado();
}

void PNGUploader::capturarImagen(const std::string& tipoCaptura) {
    if (AudioManager* audio = AudioManager::Instance()) audio->sonidoClick();
    // The highlight shows only while the editor is open; outside it a toggle would put it on.
    SceneObject* editor = _PanelEditarEscena.get();
    // The highlight callback is a bare toggle that cannot be asked its state. The flag tells
    // UploadPNG whether to toggle back, so the two calls stay paired even if the editor opens or
    // closes in between.
    resaltadoQuitado_ = editor && editor->activeInHierarchy();
    if (resaltadoQuitado_) AlternarResaltado();
    Activar(btnCapture, false);
    if (Gallery* galeria = Gallery::Of(engine()); galeria && !galeria->CheckWritePermission())
        galeria->RequestWritePermission();
    // Each entry pairs an object with its state before hiding, so the list must hold this
    // capture's objects only.
    ocultos_.clear();
    for (const Handle<SceneObject>& o : ocultarAlCapturar) {
        if (!o.get()) continue;
        // Stores the object's own flag and not the effective one: an object that is on beneath an
        // inactive parent has to come back as on.
        ocultos_.emplace_back(o, o->activeSelf());
        o->SetActive(false);
    }
    // The editor's panel stays active, or editing would end with it: what it shows goes.
    if (SceneObject* panel = _PanelEditarEscena.get()) {
        // Children that were already off are noted as off, so restoring does not open parts of the
        // editor that were closed.
        for (int i = 0; i < panel->childCount(); ++i) {
            SceneObject* hijo = panel->GetChild(i);
            ocultos_.emplace_back(hijo, hijo->activeSelf());
            hijo->SetActive(false);
        }
    }
    // After a save nombreArchivo holds a numbered name such as screenShot_3. Without this reset an
    // "icon" or "send" capture would be written under that name and not as the working file.
    nombreArchivo = nombre;
    tipo = tipoCaptura;
    StartRoutine(UploadPNG(tipoCaptura));
}

Routine PNGUploader::UploadPNG(std::string tipoCaptura) {
    // Resumes when the frame has been drawn, so the capture reads pixels from which the objects
    // hidden by capturarImagen are gone.
    co_await EndOfFrame();
    RenderSystem* render = RenderSystem::Of(engine());
    // Without a render system the routine goes on with an empty picture instead of returning,
    // because the hidden objects, the highlight and the button are put back further down.
    Picture frame = render ? render->Capture(engine()) : Picture{};
    const bool castillo = tipoCaptura == "capture";
    // Only "capture" is cropped to the castle's band; other types keep the whole height, from row
    // 0.
    const BandRows banda = castillo ? CastleBand(frame.height) : BandRows{0, frame.height};
    Picture imagen = CaptureBand(frame, banda.lowerEdge, banda.height);
    std::vector<uint8_t> jpeg = EncodeJpeg(imagen);
    // Must come before the screenshot panel is opened: that panel can itself be among the hidden
    // objects, and restoring its old inactive state afterwards would close it again.
    for (auto& [o, activo] : ocultos_) Activar(o, activo);
    ocultos_.clear();
    if (castillo) {
        if (jpeg.empty() || !WriteFileBytes(RutaArchivo(nombre), jpeg))
            Log::Error("No se pudo guardar la captura " + RutaArchivo(nombre));
        ultima_ = imagen;
        UIManager* ui = UIManager::Instance();
        if (ui) ui->AbrirScreeshotContent();
        // An empty picture leaves the preview's previous sprite in place, and SpriteDe is not
        // asked for a bitmap of size 0 by 0.
        if (ui && ui->ScreenShot() && !imagen.empty())
            ui->ScreenShot()->setSprite(SpriteDe(imagen));
    } else if (tipoCaptura == "icon" || tipoCaptura == "send") {
        // These types write the file and open no panel. A type that matches neither branch writes
        // nothing and leaves ultima_ as it was.
        if (jpeg.empty() || !WriteFileBytes(RutaArchivo(nombreArchivo), jpeg))
            Log::Error("No se pudo guardar la captura " + RutaArchivo(nombreArchivo));
        ultima_ = imagen;
    }
    // Back as it was, whatever the type.
    if (resaltadoQuitado_) AlternarResaltado();
    resaltadoQuitado_ = false;
    Activar(btnCapture, true);
}

void PNGUploader::guardarScreenShot() {
    if (AudioManager* audio = AudioManager::Instance()) audio->sonidoClick();
    // The gallery copy is made from the encoded bytes already on disk, so the picture is not
    // compressed a second time.
    const std::vector<uint8_t> bytes = ReadFileBytes(RutaArchivo(nombre));
    ManejadorDatos& datos = ManejadorDatos::Instance();
    const int n = datos.ObtenerIndiceFotos();
    // From the working name, so a second save without a new capture is screenShot_N+1 and
    // never screenShot_N_N+1.
    nombreArchivo = nombre + "_" + std::to_string(n);
    RuntimePermissions* permisos = RuntimePermissions::Of(engine());
    Gallery* galeria = Gallery::Of(engine());
    UIManager* ui = UIManager::Instance();
    // Both the runtime permission and the gallery's own check must agree. If either service is
    // absent that counts as a refusal, and the user gets the permission message.
    const bool permitido =
        permisos && galeria &&
        permisos->HasUserAuthorizedPermission(RuntimePermissions::kWriteExternalStorage) &&
        galeria->CheckWritePermission();
    if (permitido) {
        if (bytes.empty())
            Log::Warning("No hay captura que guardar: " + RutaArchivo(nombre));
        else if (!galeria->SaveImageToGallery(bytes, kAlbum, nombreArchivo + ".JPG"))
            Log::Error("No se pudo guardar " + nombreArchivo + ".JPG en la galería");
    } else if (ui) {
        ui->AbrirConfirmacionPanel(kSinPermiso);
    }
    // Reached on every path, also after a refusal or a failed save, so the numbers of the pictures
    // in the gallery can have gaps.
    datos.aumentarIndiceFotos(n + 1);
    if (ui) ui->CerrarScreeshotContent();
}

void PNGUploader::compartirScreenShot() {
    if (AudioManager* audio = AudioManager::Instance()) audio->sonidoClick();
    if (ShareSheet* sheet = ShareSheet::Of(engine()))
        // The working file: the panel shares the picture it shows, also after a save renamed
        // the gallery copy.
        sheet->Show({"share", "My Quillmoor", RutaArchivo(nombre), "Quillmoor"});
    // The panel closes whether or not there was a share sheet to show.
    if (UIManager* ui = UIManager::Instance()) ui->CerrarScreeshotContent();
}

}  // namespace qm
