/*
 * Turns preference values, amounts, countdowns and colours into text, and reads the XML and
 * hexadecimal forms back. Serializers start from NewDocument, add one root element and print
 * through ToText. Deserializers go through Root, which checks syntax and root name, then validate
 * the content, so malformed XML ends in the exception thrown by Refuse rather than in a default
 * value; malformed hexadecimal text gives nullopt instead. Rounding, comparing and printing
 * colours share the byte conversion of EspacioJuego, so they agree with the slot rows.
 */
#include "persistence/Helper.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <stdexcept>

#include <pugixml.hpp>

#include "engine/Engine.h"
#include "engine/Locale.h"
#include "engine/NumberText.h"
#include "persistence/EspacioJuego.h"

namespace qm {

namespace {

// The result is a view into the caller's buffer, so that buffer must outlive it; blank text gives
// an empty view.
std::string_view Trim(std::string_view s) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

[[noreturn]] void Refuse(std::string_view what, std::string_view text) {
    throw std::invalid_argument("not an XML " + std::string(what) + ": \"" + std::string(text) +
                                "\"");
}

pugi::xml_document NewDocument() {
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "utf-8";
    return doc;
}

std::string ToText(const pugi::xml_document& doc) {
    std::ostringstream out;
    // The flag only stops pugixml from adding a default declaration. The one appended by
    // NewDocument is an ordinary node and is still printed.
    doc.save(out, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
    return out.str();
}

// Parses a whole document whose root element is `root`; returns that element.
pugi::xml_node Root(pugi::xml_document& doc, std::string_view text, const char* root) {
    // load_buffer copies the text into doc, so the returned element, and any text taken from it,
    // stays valid only while doc lives. That is why each deserializer declares its own doc before
    // calling this.
    const pugi::xml_parse_result result =
        doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_declaration,
                        pugi::encoding_utf8);
    if (!result) Refuse(root, text);
    pugi::xml_node element = doc.document_element();
    if (!element || std::string_view(element.name()) != root) Refuse(root, text);
    return element;
}

std::string FloatText(float value) {
    return NumberText::Shortest(value);
}

// `raw` is the one channel to read; `whole` is the complete document, passed along so that the
// error message quotes all of it.
float ParseFloat(std::string_view raw, std::string_view whole) {
    const std::string_view s = Trim(raw);
    float value = 0;
    if (!NumberText::Read(s, value)) Refuse("ArrayOfColor", whole);
    return value;
}

// Without a running engine the offset falls back to 0 minutes, so dates can still be serialized.
int LocalOffsetMinutes() {
    Engine* engine = Engine::Current();
    return engine ? engine->clock().LocalOffsetMinutes() : 0;
}

}  // namespace

std::string Helper::SerializeBool(bool value) {
    pugi::xml_document doc = NewDocument();
    doc.append_child("boolean").text().set(value ? "true" : "false");
    return ToText(doc);
}

std::string Helper::SerializeInt(int value) {
    pugi::xml_document doc = NewDocument();
    doc.append_child("int").text().set(std::to_string(value).c_str());
    return ToText(doc);
}

std::string Helper::SerializeDateTime(const DateTime& value) {
    pugi::xml_document doc = NewDocument();
    doc.append_child("dateTime").text().set(value.ToIso8601(LocalOffsetMinutes()).c_str());
    return ToText(doc);
}

std::string Helper::SerializeColors(const std::vector<Color>& value) {
    pugi::xml_document doc = NewDocument();
    pugi::xml_node list = doc.append_child("ArrayOfColor");
    for (const Color& c : value) {
        pugi::xml_node color = list.append_child("Color");
        color.append_child("r").text().set(FloatText(c.r).c_str());
        color.append_child("g").text().set(FloatText(c.g).c_str());
        color.append_child("b").text().set(FloatText(c.b).c_str());
        color.append_child("a").text().set(FloatText(c.a).c_str());
    }
    return ToText(doc);
}

bool Helper::DeserializeBool(std::string_view text) {
    pugi::xml_document doc;
    const std::string_view value = Trim(Root(doc, text, "boolean").child_value());
    // Both the words and the digits are accepted, although SerializeBool writes just the words.
    // The match is case-sensitive, so "True" is refused.
    if (value == "true" || value == "1") return true;
    if (value == "false" || value == "0") return false;
    Refuse("boolean", text);
}

int Helper::DeserializeInt(std::string_view text) {
    pugi::xml_document doc;
    const std::string_view value = Trim(Root(doc, text, "int").child_value());
    int out = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), out);
    // The end check rejects trailing characters: "12x" parses as 12 but stops at the x. Overflow
    // arrives through ec, so a number too large for int is refused rather than cut down.
    if (value.empty() || ec != std::errc() || end != value.data() + value.size())
        Refuse("int", text);
    return out;
}

