/*
 * Builds what the achievements and daily-task panels show: a template for their claim lines, a
 * one-column list for each panel, and the links to the managers that fill them. One line builder
 * serves both templates, switched by a flag. The templates are registered under prefab names and
 * looked up again by those names while a panel is built, so registration has to come first. Each
 * panel hands its manager the list and the template, then adds a listener to the button that opens
 * it, which makes the manager reload its rows on every tap.
 */
#include "scenes/CastleProgress.h"

#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/AchivementsManager.h"
#include "progression/DailyTasksManager.h"
#include "progression/ProgressBarAchivements.h"
#include "scenes/SceneKit.h"

namespace qm::castle {

namespace {

using namespace kit;

constexpr Vec2 kCentro{0.5f, 0.5f};
// Size of one claim line in reference units. The template root and the list's cells both use it,
// so a line fills its cell exactly.
constexpr Vec2 kLinea{880, 180};
constexpr float kEspacioLineas = 14;
constexpr Color kTituloLogro{0.62f, 0.42f, 0.78f, 1};
constexpr Color kDescripcionTarea{0.42f, 0.34f, 0.56f, 1};

// Lives in the unnamed namespace, apart from the function of the same name and parameters that
// scenes/CastlePanels.h declares. Including that header here would make every call below
// ambiguous.
Image& Marco(SceneObject& o, const char* sprite, int borde, float escala = 1) {
    Image& img = AddImage(o, Color::White(), LoadSprite(o.engine(), sprite));
    img.setType(ImageType::Sliced);
    img.setSliceBorder(borde, escala);
    return img;
}

// One claim line. Children by index: 0 title, 1 description, 2 the bar, 3 the claim button
// (its first text the reward), 4 the line's picture, 5 the stamp of a claimed line. Achievement
// titles are mostly empty, so there the description is the line's main text.
void BuildLinea(SceneObject& root, bool logro) {
    Engine& engine = root.engine();
    // The tag comes from the manager class that owns this kind of line, so the flag must match the
    // template being registered.
    root.setTag(logro ? AchivementsManager::kTagLinea : DailyTasksManager::kTagLinea);
    root.AddComponent<RectTransform>().Place(kCentro, {0, 0}, kLinea);

    // The children from here to the stamp are created in the index order listed above. A new child
    // belongs after the stamp, or the indexes shift. An achievement's title is a low strip at size
    // 28, while a daily task's is the main text at 42.
    Text& titulo =
        AddText(Ui(root, "Titulo", {0, 1}, {170, -12}, {440, logro ? 36.0f : 58.0f}), "",
                logro ? 28 : 42, logro ? kTituloLogro : colors::kInk, TextAnchor::MiddleLeft, true);
    // The size the text was created with is also the upper limit, so long wording shrinks towards
    // 18 but short wording never grows.
    titulo.setBestFit(true, 18, titulo.fontSize());
    Text& descripcion = AddText(Ui(root, "Descripcion", {0, 1}, {170, logro ? -46.0f : -68.0f},
                                   {440, logro ? 58.0f : 44.0f}),
                                "", logro ? 42 : 32, logro ? colors::kInk : kDescripcionTarea,
                                TextAnchor::MiddleLeft, logro);
    descripcion.setBestFit(true, 18, descripcion.fontSize());

    SceneObject& barra = Ui(root, "Barra", {0, 0}, {170, 16}, {440, 44});
    // The scale makes the border half the bar's height: 24 x 44 / 48 = 22, and two borders fill
    // the 44 units, so the end caps keep their shape.
    Image& fondo = Marco(barra, "Sprites/UI/barra_fondo", 24, 44.0f / 48);
    fondo.setColor(colors::kPill);
    Image& relleno = AddImage(Fill(barra, "Relleno"), Color::White(),
                              LoadSprite(engine, logro ? "Sprites/UI/barra_relleno_oro"
                                                       : "Sprites/UI/barra_relleno_verde"));
    // A filled image is revealed by its fill amount instead of being resized, so progress moves
    // without stretching the sprite. It starts empty.
    relleno.setType(ImageType::Filled);
    relleno.setFillMethod(FillMethod::Horizontal);
    relleno.setFillAmount(0);
    Text& progreso =
        AddText(Fill(barra, "Progreso"), "0/0", 28, colors::kCream, TextAnchor::MiddleCenter, true);
    // The component sits on the bar itself and reaches the fill and the "0/0" text through these
    // two pointers, so both must be children that live as long as the bar.
    ProgressBarAchivements& progresoBarra = barra.AddComponent<ProgressBarAchivements>();
    progresoBarra._mascara = &relleno;
    progresoBarra._textoProgreso = &progreso;

    SceneObject& boton = Ui(root, "ClaimButton", {1, 0.5f}, {-24, 0}, {230, 120});
    Marco(boton, "Sprites/UI/marco_boton_verde", 40);
    AddButton(boton);
    AddText(Ui(boton, "Recompensa", {1, 0.5f}, {-20, 4}, {124, 84}), "", 46, colors::kCream,
            TextAnchor::MiddleCenter, true)
        .setBestFit(true, 20, 46);
    AddImage(Ui(boton, "Diamante", {0, 0.5f}, {14, 4}, {76, 76}), Color::White(),
             LoadSprite(engine, "Sprites/UI/diamante"))
        .setPreserveAspect(true);
    Animator& a = boton.AddComponent<Animator>();
    a.AddState("idle", AnimationClip("idle", 0));
    // A short squeeze and rebound: full size, 0.84 at 0.1 s, 1.08 at 0.25 s, and back to 1 at 0.35
    // s so that the return to idle shows no jump.
    a.AddState("isBuy", AnimationClip("isBuy", 0.35f)
                            .Scale(0, 1)
                            .Scale(0.1f, 0.84f)
                            .Scale(0.25f, 1.08f)
                            .Scale(0.35f, 1));
    // The trigger works from whatever state is playing, and the next state brings the button back
    // to rest without further calls.
    a.AddAnyStateTransition("isBuy", "isBuy");
    a.SetNextState("isBuy", "idle");

    AddImage(
        Ui(root, "Icono", {0, 0.5f}, {22, 0}, {130, 130}), Color::White(),
        LoadSprite(engine, logro ? "Sprites/UI/icon_achievements" : "Sprites/UI/icon_dailytasks"))
        .setPreserveAspect(true);
    SceneObject& sello = Ui(root, "Sello", {1, 0.5f}, {-58, 0}, {160, 160});
    sello.setLocalRotation(-14);
    Image& imagenSello = AddImage(sello, Color::White(), LoadSprite(engine, "Sprites/UI/sello"));
    imagenSello.setPreserveAspect(true);
    // The stamp lies over the claim button's side of the line and is drawn after it, so it must
    // not catch taps.
    imagenSello.setRaycastTarget(false);
    // A new line starts unclaimed, with the stamp hidden.
    sello.SetActive(false);
    // The line's frame last in code but first in drawing: it is the root's own image.
    Marco(root, "Sprites/UI/marco_linea", 36, 1.5f);
}

// The list of lines, from the top of `parent` down, `arriba` units below its top edge.
SceneObject& Lista(SceneObject& parent, const std::string& nombre, float arriba) {
    SceneObject& grilla = Ui(parent, nombre, {0, 1}, {0, -arriba}, {0, 0});
    if (auto* rt = grilla.GetComponent<RectTransform>()) {
        // Anchored to both ends of the parent's top edge, the list takes the parent's width, which
        // is why its size delta is 0 across. The 200 is only a starting height.
        rt->SetAnchors({0, 1}, {1, 1});
        rt->SetPivot({0, 1});
        rt->SetSizeDelta({0, 200});
    }
    GridLayout& layout = grilla.AddComponent<GridLayout>();
    layout.setCellSize(kLinea);
    layout.setSpacing({0, kEspacioLineas});
    layout.setPadding({0, 0, 4, 4});
    layout.setFixedColumnCount(1);
    layout.setCentered(true);
    // The height follows the rows. Three lines need 3 x 180 + 2 x 14 + 8 of padding = 576 units.
    layout.setFitHeight(true);
    return grilla;
}

// After the button's own handler has opened the panel, the panel shows fresh rows.
template <class Accion>
void AlAbrir(Engine& engine, const char* boton, Accion accion) {
    SceneObject* o = engine.Find(boton, true);
    // Listeners are added to those already there, so the button must exist and have its opening
    // handler by now. If the button isn't found, nothing is wired and the panel opens without a
    // refresh.
    if (Button* b = o ? o->GetComponent<Button>() : nullptr) b->onClick().AddListener(accion);
}

void BuildAchievements(SceneObject& contenido) {
    Engine& engine = contenido.engine();
    // This manager is created together with its panel, unlike the daily-task one, which is looked
    // up below.
    AchivementsManager& logros =
        engine.CreateObject("AchivementsManager").AddComponent<AchivementsManager>();
    logros.achivementsGrid = &Lista(contenido, "AchievementsGrid", 0);
    logros.achivementItemPrefab = engine.templates().Find(kPrefabAchivementItem);
    AlAbrir(engine, "AchievementsButton", [] {
        // The instance is asked for at each tap instead of being captured, so no reference to an
        // old manager is kept.
        if (AchivementsManager* m = AchivementsManager::Instance()) m->ReloadAchivementItems();
    });
}

void BuildDailyTasks(SceneObject& contenido) {
    Engine& engine = contenido.engine();
    SceneObject& cuenta = Ui(contenido, "CuentaAtras", {0.5f, 1}, {0, -6}, {760, 92});
    // Same rule as the progress bar: 24 x 92 / 48 = 46, half of the 92-unit height.
    Marco(cuenta, "Sprites/UI/barra_fondo", 24, 92.0f / 48).setColor(colors::kPill);
    Text& texto = AddText(Fill(cuenta, "DailyTaskText", 24), "", 44, colors::kCream,
                          TextAnchor::MiddleCenter, true);
    texto.setBestFit(true, 22, 44);
    // Starts 120 units down to clear the 92-unit countdown bar above it.
    SceneObject& grilla = Lista(contenido, "DailyTasksGrid", 120);
    // The daily-task manager has to exist before the panel is built. Without one the list and
    // countdown are still created, but nobody receives them.
    if (DailyTasksManager* tareas = engine.FindComponent<DailyTasksManager>(true)) {
        tareas->dailyTaskGrid = &grilla;
        tareas->dailyTaskItemPrefab = engine.templates().Find(kPrefabDailyTaskItem);
        tareas->dailyTaskText = &texto;
    }
    AlAbrir(engine, "DailyTaskButton", [] {
        if (DailyTasksManager* m = DailyTasksManager::Instance()) m->ReloadDailyTaskItems();
    });
}

}  // namespace

void RegisterProgressTemplates(Engine& engine) {
    engine.templates().Register(kPrefabAchivementItem,
                                [](SceneObject& root) { BuildLinea(root, true); });
    engine.templates().Register(kPrefabDailyTaskItem,
                                [](SceneObject& root) { BuildLinea(root, false); });
}

void BuildProgressPanel(const std::string& nombre, SceneObject& contenido) {
    // Only this exact name, spelling included, selects achievements. Any other name builds the
    // daily tasks.
    if (nombre == "achivementsContent")
        BuildAchievements(contenido);
    else
        BuildDailyTasks(contenido);
}

}  // namespace qm::castle
