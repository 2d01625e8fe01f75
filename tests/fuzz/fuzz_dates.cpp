// The date parsers: any text parses or is refused without a crash, and a date that parses is
// formatted and parsed back to the same instant.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/DateTime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    constexpr const char* kFormato = "dd-MM-yyyy HH:mm:ss";
    if (auto d = qm::DateTime::ParseExact(text, kFormato, qm::DateTimeKind::Utc)) {
        auto again = qm::DateTime::ParseExact(d->Format(kFormato), kFormato, qm::DateTimeKind::Utc);
        if (!again || again->Ticks() != d->Ticks()) std::abort();
    }
    if (auto d = qm::DateTime::ParseIso8601(text)) {
        auto again = qm::DateTime::ParseIso8601(d->ToIso8601());
        if (!again || again->Ticks() != d->Ticks()) std::abort();
    }
    return 0;
}
