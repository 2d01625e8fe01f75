/*
 * Plays a user's part from script lines: it presses, drags, types, takes pictures of the screen
 * and checks what the game shows. Each command is a pair of functions, one that checks the
 * arguments of a line and one that acts on the running game, and the second counts on the first
 * having accepted the line. A name goes through Resolve to an active object and, for pointer
 * commands, on through ScreenPoint to a pixel; input is then queued on Input and OneFrame lets the
 * game react. Failures travel as ScriptFailure exceptions with a message for the script's author.
 * No state is kept here between commands: the engine is fetched from the Runner again, because
 * running a frame can end the game.
 */
#include "engine/UiCommands.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/Collider2D.h"
#include "engine/EventSystem.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/RenderSystem.h"
#include "engine/Runner.h"
#include "engine/SceneObject.h"
#include "engine/ScriptText.h"
#include "engine/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"

namespace qm {

namespace {

// One end of a tap or drag: a name, or two numbers.
using Point = ScriptPoint;

// Gives nullopt when the words do not form points. The check and the run function of a command
// both call it, so what was accepted is read the same way when it is used.
std::optional<std::vector<Point>> ParsePoints(const std::vector<std::string>& args) {
    return ParseScriptPoints(args);
}

// The reference holds only until the next frame is run; after OneFrame or RunFor, test r.engine()
// again before using it.
Engine& Game(Runner& r) {
    if (!r.engine()) throw ScriptFailure("the game is not running");
    return *r.engine();
}

// Turns a null system into a script failure, so callers can chain calls on the result without a
// test of their own.
RenderSystem& Render(Engine& e) {
    RenderSystem* rs = RenderSystem::Of(e);
    if (!rs) throw ScriptFailure("the game has no display");
    return *rs;
}

// As Render does for the display: an engine without Input fails the command instead of
// dereferencing null.
Input& In(Engine& e) {
    Input* in = Input::Of(e);
    if (!in) throw ScriptFailure("the game takes no input");
    return *in;
}

// By name, by path from a root, or by the end of a path ("Slider/Handle").
SceneObject* Lookup(Engine& e, const std::string& name, bool includeInactive) {
    // A name without a slash is left to Find; the path rules below apply only when there is a
    // slash.
    if (name.find('/') == std::string::npos) return e.Find(name, includeInactive);
    if (SceneObject* o = e.FindPath(name, includeInactive)) return o;
    SceneObject* found = nullptr;
    // The leading slash makes the match start at a whole name: "Slider/Handle" finds
    // "Menu/Slider/Handle" but not "Menu/BigSlider/Handle".
    const std::string tail = "/" + name;
    e.ForEachObject(
        [&](SceneObject& o) {
            // The visit cannot be stopped early, so once something is found the remaining objects
            // are skipped here; with several matches the first one visited wins.
            if (found || (!includeInactive && !o.activeInHierarchy())) return;
            const std::string p = o.path();
            // The size test must come first: with a path shorter than the tail the unsigned
            // subtraction would wrap round and compare would throw std::out_of_range.
            if (p.size() > tail.size() && p.compare(p.size() - tail.size(), tail.size(), tail) == 0)
                found = &o;
        },
        includeInactive);
    return found;
}

// Never returns an inactive object. The second lookup serves only to tell a hidden object from a
// missing one in the message. expect-active consists of this call alone: the throw is its whole
// check.
SceneObject& Resolve(Engine& e, const std::string& name) {
    SceneObject* o = Lookup(e, name, false);
    if (!o) {
        SceneObject* inactive = Lookup(e, name, true);
        if (inactive) throw ScriptFailure("\"" + name + "\" is not active");
        throw ScriptFailure("no object named \"" + name + "\"");
    }
    return *o;
}

// Coordinates pass through unchanged. A named object gives the centre of its laid-out rectangle,
// or, without one, its world position seen through the camera.
Vec2 ScreenPoint(Engine& e, const Point& p) {
    if (p.name.empty()) return p.xy;
    SceneObject& o = Resolve(e, p.name);
    RenderSystem& rs = Render(e);
    // The layout is brought up to date first, since the rectangle read below would otherwise be
    // that of an earlier state of the scene.
    rs.Layout(e);
    // The centre is taken in the object's own space and then transformed, so the object's own
    // placement on the screen applies to it. With rectMin (-50, -20) and size 100 x 40 the local
    // point is (0, 0).
    if (auto* rt = o.GetComponent<RectTransform>(); rt && rt->laidOut())
        return rt->localToScreen().Apply(
            {rt->rectMin().x + rt->size().x / 2, rt->rectMin().y + rt->size().y / 2});
    return rs.camera().WorldToScreenPoint(o.position()).xy();
}

// A player cannot tap a control that something else covers; say so instead of tapping that.
void RequireUncovered(Engine& e, const std::string& name, Vec2 p) {
    // Resolves the name again rather than taking the object from ScreenPoint; no frame runs
    // between the two calls, so both see the same scene.
    SceneObject& o = Resolve(e, name);
    // Nor one outside the drawn frame (a list entry scrolled out of view, say).
    const ScreenRect& view = Render(e).camera().viewport();
    if (!view.Contains(p))
        throw ScriptFailure("\"" + name + "\" is off the screen at " +
                            std::to_string(std::lround(p.x)) + " " + std::to_string(std::lround(p.y)));
    // Without an EventSystem there is nothing to ask, and the point counts as uncovered.
    EventSystem* es = EventSystem::Of(e);
    SceneObject* hit = es ? es->RaycastTop(p) : nullptr;
    // A hit on the object's own child (a button's label) or on one of its parents (the button,
    // when the label was named) still belongs to the same control. Only a hit outside that line of
    // descent is a cover.
    if (!hit || hit == &o || hit->IsChildOf(o) || o.IsChildOf(*hit)) return;
    throw ScriptFailure("\"" + name + "\" is covered by \"" + hit->path() + "\" at " +
                        std::to_string(std::lround(p.x)) + " " + std::to_string(std::lround(p.y)));
}

// Queued input takes effect only when a frame runs, so the pointer commands call this after each
// change. The game may be gone when it returns.
void OneFrame(Runner& r) {
    r.RunFor(r.frameTime());
}

// Returns the string with its quotes. Bytes from 0x80 up are copied as they are, so UTF-8 text
// stays UTF-8.
std::string Json(const std::string& s) {
    std::string out = "\"";
    // The bytes must be unsigned: where char is signed, the bytes of a non-ASCII letter would be
    // negative, pass the test for less than 0x20 and be escaped as control characters.
    for (unsigned char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

// Writes x, y, width and height, each rounded by itself, so x plus width can differ by a pixel
// from the rounded right edge: x 10.4 and width 20.4 give 10 and 20, while the edge at 30.8 would
// round to 31.
std::string RectJson(const ScreenRect& r) {
    std::ostringstream o;
    o << "[" << std::lround(r.x) << ", " << std::lround(r.y) << ", " << std::lround(r.w) << ", "
      << std::lround(r.h) << "]";
    return o.str();
}

// The screen rectangle around a world collider.
ScreenRect PieceRect(const Camera& camera, const Collider2D& collider) {
    // World y grows upwards and screen y downwards, so the top left corner comes from the smallest
    // x and the largest y. Corners landing at (100, 200) and (160, 280) give the rectangle 100,
    // 200, 60, 80.
    const Bounds2D b = collider.bounds();
    const Vec3 a = camera.WorldToScreenPoint({b.min().x, b.max().y, 0});
    const Vec3 c = camera.WorldToScreenPoint({b.max().x, b.min().y, 0});
    return {a.x, a.y, c.x - a.x, c.y - a.y};
}

// An enabled Text on the object itself comes before one found among its children, so a button can
// be asked for its label. The result can be null and callers must test it.
Text* TextOf(SceneObject& o) {
    if (auto* t = o.GetComponent<Text>(); t && t->enabled()) return t;
    return o.GetComponentInChildren<Text>();
}

// Looks only at the named object itself, unlike TextOf, which also searches the children. An
// inactive object already fails in Resolve.
Image& ImageOf(Engine& e, const std::string& name) {
    Image* image = Resolve(e, name).GetComponent<Image>();
    if (!image) throw ScriptFailure("\"" + name + "\" has no image");
    return *image;
}

// A colour as eight hexadecimal digits, red, green, blue, alpha, rounded to 8 bits.
std::string Hex8(const Color& c) {
    // The clamp keeps each channel within two digits, so eight digits and the closing zero exactly
    // fill the buffer. A half rounds up: 0.5 * 255 = 127.5 becomes 128, and the colour (1, 0.5, 0,
    // 1) reads FF8000FF.
    auto byte = [](float v) {
        return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    char buf[9];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return buf;
}

// Accepts both letter cases; expect-color converts to capitals before it compares.
bool IsHex8(const std::string& s) {
    return s.size() == 8 && s.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
}

}  // namespace

// In each pair below, the check returns the message to show for a bad line, or nullopt for a good
// one. It needs no running game, as it is given only the line.
void RegisterUiCommands(Runner& runner) {
    runner.RegisterCommand("tap", {[](const ScriptLine& l) -> std::optional<std::string> {
                                       // Either a single name or a pair of numbers makes one
                                       // point, so the points are counted and not the words.
                                       auto pts = ParsePoints(l.args);
                                       if (!pts || pts->size() != 1)
                                           return "tap needs an object name or path, or X Y";
                                       return std::nullopt;
                                   },
                                   [](Runner& r, const ScriptLine& l) {
                                       Engine& e = Game(r);
                                       // Dereferenced without a test, because the check accepted
                                       // the line only with exactly one point.
                                       const Point target = ParsePoints(l.args)->front();
                                       const Vec2 p = ScreenPoint(e, target);
                                       // Only a name is checked for covers: bare coordinates press
                                       // whatever is there.
                                       if (!target.name.empty())
                                           RequireUncovered(e, target.name, p);
                                       // Press and release get a frame each, so the game sees the
                                       // pointer down before it sees it go up.
                                       In(e).PointerDown(0, p);
                                       OneFrame(r);
                                       // The press may have ended the game, which would leave e
                                       // dangling. The release goes to the engine as it is now, at
                                       // the same point even if the object has moved meanwhile.
                                       if (!r.engine()) return;
                                       In(*r.engine()).PointerUp(0, p);
                                       OneFrame(r);
                                   }});
    runner.RegisterCommand(
        "drag", {[](const ScriptLine& l) -> std::optional<std::string> {
                     auto pts = ParsePoints(l.args);
                     if (!pts || pts->size() != 2)
                         return "drag needs two ends, each an object name or path, or X Y";
                     return std::nullopt;
                 },
                 [](Runner& r, const ScriptLine& l) {
                     Engine& e = Game(r);
                     auto pts = *ParsePoints(l.args);
                     // Both ends are fixed before the press, so a target that moves during the
                     // drag is not followed. Neither end is checked for covers.
                     const Vec2 a = ScreenPoint(e, pts[0]), b = ScreenPoint(e, pts[1]);
                     In(e).PointerDown(0, a);
                     OneFrame(r);
                     constexpr int kSteps = 12;
                     // The last step has t = 1, so the pointer has reached b and a frame has seen
                     // it there before the release. From (0, 0) to (120, 240) the first move goes
                     // to (10, 20). With the press and the release a whole drag takes 14 frames.
                     for (int i = 1; i <= kSteps && r.engine(); ++i) {
                         const float t = static_cast<float>(i) / kSteps;
                         In(*r.engine()).PointerMove(0, a + (b - a) * t);
                         OneFrame(r);
                     }
                     if (!r.engine()) return;
                     In(*r.engine()).PointerUp(0, b);
                     OneFrame(r);
                 }});
    runner.RegisterCommand(
        "hold", {[](const ScriptLine& l) -> std::optional<std::string> {
                     const std::string usage =
                         "hold needs an object name or path, or X Y, and seconds";
                     // Must come before back() and end() - 1 below, which are not valid on an
                     // empty list.
                     if (l.args.size() < 2) return usage;
                     const auto seconds = ParseFiniteNumber(l.args.back());
                     if (!seconds) return usage;
                     // All words but the last form the point: "hold Play 2" names an object, "hold
                     // 10 20 2" gives coordinates.
                     auto pts = ParsePoints({l.args.begin(), l.args.end() - 1});
                     if (!pts || pts->size() != 1) return usage;
                     if (*seconds < 0) return "hold needs seconds of 0 or more";
                     return std::nullopt;
                 },
                 [](Runner& r, const ScriptLine& l) {
                     Engine& e = Game(r);
                     const Point target = ParsePoints({l.args.begin(), l.args.end() - 1})->front();
                     // The frame run right after the press counts towards this time: with a frame
                     // time of 0.02, a hold of 0.5 runs one frame and then 0.48 seconds. A time no
                     // longer than one frame, 0 included, still holds for that one frame.
                     const double seconds = *ParseFiniteNumber(l.args.back());
                     const Vec2 p = ScreenPoint(e, target);
                     if (!target.name.empty()) RequireUncovered(e, target.name, p);
                     In(e).PointerDown(0, p);
                     OneFrame(r);
                     // The finger stays down: every frame in between sees a stationary touch.
                     if (r.engine() && seconds > r.frameTime()) r.RunFor(seconds - r.frameTime());
                     // Tested again after the long run, since the game can end at any point while
                     // the finger is down.
                     if (!r.engine()) return;
                     In(*r.engine()).PointerUp(0, p);
                     OneFrame(r);
                 }});
    runner.RegisterCommand(
        "key", {[](const ScriptLine& l) -> std::optional<std::string> {
                    // Uses the rest of the line and not the single words, as SDL key names may
                    // contain spaces ("Left Shift").
                    if (l.rest.empty()) return "key needs a key name such as Escape or Return";
                    if (SDL_GetKeyFromName(l.rest.c_str()) == SDLK_UNKNOWN)
                        return "unknown key \"" + l.rest + "\"";
                    return std::nullopt;
                },
                [](Runner& r, const ScriptLine& l) {
                    // The name goes to a key code and back, which gives SDL's own spelling
                    // whatever letter case the script used: "escape" arrives as "Escape". The
                    // window's key events pass names made by the same SDL_GetKeyName.
                    In(Game(r)).KeyDown(SDL_GetKeyName(SDL_GetKeyFromName(l.rest.c_str())));
                    OneFrame(r);
                }});
    runner.RegisterCommand("type", {[](const ScriptLine& l) -> std::optional<std::string> {
                                        if (l.rest.empty()) return "type needs the text to type";
                                        return std::nullopt;
                                    },
                                    [](Runner& r, const ScriptLine& l) {
                                        // The text arrives in one call, spaces included, and one
                                        // frame runs for the game to take it in.
                                        In(Game(r)).TextInput(l.rest);
                                        OneFrame(r);
                                    }});
    runner.RegisterCommand("screenshot",
                           {[](const ScriptLine& l) -> std::optional<std::string> {
                                if (l.rest.empty()) return "screenshot needs a file path";
                                return std::nullopt;
                            },
                            [](Runner& r, const ScriptLine& l) {
                                Engine& e = Game(r);
                                // Captures the current state without running a frame, so game time
                                // does not move.
                                Picture p = Render(e).Capture(e);
                                if (!p.SavePng(l.rest))
                                    throw ScriptFailure("cannot write the screenshot " + l.rest);
                            }});
    runner.RegisterCommand(
        "dump-ui", {[](const ScriptLine& l) -> std::optional<std::string> {
                        if (l.rest.empty()) return "dump-ui needs a file path";
                        return std::nullopt;
                    },
                    [](Runner& r, const ScriptLine& l) {
                        Engine& e = Game(r);
                        // Brings the rectangles up to date before any is written; no frame runs,
                        // so they all describe the same moment.
                        Render(e).Layout(e);
                        std::ostringstream out;
                        out << "[\n";
                        // Every entry but the first puts the comma before itself, so there is none
                        // after the last. With no entries the output is still a valid empty array.
                        bool first = true;
                        e.ForEachObject(
                            [&](SceneObject& o) {
                                if (!o.activeInHierarchy()) return;
                                auto* rt = o.GetComponent<RectTransform>();
                                if (!rt) {
                                    // A world piece a finger can hit: drawn, with a collider.
                                    auto* collider = o.GetComponent<Collider2D>();
                                    // Objects without a RectTransform are listed only when both
                                    // hold; the sprite may sit on a child of the object with the
                                    // collider.
                                    if (!collider || !collider->enabled() ||
                                        !o.GetComponentInChildren<SpriteRenderer>())
                                        return;
                                    out << (first ? "" : ",\n") << "  {\"path\": " << Json(o.path())
                                        << ", \"kind\": \"piece\", \"text\": \"\", \"rect\": "
                                        << RectJson(PieceRect(Render(e).camera(), *collider))
                                        << ", \"interactable\": true}";
                                    first = false;
                                    return;
                                }
                                auto* button = o.GetComponent<Button>();
                                auto* text = o.GetComponent<Text>();
                                // A rectangle with neither an enabled button nor an enabled text
                                // is left out, so plain containers and pictures do not appear.
                                if ((!button || !button->enabled()) && (!text || !text->enabled()))
                                    return;
                                // An enabled text of the object's own is preferred; otherwise
                                // TextOf supplies a child's, which gives a button its label. It
                                // stays empty when there is none.
                                std::string shown;
                                if (text && text->enabled())
                                    shown = text->text();
                                else if (Text* t = TextOf(o))
                                    shown = t->text();
                                // Stays false when no Selectable is found, as for a text that
                                // belongs to no control.
                                bool interactable = false;
                                if (auto* s = o.GetComponentInParent<Selectable>())
                                    interactable = s->interactable() && s->enabled();
                                out << (first ? "" : ",\n") << "  {\"path\": " << Json(o.path())
                                    << ", \"kind\": \"" << (button ? "button" : "text")
                                    << "\", \"text\": " << Json(shown) << ", \"rect\": "
                                    << RectJson(rt ? rt->screenRect() : ScreenRect{})
                                    << ", \"interactable\": " << (interactable ? "true" : "false")
                                    << "}";
                                first = false;
                            },
                            false);
                        out << "\n]\n";
                        // The file is opened only after the whole list has been built, so a
                        // failure during the visit does not touch an existing file. If it cannot
                        // be opened, the insertion fails too and the run stops with the message.
                        std::ofstream file(l.rest);
                        if (!(file << out.str())) throw ScriptFailure("cannot write " + l.rest);
                    }});
    // Whether an object (a picture, say) is shown: it and all its parents are active.
    runner.RegisterCommand("expect-active",
                           {[](const ScriptLine& l) -> std::optional<std::string> {
                                if (l.args.size() != 1)
                                    return "expect-active needs one object name or path";
                                return std::nullopt;
                            },
                            [](Runner& r, const ScriptLine& l) { Resolve(Game(r), l.args[0]); }});
    runner.RegisterCommand("expect-inactive",
                           {[](const ScriptLine& l) -> std::optional<std::string> {
                                if (l.args.size() != 1)
                                    return "expect-inactive needs one object name or path";
                                return std::nullopt;
                            },
                            [](Runner& r, const ScriptLine& l) {
                                Engine& e = Game(r);
                                const std::string& name = l.args[0];
                                // An active match fails at once, even if a hidden object has the
                                // same name.
                                if (Lookup(e, name, false))
                                    throw ScriptFailure("\"" + name + "\" is active");
                                // Without this second lookup a misspelled name would pass as
                                // hidden.
                                if (!Lookup(e, name, true))
                                    throw ScriptFailure("no object named \"" + name + "\"");
                            }});
    runner.RegisterCommand("expect-text",
                           {[](const ScriptLine& l) -> std::optional<std::string> {
                                // A name alone is accepted; the expected text is then empty, and
                                // the object must show an empty text.
                                if (l.args.empty())
                                    return "expect-text needs an object name or path and a text";
                                return std::nullopt;
                            },
                            [](Runner& r, const ScriptLine& l) {
                                Engine& e = Game(r);
                                const std::string name = l.args[0];
                                // The text is cut from the raw line, not joined from the words, so
                                // spaces inside it are kept. This needs the rest of the line to
                                // begin with the name: "Title  Game Over" loses five characters
                                // and, once trimmed, leaves "Game Over".
                                std::string expected = l.rest.substr(name.size());
                                expected = std::string(Trim(expected));
                                SceneObject& o = Resolve(e, name);
                                Text* t = TextOf(o);
                                if (!t) throw ScriptFailure("\"" + name + "\" shows no text");
                                // The match is exact, letter case included. Only the expected side
                                // was trimmed, so a space at either end of the shown text counts
                                // as a difference.
                                if (t->text() != expected)
                                    throw ScriptFailure("\"" + name + "\" shows \"" + t->text() +
                                                        "\", expected \"" + expected + "\"");
                            }});
    runner.RegisterCommand(
        "expect-image", {[](const ScriptLine& l) -> std::optional<std::string> {
                             if (l.args.size() != 2)
                                 return "expect-image needs an object name or path and a picture "
                                        "name";
                             return std::nullopt;
                         },
                         [](Runner& r, const ScriptLine& l) {
                             Image& image = ImageOf(Game(r), l.args[0]);
                             // An image without a sprite counts as showing the empty name, so the
                             // message then quotes an empty picture name.
                             const std::string shown = image.sprite() ? image.sprite()->name : "";
                             if (shown != l.args[1])
                                 throw ScriptFailure("\"" + l.args[0] + "\" shows the picture \"" +
                                                     shown + "\", expected \"" + l.args[1] + "\"");
                         }});
    runner.RegisterCommand("expect-color",
                           {[](const ScriptLine& l) -> std::optional<std::string> {
                                if (l.args.size() != 2 || !IsHex8(l.args[1]))
                                    return "expect-color needs an object name or path and eight "
                                           "hexadecimal digits (RRGGBBAA)";
                                return std::nullopt;
                            },
                            [](Runner& r, const ScriptLine& l) {
                                // Both sides are compared as 8-bit digits, so a channel of 0.5
                                // matches 80 and tiny float differences do not fail the check.
                                const std::string shown = Hex8(ImageOf(Game(r), l.args[0]).color());
                                std::string expected = l.args[1];
                                // Hex8 writes capitals, so "ff8000ff" has to become "FF8000FF"
                                // first. The check let only hexadecimal digits through, and 0 to 9
                                // are left as they are.
                                for (char& c : expected) c = static_cast<char>(std::toupper(c));
                                if (shown != expected)
                                    throw ScriptFailure("\"" + l.args[0] + "\" has the colour " +
                                                        shown + ", expected " + expected);
                            }});
}

}  // namespace qm
