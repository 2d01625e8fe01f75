// The settings panel's save backup through its buttons: an export lands in the documents
// folder under the day's name without writing over an older one and says where; a file the
// list offers that is not a good save is refused with the reason in the panel, and the save
// stays exactly as it was (no byte of it, no backup, no scene load).

#include <gmock/gmock.h>

#include <filesystem>
#include <string>

#include "MergeFixture.h"
#include "persistence/SaveArchive.h"
#include "platform/DocumentsFolder.h"
#include "support/SaveFiles.h"
#include "ui/IDIOMA.h"
#include "ui/IdiomaController.h"
#include "ui/RespaldoManager.h"

namespace qm::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

class SaveBackupTest : public MergeTest {
protected:
    void SetUp() override {
        MergeTest::SetUp();
        docs = fs::path(dataDir) / "Documents";
        beforeLoad = [this](Engine& e) { DocumentsFolder::Install(e, docs.string()); };
        Start();
        Frames(2);
        ui().AbrirSettingsContent();
        Seconds(0.5);
    }
    std::string Mensaje() { return TextOf("SaveMessageText"); }
    std::string MensajeLista() { return TextOf("ImportSaveListMessage"); }
    // The data folder's files other than the live save (backups, copies).
    int OtrosArchivos() {
        int n = 0;
        for (const auto& e : fs::directory_iterator(dataDir)) {
            const std::string name = e.path().filename().string();
            n += name.find("backup") != std::string::npos;
        }
        return n;
    }

    fs::path docs;
};

TEST_F(SaveBackupTest, ExportWritesTheDaysFileWithoutWritingOverAnOlderOne) {
    Tocar("ExportSaveButton");
    const fs::path first = docs / "Quillmoor-save-2026-03-01.qmsave";
    ASSERT_TRUE(fs::exists(first));
    EXPECT_TRUE(SaveArchive::Check(first.string()).ok);
    const IDIOMA en(0);
    EXPECT_EQ(Mensaje(), en.DATOS_RESPALDO[2] + "\n" + first.string());
    const std::string before = Bytes(first);

    // The same day again: a second file beside the first, which keeps its bytes.
    db().ActualizarMonedasJugadorById("GoldenCatCoin", 1234);
    Tocar("ExportSaveButton");
    const fs::path second = docs / "Quillmoor-save-2026-03-01-2.qmsave";
    ASSERT_TRUE(fs::exists(second));
    EXPECT_EQ(Bytes(first), before);
    EXPECT_EQ(Mensaje(), en.DATOS_RESPALDO[2] + "\n" + second.string());

    // The list offers both, newest first, by when they were written.
    fs::last_write_time(second, fs::last_write_time(first) - std::chrono::hours(1));
    Tocar("ImportSaveButton");
    Frames(2);
    EXPECT_EQ(TextOf("ImportSaveList/Item_0/Nombre"), first.filename().string());
    EXPECT_EQ(TextOf("ImportSaveList/Item_1/Nombre"), second.filename().string());

    // The labels follow a language picked while the panel is open.
    IdiomaController::Instance()->cambiarIdioma(1);
    Frames(1);
    const IDIOMA es(1);
    EXPECT_EQ(TextOf("ExportSaveButton/Texto"), es.DATOS_RESPALDO[0]);
    EXPECT_EQ(TextOf("ImportSaveButton/Texto"), es.DATOS_RESPALDO[1]);
    EXPECT_EQ(TextOf("ImportSaveCard/Titulo"), es.DATOS_RESPALDO[4]);

    // Closing the panel puts the list away; it opens again on the buttons.
    Tocar("SettingsCloseButton");
    Seconds(0.6);
    ui().AbrirSettingsContent();
    Seconds(0.5);
    EXPECT_FALSE(engine->Find("ImportSaveCard"));
    EXPECT_EQ(Mensaje(), "");
}

struct BadFile {
    const char* name;
    // Makes the bad file's bytes from a good save's.
    std::string (*make)(const std::string& good);
    int reason;  // the DATOS_RESPALDO entry that says why
};

const BadFile kBadFiles[] = {
    {"not_a_save", [](const std::string&) { return std::string("my holiday notes\n"); }, 7},
    {"cut_short", [](const std::string& g) { return g.substr(0, g.size() / 2); }, 9},
    {"wrong_checksum",
     [](const std::string& g) {
         std::string b = g;
         b[b.size() - 200] ^= 0x20;
         return b;
     },
     9},
    {"other_format",
     [](const std::string& g) {
         std::string b = g;
         b.replace(b.find("format 1"), 8, "format 7");
         return b;
     },
     8},
};

class BadSaveInListTest : public SaveBackupTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadSaveInListTest, IsRefusedInThePanelAndTheSaveIsUntouched) {
    const BadFile& bad = GetParam();
    // A good save of this very game is the raw material of the bad one.
    Tocar("ExportSaveButton");
    const fs::path good = docs / "Quillmoor-save-2026-03-01.qmsave";
    const std::string bytes = Bytes(good);
    ASSERT_FALSE(bytes.empty());
    fs::remove(good);
    const fs::path file = docs / (std::string(bad.name) + ".qmsave");
    Write(file, bad.make(bytes));

    db().ActualizarMonedasJugadorById("GoldenCatCoin", 777);
    Frames(1);
    const std::string dbBefore = Bytes(fs::path(dataDir) / "QuillmoorDB.db");
    const std::string prefsBefore = Bytes(fs::path(dataDir) / "preferences.txt");
    const GameManager* juego = GameManager::Instance();

    Tocar("ImportSaveButton");
    Frames(2);
    ASSERT_EQ(TextOf("ImportSaveList/Item_0/Nombre"), file.filename().string());
    Tocar("ImportSaveList/Item_0");
    Frames(3);

    const IDIOMA en(0);
    EXPECT_EQ(MensajeLista(), en.DATOS_RESPALDO[6] + "\n" + file.filename().string() + ": " +
                                  en.DATOS_RESPALDO[bad.reason]);
    EXPECT_TRUE(engine->Find("ImportSaveCard")) << "the list stays open to choose another";
    EXPECT_EQ(GameManager::Instance(), juego) << "the castle was not loaded again";
    EXPECT_EQ(Monedas(), 777);
    EXPECT_EQ(Bytes(fs::path(dataDir) / "QuillmoorDB.db"), dbBefore);
    EXPECT_EQ(Bytes(fs::path(dataDir) / "preferences.txt"), prefsBefore);
    EXPECT_EQ(OtrosArchivos(), 0) << "no backup is made of a save that is not replaced";
}

INSTANTIATE_TEST_SUITE_P(Respaldo, BadSaveInListTest, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveBackupTest, AnEmptyFolderSaysWhereItLooked) {
    Tocar("ImportSaveButton");
    Frames(2);
    const IDIOMA en(0);
    EXPECT_EQ(MensajeLista(), en.DATOS_RESPALDO[5] + "\n" + docs.string());
    EXPECT_FALSE(engine->Find("ImportSaveList/Item_0"));
}

}  // namespace
}  // namespace qm::test