DateTime Helper::DeserializeDateTime(std::string_view text) {
    pugi::xml_document doc;
    const std::string_view value = Trim(Root(doc, text, "dateTime").child_value());
    const auto parsed = DateTime::ParseIso8601(value);
    if (!parsed) Refuse("dateTime", text);
    return *parsed;
}

std::vector<Color> Helper::DeserializeColors(std::string_view text) {
    pugi::xml_document doc;
    const pugi::xml_node list = Root(doc, text, "ArrayOfColor");
    std::vector<Color> out;
    for (pugi::xml_node color = list.first_child(); color; color = color.next_sibling()) {
        // Nodes that are not elements are skipped, while an element with another name rejects the
        // whole list. A root without children gives an empty vector.
        if (color.type() != pugi::node_element) continue;
        if (std::string_view(color.name()) != "Color") Refuse("ArrayOfColor", text);
        // Channels are looked up by name, so their order inside Color does not matter, but all
        // four must be present.
        auto channel = [&](const char* name) {
            const pugi::xml_node node = color.child(name);
            if (!node) Refuse("ArrayOfColor", text);
            return ParseFloat(node.child_value(), text);
        };
        out.emplace_back(channel("r"), channel("g"), channel("b"), channel("a"));
    }
    return out;
}

// --- big-number text ---

namespace {

struct Unidad {
    double divisor;
    const char* sufijo;
};

// Each unit covers [divisor, next divisor); the last one has no upper bound.
constexpr std::array<Unidad, 11> kUnidades{{{1e3, "K"},
                                            {1e6, "M"},
                                            {1e9, "B"},
                                            {1e12, "t"},
                                            {1e15, "q"},
                                            {1e18, "Q"},
                                            {1e21, "s"},
                                            {1e24, "S"},
                                            {1e27, "o"},
                                            {1e30, "n"},
                                            {1e33, "d"}}};

// Fixed-point text with the device's decimal separator and no group separators.
std::string FormatoFijo(double value, int decimals) {
    return Locale::FormatFixed(value, decimals);
}

}  // namespace

int Helper::SegundosHastaMedianocheUtc(const DateTime& ahoraUtc) {
    const int64_t desdeMedianoche = ahoraUtc.Ticks() % DateTime::kTicksPerDay;
    // The division drops the fraction: at 23:59:58.5 there are 1.5 seconds left, which gives 1.
    const int64_t restantes =
        (DateTime::kTicksPerDay - desdeMedianoche) / DateTime::kTicksPerSecond;
    // At midnight itself the day just ended: nothing is left of it.
    return static_cast<int>(restantes % 86400);
}

std::string Helper::TiempoHastaMedianocheUtc(const DateTime& ahoraUtc) {
    const int segundos = SegundosHastaMedianocheUtc(ahoraUtc);
    char texto[16];
    // The seconds value is below 86400, so hours stay at two digits and the text fits the buffer.
    // For 3661 the three parts are 1, 1 and 1, giving "01:01:01".
    std::snprintf(texto, sizeof texto, "%02d:%02d:%02d", segundos / 3600, segundos / 60 % 60,
                  segundos % 60);
    return texto;
}

std::string Helper::BigNumberAbbreviation(double number, int decimals) {
    if (number < 1000) return FormatoFijo(number, decimals);
    const Unidad* unidad = &kUnidades.front();
    // The table ascends, so the last divisor reached wins and the order of its rows matters.
    // 1500000 reaches 1e3 and 1e6 but not 1e9, so it is divided by 1e6 and gets "M".
    for (const Unidad& u : kUnidades)
        if (number >= u.divisor) unidad = &u;
    return FormatoFijo(number / unidad->divisor, decimals) + unidad->sufijo;
}

// --- colours ---

Color Helper::QuantizeColor(const Color& c) {
    return EspacioJuego::ToColor(EspacioJuego::ToBytes(c));
}

// Channels of 0.5 and 0.501 both become byte 128 and count as equal, while 0.498 becomes 127 and
// differs.
bool Helper::SameColor8(const Color& a, const Color& b) {
    return EspacioJuego::ToBytes(a) == EspacioJuego::ToBytes(b);
}

