// Preferences store, date-times, clocks and the random source.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/App.h"
#include "engine/DateTime.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "support/EngineFixture.h"

namespace qm {
namespace {

// Binary mode keeps the bytes as they are, so files can be compared exactly. A file that cannot be
// opened reads as an empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override { dir = test::MakeTempDir("qm-prefs"); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // The engine tests pass this folder as their data folder and then read this path, so the name
    // must match the one the engine uses.
    std::string File() const { return dir + "/preferences.txt"; }
    std::string dir;
};

// The file holds one value a line with tabs between type, key and text, so a newline, tab or
// backslash inside a text has to be escaped to come back whole. The big number does not fit in 32
// bits.
TEST_F(PreferencesTest, ValuesSurviveARestartIncludingAwkwardTexts) {
    {
        Preferences prefs(File());
        prefs.Load();
        prefs.SetInt("ESTA_BLECER_SONIDO", 1);
        prefs.SetInt("big", -9'000'000'000LL);
        prefs.SetString("FechaUltimoLogin", "01-03-2026 10:00:00");
        prefs.SetString("xml", "<?xml version=\"1.0\"?>\n<boolean>true</boolean>\ttab\\");
        prefs.SetString("empty", "");
        ASSERT_TRUE(prefs.Save());
    }
    // A second store on the same path has nothing in memory, so what it returns must have come
    // from the file.
    Preferences again(File());
    again.Load();
    EXPECT_EQ(again.GetInt("ESTA_BLECER_SONIDO"), 1);
    EXPECT_EQ(again.GetInt("big"), -9'000'000'000LL);
    EXPECT_EQ(again.GetString("FechaUltimoLogin"), "01-03-2026 10:00:00");
    EXPECT_EQ(again.GetString("xml"), "<?xml version=\"1.0\"?>\n<boolean>true</boolean>\ttab\\");
    EXPECT_TRUE(again.HasKey("empty"));
    EXPECT_FALSE(again.HasKey("missing"));
    EXPECT_EQ(again.GetInt("missing", 10), 10);
    EXPECT_EQ(again.GetInt("FechaUltimoLogin", 5), 5)
        << "a text read as an integer gives the default";
    // The deletion has to reach the file too, which is why a third store loads it after the save.
    again.DeleteKey("big");
    ASSERT_TRUE(again.Save());
    Preferences third(File());
    third.Load();
    EXPECT_FALSE(third.HasKey("big"));
}

TEST_F(PreferencesTest, ASaveInterruptedBeforeTheRenameLeavesThePreviousFileIntact) {
    Preferences prefs(File());
    prefs.Load();
    prefs.SetInt("dailyLogKey", 3);
    ASSERT_TRUE(prefs.Save());
    const std::string before = ReadFile(File());

    prefs.SetInt("dailyLogKey", 4);
    // The hook runs when the new content is ready but has not yet replaced the file, so throwing
    // there stands in for a crash at that moment. The exception leaves Save, and the old file must
    // be unchanged byte for byte.
    prefs.SetBeforeRenameHook([] { throw std::runtime_error("power cut"); });
    EXPECT_THROW(prefs.Save(), std::runtime_error);
    EXPECT_EQ(ReadFile(File()), before);

    Preferences reloaded(File());
    reloaded.Load();
    EXPECT_EQ(reloaded.GetInt("dailyLogKey"), 3);
}

TEST_F(PreferencesTest, ATornFileKeepsWhatCanBeReadAndSaysSo) {
    {
        std::ofstream out(File(), std::ios::binary);
        out << "# Quillmoor preferences\n"
               "int\tanuncios__disponibles\t2\n"
               "garbage without tabs\n"
               "int\tbroken\t12x\n"
               "text\tfondo_escena\tfondo_3\n"
               "text\tcut\tends with a lone backslash\\";
    }
    LogCapture log;
    Preferences prefs(File());
    prefs.Load();
    EXPECT_EQ(prefs.GetInt("anuncios__disponibles"), 2);
    EXPECT_EQ(prefs.GetString("fondo_escena"), "fondo_3");
    EXPECT_FALSE(prefs.HasKey("broken"));
    EXPECT_FALSE(prefs.HasKey("cut"));
    // Three unreadable lines, the missing closing line, and what the store did about it.
    EXPECT_EQ(log.Count(LogLevel::Warning), 5);
    EXPECT_TRUE(log.Contains("line 3 of"));
    EXPECT_TRUE(log.Contains("ends before its last line"));
    EXPECT_TRUE(log.Contains("no last good copy; keeping what could be read"));
}

// Screen_Shots is set only before the second save, so it is in the live file but not in the copy.
// Its presence after a load therefore tells which of the two was used.
TEST_F(PreferencesTest, ADamagedFileFallsBackToTheLastGoodCopy) {
    {  // two saves: the first file becomes the last good copy of the second
        Preferences prefs(File());
        prefs.Load();
        prefs.SetString("mostrarTutorial", "false");
        prefs.SetString("FechaUltimoLogin", "01-03-2026 10:00:00");
        ASSERT_TRUE(prefs.Save());
        prefs.SetInt("Screen_Shots", 4);
        ASSERT_TRUE(prefs.Save());
    }
    const std::string good = ReadFile(File());
    struct Case {
        const char* name;
        std::string content;  // of the live file; nullopt-like "<none>" removes it
        bool screenShots;     // the live file's newest key survives (it was good)
    };
    // The line-end cut starts its search at size - 2 to skip the final newline: for "a\nb\n" it
    // finds index 1 and keeps "a\n". Every remaining line is then readable, so the damage shows
    // only by the missing closing line. The garbage needs its explicit length because a zero byte
    // would end the string early.
    const Case cases[] = {
        {"good", good, true},
        {"torn", good.substr(0, good.size() / 2), false},
        {"cut at a line end", good.substr(0, good.rfind('\n', good.size() - 2) + 1), false},
        {"garbage",
         std::string("\x7f"
                     "ELF\x02\x01\x01\0\0\0\xff\xfe",
                     12),
         false},
        {"empty", "", false},
        {"missing", "<none>", false},
    };
    for (const Case& c : cases) {
        const std::string backup = File() + ".bak";
        // Remembered because the save below may replace the copy; it serves both for the
        // comparison and for putting the copy back.
        const std::string kept = ReadFile(backup);
        if (c.content == "<none>")
            std::filesystem::remove(File());
        else
            std::ofstream(File(), std::ios::binary | std::ios::trunc) << c.content;
        LogCapture log;
        Preferences prefs(File());
        prefs.Load();
        EXPECT_EQ(prefs.GetString("mostrarTutorial"), "false") << c.name;
        EXPECT_EQ(prefs.GetString("FechaUltimoLogin"), "01-03-2026 10:00:00") << c.name;
        EXPECT_EQ(prefs.HasKey("Screen_Shots"), c.screenShots) << c.name;
        // A fallback gives a single warning, however the live file was damaged.
        EXPECT_EQ(log.Count(LogLevel::Warning), c.screenShots ? 0 : 1) << c.name;
        if (!c.screenShots) {
            EXPECT_TRUE(log.Contains("using the last good copy")) << c.name;
        }
        // A save after a fallback writes a whole file and never puts the damage over the copy.
        prefs.SetInt("dailyLogKey", 1);
        ASSERT_TRUE(prefs.Save());
        // After a good load the save turns the live file into the new copy. After a fallback the
        // old copy must stay, or the damaged file would replace the last readable one.
        EXPECT_EQ(ReadFile(backup), c.screenShots ? good : kept) << c.name;
        // Both files are put back so that the next case starts from the same pair.
        std::ofstream(File(), std::ios::binary | std::ios::trunc) << good;
        std::ofstream(backup, std::ios::binary | std::ios::trunc) << kept;
    }
}

TEST_F(PreferencesTest, TheEngineSavesAtPauseResumeAndQuit) {
    // The config keeps a pointer to the clock, so the clock is declared first and outlives the
    // engine.
    SimulatedClock clock(DateTime::FromParts(2026, 3, 1));
    EngineConfig config;
    config.clock = &clock;
    config.paths = {dir, dir};
    {
        Engine engine(config);
        engine.preferences().SetInt("Screen_Shots", 1);
        engine.Pause();
        // The file is read while the engine is still running, so the value must have been written
        // by the pause itself; the resume is checked the same way with a new value.
        EXPECT_NE(ReadFile(File()).find("Screen_Shots\t1"), std::string::npos);
        engine.preferences().SetInt("Screen_Shots", 2);
        engine.Resume();
        EXPECT_NE(ReadFile(File()).find("Screen_Shots\t2"), std::string::npos);
        engine.preferences().SetInt("Screen_Shots", 3);
        engine.Quit();
    }
    EXPECT_NE(ReadFile(File()).find("Screen_Shots\t3"), std::string::npos);
}

TEST_F(PreferencesTest, AnEngineWithoutADataFolderKeepsThemInMemory) {
    SimulatedClock clock(DateTime::FromParts(2026, 3, 1));
    EngineConfig config;
    config.clock = &clock;
    Engine engine(config);
    EXPECT_EQ(engine.preferences().filePath(), "");
    engine.preferences().SetInt("Screen_Shots", 1);
    // With no file path there is nothing to write, and that counts as success, so callers need no
    // special case.
    EXPECT_TRUE(engine.preferences().Save());
}

using PackagedFileTest = PreferencesTest;  // a temporary folder as the assets

TEST_F(PackagedFileTest, AReadFindsFilesOnly) {
    std::filesystem::create_directories(dir + "/Sprites");
    std::ofstream(dir + "/Sprites/sheet.txt") << "cat";
    App app({dir, dir}, true);
    ASSERT_TRUE(app.ReadPackagedFile("Sprites/sheet.txt"));
    EXPECT_EQ(app.ReadPackagedFile("Sprites/sheet.txt")->size(), 3u);
    // A folder, an empty name and missing files give no value instead of an empty content.
    for (const char* missing : {"Sprites", "", "Sprites/none.txt", "../x"})
        EXPECT_FALSE(app.ReadPackagedFile(missing)) << missing;
}

TEST(DateTimeTest, TicksCalendarAndTextRoundTrip) {
    // Tick counts from 0001-01-01 as stored by the game (a well-known value for 2000-01-01).
    EXPECT_EQ(DateTime::FromParts(2000, 1, 1).Ticks(), 630822816000000000LL);
    EXPECT_EQ(DateTime::FromParts(1970, 1, 1).Ticks(), DateTime::kUnixEpochTicks);
    DateTime leap = DateTime::FromParts(2028, 2, 29, 23, 59, 58, 0, DateTimeKind::Utc);
    EXPECT_EQ(leap.Format("dd-MM-yyyy HH:mm:ss"), "29-02-2028 23:59:58");
    // Two seconds after 23:59:58 on a leap day must carry through the minute, hour, day and month.
    EXPECT_EQ(leap.AddSeconds(2).Format("dd-MM-yyyy HH:mm:ss"), "01-03-2028 00:00:00");
    EXPECT_EQ(leap.DayOfWeek(), 2);  // a Tuesday
    EXPECT_EQ(leap.Date().Format("yyyy-MM-dd HH:mm"), "2028-02-29 00:00");

    auto parsed = DateTime::ParseExact("05-11-2026 07:08:09", "dd-MM-yyyy HH:mm:ss");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed, DateTime::FromParts(2026, 11, 5, 7, 8, 9));
    // Parsing is strict: a day the month does not have is refused, not rolled over into March, and
    // dd wants two digits.
    EXPECT_FALSE(DateTime::ParseExact("31-02-2026 07:08:09", "dd-MM-yyyy HH:mm:ss"));
    EXPECT_FALSE(DateTime::ParseExact("5-11-2026 07:08:09", "dd-MM-yyyy HH:mm:ss"));
    for (const char* pattern : {"yyyy-MM-dd HH:mm:ss.fffffff", "dd/MM/yyyy HH:mm:ss.fff"}) {
        // The added ticks must fit the pattern to survive the round trip: fffffff holds all seven
        // digits of 1234567, while fff holds milliseconds, so 1230000 ticks, or 0.123 s, is used
        // there.
        const DateTime t = leap.AddTicks(pattern[0] == 'y' ? 1234567 : 1230000);
        EXPECT_EQ(DateTime::ParseExact(t.Format(pattern), pattern), t) << pattern;
    }

    std::string iso = leap.AddTicks(1234567).ToIso8601();
    EXPECT_EQ(iso, "2028-02-29T23:59:58.1234567Z");
    auto back = DateTime::ParseIso8601(iso);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Ticks(), leap.AddTicks(1234567).Ticks());
    EXPECT_EQ(back->Kind(), DateTimeKind::Utc);
    // The kind follows the end of the text: Z gives Utc, an offset gives Local and neither gives
    // Unspecified.
    EXPECT_EQ(DateTime::ParseIso8601("2026-03-01T10:00:00+02:00")->Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime::ParseIso8601("2026-03-01")->Kind(), DateTimeKind::Unspecified);
    EXPECT_FALSE(DateTime::ParseIso8601("2026-13-01T10:00:00Z"));
}

TEST(ClockTest, SimulatedClockMovesOnlyWhenTold) {
    // The second argument is the local offset in minutes: 23:30 UTC plus 120 is 01:30 on the next
    // day.
    SimulatedClock clock(DateTime::FromParts(2026, 3, 1, 23, 30, 0), 120);
    EXPECT_EQ(clock.UtcNow().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(clock.LocalNow().Format("yyyy-MM-dd HH:mm"), "2026-03-02 01:30");
    clock.Advance(25 * 3600.0);
    EXPECT_EQ(clock.UtcNow().Format("yyyy-MM-dd HH:mm"), "2026-03-03 00:30");
    clock.Advance(-3600.0);
    EXPECT_EQ(clock.UtcNow().Format("yyyy-MM-dd HH:mm"), "2026-03-02 23:30");
}

// A 60th of a second is 166666.67 ticks. Rounding each frame up to 166667 would gain a third of a
// tick 5184000 times, about 0.17 s a day, so the clock has to carry the fraction from frame to
// frame.
TEST(ClockTest, FramesMoveTheSimulatedClockByExactlyTheirTotalLength) {
    const DateTime start = DateTime::FromParts(2026, 3, 1, 0, 0, 0, 0, DateTimeKind::Utc);
    struct Case {
        double frame;  // seconds
        int64_t frames;
    };
    // A day of frames at 60 a second, and at --speed 10.
    for (const Case& c : {Case{1.0 / 60.0, 86400 * 60}, Case{10.0 / 60.0, 86400 * 6}}) {
        SimulatedClock clock(start);
        for (int64_t i = 0; i < c.frames; ++i) clock.Tick(c.frame);
        EXPECT_EQ(clock.UtcNow().Ticks(), start.AddDays(1).Ticks()) << c.frame;
    }
}

// Whole numbers exclude the upper bound, while fractions may reach it.
TEST(RandomTest, SeededSourcesRepeatAndStayInRange) {
    Random a(7), b(7);
    for (int i = 0; i < 200; ++i) {
        int x = a.Range(0, 50);
        EXPECT_EQ(x, b.Range(0, 50));
        EXPECT_GE(x, 0);
        EXPECT_LT(x, 50);
        float f = a.Range(-1.5f, 2.5f);
        // The result is not needed, but the draw keeps b in step with a for the next comparison.
        b.Range(-1.5f, 2.5f);
        EXPECT_GE(f, -1.5f);
        EXPECT_LE(f, 2.5f);
    }
    // An empty range gives its lower bound.
    EXPECT_EQ(a.Range(3, 3), 3);
}

}  // namespace
}  // namespace qm
