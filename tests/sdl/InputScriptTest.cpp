// The input script format: every event kind reads and writes back, bad lines are refused with their number.
#include "engine/sdl/InputScript.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using Kind = ScriptEvent::Kind;

TEST(InputScript, ReadsEveryEventKind) {
    const auto parsed = ParseInputScript(
        "# a comment line\n"
        "0.5 down 270 480\n"
        "0.55 move world 0.5 -3.25   # trailing comment\n"
        "\n"
        "0.7 UP screen 280 470\n"
        "0.7 cancel\n"
        "1 key down Escape\n"
        "1.05 key up escape\n"
        "2 pause\n"
        "2.5 resume\n"
        "3 quit\n"
        "3 step 1/4");
    ASSERT_EQ(parsed.error, "");
    // Twelve lines give ten events: the comment line and the blank one produce none.
    ASSERT_EQ(parsed.events.size(), 10u);
    const auto& e = parsed.events;
    EXPECT_EQ(e[0].kind, Kind::Down);
    // A point with neither "world" nor "screen" before it is taken as a screen point.
    EXPECT_FALSE(e[0].world);
    EXPECT_FLOAT_EQ(e[0].x, 270.0f);
    EXPECT_FLOAT_EQ(e[0].y, 480.0f);
    EXPECT_EQ(e[0].line, 2);
    EXPECT_EQ(e[1].kind, Kind::Move);
    EXPECT_TRUE(e[1].world);
    EXPECT_FLOAT_EQ(e[1].y, -3.25f);
    EXPECT_EQ(e[2].kind, Kind::Up);
    // Event names are read without regard to case, as "UP" shows, and an explicit "screen" means
    // the same as leaving the word out.
    EXPECT_FALSE(e[2].world);
    // The blank fourth line is counted as well, which keeps the number equal to what an editor
    // shows.
    EXPECT_EQ(e[2].line, 5);
    EXPECT_EQ(e[3].kind, Kind::Cancel);
    EXPECT_EQ(e[4].kind, Kind::KeyDown);
    // Key names are stored in lower case, so "Escape" and "escape" are one key.
    EXPECT_EQ(e[4].key, "escape");
    EXPECT_EQ(e[5].kind, Kind::KeyUp);
    EXPECT_EQ(e[6].kind, Kind::Pause);
    EXPECT_EQ(e[7].kind, Kind::Resume);
    EXPECT_EQ(e[8].kind, Kind::Quit);
    EXPECT_DOUBLE_EQ(e[8].time, 3.0);
    // The step has the same time as the quit before it: equal times are allowed, only going back
    // is refused.
    EXPECT_EQ(e[9].kind, Kind::Step);
    // The length is kept as the N of 1/N, a whole number, so 1/4 is stored as 4 and not as 0.25.
    EXPECT_EQ(e[9].stepsPerSecond, 4);
}

TEST(InputScript, RefusesBadLinesNamingTheLine) {
    // Each script is paired with its exact message. The step rows try both sides of the range, 1/2
    // below 4 and 1/1001 above 1000, and the row with control bytes expects them spelled out as
    // visible text, so they cannot act on a terminal.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"abc down 1 2", "line 1: 'abc' is not a time in seconds"},
        {"-1 down 1 2", "line 1: '-1' is not a time in seconds"},
        {"1\n", "line 1: an event name is missing after the time"},
        {"0 down 1", "line 1: 'down' needs x and y (optionally after 'world' or 'screen')"},
        {"0 down here 1 2", "line 1: 'down' needs x and y (optionally after 'world' or 'screen')"},
        {"0 move 1 y", "line 1: '1 y' is not a point"},
        {"0 key press escape", "line 1: 'key' needs 'down' or 'up' and a key name"},
        {"0 key down hyper", "line 1: unknown key 'hyper'"},
        {"0 quit now", "line 1: 'quit' takes no arguments"},
        {"0 jump", "line 1: unknown event 'jump'"},
        {"0 step", "line 1: 'step' needs a frame length 1/N of a second, N from 4 to 1000"},
        {"0 step 0.25", "line 1: 'step' needs a frame length 1/N of a second, N from 4 to 1000"},
        {"0 step 1/", "line 1: 'step' needs a frame length 1/N of a second, N from 4 to 1000"},
        {"0 step 1/2", "line 1: 'step' needs a frame length 1/N of a second, N from 4 to 1000"},
        {"0 step 1/1001", "line 1: 'step' needs a frame length 1/N of a second, N from 4 to 1000"},
        {"0 step 1/60x", "line 1: 'step' needs a frame length 1/N of a second, N from 4 to 1000"},
        {"2 down 1 1\n\n1 up 1 1", "line 3: time 1 comes before the previous event's 2"},
        {"nan down 1 1", "line 1: 'nan' is not a time in seconds"},
        {"0 down inf 1", "line 1: 'inf 1' is not a point"},
        // Finite as a double but not as the float a point is kept in: written back it would read "inf".
        {"0 down 1e39 1", "line 1: '1e39 1' is not a point"},
        {"0 bip\x01\x1b[2J", "line 1: unknown event 'bip\\x01\\x1b[2J'"},
    };
    for (const auto& c : cases) {
        const auto parsed = ParseInputScript(c.text);
        EXPECT_EQ(parsed.error, c.error) << c.text;
        // One bad line refuses the whole script. In the row where time goes back from 2 to 1, the
        // good first line must not be handed out either.
        EXPECT_TRUE(parsed.events.empty()) << c.text;
    }
}

