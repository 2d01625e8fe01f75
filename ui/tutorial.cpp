/*
 * Chains the first-run steps through one click listener. Start hooks the settings close button,
 * that click runs abrirTutorial, which unhooks it and shows page 0, and the two page methods then
 * swap pictures and text until cerrar records the tutorial as seen. The list agregados_ doubles as
 * state: while it holds an id, the tutorial is still waiting for that click.
 */
#include "ui/tutorial.h"

#include "persistence/ManejadorDatos.h"
#include "ui/IdiomaController.h"
#include "ui/UIManager.h"

namespace qm {

void tutorial::Start() {
    if (!ManejadorDatos::Instance().mostrarTutorial()) return;
    if (UIManager* ui = UIManager::Instance()) ui->AbrirSettingsContent();
    // Added to the button's own closing action, which stays and keeps the backdrop up.
    if (Button* boton = btnCerrarSettings.get()) {
        // The lambda holds a Handle instead of a raw this, and checks it on each click before use.
        agregados_.push_back(boton->onClick().AddListener([self = Handle<tutorial>(this)] {
            if (tutorial* t = self.get()) t->abrirTutorial();
        }));
    }
}

std::string tutorial::Texto(int entrada) const {
    // A negative entry must stop here: cast to size_t it would become a huge index.
    return entrada < 0
               ? std::string()
               : IdiomaController::Texto(&IDIOMA::DATOS_DE_TUTORIAL, static_cast<size_t>(entrada));
}

void tutorial::Mostrar(const Handle<SceneObject>& objeto, bool visible) {
    if (SceneObject* o = objeto.get()) o->SetActive(visible);
}

void tutorial::abrirTutorial() {
    Mostrar(panelFondoTutorial, true);
    Mostrar(panelTutorial, true);
    Mostrar(cuadros[MERGE], true);
    if (Text* t = titulo.get()) t->setText(Texto(2));
    if (Text* t = texto1.get()) t->setText(Texto(MERGE));
    // Closing the settings panel later must not open the tutorial again.
    if (Button* boton = btnCerrarSettings.get())
        for (ListenerId id : agregados_) boton->onClick().RemoveListener(id);
    // Emptying the list also makes Atras stop pressing the settings button.
    agregados_.clear();
}

void tutorial::moverDerecha() {
    // From page 0, 1 > 1 is false and the page turns; from page 1, 2 > 1 returns.
    if (counter + 1 > DRAG) return;
    counter = DRAG;
    if (Text* t = texto1.get()) t->setText(Texto(DRAG));
    Mostrar(cuadros[MERGE], false);
    Mostrar(cuadros[DRAG], true);
    Mostrar(btnCerrar, true);
}

void tutorial::moverIzquierda() {
    if (counter - 1 < MERGE) return;
    counter = MERGE;
    if (Text* t = texto1.get()) t->setText(Texto(MERGE));
    Mostrar(cuadros[DRAG], false);
    Mostrar(cuadros[MERGE], true);
}

void tutorial::cerrar() {
    ManejadorDatos::Instance().noMostrarTutorial();
    Mostrar(panelTutorial, false);
    Mostrar(panelFondoTutorial, false);
}

bool tutorial::Atras() {
    if (SceneObject* panel = panelTutorial.get(); panel && panel->activeInHierarchy()) return true;
    Button* boton = btnCerrarSettings.get();
    // Click runs abrirTutorial, which empties agregados_, so this branch works once.
    if (agregados_.empty() || !boton || !boton->object().activeInHierarchy()) return false;
    boton->Click();
    return true;
}

}  // namespace qm
