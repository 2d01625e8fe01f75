#pragma once
// The game's small static helpers: the short text of big amounts, the time left to the next UTC
// midnight, a random pick without repetition, colour arithmetic and text for the colour
// picker, and the XML encoding of preference values. Every value
// becomes a complete XML document (declaration plus one root element) and is read back by the
// same type:
//   bool                -> <boolean>true</boolean>
//   int                 -> <int>42</int>
//   DateTime            -> <dateTime>2026-03-01T10:00:00.0000000Z</dateTime> (ISO 8601; the
//                          zone mark keeps the kind: Z for UTC, an offset for local, none for
//                          unspecified)
//   std::vector<Color>  -> <ArrayOfColor><Color><r>..</r><g>..</g><b>..</b><a>..</a></Color>
//                          ...</ArrayOfColor>, floats in their shortest exact form
// Numbers are written and read in a fixed form, whatever the device's locale.
// Deserialize throws std::invalid_argument when the text is not such a document.

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Engine.h"
#include "engine/Math.h"
#include "engine/Random.h"

namespace qm {

class Helper {
public:
    Helper() = delete;

    // An amount as text with `decimals` digits after the decimal separator of the current
    // numeric locale (no group separators), divided down to the largest unit of 1000 it
    // reaches: "K", "M", "B", "t", "q", "Q", "s", "S", "o", "n", "d" (1e33 and above). Amounts
    // below 1000, negatives included, are written in full without a suffix.
    static std::string BigNumberAbbreviation(double number, int decimals);

    // Whole seconds from `ahoraUtc` (a UTC instant) to the next UTC midnight, the fraction
    // dropped: 0 at exactly midnight and in its last second, 86399 just after it.
    static int SegundosHastaMedianocheUtc(const DateTime& ahoraUtc);
    // The same as "hh:mm:ss", two digits each ("00:00:02" at 23:59:58 UTC, "00:00:00" at
    // midnight): the countdown of the daily tasks and of the daily login reward, both of which
    // start over on UTC days.
    static std::string TiempoHastaMedianocheUtc(const DateTime& ahoraUtc);

    // Up to `quantity` distinct entries of `list`, picked uniformly at random, in pick order;
    // the caller's list is left alone. Draws from the engine's random source when an engine
    // runs, so seeded runs repeat; otherwise from a freshly seeded generator.
    template <class T>
    static std::vector<T> GetRandomItemsFromList(const std::vector<T>& list, int quantity);
    template <class T>
    static std::vector<T> GetRandomItemsFromList(const std::vector<T>& list, int quantity,
                                                 Random& random);

    // --- colours ---
    // Hue, saturation and value, each 0..1 (hues 0 and 1 are both red).
    struct Hsv {
        float h = 0, s = 0, v = 0;
    };
    // Each channel clamped to 0..1 and rounded to the nearest of 256 steps, the way pictures
    // and the slot rows keep colours.
    static Color QuantizeColor(const Color& c);
    // Equal once both are taken to 8 bits per channel (colours that went through a text or a
    // picture compare this way, never float by float).
    static bool SameColor8(const Color& a, const Color& b);
    static Hsv RgbToHsv(const Color& c);
    // Saturation and value are clamped to 0..1, the hue wraps around.
    static Color HsvToRgb(const Hsv& hsv, float alpha = 1);
    // "#" followed by 3, 4, 6 or 8 hexadecimal digits (RGB, RGBA, RRGGBB, RRGGBBAA, alpha
    // opaque when absent). Any other text is no colour.
    static std::optional<Color> ParseHexColor(std::string_view text);
    // Eight upper-case hexadecimal digits: red, green, blue, alpha, 8 bits each.
    static std::string HexColor(const Color& c);

    template <class T>
    static std::string Serialize(const T& value);
    template <class T>
    static T Deserialize(std::string_view text);

private:
    template <class T>
    static constexpr bool kAlwaysFalse = false;

    static std::string SerializeBool(bool value);
    static std::string SerializeInt(int value);
    static std::string SerializeDateTime(const DateTime& value);
    static std::string SerializeColors(const std::vector<Color>& value);
    static bool DeserializeBool(std::string_view text);
    static int DeserializeInt(std::string_view text);
    static DateTime DeserializeDateTime(std::string_view text);
    static std::vector<Color> DeserializeColors(std::string_view text);
};

template <class T>
std::vector<T> Helper::GetRandomItemsFromList(const std::vector<T>& list, int quantity) {
    if (Engine* engine = Engine::Current())
        return GetRandomItemsFromList(list, quantity, engine->random());
    Random random;
    return GetRandomItemsFromList(list, quantity, random);
}

template <class T>
std::vector<T> Helper::GetRandomItemsFromList(const std::vector<T>& list, int quantity,
                                              Random& random) {
    std::vector<T> copy = list;
    std::vector<T> result;
    while (static_cast<int>(result.size()) < quantity && !copy.empty()) {
        const int index = random.Range(0, static_cast<int>(copy.size()));
        result.push_back(std::move(copy[index]));
        copy.erase(copy.begin() + index);
    }
    return result;
}

template <class T>
std::string Helper::Serialize(const T& value) {
    if constexpr (std::is_same_v<T, bool>)
        return SerializeBool(value);
    else if constexpr (std::is_same_v<T, int>)
        return SerializeInt(value);
    else if constexpr (std::is_same_v<T, DateTime>)
        return SerializeDateTime(value);
    else if constexpr (std::is_same_v<T, std::vector<Color>>)
        return SerializeColors(value);
    else
        static_assert(kAlwaysFalse<T>, "Helper::Serialize has no XML form for this type");
}

template <class T>
T Helper::Deserialize(std::string_view text) {
    if constexpr (std::is_same_v<T, bool>)
        return DeserializeBool(text);
    else if constexpr (std::is_same_v<T, int>)
        return DeserializeInt(text);
    else if constexpr (std::is_same_v<T, DateTime>)
        return DeserializeDateTime(text);
    else if constexpr (std::is_same_v<T, std::vector<Color>>)
        return DeserializeColors(text);
    else
        static_assert(kAlwaysFalse<T>, "Helper::Deserialize has no XML form for this type");
}

}  // namespace qm
