// Layout skips the subtrees where nothing changed since the last frame. Through a played
// stretch of the castle (cats bought, a cat dragged and merged, the shop opened, scrolled and
// closed), every frame's layout must equal a layout of the whole scene from scratch: the draw
// list's hash and every rectangle on the screen.

#include <functional>
#include <vector>

#include "MergeFixture.h"
#include "engine/RenderSystem.h"
#include "engine/ui/ScrollView.h"

namespace qm::test {
namespace {

class LayoutTest : public MergeTest {
protected:
    // Every active rectangle's screen map and size, in hierarchy order.
    std::vector<float> Rectangulos() {
        std::vector<float> out;
        std::function<void(SceneObject&)> visit = [&](SceneObject& o) {
            if (!o.activeSelf() || o.destroyed()) return;
            if (auto* rt = o.GetComponent<RectTransform>()) {
                const Affine& m = rt->localToScreen();
                out.insert(out.end(), {m.a, m.b, m.c, m.d, m.tx, m.ty, rt->size().x, rt->size().y,
                                       o.localPosition().x, o.localPosition().y});
            }
            for (auto& child : o.children()) visit(*child);
        };
        for (auto& root : engine->roots()) visit(*root);
        return out;
    }
    // One frame, then the same layout again with every object marked changed.
    void Paso() {
        Frames(1);
        ++pasos;
        RenderSystem& render = *RenderSystem::Of(*engine);
        const uint64_t hash = render.frameHash();
        const std::vector<float> rects = Rectangulos();
        std::function<void(SceneObject&)> mark = [&](SceneObject& o) {
            o.MarkLayoutDirty();
            for (auto& child : o.children()) mark(*child);
        };
        for (auto& root : engine->roots()) mark(*root);
        render.Layout(*engine);
        ASSERT_EQ(render.frameHash(), hash) << "frame " << pasos;
        ASSERT_EQ(Rectangulos(), rects) << "frame " << pasos;
    }
    void Pasos(int n) {
        for (int i = 0; i < n && !HasFatalFailure(); ++i) Paso();
    }
    void Tap(Vec2 p) {
        input().PointerDown(0, p);
        Paso();
        input().PointerUp(0, p);
        Paso();
    }
    void Tap(const std::string& nombre) {
        SceneObject* o = engine->Find(nombre);
        ASSERT_NE(o, nullptr) << nombre;
        Tap(Centro(*o));
    }
    void Drag(Vec2 desde, Vec2 hasta) {
        input().PointerDown(0, desde);
        Paso();
        for (int i = 1; i <= 12; ++i) {
            input().PointerMove(0, desde + (hasta - desde) * (i / 12.0f));
            Paso();
        }
        input().PointerUp(0, hasta);
        Paso();
    }
    int pasos = 0;
};

TEST_F(LayoutTest, SkippingUnchangedSubtreesLaysOutAsAFullLayoutDoes) {
    Tablero({{0, 0}, {0, 1}, {3, 4}}, 5);
    Pasos(30);  // at rest: the new-cat button pulses, the spawn bar fills
    Tap("NewCatButton");
    Pasos(30);
    Drag(Centro(*GatoDe(0)), Centro(Espacio(1)));  // a merge: the cat moves, then is replaced
    Pasos(60);
    Tap("ShopButton");
    Pasos(20);  // the panel opening
    ASSERT_TRUE(Activo("catShopContent"));
    engine->FindComponent<ScrollView>()->setVerticalNormalizedPosition(0.3f);
    Pasos(5);
    SceneObject* cerrar = CerrarTienda();
    ASSERT_NE(cerrar, nullptr);
    Tap(Centro(*cerrar));
    Pasos(40);
    EXPECT_GT(pasos, 200);
}

}  // namespace
}  // namespace qm::test
