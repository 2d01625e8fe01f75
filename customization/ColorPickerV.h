#pragma once
// The colour picker's panel (on the object "colorPickerHandler"): the preview and its
// eight-digit hexadecimal text, which can also be typed; the saturation and brightness
// sliders; and the palette of the player's own colours ("Colores_addded_new" in the
// preferences, in the order added, duplicates allowed), rebuilt when the picker starts, with
// a delete panel that mirrors it. A palette colour tapped paints the bed or the house background
// of the selected slot, whichever the editor has chosen (colorController).

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/SceneObject.h"
#include "engine/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace qm {

class DragColor;

class ColorPickerV final : public Component {
public:
    // Shown when a typed text is no colour.
    static constexpr const char* kFormatoIncorrecto = "INCORRECT FORMAT";
    // Palette entries are inserted after the grid's first two children (add and delete).
    static constexpr int kPrimeraEntrada = 2;

    // Scene references.
    Handle<Image> colorShow;  // the preview
    Handle<Slider> slider_sat;
    Handle<Slider> slider_Opacidad;  // brightness
    Handle<InputField> inputColor;
    Handle<Text> textformat;  // the message label
    Handle<DragColor> dragColor;
    Handle<SceneObject> panel_color;         // the palette grid
    const Template* colorPrefab = nullptr;   // a palette entry
    Handle<SceneObject> panelColores;        // the delete entries' grid
    const Template* borrarPrefab = nullptr;  // a delete entry
    Handle<SceneObject> panelColor;          // the delete panel, shown and hidden in turn
    // The swatches on the bed and house-background buttons, showing the selected slot's bed and
    // house background.
    Handle<Image> muestraCama;
    Handle<Image> muestraFondoCasa;

    std::vector<Handle<Image>> btnColores;  // the palette entries' images, in saved order

    void Start() override;
    void Update() override;

    // One palette entry and its delete entry for colour `c`.
    void handleColor(const Color& c);
    // Adds the preview colour (8 bits per channel) to the palette and the saved list.
    void addColor();
    // Removes the first palette entry of colour `c` (compared at 8 bits per channel).
    void borrarColor(const Color& c);
    void changeSaturation();
    void changeOpacidad();
    Color getStaturation(const Color& c) const;
    // The preview colour into the text field.
    void putColorText();
    // The text field's text as "#" + text: a colour shows in the preview, anything else only
    // the message.
    void tryTextColor();
    // `c` as eight hexadecimal digits into the text field.
    void tryTextColor(const Color& c);
    void showPanelColores();

private:
    void Mostrar(const Color& c);
    void NombrarEntradas();
    std::vector<Handle<SceneObject>> entradasBorrar_;  // in saved order
};

}  // namespace qm
