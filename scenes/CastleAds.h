#pragma once
// The castle scene's rewarded-ad pieces: the ad offer pop-up, the free-diamonds card of the
// diamond shop, the mystery box, the "Adscontroller" that survives scene loads, and the wiring
// of RewardedAdsManager.

namespace qm {

class SceneObject;
class EspaciosManager;

namespace castle {

// The ad offer pop-up "PorAdPanel" under `canvas`: a dimmed screen and a card with a gift
// picture, a title, an amount, a text, "AdOfferAcceptButton" and "AdOfferCloseButton".
SceneObject& BuildPorAdPanel(SceneObject& canvas);
// The free-diamonds card ("FreeDiamondsButton") in the diamond shop's content area.
void BuildDiamondShop(SceneObject& contenido);
// The mystery box (hidden until its first flight) over the board, the ads controller, and
// RewardedAdsManager's references. Run after the panels are built.
void BuildAds(SceneObject& canvas, EspaciosManager& espacios);

}  // namespace castle
}  // namespace qm
