/*
 * Keeps the colour preview, its hexadecimal text and the palette entries in step. The sliders take
 * the base colour from DragColor, adjust it and hand the result to Mostrar, which writes preview
 * and text together; typed text goes the other way and reaches the preview only once it parses.
 * Start resets the brightness, then rebuilds both grids from the saved colours through
 * handleColor, and NombrarEntradas renumbers the entries after an addition or a removal.
 */
#include "customization/ColorPickerV.h"

#include <algorithm>

#include "customization/DragColor.h"
#include "customization/EditSceneManager.h"
#include "engine/Engine.h"
#include "engine/ui/GridLayout.h"
#include "persistence/Helper.h"
#include "persistence/ManejadorDatos.h"

namespace qm {

namespace {

// Multiplies channel by channel; only alpha is capped at 1.
Color Multiplicar(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, std::min(1.0f, a.a * b.a)};
}

// One more column per new entry lets the grid widen instead of wrapping. A null grid or one
// without a GridLayout is left alone.
void SumarColumna(SceneObject* grilla) {
    if (GridLayout* layout = grilla ? grilla->GetComponent<GridLayout>() : nullptr)
        layout->setFixedColumnCount(layout->fixedColumnCount() + 1);
}

// Both tests are needed, since an object that is still reachable may already be marked destroyed.
bool Vivo(const SceneObject* o) {
    return o && !o->destroyed();
}

}  // namespace

void ColorPickerV::Start() {
    // The value is set silently and the handler called by hand, so the brightness factor is stored
    // here without relying on the slider's notification.
    if (Slider* brillo = slider_Opacidad.get()) {
        brillo->SetValueWithoutNotify(1);
        changeOpacidad();
    }
    // Uses handleColor, not addColor, which would append each loaded colour to the saved list
    // again.
    for (const Color& c : ManejadorDatos::Instance().ObtenerColores()) handleColor(c);
}

void ColorPickerV::Update() {
    EditSceneManager* editor = EditSceneManager::current();
    SceneObject* espacio = editor ? editor->GatoSeleccionado() : nullptr;
    // With no editor or no selected slot the swatches keep their last colours.
    if (!espacio) return;
    const std::pair<Image*, const char*> muestras[] = {{muestraCama.get(), "cama"},
                                                       {muestraFondoCasa.get(), "fondoCasa"}};
    for (const auto& [muestra, parte] : muestras) {
        SceneObject* objeto = espacio->FindChild(parte);
        Image* imagen = objeto ? objeto->GetComponent<Image>() : nullptr;
        if (muestra && imagen) muestra->setColor(imagen->color());
    }
}

void ColorPickerV::Mostrar(const Color& c) {
    if (Image* vista = colorShow.get()) vista->setColor(c);
    tryTextColor(c);
}

void ColorPickerV::changeSaturation() {
    DragColor* drag = dragColor.get();
    Slider* slider = slider_sat.get();
    if (!drag || !slider) return;
    const float v = slider->value();
    const Helper::Hsv hsv = Helper::RgbToHsv(drag->colorActual);
    drag->setSaturacion(v);
    // A brightness factor never set reads as 1, as the gradient reading takes it.
    const Color factor = drag->colorOpaco == Color::Clear() ? Color::White() : drag->colorOpaco;
    // The slider is an offset on the colour's own saturation: 0.7 with v = 0.5 makes 1.2, clamped
    // to 1.
    const Color c = Helper::HsvToRgb({hsv.h, std::clamp(hsv.s + v, 0.0f, 1.0f), hsv.v});
    Mostrar(Helper::QuantizeColor(Multiplicar(c, factor)));
}

void ColorPickerV::changeOpacidad() {
    DragColor* drag = dragColor.get();
    Slider* slider = slider_Opacidad.get();
    if (!drag || !slider) return;
    const float v = slider->value();
    // The alpha factor keeps the preview opaque.
    drag->colorOpaco = {v, v, v, 1};
    // colorActual is only read here, so brightness does not build up over slider moves: red 0.8 at
    // v = 0.5 shows as 0.4, and at v = 1 as 0.8 again, before saturation is applied.
    Mostrar(drag->getStaturation(Multiplicar(drag->colorActual, drag->colorOpaco)));
}

// Without a DragColor there is no saturation to apply, and the colour is only quantized.
Color ColorPickerV::getStaturation(const Color& c) const {
    if (DragColor* drag = dragColor.get()) return drag->getStaturation(c);
    return Helper::QuantizeColor(c);
}

