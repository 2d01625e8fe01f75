#pragma once
// The two links of the settings panel: the store page (for a review) and the privacy policy.
// Their addresses are deployment settings. A link opens through the app's URL service, which
// hands the address to the system as one argument; an address that is not http or https is
// refused with a log line.

#include <string>

#include "engine/Component.h"

namespace qm {

class Engine;

class UrlManager final : public Component {
public:
    // The settings panel's review button: the prompt is never shown again, then the store page.
    void abrirReview();
    // The settings panel's privacy-policy button.
    void abrirPrivacyPolicy();

    // Opens the store page of `engine`'s deployment.
    static void AbrirTienda(Engine& engine);
    // Opens `url` when it is an http or https address; logs and refuses anything else.
    // Returns whether it was handed to the system.
    static bool AbrirUrl(Engine& engine, const std::string& url);
    // Whether `url` is an http or https address with something after the scheme.
    static bool EsWeb(const std::string& url);
};

}  // namespace qm
