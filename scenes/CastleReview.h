#pragma once
// The review prompt's answers and the settings panel's two links: "ReviewLaterButton" and
// "ReviewAcceptButton" on the "ReviewPanel" card with the ReviewScript that shows it, and the
// UrlManager behind "GiveReviewButton" and "PrivacyPolicyButton".

namespace qm {

class SceneObject;

namespace castle {

// Adds the answers to the review card `tarjeta` and the ReviewScript that decides it.
void BuildReview(SceneObject& tarjeta);
// Wires the settings panel's link buttons, found in its content area `contenido`.
void BuildSettingsLinks(SceneObject& contenido);

}  // namespace castle
}  // namespace qm
