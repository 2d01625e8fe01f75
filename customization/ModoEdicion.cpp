/*
 * Turns the castle editor's slot view on when this component is enabled and off when it is
 * disabled.
 */
#include "customization/ModoEdicion.h"

#include "customization/EditSceneManager.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "ui/UIManager.h"

namespace qm {

namespace {
EditSceneManager* Editor() {
    EditSceneManager* editor = EditSceneManager::current();
    return editor && !editor->destroyed() && !editor->object().destroyed() ? editor : nullptr;
}
}  // namespace

void ModoEdicion::OnEnable() {
    if (UIManager* ui = UIManager::Instance()) {
        SceneObject* menu = ui->extraMenuPanel.get();
        if (menu && menu->activeSelf()) ui->CerrarExtraMenuPanel();
    }
    EditSceneManager* editor = Editor();
    if (!editor) return;
    editor->PonerImagenGatoSeleccionado();
    // Once a category is shown ActivePanel is no longer empty, so later openings keep it. The
    // button is selected first, since ConstruirPanelCategoria marks whichever button is the
    // current selection.
    if (editor->ActivePanel.empty() && botonCasas) {
        if (EventSystem* eventos = EventSystem::Of(engine()))
            eventos->SetSelected(botonCasas.get());
        editor->ConstruirPanelCategoria("casa");
    }
}

void ModoEdicion::OnDisable() {
    if (EditSceneManager* editor = Editor()) editor->QuitarImagenGatoSeleccionado();
}

}  // namespace qm
