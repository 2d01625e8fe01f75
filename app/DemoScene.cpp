/*
 * Builds a single demo screen in code to exercise the engine's text, buttons, grid, slider,
 * dropdown, input field and dragging. SetUpDemo registers BuildDemo as scene 0 and loads it.
 * BuildDemo assembles the screen from small helpers: Node places an object, Panel gives it a
 * rounded background and Label adds text. The pictures are painted pixel by pixel, so the screen
 * needs no image files. Listeners that change a text hold a handle to it and check it on every
 * call.
 */
#include "app/DemoScene.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/RectTransform.h"
#include "engine/RenderSystem.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace qm {

namespace {

constexpr Color kInk{0.24f, 0.17f, 0.36f, 1};
constexpr Color kPurple{0.47f, 0.33f, 0.73f, 1};
constexpr Color kSoft{0.93f, 0.89f, 0.98f, 1};

// Follows the finger while dragged, as game pieces do (world position from the camera).
class DemoDraggable final : public Component {
public:
    bool HandlesDrag() const override { return true; }
    void OnBeginDrag(const PointerEventData&) override {
        // Moved to the end of its siblings while held; the warm tint marks it as picked up.
        object().SetAsLastSibling();
        if (auto* img = GetComponent<Image>()) img->setColor({1, 0.92f, 0.8f, 1});
    }
    void OnDrag(const PointerEventData& e) override {
        // The object's position goes straight to the pointer, without keeping the offset at which
        // it was grabbed.
        if (auto* rs = RenderSystem::Of(engine()))
            object().setPosition(rs->camera().ScreenToWorldPoint({e.position.x, e.position.y, 10}));
    }
    void OnEndDrag(const PointerEventData&) override {
        // White is the neutral tint, so the sprite's own colours return.
        if (auto* img = GetComponent<Image>()) img->setColor(Color::White());
    }
};

// Pixels drawn in code: a rounded rectangle (for nine-slicing) and a cat face.
Sprite Paint(int size, const std::function<float(float, float)>& coverage,
             const std::function<uint32_t(float, float)>& colour) {
    auto bmp = Bitmap::Create(size, size);
    SDL_Surface* s = bmp->surface();
    // The pixels may be written only between lock and unlock.
    SDL_LockSurface(s);
    for (int y = 0; y < size; ++y) {
        // The pitch is in bytes and may exceed size * 4, so the row is found with byte arithmetic
        // before the cast to 32-bit pixels.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < size; ++x) {
            // Four samples a pixel smooth the edges.
            float a = 0;
            // The two bits of k choose the sample: offsets 0.25 or 0.75 across from the low bit,
            // and the same down from the high bit. If two of the four samples are covered, a is
            // 0.5 and the alpha becomes 127.
            for (int k = 0; k < 4; ++k)
                a += coverage(x + 0.25f + 0.5f * (k & 1), y + 0.25f + 0.5f * (k >> 1));
            a /= 4;
            // The colour is taken once, at the pixel's centre, and masked to 24 bits so that it
            // can't disturb the alpha in the top byte. It is not multiplied by the alpha.
            const uint32_t c = colour(x + 0.5f, y + 0.5f) & 0xFFFFFF;
            row[x] = (static_cast<uint32_t>(std::clamp(a, 0.0f, 1.0f) * 255) << 24) | c;
        }
    }
    SDL_UnlockSurface(s);
    Sprite sp;
    sp.bitmap = bmp;
    sp.width = sp.height = size;
    return sp;
}

Sprite RoundedSprite() {
    const int n = 96;
    const float r = 36;
    return Paint(
        n,
        [=](float x, float y) {
            // Clamping finds the nearest point of the inner square from 36 to 60, and a sample is
            // inside when it lies within r of that point. At (48, 1) the distance is 35, so the
            // edge is filled; at (5, 5) it is about 43.8, so the corner is cut.
            const float cx = std::clamp(x, r, n - r), cy = std::clamp(y, r, n - r);
            return std::hypot(x - cx, y - cy) <= r ? 1.0f : 0.0f;
        },
        [](float, float) { return 0xFFFFFFu; });
}

