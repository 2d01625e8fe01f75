#pragma once
// The fixed texts of one language, built from its index (0 English, 1 Spanish, 2 Portuguese,
// 3 Arabic, 4 Russian, 5 Japanese). An index outside 0..5 gives empty tables.

#include <string>
#include <vector>

namespace qm {

class IDIOMA {
public:
    explicit IDIOMA(int idioma);

    int idioma;
    // Assorted messages: 0 new cat, 1 bought cat, 2 daily reset countdown, 3 new slot,
    // 4 no free slot.
    std::vector<std::string> DATOS_OTHER;
};

}  // namespace qm
