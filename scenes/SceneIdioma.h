#pragma once
// Which label of each scene shows which text: the label lists IdiomaController fills when the
// language changes, and the labels that read their entry when they are shown.

namespace qm {

class IdiomaController;
class SceneObject;
class Text;

namespace castle {

// Hands `idioma` the castle's labels under `canvas` (every list in order, the loading label
// and the language dropdown, whose changes reach `setIdioma`) and gives the other localized
// labels their entries. Call it once the whole castle interface is built.
void WireCastleIdioma(SceneObject& canvas, IdiomaController& idioma);

}  // namespace castle
}  // namespace qm
