// Big-number text and the random pick.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Locale.h"
#include "engine/Random.h"
#include "persistence/Helper.h"

namespace qm {
namespace {

// These cases are written for a point, so the fixture pins the device's separator to one.
class NumberTextTest : public ::testing::Test {
protected:
    void SetUp() override { Locale::SetDecimalSeparator('.'); }
    // The separator is set through a static call, so it outlives the fixture object. Resetting it
    // here also covers a test that stops while a comma is in force.
    void TearDown() override { Locale::SetDecimalSeparator('\0'); }
};

struct Caso {
    double number;
    int decimals;
    const char* expected;
};

TEST_F(NumberTextTest, EveryUnitAndBound) {
    // Each suffix covers a factor of 1000, from K at 1e3 to d at 1e33. Beyond that the number in
    // front keeps growing: 2e36 / 1e33 gives 2000.00d. Negative numbers get no suffix at any size,
    // so -1e40 is written out as the exact value of its nearest double, 41 digits and a sign.
    // Letter case carries meaning: q is 1e15 and Q is 1e18.
    const Caso casos[] = {
        {0, 2, "0.00"},
        {999.99, 2, "999.99"},
        {999.999, 2, "1000.00"},  // below 1000 itself, so no suffix even though it rounds up
        {1000, 2, "1.00K"},
        {1500, 2, "1.50K"},
        {999999, 2, "1000.00K"},  // the unit is chosen before rounding
        {1000000, 2, "1.00M"},
        {1234567, 2, "1.23M"},
        {2.5e9, 2, "2.50B"},
        {7e12, 2, "7.00t"},
        {3.2e15, 2, "3.20q"},
        {4e18, 2, "4.00Q"},
        {5e21, 2, "5.00s"},
        {6e24, 2, "6.00S"},
        {7e27, 2, "7.00o"},
        {8e30, 2, "8.00n"},
        {9e33, 2, "9.00d"},
        {1e33, 2, "1.00d"},
        {2e36, 2, "2000.00d"},
        {-5000, 2, "-5000.00"},
        {-5000, 0, "-5000"},
        {1234, 0, "1K"},
        {250, 0, "250"},
        {0, 0, "0"},
        {1e12, 0, "1t"},
        {2315.25, 2, "2.32K"},
        {4862.025000000001, 2, "4.86K"},
        {10210.252500000002, 2, "10.21K"},
        {1102.5, 2, "1.10K"},
        {999.4, 0, "999"},
        {999999, 0, "1000K"},
        {1000000, 0, "1M"},
        {-1e40, 0, "-10000000000000000303786028427003666890752"},
        {1e36, 0, "1000d"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(Helper::BigNumberAbbreviation(c.number, c.decimals), c.expected)
            << c.number << " with " << c.decimals << " decimals";
    }
}

// The decimal separator is the device's: a Spanish or Russian phone writes a comma.
TEST_F(NumberTextTest, UsesTheDevicesDecimalSeparator) {
    struct Caso {
        const char* locale;
        char separator;
    };
    // The language part decides, with or without an encoding suffix and with either an underscore
    // or a hyphen before the region. The names "C" and "" fall back to a point.
    const Caso casos[] = {{"es_ES.UTF-8", ','}, {"pt_BR", ','},       {"ru_RU.UTF-8", ','},
                          {"de-DE", ','},       {"en_US.UTF-8", '.'}, {"ja_JP.UTF-8", '.'},
                          {"ar_SA.UTF-8", '.'}, {"C", '.'},           {"", '.'}};
    for (const Caso& c : casos)
        EXPECT_EQ(Locale::DecimalSeparatorOf(c.locale), c.separator) << c.locale;

    Locale::SetDecimalSeparator(',');
    EXPECT_EQ(Helper::BigNumberAbbreviation(1500, 2), "1,50K");
    EXPECT_EQ(Helper::BigNumberAbbreviation(999.99, 2), "999,99");
    // Zero decimals leave no fraction, so no separator is written either.
    EXPECT_EQ(Helper::BigNumberAbbreviation(1234, 0), "1K");
    // Switching back within the same test shows that the separator is looked up on each call, not
    // kept from the first one.
    Locale::SetDecimalSeparator('.');
    EXPECT_EQ(Helper::BigNumberAbbreviation(1500, 2), "1.50K");
}

TEST(RandomPickTest, PicksDistinctEntriesUpToTheQuantity) {
    Random random(3);
    const std::vector<int> lista{10, 20, 30, 40, 50};
    const std::vector<int> copia = lista;
    auto tres = Helper::GetRandomItemsFromList(lista, 3, random);
    ASSERT_EQ(tres.size(), 3u);
    // Sorting a copy puts equal values side by side, where adjacent_find would see them. The list
    // has no repeated values, so a pair would mean that one entry was picked twice.
    std::vector<int> ordenados = tres;
    std::sort(ordenados.begin(), ordenados.end());
    EXPECT_EQ(std::adjacent_find(ordenados.begin(), ordenados.end()), ordenados.end());
    for (int v : tres) EXPECT_NE(std::find(lista.begin(), lista.end(), v), lista.end());
    EXPECT_EQ(lista, copia);  // the caller's list stays as it was
}

TEST(RandomPickTest, ShortAndEmptyLists) {
    Random random(5);
    // Asking for three of two entries yields both, not an error or a repeat. Their order is
    // random, hence the sort before comparing.
    auto dos = Helper::GetRandomItemsFromList(std::vector<int>{1, 2}, 3, random);
    std::sort(dos.begin(), dos.end());
    EXPECT_EQ(dos, (std::vector<int>{1, 2}));
    EXPECT_TRUE(Helper::GetRandomItemsFromList(std::vector<int>{}, 3, random).empty());
}

TEST(RandomPickTest, EveryOrderTurnsUp) {
    // Both orders of a two-entry list appear: the pick is not a fixed permutation.
    Random random(11);
    bool primeroUno = false, primeroDos = false;
    for (int i = 0; i < 50; ++i) {
        // Both entries are picked each time, so the first one alone tells the order. With a fair
        // pick, 50 rounds miss one of the orders with a chance of 2 in 2^50.
        auto r = Helper::GetRandomItemsFromList(std::vector<int>{1, 2}, 2, random);
        (r.front() == 1 ? primeroUno : primeroDos) = true;
    }
    EXPECT_TRUE(primeroUno);
    EXPECT_TRUE(primeroDos);
}

}  // namespace
}  // namespace qm
