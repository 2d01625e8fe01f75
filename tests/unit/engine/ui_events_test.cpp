// The UI event system: clicks reach only the topmost target, handlers removed at run time are
// not called, drags go to the right object in order, the current selection, keyboard text.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/InputField.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "ui_fixture.h"

namespace qm {
namespace {

using test::UiTest;

// The journal that click listeners and DragRecorder append to, in the order they are called. Tests
// compare it whole, so a missing, extra or misplaced call fails them. Being global, it can be
// written from lambdas that capture nothing; it outlives each test and must be cleared before the
// next.
std::vector<std::string> gLog;

// Stands in for a draggable object and writes each hook call to the journal.
class DragRecorder final : public Component {
public:
    // Makes the object eligible when the event system looks upwards from the pressed object for
    // something to drag.
    bool HandlesDrag() const override { return true; }
    void OnBeginDrag(const PointerEventData& e) override { Add("begin", e); }
    void OnDrag(const PointerEventData& e) override { Add("drag", e); }
    void OnEndDrag(const PointerEventData& e) override { Add("end", e); }

private:
    // Writes entries such as "Piece.begin@600": object name, hook and x cut to a whole number. The
    // y coordinate is left out, so these tests check horizontal movement only.
    void Add(const char* what, const PointerEventData& e) {
        gLog.push_back(object().name() + "." + what + "@" +
                       std::to_string(static_cast<int>(e.position.x)));
    }
};

class EventsTest : public UiTest {
protected:
    // Clears the journal left by the previous test and makes an empty canvas for the test's
    // objects. The tests count on the installed screen having its centre at (540, 960), where a
    // node placed at {0, 0} with centred anchors sits.
    void SetUp() override {
        UiTest::SetUp();
        gLog.clear();
        Install();
        canvas = &MakeCanvas();
    }
    SceneObject* canvas = nullptr;
};

// Below spans x 390 to 690 and Above 440 to 740, so 540 lies in both and 400 only in Below. The
// frame before the taps lets the new buttons be laid out.
TEST_F(EventsTest, AClickReachesOnlyTheTopmostTarget) {
    Button& below = MakeButton("Below", *canvas, {0, 0}, {300, 300});
    Button& above = MakeButton("Above", *canvas, {50, 0}, {300, 300});  // later sibling: on top
    below.onClick().AddListener([] { gLog.push_back("below"); });
    above.onClick().AddListener([] { gLog.push_back("above"); });
    Frames(1);
    Tap({540, 960});  // inside both
    Tap({400, 960});  // only inside the lower one
    EXPECT_EQ(gLog, (std::vector<std::string>{"above", "below"}));
}

TEST_F(EventsTest, ATextOnTopDoesNotStealTheClickButAnImageDoes) {
    Button& b = MakeButton("B", *canvas, {0, 0}, {300, 300});
    b.onClick().AddListener([] { gLog.push_back("clicked"); });
    SceneObject& label = Node("Label", b.object(), {0.5f, 0.5f}, {0, 0}, {300, 300});
    label.AddComponent<Text>().setText("Go");  // not a raycast target
    Frames(1);
    Tap({540, 960});
    // A later sibling of the button, so it is drawn over it. It has no listener, yet it swallows
    // the second tap, and the journal stays at one "clicked".
    SceneObject& cover = Node("Cover", *canvas, {0.5f, 0.5f}, {0, 0}, {400, 400});
    cover.AddComponent<Image>();
    Frames(1);
    Tap({540, 960});
    EXPECT_EQ(gLog, (std::vector<std::string>{"clicked"}));
}

TEST_F(EventsTest, HandlersRemovedAtRunTimeAreNotCalled) {
    Button& b = MakeButton("B", *canvas, {0, 0}, {300, 300});
    ListenerId first = b.onClick().AddListener([] { gLog.push_back("first"); });
    // Declared ahead of the remover, which captures it by reference: the id is known only once the
    // third listener has been added, and the remover reads it at click time.
    ListenerId second = 0;
    // The first handler removes the second during the same click.
    b.onClick().AddListener([&] {
        gLog.push_back("remover");
        b.onClick().RemoveListener(second);
    });
    // Added after the remover so that its turn comes later in the same click; a removal has to
    // count for listeners still waiting, not just from the next click on.
    second = b.onClick().AddListener([] { gLog.push_back("second"); });
    Frames(1);
    Tap({540, 960});
    EXPECT_EQ(gLog, (std::vector<std::string>{"first", "remover"}));

    gLog.clear();
    // On this click the remover asks again for an id that is already gone, which must do no harm.
    b.onClick().RemoveListener(first);
    Tap({540, 960});
    EXPECT_EQ(gLog, (std::vector<std::string>{"remover"}));

    gLog.clear();
    // Clearing the list must leave the event usable: a listener added afterwards is called as
    // usual.
    b.onClick().RemoveAllListeners();
    b.onClick().AddListener([] { gLog.push_back("new"); });
    Tap({540, 960});
    EXPECT_EQ(gLog, (std::vector<std::string>{"new"}));
}

// A covers x 140 to 340 and B 740 to 940, so the press at 240 and the release at 840 each hit a
// button, but not the same one. The tap at the end checks that a button which is not interactable
// stays silent too.
TEST_F(EventsTest, PressAndReleaseOnDifferentButtonsIsNoClick) {
    Button& a = MakeButton("A", *canvas, {-300, 0}, {200, 200});
    Button& b = MakeButton("B", *canvas, {300, 0}, {200, 200});
    a.onClick().AddListener([] { gLog.push_back("a"); });
    b.onClick().AddListener([] { gLog.push_back("b"); });
    Frames(1);
    input->PointerDown(0, {240, 960});
    Frames(1);
    input->PointerUp(0, {840, 960});
    Frames(1);
    a.setInteractable(false);
    Tap({240, 960});
    EXPECT_TRUE(gLog.empty());
}

// Piece has the drag hooks but no graphic; the press hits its child Picture, and the search goes
// up from there. Picture's button is selected by the press alone, while the drag goes to Piece.
TEST_F(EventsTest, ADragGoesToTheNearestAncestorWithDragHooks) {
    SceneObject& piece = Node("Piece", *canvas, {0.5f, 0.5f}, {0, 0}, {200, 200});
    piece.AddComponent<DragRecorder>();
    SceneObject& picture = Node("Picture", piece, {0.5f, 0.5f}, {0, 0}, {200, 200});
    picture.AddComponent<Image>();
    Button& click = picture.AddComponent<Button>();
    click.onClick().AddListener([] { gLog.push_back("click"); });
    Frames(1);
    input->PointerDown(0, {540, 960});
    Frames(1);
    input->PointerMove(0, {545, 960});  // under the threshold: no drag yet
    Frames(1);
    EXPECT_TRUE(gLog.empty());
    EXPECT_EQ(events->currentSelectedObject(), &picture);
    // Now 60 pixels from the press, past the threshold. The begin and the first drag arrive in the
    // same frame, both with this position.
    input->PointerMove(0, {600, 960});
    Frames(1);
    input->PointerMove(0, {700, 960});
    Frames(1);
    // The dragged object can be queried for as long as the finger is down, and is null once the
    // release has been handled.
    EXPECT_EQ(events->dragObject(0), &piece);
    input->PointerUp(0, {700, 960});
    Frames(1);
    // There is no "click" entry: the release at 700 is also outside Picture, which ends at x 640.
    EXPECT_EQ(gLog, (std::vector<std::string>{"Piece.begin@600", "Piece.drag@600", "Piece.drag@700",
                                              "Piece.end@700"}));
    EXPECT_EQ(events->dragObject(0), nullptr);
}

// Finger 1 owns the drag until it is lifted. The other two move 60 and 100 pixels, enough to start
// a drag if none were running, and are lifted while finger 1 is still down.
TEST_F(EventsTest, ASecondFingerNeverStartsMovesOrEndsTheFirstFingersDrag) {
    SceneObject& a = Node("A", *canvas, {0.5f, 0.5f}, {-300, 0}, {200, 200});
    a.AddComponent<DragRecorder>();
    a.AddComponent<Image>();
    SceneObject& b = Node("B", *canvas, {0.5f, 0.5f}, {300, 0}, {200, 200});
    b.AddComponent<DragRecorder>();
    b.AddComponent<Image>();
    Frames(1);
    input->PointerDown(1, {240, 960});  // the first finger drags A
    Frames(1);
    input->PointerMove(1, {300, 960});
    Frames(1);
    // A second finger on B, then one on A itself: neither starts a drag.
    input->PointerDown(2, {840, 960});
    input->PointerDown(3, {300, 960});
    Frames(1);
    input->PointerMove(2, {900, 960});
    input->PointerMove(3, {400, 960});
    Frames(1);
    input->PointerUp(2, {900, 960});
    input->PointerUp(3, {400, 960});
    Frames(1);
    EXPECT_EQ(events->dragObject(2), nullptr);
    EXPECT_EQ(events->dragObject(3), nullptr);
    EXPECT_EQ(events->dragObject(1), &a);
    // Finger 1 carries on after the others are gone, which shows that their releases did not end
    // its drag.
    input->PointerMove(1, {350, 960});
    Frames(1);
    input->PointerUp(1, {350, 960});
    Frames(1);
    EXPECT_EQ(gLog,
              (std::vector<std::string>{"A.begin@300", "A.drag@300", "A.drag@350", "A.end@350"}));
    // Once the first drag is over, any finger may drag again.
    input->PointerDown(2, {840, 960});
    Frames(1);
    input->PointerMove(2, {900, 960});
    Frames(1);
    // The same movement from 840 to 900 that was refused before now starts a drag on B.
    EXPECT_EQ(events->dragObject(2), &b);
}

// The listener reads the selection during the click, so it must be set before listeners are
// called. Plain takes the tap through its image but is not selectable, and pressing it clears the
// selection instead of keeping the old one.
TEST_F(EventsTest, TheCurrentSelectionIsTheLastPressedSelectable) {
    Button& claim = MakeButton("Claim", *canvas, {0, 300}, {200, 100});
    SceneObject* pressed = nullptr;
    claim.onClick().AddListener([&] { pressed = events->currentSelectedObject(); });
    SceneObject& plain = Node("Plain", *canvas, {0.5f, 0.5f}, {0, -300}, {200, 100});
    plain.AddComponent<Image>();
    Frames(1);
    Tap(Center(claim.object()));
    EXPECT_EQ(pressed, &claim.object());
    EXPECT_EQ(events->currentSelectedObject(), &claim.object());
    Tap(Center(plain));
    EXPECT_EQ(events->currentSelectedObject(), nullptr);
}

// The query follows the hover position at once, with no frame in between. The button covers x 440
// to 640 and y 860 to 1060.
TEST_F(EventsTest, PointerOverUiQuery) {
    MakeButton("B", *canvas, {0, 0}, {200, 200});
    Frames(1);
    input->PointerHover({540, 960});
    EXPECT_TRUE(events->IsPointerOverUI());
    input->PointerHover({10, 10});
    EXPECT_FALSE(events->IsPointerOverUI());
}

TEST_F(EventsTest, TheSelectedInputFieldTakesTypedTextAndKeys) {
    SceneObject& f = Node("Field", *canvas, {0.5f, 0.5f}, {0, 0}, {400, 100});
    f.AddComponent<Image>();
    auto& field = f.AddComponent<InputField>();
    field.setCharacterLimit(8);
    std::string ended;
    field.onEndEdit().AddListener([&](std::string s) { ended = s; });
    Frames(1);
    // Text typed while no field is selected is dropped, not kept for the next one; otherwise it
    // would show up in the text checked below.
    input->TextInput("ignored");  // nothing selected yet
    Frames(1);
    Tap({540, 960});
    input->TextInput("FF00");
    Frames(1);
    // Four of the eight characters are taken, so only "AAbb" still fits and the rest is cut off.
    input->TextInput("AAbbccdd");
    Frames(1);
    EXPECT_EQ(field.text(), "FF00AAbb");  // limited to 8
    input->KeyDown("Backspace");
    Frames(1);
    // Return ends the edit: it hands the final text to onEndEdit and clears the selection.
    input->KeyDown("Return");
    Frames(1);
    EXPECT_EQ(ended, "FF00AAb");
    EXPECT_EQ(events->currentSelectedObject(), nullptr);
}

// The starting text already fills the limit of 8, so "00FF" can only get in by replacing it. The
// second "00FF" brings the length back to exactly 8.
TEST_F(EventsTest, AFieldThatSelectsItsTextOnPressReplacesItWithWhatIsTyped) {
    SceneObject& f = Node("Field", *canvas, {0.5f, 0.5f}, {0, 0}, {400, 100});
    f.AddComponent<Image>();
    auto& field = f.AddComponent<InputField>();
    field.setCharacterLimit(8);
    field.setSelectAllOnFocus(true);
    SceneObject& h = Node("Highlight", f, {0.5f, 0.5f}, {0, 0}, {300, 60});
    Image& highlight = h.AddComponent<Image>();
    // The highlight lies over the middle of the field, right where the test taps, so it is kept
    // out of hit testing.
    highlight.setRaycastTarget(false);
    // From here on the field switches the image on and off along with its selection.
    field.setSelectionGraphic(&highlight);
    field.SetTextWithoutNotify("FF0000FF");
    std::vector<std::string> changes;
    field.onValueChanged().AddListener([&](std::string s) { changes.push_back(s); });
    Frames(1);
    EXPECT_FALSE(highlight.enabled()) << "nothing is selected before the field is pressed";

    Tap({540, 960});
    EXPECT_TRUE(field.allSelected());
    EXPECT_TRUE(highlight.enabled());
    input->TextInput("00FF");
    Frames(1);
    EXPECT_EQ(field.text(), "00FF") << "the typed text replaces the selected one";
    EXPECT_FALSE(field.allSelected());
    input->TextInput("00FF");
    Frames(1);
    EXPECT_EQ(field.text(), "00FF00FF") << "later text is appended";

    Tap({540, 960});  // pressed again while it has the keyboard: all of it is selected again
    input->KeyDown("Backspace");
    Frames(1);
    EXPECT_EQ(field.text(), "") << "Backspace clears a selected text";
    // The starting text is not among the changes, because it was set without notifying.
    EXPECT_EQ(changes, (std::vector<std::string>{"00FF", "00FF00FF", ""}));

    field.SetTextWithoutNotify("ABC");
    Tap({100, 100});  // elsewhere: the field loses the keyboard and its selection
    EXPECT_FALSE(field.allSelected());
    EXPECT_FALSE(highlight.enabled());
}

// The slider spans x 340 to 740, so a press at 440 gives (440 - 340) / 400 = 0.25. A drag to 900
// would give 1.4 and is clamped to 1.
TEST_F(EventsTest, SliderFollowsPressAndDrag) {
    SceneObject& s = Node("Slider", *canvas, {0.5f, 0.5f}, {0, 0}, {400, 50});
    s.AddComponent<Image>();
    auto& slider = s.AddComponent<Slider>();
    std::vector<float> seen;
    slider.onValueChanged().AddListener([&](float v) { seen.push_back(v); });
    Frames(1);
    input->PointerDown(0, {440, 960});  // a quarter along
    Frames(1);
    EXPECT_NEAR(slider.value(), 0.25f, 1e-3f);
    input->PointerMove(0, {900, 960});  // past the end: clamped
    Frames(1);
    input->PointerUp(0, {900, 960});
    Frames(1);
    EXPECT_FLOAT_EQ(slider.value(), 1);
    slider.SetValueWithoutNotify(0.5f);
    // One notification for the press and one for the drag; the release at the same point and the
    // silent set add none.
    EXPECT_EQ(seen.size(), 2u);
}

// Content 1200 high in a view 400 high leaves 800 to scroll. Dragging from y 800 to 400 moves it
// up by 400, so the position goes from 1 at the top to 1 - 400 / 800 = 0.5.
TEST_F(EventsTest, DraggingAScrollViewMovesItsContentAndCancelsTheClick) {
    SceneObject& view = Node("View", *canvas, {0.5f, 0.5f}, {0, 0}, {400, 400});
    view.AddComponent<Image>();
    auto& scroll = view.AddComponent<ScrollView>();
    SceneObject& content = Node("Content", view, {0, 1}, {0, 0}, {400, 1200});
    scroll.setContent(content.GetComponent<RectTransform>());
    Button& item = MakeButton("Item", content, {0, 0}, {400, 100});
    // Moves the button from the middle of the content to its top edge, so that the press at y 800
    // lands on it.
    item.object().GetComponent<RectTransform>()->Place({0.5f, 1}, {0, 0}, {400, 100});
    item.onClick().AddListener([] { gLog.push_back("click"); });
    Frames(1);
    EXPECT_FLOAT_EQ(scroll.normalizedPosition().y, 1);
    const float top = content.GetComponent<RectTransform>()->screenRect().y;
    input->PointerDown(0, {540, 800});
    Frames(1);
    input->PointerMove(0, {540, 700});
    Frames(1);
    input->PointerMove(0, {540, 400});
    Frames(1);
    input->PointerUp(0, {540, 400});
    Frames(1);
    // The whole distance from the press counts, so the content ends up level with the finger and
    // loses nothing to the drag threshold.
    EXPECT_NEAR(content.GetComponent<RectTransform>()->screenRect().y, top - 400, 0.01f);
    EXPECT_NEAR(scroll.normalizedPosition().y, 0.5f, 1e-3f);
    EXPECT_TRUE(gLog.empty());
    // Position 0 is the bottom end, with the content moved up by the full 800.
    scroll.setNormalizedPosition({0, 0});
    Frames(1);
    EXPECT_NEAR(content.GetComponent<RectTransform>()->screenRect().y, top - 800, 0.01f);
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

// Follows one finger frame by frame: Began, Moved, Stationary, Ended, then gone. Input sent
// between frames shows up in the next frame, and Escape counts as pressed in that one alone.
TEST_F(EventsTest, TouchesAndEscapeLastOneFrame) {
    input->PointerDown(3, {10, 20});
    input->KeyDown("Escape");
    Frames(1);
    ASSERT_EQ(input->touchCount(), 1);
    // Touches are read by index, while the finger keeps the id it was pressed with: finger 3 is
    // touch 0.
    EXPECT_EQ(input->GetTouch(0).fingerId, 3);
    EXPECT_EQ(input->GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(input->escapePressed());
    input->PointerMove(3, {15, 20});
    Frames(1);
    EXPECT_FALSE(input->escapePressed());
    EXPECT_EQ(input->GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input->GetTouch(0).deltaPosition, (Vec2{5, 0}));
    Frames(1);
    // No event arrived for the finger since the last frame, yet it is still listed.
    EXPECT_EQ(input->GetTouch(0).phase, TouchPhase::Stationary);
    input->PointerUp(3, {15, 20});
    Frames(1);
    // A lifted finger stays in the list for one more frame so that game code can see the end of
    // the touch.
    EXPECT_EQ(input->GetTouch(0).phase, TouchPhase::Ended);
    Frames(1);
    EXPECT_EQ(input->touchCount(), 0);
}

}  // namespace
}  // namespace qm
