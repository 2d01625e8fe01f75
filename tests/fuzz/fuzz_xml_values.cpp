// The XML value decoder of the preferences: any text decodes or is refused with
// std::invalid_argument, never a crash; a value that decodes encodes and decodes back equal.

#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "persistence/Helper.h"

namespace qm {
// The decoder asks for the running engine's clock offset; the harness runs none.
Engine* Engine::Current() {
    return nullptr;
}
}  // namespace qm

namespace {
template <class T, class Same>
void RoundTrip(const std::string& text, Same same) {
    T value;
    try {
        value = qm::Helper::Deserialize<T>(text);
    } catch (const std::invalid_argument&) {
        return;
    }
    if (!same(qm::Helper::Deserialize<T>(qm::Helper::Serialize(value)), value)) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto equal = [](const auto& a, const auto& b) { return a == b; };
    RoundTrip<bool>(text, equal);
    RoundTrip<int>(text, equal);
    RoundTrip<qm::DateTime>(text, [](const qm::DateTime& a, const qm::DateTime& b) {
        return a.Ticks() == b.Ticks() && a.Kind() == b.Kind();
    });
    RoundTrip<std::vector<qm::Color>>(text, [](const auto& a, const auto& b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i) {
            // NaN channels compare unequal to themselves; their bits need not survive.
            const float x[4] = {a[i].r, a[i].g, a[i].b, a[i].a};
            const float y[4] = {b[i].r, b[i].g, b[i].b, b[i].a};
            for (int k = 0; k < 4; ++k)
                if (!(x[k] == y[k] || (x[k] != x[k] && y[k] != y[k]))) return false;
        }
        return true;
    });
    return 0;
}
