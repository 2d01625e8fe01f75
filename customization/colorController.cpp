/*
 * Applies this entry's colour to a part of the slot selected in the editor, or removes the colour
 * from the saved list and the open picker. Both take the colour from the image in imgColor and do
 * nothing without it or the objects they act on.
 */
#include "customization/colorController.h"

#include "customization/ColorPickerV.h"
#include "customization/EditSceneManager.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "persistence/ManejadorDatos.h"
#include "ui/AudioManager.h"

namespace qm {

void colorController::AplicarColor() {
    EditSceneManager* editor = EditSceneManager::current();
    SceneObject* espacio = editor ? editor->GatoSeleccionado() : nullptr;
    // The editor's choice is used as the name of the child to paint; a missing link anywhere in
    // this chain ends the call with no click and no save.
    SceneObject* parte = espacio ? espacio->FindChild(editor->EsCamaoFondo()) : nullptr;
    Image* imagen = parte ? parte->GetComponent<Image>() : nullptr;
    if (!imagen) return;
    colorearImg(*imagen);
    if (AudioManager* audio = AudioManager::Instance()) audio->sonidoClick();
    editor->GuardarEspacios();
}

void colorController::colorearImg(Image& img) {
    if (Image* propia = imgColor.get()) img.setColor(propia->color());
}

void colorController::BorrarColor() {
    if (!engine().FindWithTag("ColorPicker")) return;
    Image* propia = imgColor.get();
    if (!propia) return;
    // Copied by value because this entry is destroyed below, before the picker is told which
    // colour to drop.
    const Color color = propia->color();
    ManejadorDatos::Instance().borrarColor(color);
    engine().preferences().Save();
    engine().Destroy(&object());
    if (ColorPickerV* picker = engine().FindComponent<ColorPickerV>()) picker->borrarColor(color);
}

}  // namespace qm