void ColorPickerV::putColorText() {
    if (Image* vista = colorShow.get()) tryTextColor(vista->color());
}

void ColorPickerV::tryTextColor() {
    InputField* campo = inputColor.get();
    if (!campo) return;
    // On a failed parse the preview keeps its last colour, which is then what addColor would add.
    const std::optional<Color> c = Helper::ParseHexColor("#" + campo->text());
    if (!c) {
        if (Text* mensaje = textformat.get()) mensaje->setText(kFormatoIncorrecto);
        return;
    }
    if (Image* vista = colorShow.get()) vista->setColor(*c);
    if (Text* mensaje = textformat.get()) mensaje->setText("");
}

void ColorPickerV::tryTextColor(const Color& c) {
    // Written without notifying, so filling the field from code does not count as the player
    // typing.
    if (InputField* campo = inputColor.get()) campo->SetTextWithoutNotify(Helper::HexColor(c));
    // The field holds a colour again, so an old complaint about it no longer applies.
    if (Text* mensaje = textformat.get()) mensaje->setText("");
}

// The palette and delete halves are independent: a missing grid or template skips only its own
// half. Nothing is saved here; addColor does that.
void ColorPickerV::handleColor(const Color& c) {
    SceneObject* grilla = panel_color.get();
    if (grilla && colorPrefab) {
        if (SceneObject* entrada = engine().Instantiate(*colorPrefab, grilla)) {
            Image* imagen = entrada->GetComponent<Image>();
            if (imagen) imagen->setColor(c);
            // childCount already includes the new entry, so the second term is the last valid
            // index. With three children the index is 2; with the new entry alone it is 0.
            entrada->SetSiblingIndex(std::min(kPrimeraEntrada, grilla->childCount() - 1));
            SumarColumna(grilla);
            btnColores.emplace_back(imagen);
        }
    }
    SceneObject* borrar = panelColores.get();
    if (borrar && borrarPrefab) {
        if (SceneObject* entrada = engine().Instantiate(*borrarPrefab, borrar)) {
            if (Image* imagen = entrada->GetComponent<Image>()) imagen->setColor(c);
            // Newest first, as in the palette.
            entrada->SetAsFirstSibling();
            SumarColumna(borrar);
            entradasBorrar_.emplace_back(entrada);
        }
    }
    NombrarEntradas();
}

void ColorPickerV::addColor() {
    Image* vista = colorShow.get();
    if (!vista) return;
    // Quantized first, so the palette entry and the saved colour are the same value.
    const Color c = Helper::QuantizeColor(vista->color());
    handleColor(c);
    ManejadorDatos::Instance().guardarColor(c);
    // Written now, not at the next pause: a colour the player saw added must survive a kill.
    engine().preferences().Save();
}

// With duplicates only the oldest entry goes. The saved list and the delete entries are not
// touched here.
void ColorPickerV::borrarColor(const Color& c) {
    const auto encontrado = std::find_if(btnColores.begin(), btnColores.end(), [&](const auto& h) {
        Image* imagen = h.get();
        return imagen && Vivo(&imagen->object()) && Helper::SameColor8(imagen->color(), c);
    });
    if (encontrado != btnColores.end()) {
        // The object is fetched before the erase, which invalidates the iterator.
        SceneObject* entrada = &(*encontrado)->object();
        btnColores.erase(encontrado);
        engine().Destroy(entrada);
    }
    NombrarEntradas();
}

void ColorPickerV::showPanelColores() {
    if (SceneObject* panel = panelColor.get()) panel->SetActive(!panel->activeSelf());
}

void ColorPickerV::NombrarEntradas() {
    // Names follow the saved list, so "PaletteColor_k" and "DeleteColor_k" are colour k.
    std::erase_if(btnColores, [](const auto& h) { return !h || !Vivo(&h->object()); });
    std::erase_if(entradasBorrar_, [](const auto& h) { return !Vivo(h.get()); });
    // The loops dereference handles unchecked, so the dead ones had to be dropped first. Removing
    // entry 1 of three turns the old "PaletteColor_2" into "PaletteColor_1".
    for (size_t k = 0; k < btnColores.size(); ++k)
        btnColores[k]->object().setName("PaletteColor_" + std::to_string(k));
    for (size_t k = 0; k < entradasBorrar_.size(); ++k)
        entradasBorrar_[k]->setName("DeleteColor_" + std::to_string(k));
}

}  // namespace qm
