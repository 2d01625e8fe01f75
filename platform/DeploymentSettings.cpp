/*
 * Merges deployment values from a text file and a map of overrides. Parse sends the file's lines
 * and then the overrides through Set, so the later value replaces the earlier one, and checks last
 * for settings still empty. Read feeds Parse from the packaged assets; Install and Of put the
 * result into an engine and fetch it back. Bad input is logged and skipped, never raised as an
 * error.
 */
#include "platform/DeploymentSettings.h"

#include <sstream>

#include "engine/App.h"
#include "engine/Log.h"

namespace qm {

namespace {

// Cuts blanks at both ends only: "  a b \r" gives "a b", and text of nothing but blanks gives "".
// The "\r" matters for files with Windows line ends, because getline removes just the "\n".
std::string Trim(std::string_view s) {
    const char* blanks = " \t\r\n";
    const size_t first = s.find_first_not_of(blanks);
    if (first == std::string_view::npos) return "";
    const size_t last = s.find_last_not_of(blanks);
    return std::string(s.substr(first, last - first + 1));
}

}  // namespace

bool DeploymentSettings::IsKnown(std::string_view key) {
    return key == kRewardedAdUnitId || key == kStorePageUrl || key == kPrivacyPolicyUrl;
}

// Keys must match exactly, case included. An unknown key changes nothing and returns false, which
// leaves the wording of the warning to the caller, who knows where the key came from.
bool DeploymentSettings::Set(std::string_view key, std::string value) {
    if (key == kRewardedAdUnitId)
        rewardedAdUnitId_ = std::move(value);
    else if (key == kStorePageUrl)
        storePageUrl_ = std::move(value);
    else if (key == kPrivacyPolicyUrl)
        privacyPolicyUrl_ = std::move(value);
    else
        return false;
    return true;
}

DeploymentSettings DeploymentSettings::Parse(const std::optional<std::string>& fileText,
                                             const std::map<std::string, std::string>& overrides) {
    DeploymentSettings s;
    if (!fileText) {
        Log::Warning(std::string("Deployment settings: no ") + kFile +
                     " among the packaged assets");
    } else {
        std::istringstream in(*fileText);
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            // Counted before blank and comment lines are skipped, so the number in a warning
            // matches the line in the file.
            ++number;
            const std::string text = Trim(line);
            if (text.empty() || text[0] == '#') continue;
            // The first "=" splits the line, so a value may hold more of them: "a = b=c" gives key
            // "a" and value "b=c".
            const size_t equals = text.find('=');
            const std::string where = std::string(kFile) + " line " + std::to_string(number);
            if (equals == std::string::npos) {
                Log::Warning("Deployment settings: " + where + " is not \"key = value\"; skipped");
                continue;
            }
            const std::string key = Trim(std::string_view(text).substr(0, equals));
            if (!s.Set(key, Trim(std::string_view(text).substr(equals + 1))))
                Log::Warning("Deployment settings: " + where + " names an unknown setting \"" +
                             key + "\"; skipped");
        }
    }
    // Runs after the file so that an override wins. Values are taken untrimmed, and an empty one
    // blanks what the file gave, which the check below then reports as missing.
    for (const auto& [key, value] : overrides) {
        if (!s.Set(key, value))
            Log::Warning("Deployment settings: unknown setting \"" + key +
                         "\" on the command line; skipped");
    }
    const std::pair<const char*, const std::string*> all[] = {
        {kRewardedAdUnitId, &s.rewardedAdUnitId_},
        {kStorePageUrl, &s.storePageUrl_},
        {kPrivacyPolicyUrl, &s.privacyPolicyUrl_},
    };
    for (const auto& [key, value] : all) {
        if (value->empty())
            Log::Warning(std::string("Deployment settings: ") + key + " is missing (set it in " +
                         kFile + " or with --setting " + key + "=VALUE)");
    }
    return s;
}

DeploymentSettings DeploymentSettings::Read(const std::string& assetsDir,
                                            const std::map<std::string, std::string>& overrides) {
    // No data folder: reading the settings creates nothing.
    const App app({"", assetsDir}, true);
    const auto bytes = app.ReadPackagedFile(kFile);
    // A missing file stays distinct from an empty one: only the missing file gets the warning
    // about packaged assets.
    if (!bytes) return Parse(std::nullopt, overrides);
    return Parse(std::string(bytes->begin(), bytes->end()), overrides);
}

const DeploymentSettings* DeploymentSettings::Of(Engine& engine) {
    return engine.GetSystem<DeploymentSettings>();
}

void DeploymentSettings::Install(Engine& engine, const DeploymentSettings& settings) {
    engine.AddSystem(std::make_unique<DeploymentSettings>(settings));
}

}  // namespace qm