Sprite CatSprite() {
    const int n = 256;
    auto inEar = [](float x, float y, float x0, float x1, float tipX) {
        // Triangle from (x0, 110) (x1, 110) to (tipX, 18).
        if (y < 18 || y > 110) return false;
        // t runs from 0 at the tip to 1 at the base, and both sides move away from tipX with it.
        // For x0 = 40, x1 = 110 and tipX = 52, the row y = 64 has t = 0.5 and spans 46 to 81.
        const float t = (y - 18) / 92;
        const float l = tipX + (x0 - tipX) * t, rr = tipX + (x1 - tipX) * t;
        return x >= l && x <= rr;
    };
    // An ellipse centred on (128, 150), 104 wide and 92 high from its centre; dividing by the
    // radii reduces the test to a unit circle.
    auto head = [](float x, float y) { return std::hypot((x - 128) / 104, (y - 150) / 92) <= 1; };
    auto eye = [](float x, float y, float cx) { return std::hypot(x - cx, y - 140) <= 13; };
    // Centred 4 right of and 5 above the eye's centre with radius 4, so it stays inside the eye's
    // radius of 13.
    auto shine = [](float x, float y, float cx) { return std::hypot(x - cx - 4, y - 135) <= 4; };
    auto nose = [](float x, float y) {
        // A triangle pointing down: its half-width is 9.6 at y = 166 and shrinks to 0 at y = 178.
        return y >= 166 && y <= 178 && std::fabs(x - 128) <= (178 - y) * 0.8f;
    };
    auto cheek = [](float x, float y, float cx) {
        // The factor 1.4 squeezes the circle vertically, to about 11.4 above and below the centre
        // against 16 to each side.
        return std::hypot(x - cx, (y - 180) * 1.4f) <= 16;
    };
    return Paint(
        n,
        [=](float x, float y) {
            // The right ear mirrors the left in a picture 256 wide: 146 = 256 - 110, 216 = 256 -
            // 40 and 204 = 256 - 52. Eyes, cheeks and inner ears are paired the same way.
            return head(x, y) || inEar(x, y, 40, 110, 52) || inEar(x, y, 146, 216, 204) ? 1.0f
                                                                                        : 0.0f;
        },
        [=](float x, float y) -> uint32_t {
            // The first match wins, so the tests run from front to back: eyes with their shine,
            // nose, cheeks, inner ears, then fur for whatever is left.
            if (eye(x, y, 88) || eye(x, y, 168))
                return shine(x, y, 88) || shine(x, y, 168) ? 0xFFFFFFu : 0x3A2A4Au;
            if (nose(x, y)) return 0xE87A90u;
            if (cheek(x, y, 62) || cheek(x, y, 194)) return 0xF6B3A8u;
            if (inEar(x, y, 60, 98, 58) || inEar(x, y, 158, 196, 198)) return 0xF7C2B8u;
            return 0xF2A65Au;  // ginger fur
        });
}

// Positions count from the anchor with y pointing up, so a child anchored at the top of its parent
// needs a negative y to sit inside it.
SceneObject& Node(Engine& e, const std::string& name, SceneObject* parent, Vec2 anchor, Vec2 pos,
                  Vec2 size) {
    SceneObject& o = e.CreateObject(name, parent);
    o.AddComponent<RectTransform>().Place(anchor, pos, size);
    return o;
}

Image& Panel(SceneObject& o, const Sprite& rounded, Color c, float corner = 1) {
    auto& img = o.AddComponent<Image>();
    img.setSprite(rounded);
    img.setType(ImageType::Sliced);
    // The border of 40 exceeds the sprite's corner radius of 36, so the curves stay in the corner
    // slices and only the straight parts stretch. Small parts pass a lower `corner`.
    img.setSliceBorder(40, corner);
    img.setColor(c);
    return img;
}