// Finds the hue from the largest channel, which picks a third of the colour wheel, and from the
// difference of the other two, which gives the offset inside it. For (0, 0.5, 1) blue is largest:
// (0 - 0.5) / 1 + 4 = 3.5, and 3.5 / 6 is about 0.583, with saturation and value 1.
Helper::Hsv Helper::RgbToHsv(const Color& c) {
    const float r = std::clamp(c.r, 0.0f, 1.0f), g = std::clamp(c.g, 0.0f, 1.0f),
                b = std::clamp(c.b, 0.0f, 1.0f);
    const float max = std::max({r, g, b}), min = std::min({r, g, b}), d = max - min;
    Hsv out;
    out.v = max;
    // Black has max 0, so the guard avoids dividing by zero and leaves saturation at 0.
    out.s = max > 0 ? d / max : 0;
    // Greys have no hue; returning here keeps it at 0 and avoids the divisions by d below.
    if (d <= 0) return out;
    float h = 0;
    // Adding 6 when green is below blue keeps the hue from going negative: (1, 0, 0.5) gives -0.5
    // + 6 = 5.5, near the end of the wheel.
    if (max == r)
        h = (g - b) / d + (g < b ? 6 : 0);
    else if (max == g)
        h = (b - r) / d + 2;
    else
        h = (r - g) / d + 4;
    out.h = h / 6;
    return out;
}

Color Helper::HsvToRgb(const Hsv& hsv, float alpha) {
    const float s = std::clamp(hsv.s, 0.0f, 1.0f), v = std::clamp(hsv.v, 0.0f, 1.0f);
    // Subtracting the floor wraps in both directions: 1.25 becomes 0.25 and -0.25 becomes 0.75.
    float h = hsv.h - std::floor(hsv.h);
    if (!(h >= 0 && h < 1)) h = 0;  // NaN and the rounding of values just below 1
    const float f = h * 6;
    const int sector = static_cast<int>(f) % 6;
    const float t = f - std::floor(f);
    // p is the lowest channel, q falls across the sector and u rises across it; each case places
    // them with v. Hue 3.5 / 6 at full saturation and value lands in sector 3 with t = 0.5, giving
    // (0, 0.5, 1), the inverse of the RgbToHsv example.
    const float p = v * (1 - s), q = v * (1 - s * t), u = v * (1 - s * (1 - t));
    switch (sector) {
        case 0:
            return {v, u, p, alpha};
        case 1:
            return {q, v, p, alpha};
        case 2:
            return {p, v, u, alpha};
        case 3:
            return {p, q, v, alpha};
        case 4:
            return {u, p, v, alpha};
        default:
            return {v, p, q, alpha};
    }
}

std::optional<Color> Helper::ParseHexColor(std::string_view text) {
    if (text.empty() || text.front() != '#') return std::nullopt;
    text.remove_prefix(1);
    const size_t n = text.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
    std::array<int, 8> digits{};
    for (size_t i = 0; i < n; ++i) {
        const char ch = text[i];
        if (ch >= '0' && ch <= '9')
            digits[i] = ch - '0';
        else if (ch >= 'a' && ch <= 'f')
            digits[i] = ch - 'a' + 10;
        else if (ch >= 'A' && ch <= 'F')
            digits[i] = ch - 'A' + 10;
        else
            return std::nullopt;
    }
    // Alpha starts at 255 and is overwritten only when the text carries a fourth channel.
    std::array<int, 4> bytes{0, 0, 0, 255};
    const bool shortForm = n <= 4;
    const size_t channels = shortForm ? n : n / 2;
    // A short digit stands for itself doubled, hence the 17: "8" becomes 136, the same as "88",
    // and "F" becomes 255. In the long form "80" is 8 * 16 + 0 = 128.
    for (size_t k = 0; k < channels; ++k)
        bytes[k] = shortForm ? digits[k] * 17 : digits[2 * k] * 16 + digits[2 * k + 1];
    return Color{bytes[0] / 255.0f, bytes[1] / 255.0f, bytes[2] / 255.0f, bytes[3] / 255.0f};
}

std::string Helper::HexColor(const Color& c) {
    const EspacioJuego::Rgba8 b = EspacioJuego::ToBytes(c);
    // Room for eight digits and the terminator. The result has no leading "#", so it must be added
    // before ParseHexColor can read the text.
    char buf[9];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", b.r, b.g, b.b, b.a);
    return buf;
}

}  // namespace qm
