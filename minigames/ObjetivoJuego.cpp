/*
 * Copies the handles of a deal and shows the picture of one of its bubbles, so a kind dealt more
 * often is likelier to be the target.
 */
#include "minigames/ObjetivoJuego.h"

#include "engine/Engine.h"
#include "engine/ui/Image.h"

namespace qm {

void ObjetivoJuego::CambiarObjetivo(const std::vector<Handle<SceneObject>>& burbujasSpawneadas) {
    _burbujas = burbujasSpawneadas;
    EstablecerObjetivo();
}

void ObjetivoJuego::EstablecerObjetivo() {
    if (_burbujas.empty()) return;
    const int i = engine().random().Range(0, static_cast<int>(_burbujas.size()));
    SceneObject* burbuja = _burbujas[i].get();
    // If the bubble is gone, the former picture stays.
    if (!burbuja || burbuja->childCount() == 0) return;
    const Image* dibujo = burbuja->children().front()->GetComponent<Image>();
    if (Image* objetivo = _objetivo.get(); objetivo && dibujo)
        objetivo->setSprite(dibujo->sprite());
}

}  // namespace qm
