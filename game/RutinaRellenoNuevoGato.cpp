/*
 * Turns elapsed seconds into the button's fill and fires the full-bar trigger once, rearming it
 * whenever the fill is below full.
 */
#include "game/RutinaRellenoNuevoGato.h"

#include "engine/Animator.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "ui/UIManager.h"

namespace qm {

float RutinaRellenoNuevoGato::PorcentajeLlenado() const {
    const Image* image = mascara.get();
    return image ? image->fillAmount() : 0.0f;
}

void RutinaRellenoNuevoGato::FixedUpdate() {
    Image* image = mascara.get();
    if (!image || PorcentajeLlenado() > 1) return;
    valorActual += static_cast<float>(time().fixedDeltaTime);
    image->setFillAmount(valorActual / valorMaximo);
    // valorActual keeps growing past valorMaximo, so comparing with exactly 1 relies on the fill
    // stopping at 1.
    if (PorcentajeLlenado() != 1) {
        estaAnimado = false;
    } else if (!estaAnimado) {
        if (UIManager* ui = UIManager::Instance()) {
            if (Animator* animator = ui->AdNewCatButton()) animator->SetTrigger("isWaiting");
        }
        estaAnimado = true;
    }
}

}  // namespace qm
