// The play-script UI commands through the runner: taps, typing, expectations, the UI dump and
// clear failures for unknown or covered names.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/BoxCollider2D.h"
#include "engine/Canvas.h"
#include "engine/Input.h"
#include "engine/Locale.h"
#include "engine/Log.h"
#include "engine/Presentation.h"
#include "engine/RectTransform.h"
#include "engine/Runner.h"
#include "engine/SceneObject.h"
#include "engine/UiCommands.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"

namespace qm {
namespace {

// Shows how long a finger has been on the screen so far, in tenths of a second.
class Finger final : public Component {
public:
    // Adds the frame's time while at least one touch is down and rewrites the text in every frame,
    // so the label keeps its total after the finger is lifted.
    void Update() override {
        Input* in = Input::Of(engine());
        if (in && in->touchCount() > 0) held_ += time().deltaTime;
        GetComponent<Text>()->setText(Locale::FormatFixed(held_, 1));
    }

private:
    // A running total over all touches, not the length of the last one; nothing resets it while
    // the scene lives.
    double held_ = 0;
};

// Positions hang from the top left corner with y pointing up, so {100, -200} lands at (100, 200)
// in the frame's pixels, as the UI dump reports it. The tests' raw coordinates and expected
// rectangles depend on these numbers.
void BuildForm(Engine& e) {
    SceneObject& canvas = e.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    auto label = [&](SceneObject& parent, const std::string& name, const std::string& text) {
        SceneObject& o = e.CreateObject(name, &parent);
        o.AddComponent<RectTransform>().Stretch();
        o.AddComponent<Text>().setText(text);
        return &o;
    };
    SceneObject& ok = e.CreateObject("Ok", &canvas);
    ok.AddComponent<RectTransform>().Place({0, 1}, {100, -200}, {300, 100});
    ok.AddComponent<Image>();
    Text* okLabel = label(ok, "Label", "Ok")->GetComponent<Text>();
    // The listener captures a handle instead of the raw pointer; its "Done" is how scripts can
    // tell that a click arrived.
    Handle<Text> h = okLabel;
    ok.AddComponent<Button>().onClick().AddListener([h] { h->setText("Done"); });
    SceneObject& off = e.CreateObject("Off", &canvas);
    off.AddComponent<RectTransform>().Place({0, 1}, {100, -400}, {300, 100});
    // Only the name is set, and that is enough for expect-image, which finds "apagado" on Off.
    Sprite apagado;
    apagado.name = "apagado";
    off.AddComponent<Image>().setSprite(apagado);
    off.AddComponent<Button>().setInteractable(false);
    // A button scrolled (or placed) beyond the left edge of the frame.
    SceneObject& away = e.CreateObject("Away", &canvas);
    // Spans x from -400 to -100, so no part of it is inside the frame and "tap Away" has to fail.
    away.AddComponent<RectTransform>().Place({0, 1}, {-400, -200}, {300, 100});
    away.AddComponent<Image>();
    away.AddComponent<Button>();
    SceneObject& field = e.CreateObject("Field", &canvas);
    // Covers x 100 to 700 and y 600 to 700, which puts the scripts' "tap 400 650" at its centre.
    field.AddComponent<RectTransform>().Place({0, 1}, {100, -600}, {600, 100});
    field.AddComponent<Image>();
    field.AddComponent<InputField>().setTextComponent(
        label(field, "Text", "")->GetComponent<Text>());
    // Stretched over the whole canvas and added last, yet taps still reach the buttons below,
    // because a text does not take them.
    label(canvas, "Held", "")->AddComponent<Finger>();
    // World pieces: a drawn one a finger can hit, and one whose collider is off.
    for (const char* name : {"Piece", "Off piece"}) {
        // Created without a parent, so the dump gives its bare name as path, with no "Canvas/" in
        // front.
        SceneObject& piece = e.CreateObject(name);
        piece.setLocalPosition({1, 2, 0});
        piece.AddComponent<SpriteRenderer>();
        piece.AddComponent<BoxCollider2D>().setSize({1, 1});
    }
    e.Find("Off piece")->GetComponent<BoxCollider2D>()->setEnabled(false);
}

// Gives each test a temporary directory for the script, saved data, screenshots and dumps, and
// removes it afterwards.
class UiCommandsTest : public ::testing::Test {
protected:
    void SetUp() override { dir = test::MakeTempDir("qm-uicommands"); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // Plays one script in a new engine and returns the runner's status: 0 when it passes, 1 when a
    // step fails, 2 when a command is malformed. Data from an earlier run is deleted first, so
    // several runs in one test do not affect each other. The unnamed output stream closes at the
    // end of its statement, so the script is fully on disk before the runner starts.
    int Run(const std::string& script) {
        std::filesystem::remove_all(dir + "/data");
        std::ofstream(dir + "/play.qms") << script;
        RunOptions options;
        options.headless = true;
        options.dataDir = dir + "/data";
        options.assetsDir = dir;
        // A fixed start time keeps the runs independent of the machine's clock.
        options.clockStart = DateTime::FromParts(2026, 3, 1, 10, 0, 0, 0, DateTimeKind::Utc);
        options.scriptPath = dir + "/play.qms";
        Runner runner(options, [](Engine& e) {
            InstallPresentation(e, nullptr);
            e.RegisterScene(1, "form", BuildForm);
            e.LoadSceneNow(1);
        });
        // Has to come before Run, which plays the script that uses these commands.
        RegisterUiCommands(runner);
        return runner.Run();
    }
    // A file that cannot be opened reads as an empty string, so the searches for expected entries
    // then fail.
    std::string Read(const std::string& name) {
        std::ifstream in(dir + "/" + name);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string dir;
};

// Ok has no text of its own, so "expect-text Ok Ok" passes on its child label; Field is read
// through its child in the same way. Backspace takes the last letter of "Hola mundo", and the
// expected text runs to the end of the line, spaces included.
TEST_F(UiCommandsTest, TapsTypingAndTheUiDump) {
    const std::string json = dir + "/ui.json";
    EXPECT_EQ(Run("wait 0.1\n"
                  "expect-text Ok Ok\n"
                  "tap Ok\n"
                  "expect-text Ok/Label Done\n"
                  "tap 400 650\n"
                  "type Hola mundo\n"
                  "key Backspace\n"
                  "key Return\n"
                  "expect-text Field Hola mund\n"
                  "screenshot " +
                  dir +
                  "/shot.png\n"
                  "dump-ui " +
                  json + "\n"),
              0);
    EXPECT_TRUE(std::filesystem::file_size(dir + "/shot.png") > 1000);
    const std::string dump = Read("ui.json");
    // Matches the entry from brace to brace, so a new, renamed or reordered key in the dump breaks
    // this test.
    EXPECT_NE(dump.find("{\"path\": \"Canvas/Ok\", \"kind\": \"button\", \"text\": \"Done\", "
                        "\"rect\": [100, 200, 300, 100], \"interactable\": true}"),
              std::string::npos)
        << dump;
    EXPECT_NE(dump.find("\"path\": \"Canvas/Off\", \"kind\": \"button\", \"text\": \"\", "
                        "\"rect\": [100, 400, 300, 100], \"interactable\": false"),
              std::string::npos)
        << dump;
    EXPECT_NE(dump.find("\"path\": \"Canvas/Field/Text\", \"kind\": \"text\", \"text\": "
                        "\"Hola mund\""),
              std::string::npos)
        << dump;
    // One world unit is 192 pixels of the 1080 x 1920 frame; the camera looks at the origin.
    EXPECT_NE(dump.find("{\"path\": \"Piece\", \"kind\": \"piece\", \"text\": \"\", "
                        "\"rect\": [636, 480, 192, 192], \"interactable\": true}"),
              std::string::npos)
        << dump;
    // Both pieces stand at the same place, so the name is what tells them apart in the dump.
    EXPECT_EQ(dump.find("Off piece"), std::string::npos) << "a piece nothing can hit";
}

// The second "Held 1.5" comes after a second of waiting and shows that the finger was lifted when
// the hold ended. A hold of 0 seconds still presses and releases, so it clicks Ok.
TEST_F(UiCommandsTest, HoldKeepsTheFingerDownForItsSeconds) {
    EXPECT_EQ(Run("hold 900 1800 1.5\n"
                  "expect-text Held 1.5\n"
                  "wait 1\n"
                  "expect-text Held 1.5\n"
                  "hold Ok 0\n"
                  "expect-text Ok/Label Done\n"),
              0);
}

TEST_F(UiCommandsTest, FailuresNameWhatWentWrong) {
    struct Case {
        const char* script;
        int status;
    };
    // Status 1 means a well-formed command that the scene does not satisfy, status 2 one whose
    // arguments are rejected. 1e99 is a finite double but beyond the range of a float, and counts
    // as malformed. A drag on Ok passes although nothing there handles drags. Colours need eight
    // hex digits in either case; FFFFFF00 is well formed and merely differs from the image's
    // white.
    const Case cases[] = {
        {"tap Nobody\n", 1},
        {"tap Away\n", 1},  // off the screen: a player cannot reach it
        {"wait 0.1\nexpect-text Ok Cancel\n", 1},
        {"expect-text Off Something\n", 1},  // no text at all
        {"tap\n", 2},
        {"tap 10\n", 2},
        {"tap nan nan\n", 2},
        {"tap 10 inf\n", 2},
        {"drag Ok 1e99 900\n", 2},
        {"drag Ok\n", 2},
        {"key NoSuchKey\n", 2},
        {"drag Ok 500 900\n", 0},
        {"hold 400 650\n", 2},  // X and Y, but no seconds
        {"hold Ok\n", 2},
        {"hold 400 650 -1\n", 2},
        {"hold Ok inf\n", 2},  // no finger stays down for ever, nor for "nan" seconds
        {"hold Ok nan\n", 2},
        {"hold Nobody 1\n", 1},
        {"hold Ok 0.5\n", 0},
        {"expect-image Off apagado\n", 0},
        {"expect-image Ok apagado\n", 1},        // an image without a picture
        {"expect-image Ok/Label apagado\n", 1},  // a text has no image
        {"expect-image Off\n", 2},
        {"expect-color Ok FFFFFFFF\n", 0},
        {"expect-color Ok ffffffff\n", 0},
        {"expect-color Ok FFFFFF00\n", 1},
        {"expect-color Ok red\n", 2},
        {"expect-color Ok FFFFFF\n", 2},
    };
    for (const Case& c : cases) {
        LogCapture quiet;
        // Each case builds the form again, so the click of one hold or tap cannot change what a
        // later case finds.
        EXPECT_EQ(Run(c.script), c.status) << c.script;
    }
}

}  // namespace
}  // namespace qm
