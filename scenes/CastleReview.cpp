/*
 * Adds the two answer buttons to the review card and passes them, with the card and its texts, to
 * a new ReviewScript; separately, connects the settings panel's link buttons to a new UrlManager.
 * Both functions expect their container to hold its own children already, since they look those up
 * by name.
 */
#include "scenes/CastleReview.h"

#include "ads/ReviewScript.h"
#include "ads/UrlManager.h"
#include "engine/Engine.h"
#include "engine/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/SceneKit.h"

namespace qm::castle {

namespace {

using namespace kit;

// A round answer button with a picture instead of words, so it reads in every language.
Button& Respuesta(SceneObject& tarjeta, const char* nombre, float x, const char* marco) {
    SceneObject& o = Ui(tarjeta, nombre, {0.5f, 0}, {x, 60}, {300, 140});
    AddFrame(o, marco, 40);
    return AddButton(o);
}

}  // namespace

void BuildReview(SceneObject& tarjeta) {
    Engine& engine = tarjeta.engine();
    // The buttons are 300 wide and centred 170 to either side of the middle, which leaves a gap of
    // 40 between them.
    Button& despues = Respuesta(tarjeta, "ReviewLaterButton", -170, "Sprites/UI/marco_boton_gris");
    AddImage(Ui(despues.object(), "Icono", {0.5f, 0.5f}, {0, 4}, {90, 90}), Color::White(),
             LoadSprite(engine, "Sprites/UI/icon_close"))
        .setPreserveAspect(true);
    Button& aceptar = Respuesta(tarjeta, "ReviewAcceptButton", 170, "Sprites/UI/marco_boton_verde");
    for (int i = 0; i < 5; ++i) {
        // Five stars at x = -96, -48, 0, 48 and 96, with the second and fourth raised by 12. At 56
        // wide and 48 apart, neighbours overlap by 8.
        const float y = (i == 1 || i == 3) ? 12.0f : 0.0f;
        Image& estrella =
            AddImage(Ui(aceptar.object(), "Estrella_" + std::to_string(i), {0.5f, 0.5f},
                        {(i - 2) * 48.0f, y}, {56, 56}),
                     Color::White(), LoadSprite(engine, "Sprites/Particulas/estrella"));
        estrella.setPreserveAspect(true);
        // The stars cover much of the button, so taps have to pass through them to reach it.
        estrella.setRaycastTarget(false);
    }

    ReviewScript& review = engine.CreateObject("ReviewScript").AddComponent<ReviewScript>();
    review.reviewPanel = &tarjeta;
    review.btnAceptar = &aceptar;
    review.btnCerrar = &despues;
    // A card without these children is accepted: the matching text pointer is then left as it was.
    if (SceneObject* t = tarjeta.FindChild("Titulo")) review.tituloReview = t->GetComponent<Text>();
    if (SceneObject* t = tarjeta.FindChild("Texto")) review.textoReview = t->GetComponent<Text>();
}

void BuildSettingsLinks(SceneObject& contenido) {
    UrlManager& urls = contenido.engine().CreateObject("UrlManager").AddComponent<UrlManager>();
    // The listeners hold a handle and not a bare pointer, and check it at each tap, so a button
    // that outlives the manager does nothing.
    Handle<UrlManager> enlace = &urls;
    // A missing link button is skipped without affecting the other one.
    if (SceneObject* o = contenido.FindChild("GiveReviewButton"))
        if (Button* b = o->GetComponent<Button>())
            b->onClick().AddListener([enlace] {
                if (UrlManager* u = enlace.get()) u->abrirReview();
            });
    if (SceneObject* o = contenido.FindChild("PrivacyPolicyButton"))
        if (Button* b = o->GetComponent<Button>())
            b->onClick().AddListener([enlace] {
                if (UrlManager* u = enlace.get()) u->abrirPrivacyPolicy();
            });
}

}  // namespace qm::castle
