// XML encoding of preference values: complete documents that read back to the same value.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "persistence/Helper.h"

namespace qm::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

TEST(HelperXml, DocumentsHaveADeclarationAndOneRootPerType) {
    EXPECT_THAT(Helper::Serialize(true), StartsWith("<?xml version=\"1.0\""));
    // Each pair holds a whole document and a fragment it must contain. For the empty list only the
    // start of the root tag is matched, so attributes or a self-closing form pass too. The
    // one-colour case also fixes the indentation and the channel order r, g, b, a.
    const std::pair<std::string, std::string> cases[] = {
        {Helper::Serialize(true), "<boolean>true</boolean>"},
        {Helper::Serialize(false), "<boolean>false</boolean>"},
        {Helper::Serialize(-42), "<int>-42</int>"},
        {Helper::Serialize(DateTime::FromParts(2026, 3, 1, 0, 0, 0, 0, DateTimeKind::Utc)),
         "<dateTime>2026-03-01T00:00:00.0000000Z</dateTime>"},
        {Helper::Serialize(std::vector<Color>{}), "<ArrayOfColor"},
        {Helper::Serialize(std::vector<Color>{Color(0.5f, 0.25f, 1, 0)}),
         "<Color>\n    <r>0.5</r>\n    <g>0.25</g>\n    <b>1</b>\n    <a>0</a>\n  </Color>"},
    };
    for (const auto& [xml, fragment] : cases) {
        EXPECT_THAT(xml, StartsWith("<?xml")) << xml;
        EXPECT_THAT(xml, HasSubstr(fragment)) << xml;
    }
}

TEST(HelperXml, ScalarsRoundTrip) {
    for (bool b : {true, false}) EXPECT_EQ(Helper::Deserialize<bool>(Helper::Serialize(b)), b);
    // The smallest int is a case of its own: its magnitude, 2147483648, does not fit in a positive
    // int, so a parser that reads the digits first and negates afterwards would overflow.
    for (int i : {0, 5, -1, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()})
        EXPECT_EQ(Helper::Deserialize<int>(Helper::Serialize(i)), i);
}

TEST(HelperXml, DateTimesKeepTicksAndKind) {
    // The clock is declared before the engine and so is destroyed after it, which keeps the
    // pointer in config valid for the engine's whole life. Its 120 minutes are the offset expected
    // in the text of local times.
    SimulatedClock clock(DateTime::FromParts(2026, 3, 1), 120);  // local = UTC + 2 h
    EngineConfig config;
    config.clock = &clock;
    config.preferencesFile = "";
    Engine engine(config);
    // The second value has 999 ms plus 1234 ticks, a fraction of .9991234, so all seven decimals
    // are needed to restore it. The two July values differ in nothing but their kind, which the
    // text must therefore carry as well.
    const DateTime cases[] = {
        DateTime::FromParts(2026, 3, 1, 0, 0, 0, 0, DateTimeKind::Utc),
        DateTime::FromParts(2031, 12, 31, 23, 59, 59, 999, DateTimeKind::Utc).AddTicks(1234),
        DateTime::FromParts(2026, 7, 4, 18, 30, 0, 0, DateTimeKind::Local),
        DateTime::FromParts(2026, 7, 4, 18, 30, 0, 0, DateTimeKind::Unspecified),
        DateTime::MinValue(),
    };
    for (const DateTime& value : cases) {
        const std::string xml = Helper::Serialize(value);
        const DateTime back = Helper::Deserialize<DateTime>(xml);
        EXPECT_EQ(back.Ticks(), value.Ticks()) << xml;
        EXPECT_EQ(back.Kind(), value.Kind()) << xml;
    }
    // Index 2 is the Local value, so this line depends on the order of the table above.
    EXPECT_THAT(Helper::Serialize(cases[2]), HasSubstr("18:30:00.0000000+02:00"));
}

TEST(HelperXml, ColourListsKeepOrderAndExactChannels) {
    // The repeated colour shows that duplicates are kept and stay in place. The value 0.99999994f
    // is the largest float below 1; text with six significant digits would turn it into 1, while
    // nine digits are enough to restore any float.
    const std::vector<std::vector<Color>> cases = {
        {},
        {Color(0.1f, 0.2f, 0.3f, 0.4f)},
        {Color(1, 0, 0), Color(0.123456789f, 1e-7f, 0.99999994f, 1), Color(1, 0, 0)},
    };
    for (const auto& colors : cases)
        EXPECT_EQ(Helper::Deserialize<std::vector<Color>>(Helper::Serialize(colors)), colors);
}

TEST(HelperXml, TextsThatDoNotParseThrow) {
    // In order: no text, a value without its element, an element left open, a word other than true
    // or false, the root of another type, and an element with no value.
    const char* const notBooleans[] = {"",
                                       "true",
                                       "<boolean>true",
                                       "<boolean>yes</boolean>",
                                       "<int>1</int>",
                                       "<?xml version=\"1.0\"?><boolean/>"};
    for (const char* text : notBooleans)
        EXPECT_THROW(Helper::Deserialize<bool>(text), std::invalid_argument) << text;
    // A number must fill the element and fit the type: 99999999999 is above 2147483647, and 12abc
    // is refused as a whole instead of being read as 12.
    const char* const notInts[] = {"<int>1.5</int>", "<int>99999999999</int>", "<int></int>",
                                   "<int>12abc</int>", "<boolean>1</boolean>"};
    for (const char* text : notInts)
        EXPECT_THROW(Helper::Deserialize<int>(text), std::invalid_argument) << text;
    // The second text has the right form but names a day that the calendar lacks, so the form
    // alone is not enough.
    const char* const notDates[] = {"<dateTime>tomorrow</dateTime>",
                                    "<dateTime>2026-02-30T00:00:00Z</dateTime>"};
    for (const char* text : notDates)
        EXPECT_THROW(Helper::Deserialize<DateTime>(text), std::invalid_argument) << text;
    // A colour needs all four channels, the exact element name, a point as decimal separator and
    // closed tags; each text breaks one of these.
    const char* const notColours[] = {
        "<ArrayOfColor><Color><r>1</r><g>1</g><b>1</b></Color></ArrayOfColor>",
        "<ArrayOfColor><Colour><r>1</r><g>1</g><b>1</b><a>1</a></Colour></ArrayOfColor>",
        "<ArrayOfColor><Color><r>0,5</r><g>1</g><b>1</b><a>1</a></Color></ArrayOfColor>",
        "<ArrayOfColor><Color>"};
    for (const char* text : notColours)
        EXPECT_THROW(Helper::Deserialize<std::vector<Color>>(text), std::invalid_argument) << text;
}

TEST(HelperXml, ReadsHandWrittenDocuments) {
    // Blanks around the value and a line break after the root are accepted.
    EXPECT_TRUE(
        Helper::Deserialize<bool>("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                                  "<boolean> true </boolean>\n"));
    // The declaration that Serialize writes is not required when reading.
    EXPECT_EQ(Helper::Deserialize<int>("<int>\n  7\n</int>"), 7);
}

}  // namespace
}  // namespace qm::testing
