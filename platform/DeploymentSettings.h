#pragma once
// The values a deployment provides rather than the code: the rewarded ad unit id, the store
// page URL and the privacy-policy URL. They come from one packaged file, read once when the
// app starts, and each may be overridden on the command line; a setting found in neither is
// empty and said so in the log. Game code reads them through Of(engine), never from constants.
//
// The file holds "key = value" lines; blank lines and lines starting with '#' are skipped:
//   rewarded_ad_unit_id = ...
//   store_page_url = https://...
//   privacy_policy_url = https://...

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Engine.h"

namespace qm {

class DeploymentSettings final : public EngineSystem {
public:
    static constexpr const char* kFile = "deployment.cfg";  // in the packaged assets
    static constexpr const char* kRewardedAdUnitId = "rewarded_ad_unit_id";
    static constexpr const char* kStorePageUrl = "store_page_url";
    static constexpr const char* kPrivacyPolicyUrl = "privacy_policy_url";

    DeploymentSettings() = default;

    // Reads `fileText` (nothing: the file is missing), then applies `overrides` (key to value,
    // from the command line). Logs a warning for every line it cannot read, every unknown key
    // and every setting that ends up missing.
    static DeploymentSettings Parse(const std::optional<std::string>& fileText,
                                    const std::map<std::string, std::string>& overrides = {});
    // Parse of the packaged file under `assetsDir`.
    static DeploymentSettings Read(const std::string& assetsDir,
                                   const std::map<std::string, std::string>& overrides = {});

    // The settings installed in `engine`, or nullptr when the app installed none.
    static const DeploymentSettings* Of(Engine& engine);
    // Adds a copy of `settings` to `engine`'s systems.
    static void Install(Engine& engine, const DeploymentSettings& settings);

    const std::string& rewardedAdUnitId() const { return rewardedAdUnitId_; }
    const std::string& storePageUrl() const { return storePageUrl_; }
    const std::string& privacyPolicyUrl() const { return privacyPolicyUrl_; }

    // Whether `key` names one of the three settings.
    static bool IsKnown(std::string_view key);

private:
    bool Set(std::string_view key, std::string value);

    std::string rewardedAdUnitId_;
    std::string storePageUrl_;
    std::string privacyPolicyUrl_;
};

}  // namespace qm