TEST(InputScript, AHugeWordIsQuotedCutShort) {
    const std::string word(10 * 1024 * 1024, 'w');
    const auto parsed = ParseInputScript("0 " + word + "\n");
    // The word is 10 * 1024 * 1024 = 10485760 bytes long; the message shows only its beginning and
    // that size.
    EXPECT_LT(parsed.error.size(), 200u);
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(parsed.error.rfind("line 1: unknown event 'wwww", 0), 0u) << parsed.error;
    EXPECT_NE(parsed.error.find("(10485760 bytes)"), std::string::npos) << parsed.error;
}

TEST(InputScript, AnEmptyScriptHasNoEvents) {
    // The middle line is a comment and the last holds only spaces; neither is an error.
    const auto parsed = ParseInputScript("\n# nothing\n   \n");
    EXPECT_EQ(parsed.error, "");
    EXPECT_TRUE(parsed.events.empty());
}

TEST(InputScript, WrittenEventsReadBackTheSame) {
    // The times never decrease, since the text made from them has to pass the parser's order
    // check.
    const std::vector<ScriptEvent> events = {
        ScriptEvent(0.0166667, Kind::Down, false, 270.0f, 480.5f),
        ScriptEvent(0.25, Kind::Move, true, -1.125f, 3.5f),
        ScriptEvent(0.5, Kind::Up, true, 0.0f, -0.0f),
        ScriptEvent(0.5, Kind::Cancel),
        ScriptEvent(1.0, Kind::KeyDown, "escape"),
        ScriptEvent(1.0, Kind::KeyUp, "escape"),
        ScriptEvent(2.0, Kind::Pause),
        ScriptEvent(2.0, Kind::Resume),
        ScriptEvent(9.75, Kind::Quit),
        [] {
            // The constructors used here take no step length, so it is set afterwards, inside a
            // lambda that keeps the list const.
            ScriptEvent step(9.75, Kind::Step);
            step.stepsPerSecond = 60;
            return step;
        }(),
    };
    // The header is put through the parser with the events. As the number of events must match
    // exactly, it may not add any or cause an error.
    std::string text = ScriptHeader();
    for (const auto& e : events) text += FormatScriptEvent(e) + "\n";
    const auto parsed = ParseInputScript(text);
    ASSERT_EQ(parsed.error, "") << text;
    ASSERT_EQ(parsed.events.size(), events.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(text);
        EXPECT_EQ(parsed.events[i].kind, events[i].kind);
        // Times are written with four decimals, so rounding can move one by up to 0.00005:
        // 0.0166667 comes back as 0.0167.
        EXPECT_NEAR(parsed.events[i].time, events[i].time, 5e-5);
        EXPECT_EQ(parsed.events[i].world, events[i].world);
        EXPECT_FLOAT_EQ(parsed.events[i].x, events[i].x);
        EXPECT_FLOAT_EQ(parsed.events[i].y, events[i].y);
        EXPECT_EQ(parsed.events[i].key, events[i].key);
        // The fields are compared for every kind, so those an event does not use must come back
        // with their default values.
        EXPECT_EQ(parsed.events[i].stepsPerSecond, events[i].stepsPerSecond);
    }
    // The time always has four decimals, while a coordinate is written without needless zeros:
    // 270, not 270.0.
    EXPECT_EQ(FormatScriptEvent(events[0]), "0.0167 down 270 480.5");
    EXPECT_EQ(FormatScriptEvent(events[1]), "0.2500 move world -1.125 3.5");
}

TEST(InputScript, TheCursorHandsOutEachEventOnceWhenDue) {
    ScriptCursor cursor(ParseInputScript("0 down 1 1\n0.0167 move 2 2\n0.0333 up 2 2\n1 quit").events);
    // An event is due when the clock equals its time, not only once it has passed.
    EXPECT_EQ(cursor.TakeDue(0.0).size(), 1u);
    EXPECT_EQ(cursor.TakeDue(0.0).size(), 0u);
    // The written 0.0167 stands for the frame clock 1/60 = 0.016666...
    EXPECT_EQ(cursor.TakeDue(1.0 / 60.0).size(), 1u);
    // The jump to 0.5 s passes 0.0333, so the release is handed out late rather than lost, and the
    // quit at 1 s stays behind.
    const auto two = cursor.TakeDue(0.5);
    ASSERT_EQ(two.size(), 1u);
    EXPECT_EQ(two[0].kind, Kind::Up);
    EXPECT_FALSE(cursor.finished());
    // Handing out the last event is what makes the cursor finished.
    EXPECT_EQ(cursor.TakeDue(5.0).size(), 1u);
    EXPECT_TRUE(cursor.finished());
}

}  // namespace
}  // namespace engine
