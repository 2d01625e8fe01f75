/*
 * Takes a test from built objects, through layout and input, to a drawn frame. A test calls
 * Install itself, because it picks the window size; until then `input`, `events` and `render` are
 * null. The engine owns what they point to, so a test that replaces the engine must call Install
 * again before using them. Rectangles reach their screen place when a frame runs, so build first,
 * then call Frames, then read or tap.
 */
#pragma once
// An engine with the presentation installed on an off-screen target of a chosen size, and
// small builders for UI objects.

#include <memory>
#include <string>

#include "engine/Canvas.h"
#include "engine/EventSystem.h"
#include "engine/HeadlessTarget.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/RenderSystem.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"

namespace qm::test {

class UiTest : public EngineTest {
protected:
    void SetUp() override { EngineTest::SetUp(); }
    // Installs the systems drawing into a `w` x `h` frame.
    void Install(int w = 1080, int h = 1920) {
        input = &engine->AddSystem(std::make_unique<Input>());
        events = &engine->AddSystem(std::make_unique<EventSystem>());
        engine->AddSystem(std::make_unique<Resources>(dataDir));
        render = &engine->AddSystem(
            std::make_unique<RenderSystem>(std::make_unique<HeadlessTarget>(w, h)));
    }
    SceneObject& MakeCanvas() {
        SceneObject& c = engine->CreateObject("Canvas");
        c.AddComponent<Canvas>();
        c.AddComponent<RectTransform>();
        return c;
    }
    SceneObject& Node(const std::string& name, SceneObject& parent, Vec2 anchor, Vec2 pos,
                      Vec2 size) {
        SceneObject& o = engine->CreateObject(name, &parent);
        o.AddComponent<RectTransform>().Place(anchor, pos, size);
        return o;
    }
    Button& MakeButton(const std::string& name, SceneObject& parent, Vec2 pos, Vec2 size) {
        SceneObject& o = Node(name, parent, {0.5f, 0.5f}, pos, size);
        o.AddComponent<Image>();
        return o.AddComponent<Button>();
    }
    // Press and release get a frame each, so they are handled one after the other. `p` is in
    // window pixels, as Center returns them.
    void Tap(Vec2 p) {
        input->PointerDown(0, p);
        Frames(1);
        input->PointerUp(0, p);
        Frames(1);
    }
    // `o` must have a RectTransform: the lookup is not checked for null.
    Vec2 Center(SceneObject& o) { return o.GetComponent<RectTransform>()->screenRect().Center(); }

    Input* input = nullptr;
    EventSystem* events = nullptr;
    RenderSystem* render = nullptr;
};

}  // namespace qm::test
