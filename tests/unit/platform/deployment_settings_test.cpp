// The deployment settings: the packaged file, the command line over it, and what is missing.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "EngineFixture.h"
#include "engine/Log.h"
#include "platform/DeploymentSettings.h"

namespace qm::test {
namespace {

// Each row gives Parse an archivo and a lineaDeOrdenes and holds the three values that must come
// back. A nullopt archivo means there is no file at all, which is not the same as a file with
// empty text. The size of avisos is compared with the warning count too, so one unexpected warning
// fails a row even when every listed fragment is found.
struct Caso {
    const char* nombre;
    std::optional<std::string> archivo;
    std::map<std::string, std::string> lineaDeOrdenes;
    std::string anuncio, tienda, privacidad;
    std::vector<std::string> avisos;  // fragments of the warnings expected, in any order
};

TEST(DeploymentSettings, FileThenCommandLineAndEveryGapSaidOnce) {
    // The last entry has spaces around both key and value and ends in "\r\n", so the exact
    // comparisons hold only if Parse trims both sides, carriage return included. The comment and
    // the blank line must pass without a warning.
    const std::string completo =
        "# comment\n"
        "\n"
        "rewarded_ad_unit_id = unit-1\n"
        "store_page_url=https://a.example/store\n"
        "  privacy_policy_url  =  https://a.example/privacy  \r\n";
    const Caso casos[] = {
        {"complete file",
         completo,
         {},
         "unit-1",
         "https://a.example/store",
         "https://a.example/privacy",
         {}},
        {"command line wins",
         completo,
         {{"store_page_url", "https://b.example/s"}},
         "unit-1",
         "https://b.example/s",
         "https://a.example/privacy",
         {}},
        {"no file",
         std::nullopt,
         {{"rewarded_ad_unit_id", "unit-2"}},
         "unit-2",
         "",
         "",
         {"no deployment.cfg among the packaged assets", "store_page_url is missing",
          "privacy_policy_url is missing"}},
        {"a key left out",
         "rewarded_ad_unit_id = u\nstore_page_url = https://s.example\n",
         {},
         "u",
         "https://s.example",
         "",
         {"privacy_policy_url is missing"}},
        {"an empty value is missing",
         "rewarded_ad_unit_id =\nstore_page_url = s\nprivacy_policy_url = p\n",
         {},
         "",
         "s",
         "p",
         {"rewarded_ad_unit_id is missing"}},
        {"bad lines are skipped",
         "rewarded_ad_unit_id = u\nnonsense\nstore_url = x\nstore_page_url = s\n"
         "privacy_policy_url = p=q\n",
         {},
         "u",
         "s",
         "p=q",
         {"line 2 is not", "line 3 names an unknown setting \"store_url\""}},
    };
    for (const Caso& c : casos) {
        // A new capture for each row keeps the counts from adding up, and it has to exist before
        // Parse runs to see what Parse logs.
        LogCapture log;
        const DeploymentSettings s = DeploymentSettings::Parse(c.archivo, c.lineaDeOrdenes);
        EXPECT_EQ(s.rewardedAdUnitId(), c.anuncio) << c.nombre;
        EXPECT_EQ(s.storePageUrl(), c.tienda) << c.nombre;
        EXPECT_EQ(s.privacyPolicyUrl(), c.privacidad) << c.nombre;
        EXPECT_EQ(log.Count(LogLevel::Warning), static_cast<int>(c.avisos.size())) << c.nombre;
        for (const std::string& a : c.avisos) EXPECT_TRUE(log.Contains(a)) << c.nombre << ": " << a;
    }
}

TEST(DeploymentSettings, ThePackagedFileIsReadFromTheAssetsAndInstalledPerEngine) {
    const std::string dir = MakeTempDir("qm-settings");
    // The stream is a temporary, destroyed at the end of this statement, so the text is flushed
    // and the file closed before Read opens it.
    std::ofstream(dir + "/deployment.cfg")
        << "rewarded_ad_unit_id = r\nstore_page_url = s\nprivacy_policy_url = p\n";
    LogCapture log;
    const DeploymentSettings s = DeploymentSettings::Read(dir);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_EQ(s.privacyPolicyUrl(), "p");
    EXPECT_FALSE(std::filesystem::exists(dir + "/preferences.txt")) << "reading writes nothing";

    EngineConfig config;
    config.paths = {"", dir};
    Engine engine(config);
    // Reading alone attaches nothing: Of stays null for an engine until Install is called on it,
    // so callers have to allow for null.
    EXPECT_EQ(DeploymentSettings::Of(engine), nullptr);
    DeploymentSettings::Install(engine, s);
    ASSERT_NE(DeploymentSettings::Of(engine), nullptr);
    EXPECT_EQ(DeploymentSettings::Of(engine)->rewardedAdUnitId(), "r");
    std::filesystem::remove_all(dir);
}

TEST(DeploymentSettings, TheBuildShipsAllThree) {
    LogCapture log;
    // This reads the real assets directory of the build, so a shipped file that lacks a key or has
    // a malformed line fails here.
    const DeploymentSettings s = DeploymentSettings::Read(QM_ASSETS_DIR);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_FALSE(s.rewardedAdUnitId().empty());
    // Searching backwards from position 0 can match only at index 0, so this is a prefix test. An
    // empty address gives npos and fails as well.
    EXPECT_EQ(s.storePageUrl().rfind("https://", 0), 0u);
    EXPECT_EQ(s.privacyPolicyUrl().rfind("https://", 0), 0u);
}

}  // namespace
}  // namespace qm::test
