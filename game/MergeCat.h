#pragma once
// On every placed cat: makes it draggable, decides what a drop means (merge with an equal
// cat, delete on the "Borrar" target, or back to its own slot), raises the highest cat
// reached when a merge makes a new best, and earns the cat's coins every 3 seconds.
//
// Cats never change slots: a dragged cat is merged away, deleted, or returns to its slot.

#include "engine/BoxCollider2D.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/ui/Text.h"

namespace qm {

class MergeCat final : public Component {
public:
    // The tag every cat template carries; drops compare it.
    static constexpr const char* kTagGato = "Gato";

    Handle<SceneObject> _originalParent;  // the slot
    Handle<SceneObject> _temporalParent;  // above the slot grid, while dragged
    Handle<RectTransform> _thisRectTransform;
    Handle<BoxCollider2D> _boxCollider2D;
    Handle<Text> textoGanancia;     // the earnings label, set when the cat is placed
    Handle<Text> _textoNumeroGato;  // the slot's number label
    double shortWait = 3.0;         // the earning period

    Text* TextoGanancia() const { return textoGanancia.get(); }
    void setTextoGanancia(Text* texto) { textoGanancia = texto; }

    // The cat's number, from its object name.
    int NumeroGato() const;

    // One payment of the earning routine: `base` (the cat's earnings) plus the item
    // multiplier read now goes onto the coin balance, and the label and balance text follow.
    void GanarPuntos(double base);

    void Start() override;
    bool HandlesDrag() const override { return true; }
    void OnBeginDrag(const PointerEventData& event) override;
    void OnEndDrag(const PointerEventData& event) override;
    // The app going to the background ends a drag in progress: the cat goes back into its
    // slot and the board is saved with it, so a kill in the background cannot lose it.
    void OnApplicationPause(bool paused) override;
    bool Arrastrando() const { return arrastrando_; }

private:
    void HacerMerge(SceneObject& gatoHit);
    Routine RutinaGanarPuntos();
    void SeDebeAumentarGatoMaximo(int nuevoGatoMaximo);
    void VolverPosicionOriginal();
    void AnclarAlCentro();
    void CambiarTextoNumeroGato();
    void Borrar();
    void LimpiarTextoNumeroGato();
    void TerminarArrastre();

    bool arrastrando_ = false;
};

}  // namespace qm
