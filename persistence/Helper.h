#pragma once
// The game's small static helpers. Today: the XML encoding of preference values. Every value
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

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Math.h"

namespace qm {

class Helper {
public:
    Helper() = delete;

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