Text& Label(Engine& e, SceneObject& parent, const std::string& text, int size, Color c,
            TextAnchor align = TextAnchor::MiddleCenter, const std::string& name = "Label") {
    SceneObject& o = e.CreateObject(name, &parent);
    // The text sits on a child object that fills its parent with a small inset, so it follows the
    // parent's size. The returned Text lets callers style it further or hand it to a widget.
    o.AddComponent<RectTransform>().Stretch(8);
    auto& t = o.AddComponent<Text>();
    t.setText(text);
    t.setFontSize(size);
    t.setColor(c);
    t.setAlignment(align);
    return t;
}

void BuildDemo(Engine& e) {
    const Sprite rounded = RoundedSprite();
    SceneObject& canvas = e.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<RectTransform>();

    SceneObject& header = Node(e, "Header", &canvas, {0.5f, 1}, {0, -40}, {1000, 150});
    Panel(header, rounded, kPurple);
    Label(e, header, "Quillmoor", 72, Color::White(), TextAnchor::MiddleCenter, "Title")
        .setBold(true);

    SceneObject& panel = Node(e, "Panel", &canvas, {0.5f, 0.5f}, {0, 40}, {1000, 1420});
    Panel(panel, rounded, Color::White());

    SceneObject& langs = Node(e, "Languages", &panel, {0.5f, 1}, {0, -30}, {940, 560});
    Panel(langs, rounded, kSoft);
    const char* samples[6][2] = {
        {"English", "Merge two cats to make a new one!"},
        {"Spanish", "¡Combina dos gatitos para crear uno nuevo!"},
        {"Portuguese", "Combine dois gatinhos para criar um novo!"},
        {"Arabic", "ادمج قطتين لتحصل على قطة جديدة!"},
        {"Russian", "Объедините двух котиков, чтобы получить нового!"},
        {"Japanese", "同じ猫を二匹合わせて、新しい猫を作ろう！"},
    };
    for (int i = 0; i < 6; ++i) {
        // Rows are 84 high and 88 apart, which leaves gaps of 4. The sixth starts at 460 and ends
        // at 544, inside the 560 of the panel.
        SceneObject& row =
            Node(e, samples[i][0], &langs, {0.5f, 1}, {0, -20.0f - 88 * i}, {900, 84});
        // Index 3 is the Arabic sample, so this must change if the samples are reordered.
        const bool rtl = i == 3;
        auto& t = Label(e, row, samples[i][1], 40, kInk,
                        rtl ? TextAnchor::MiddleRight : TextAnchor::MiddleLeft, "Text");
        // With wrapping off, a long sentence shrinks from 40 towards 20 instead of breaking into a
        // second line.
        t.setBestFit(true, 20, 40);
        t.setWrap(false);
        // The whole row: the Arabic font's lines are taller than the others.
        t.object().GetComponent<RectTransform>()->Stretch(0);
    }

    Text& status = Label(e, Node(e, "StatusRow", &panel, {0.5f, 1}, {0, -610}, {940, 70}),
                         "Tap a button", 42, kPurple, TextAnchor::MiddleCenter, "Status");
    Handle<Text> statusHandle = &status;

    SceneObject& grid = Node(e, "Grid", &panel, {0.5f, 1}, {0, -700}, {940, 260});
    auto& layout = grid.AddComponent<GridLayout>();
    // Four columns take 4 * 215 + 3 * 20 = 920 of the 940 width, and two rows take 2 * 115 + 20 =
    // 250 of the 260 height.
    layout.setCellSize({215, 115});
    layout.setSpacing({20, 20});
    layout.setFixedColumnCount(4);
    layout.setCentered(true);
    for (int i = 1; i <= 8; ++i) {
        SceneObject& b = e.CreateObject("Button" + std::to_string(i), &grid);
        // Left unplaced, because the grid layout sets the cell's position and size.
        b.AddComponent<RectTransform>();
        Panel(b, rounded, i % 2 ? kPurple : Color{0.96f, 0.55f, 0.45f, 1}, 0.7f);
        Label(e, b, std::to_string(i), 52, Color::White()).setBold(true);
        // i is captured by value, so each button reports its own number after the loop has ended.
        b.AddComponent<Button>().onClick().AddListener([statusHandle, i] {
            if (Text* t = statusHandle.get()) t->setText("Pressed " + std::to_string(i));
        });
    }

    // Slider with its value.
    SceneObject& sliderRow = Node(e, "SliderRow", &panel, {0.5f, 1}, {0, -990}, {940, 80});
    SceneObject& slider = Node(e, "Slider", &sliderRow, {0, 0.5f}, {20, 0}, {640, 28});
    Panel(slider, rounded, kSoft, 0.35f);
    // Zero size is enough, as the slider sizes the fill from its value.
    SceneObject& fill = Node(e, "Fill", &slider, {0, 0}, {}, {0, 0});
    // Fill and knob take no pointer hits, so a press on them reaches the slider beneath.
    Panel(fill, rounded, kPurple, 0.35f).setRaycastTarget(false);
    SceneObject& knob = Node(e, "Handle", &slider, {0, 0.5f}, {}, {64, 64});
    Panel(knob, rounded, Color{0.96f, 0.55f, 0.45f, 1}, 0.8f).setRaycastTarget(false);
    auto& s = slider.AddComponent<Slider>();
    s.setFillRect(fill.GetComponent<RectTransform>());
    s.setHandleRect(knob.GetComponent<RectTransform>());
    s.setTargetGraphic(knob.GetComponent<Image>());
    // Set without an event, which is why the label below starts with "60%" written out to match.
    s.SetValueWithoutNotify(0.6f);
    Text& sliderValue = Label(e, Node(e, "SliderValue", &sliderRow, {1, 0.5f}, {-10, 0}, {240, 80}),
                              "60%", 42, kInk, TextAnchor::MiddleRight, "Value");
    Handle<Text> sliderText = &sliderValue;
    s.onValueChanged().AddListener([sliderText](float v) {
        // Rounded to the nearest percent: 0.456 gives 45.6 and shows 46%.
        if (Text* t = sliderText.get()) t->setText(std::to_string(std::lround(v * 100)) + "%");
    });

    // Dropdown and input field side by side.
    SceneObject& dd = Node(e, "Language", &panel, {0, 1}, {30, -1100}, {440, 100});
    Panel(dd, rounded, kSoft, 0.6f);
    auto& dropdown = dd.AddComponent<Dropdown>();
    dropdown.setOptions({"English", "Español", "Português", "العربية", "Русский", "日本語"});
    // The caption starts empty because the dropdown writes the chosen option into it.
    dropdown.setCaptionText(&Label(e, dd, "", 40, kInk, TextAnchor::MiddleCenter, "Caption"));

    SceneObject& field = Node(e, "Name", &panel, {1, 1}, {-30, -1100}, {440, 100});
    Panel(field, rounded, kSoft, 0.6f);
    auto& input = field.AddComponent<InputField>();
    input.setCharacterLimit(16);
    // The typed text and the placeholder are separate labels over the same area, both aligned left
    // so that they start at the same place.
    input.setTextComponent(&Label(e, field, "", 40, kInk, TextAnchor::MiddleLeft, "Text"));
    input.setPlaceholder(&Label(e, field, "Your name", 40, {0.6f, 0.55f, 0.7f, 1},
                                TextAnchor::MiddleLeft, "Placeholder"));

    Label(e, Node(e, "Hint", &panel, {0.5f, 0}, {0, 30}, {940, 120}),
          "Drag the cat anywhere on the screen", 38, {0.5f, 0.45f, 0.6f, 1});

    // A child of the canvas rather than of the panel, and created after it, so the cat comes later
    // among the siblings and isn't tied to the panel.
    SceneObject& cat = Node(e, "Cat", &canvas, {0.5f, 0}, {0, 40}, {230, 230});
    cat.AddComponent<Image>().setSprite(CatSprite());
    cat.AddComponent<DemoDraggable>();
}

}  // namespace

void SetUpDemo(Engine& engine) {
    // Registered before loading, since the load finds its builder by the same index, 0.
    engine.RegisterScene(0, "Demo", BuildDemo);
    engine.LoadSceneNow(0);
}

}  // namespace qm
