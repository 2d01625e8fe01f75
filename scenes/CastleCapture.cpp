#include "scenes/CastleCapture.h"

#include "customization/EditSceneManager.h"
#include "customization/PNGUploader.h"
#include "customization/Record.h"
#include "engine/Engine.h"
#include "engine/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "scenes/CastlePanels.h"
#include "scenes/SceneKit.h"
#include "ui/UIManager.h"

namespace qm::castle {

using namespace kit;

namespace {

Button& Boton(SceneObject& fila, const char* nombre, float x, const char* icono) {
    SceneObject& o = Ui(fila, nombre, {0.5f, 0.5f}, {x, 0}, {180, 180});
    AddImage(o, Color::White(), LoadSprite(fila.engine(), icono)).setPreserveAspect(true);
    return AddButton(o);
}

}  // namespace

void BuildCapture(SceneObject& canvas, UIManager& ui) {
    SceneObject* panel = ui.screenshotContent.get();
    if (!panel) return;
    SceneObject* contenido = panel->FindChild("Contenido");
    if (SceneObject* cerrar = panel->FindChild("CloseButton"))
        cerrar->setName("ScreenshotCloseButton");
    // The picture above, the four controls below it.
    if (SceneObject* foto = contenido ? contenido->FindChild("ScreenShot") : nullptr) {
        RectTransform* rt = foto->GetComponent<RectTransform>();
        rt->SetAnchoredPosition({0, 110});
        rt->SetSizeDelta({760, 960});
    }
    SceneObject& fila =
        Ui(contenido ? *contenido : *panel, "Botones", {0.5f, 0}, {0, 10}, {900, 190});

    SceneObject& capturas = Ui(canvas, "Capturas", {0.5f, 0.5f}, {0, 0}, {0, 0});
    PNGUploader& png = capturas.AddComponent<PNGUploader>();
    Record& record = capturas.AddComponent<Record>();

    // A banner under the heads-up display carries the GIF's count, percentage and result; it
    // only informs, so taps go through it.
    SceneObject& banner = Ui(canvas, "GifMessage", {0.5f, 1}, {0, -330}, {900, 130});
    Image& fondo = Marco(banner, "Sprites/UI/marco_popup", 40);
    fondo.setRaycastTarget(false);
    Text& texto =
        AddText(Fill(banner, "GifText", 20), "", 40, colors::kInk, TextAnchor::MiddleCenter, true);
    texto.setBestFit(true, 20, 40);
    banner.SetActive(false);
    record.textoaMostrar = &texto;
    record.banner = &banner;

    Boton(fila, "TakePictureButton", -330, "Sprites/UI/icon_screenshot")
        .onClick()
        .AddListener([&png] { png.capturarImagen("capture"); });
    Boton(fila, "SavePictureButton", -110, "Sprites/UI/icon_save").onClick().AddListener([&png] {
        png.guardarScreenShot();
    });
    Boton(fila, "SharePictureButton", 110, "Sprites/UI/icon_share").onClick().AddListener([&png] {
        png.compartirScreenShot();
    });
    Boton(fila, "GifButton", 330, "Sprites/UI/icon_gif").onClick().AddListener([&ui, &record] {
        // The scene is what the GIF shows, not this panel.
        if (!record.Libre()) return;
        ui.CerrarScreeshotContent();
        if (SceneObject* menu = ui.extraMenuPanel.get(); menu && menu->activeSelf())
            ui.CerrarExtraMenuPanel();
        record.empezaraCapturar();
    });

    // The editor's own capture button, at the left end of its top bar.
    SceneObject* barra = ui.editScenePanel ? ui.editScenePanel->FindChild("Barra") : nullptr;
    if (barra) {
        SceneObject& boton = Ui(*barra, "EditorCaptureButton", {0, 0.5f}, {30, 0}, {124, 124});
        AddImage(boton, Color::White(), LoadSprite(canvas.engine(), "Sprites/UI/icon_screenshot"))
            .setPreserveAspect(true);
        AddButton(boton).onClick().AddListener([&png] { png.capturarImagen("capture"); });
        png.btnCapture = &boton;
    }
    png._PanelEditarEscena = ui.editScenePanel;
    // A picture taken while editing opens its preview over the editor's lists.
    if (SceneObject* editor = ui.editScenePanel.get();
        editor && editor->parent() == panel->parent())
        panel->SetSiblingIndex(editor->siblingIndex());
    // Only the editor highlights a slot: outside it there is nothing to take out.
    png.quitarPonerImgGatoSeleccionado = [] {
        if (EditSceneManager* editor = EditSceneManager::current())
            editor->quitarPonerImgGatoSeleccionado();
    };
    png.ocultarAlCapturar = {ui.screenshotContent, ui.backgroundPanel, ui.extraMenuPanel};
}

}  // namespace qm::castle
