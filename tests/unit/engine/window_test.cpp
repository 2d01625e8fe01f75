// The desktop window's first size: the largest 9:16 window that fits the screen it opens on.

#include <gtest/gtest.h>

#include "engine/Window.h"

namespace qm {
namespace {

TEST(WindowSizeTest, TheFirstWindowFitsTheUsableScreenAt9By16) {
    struct Case {
        int usableW, usableH;  // the screen less its panels
        int w, h;
    };
    const Case cases[] = {
        {1366, 728, 382, 680},    // a 768-pixel laptop with its panel
        {1440, 870, 462, 822},    // a 900-pixel laptop
        {1920, 1040, 558, 992},   // a full HD desktop
        {2560, 1400, 760, 1352},  // larger screens get a larger window
        {300, 2000, 300, 533},    // a narrow screen: the width decides
        {320, 400, WindowSystem::kMinimumWidth, WindowSystem::kMinimumHeight},
    };
    for (const Case& c : cases) {
        const auto [w, h] = WindowSystem::FittedSize(c.usableW, c.usableH);
        EXPECT_EQ(w, c.w) << c.usableW << "x" << c.usableH;
        EXPECT_EQ(h, c.h) << c.usableW << "x" << c.usableH;
        if (c.w > WindowSystem::kMinimumWidth) {
            EXPECT_LE(h + WindowSystem::kTitleBarAllowance, c.usableH);
            EXPECT_LE(w, c.usableW);
        }
    }
}

}  // namespace
}  // namespace qm
