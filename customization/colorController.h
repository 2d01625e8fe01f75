#pragma once
// On each palette entry and each delete entry of the colour picker: applies its colour to
// the bed or the house background of the selected slot, as the editor chose ("cama" or
// "fondoCasa"), or deletes the colour from the palette and the saved list.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Image.h"

namespace qm {

class colorController final : public Component {
public:
    // Scene reference: the image whose colour it applies or deletes.
    Handle<Image> imgColor;

    // Paints the selected slot's bed or house background and saves the slot layout.
    void AplicarColor();
    // Gives `img` this entry's colour.
    void colorearImg(Image& img);
    // Only while the colour picker is shown: the first saved colour and the first palette
    // entry equal to this one go, and so does this delete entry.
    void BorrarColor();
};

}  // namespace qm
