/*
 * Tests for ParseEvents, which turns a headless events file into THeadlessEvent records, and for
 * ParseHeadlessOptions on the launcher's command line. Each event keeps the line it came from,
 * counted from 1 with comments and blank lines included, so an error can point at it. Bad events
 * throw an Exception whose message names the file and line; bad options give a non-empty error
 * string.
 */
#include "launcher/core/EventsFile.h"
#include "base/Exception.h"
#include "launcher/core/HeadlessOptions.h"

#include <gtest/gtest.h>

namespace gsp::test {

using Kind = THeadlessEvent::Kind;

TEST(EventsFile, ReadsEveryEventForm) {
    const auto events = ParseEvents("# comment\n\nwait 250\r\nmove 10 -20\ndown right\nup\n"
                                    "click 5 6\nanswer Retry after 40 drive E:cdrom:/tmp/disc\n"
                                    "answer cancel eject E:\nexit-code /tmp/a.exe 3\n"
                                    "exit-code /tmp/b.exe\nsnapshot MAIN /tmp/m.bmp\nclose\n",
                                    "t.events");
    ASSERT_EQ(events.size(), 11u);
    EXPECT_EQ(events[0].What, Kind::Wait);
    EXPECT_EQ(events[0].Ms, 250);
    EXPECT_EQ(events[0].Line, 3);
    EXPECT_EQ(events[1].Y, -20);
    EXPECT_EQ(events[2].Button, TMouseButton::Right);
    // An up without a button name means the left button.
    EXPECT_EQ(events[3].Button, TMouseButton::Left);
    EXPECT_EQ(events[4].What, Kind::Click);
    EXPECT_EQ(events[5].Answer, TModalResult::Retry);
    // "after 40" sets the answer's delay in Ms. "drive E:cdrom:/tmp/disc" sets ChangesDrive and
    // points E at a host folder.
    EXPECT_EQ(events[5].Ms, 40);
    EXPECT_TRUE(events[5].ChangesDrive);
    EXPECT_EQ(events[5].Drive.HostDir, "/tmp/disc");
    EXPECT_EQ(events[6].Answer, TModalResult::Cancel);
    EXPECT_TRUE(events[6].ChangesDrive);
    // An eject is a drive change whose Type is empty.
    EXPECT_TRUE(events[6].Drive.Type.empty()); // eject
    EXPECT_EQ(events[7].Code, 3);
    // exit-code without a code means 0.
    EXPECT_EQ(events[8].Code, 0);
    EXPECT_EQ(events[9].Text, "MAIN");
    EXPECT_EQ(events[10].What, Kind::Close);
}

TEST(EventsFile, LinesEndWithCrLfLfOrCrAlone) {
    for (const char* text : {"wait 1\r\n\r\nclose\r\n", "wait 1\n\nclose\n", "wait 1\r\rclose\r",
                             "wait 1\r\n\nclose", "wait 1\n\rclose"}) {
        SCOPED_TRACE(testing::PrintToString(std::string(text)));
        const auto events = ParseEvents(text, "t.events");
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0].Ms, 1);
        EXPECT_EQ(events[1].What, Kind::Close);
        EXPECT_EQ(events[1].Line, 3);
    }
}

TEST(EventsFile, RefusesWhatItCannotReadNamingTheLine) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"jump 3", "events file t.events line 1: unknown event \"jump\""},
        {"\nwait", "events file t.events line 2: \"wait\" takes 1 arguments"},
        {"wait -1", "\"-1\" is not a number from 0 to 86400000"},
        {"wait 86400001", "\"86400001\" is not a number from 0 to 86400000"},
        {"wait 12x", "\"12x\" is not a number"},
        {"move 1", "\"move\" takes 2 arguments"},
        {"down sideways", "unknown button \"sideways\""},
        {"answer Maybe", "unknown answer \"Maybe\""},
        {"answer OK after", "\"after\" needs milliseconds"},
        {"answer OK drive E:floppy:/x", "\"E:floppy:/x\" is not L:TYPE:HOSTDIR"},
        {"answer OK eject E", "\"eject\" needs a drive such as E:"},
        {"answer OK eject 1:", "\"eject\" needs a drive such as E:"},
        {"answer OK eject ?:", "\"eject\" needs a drive such as E:"},
        {"wait 1\rjump", "events file t.events line 2: unknown event \"jump\""},
        {"answer OK later", "unexpected \"later\""},
        {"close now", "\"close\" takes 0 arguments"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            ParseEvents(c.text, "t.events");
            ADD_FAILURE() << "accepted";
        } catch (const Exception& e) {
            EXPECT_NE(e.Message().find(c.message), std::string::npos) << e.Message();
        }
    }
}

TEST(HeadlessOptions, ReadsTheCommandLineAndRefusesUnusableArguments) {
    THeadlessOptions options;
    // In "d:cdrom:/a:b" only the first two colons split the value, so everything after them is the
    // host folder.
    EXPECT_EQ(ParseHeadlessOptions({"--screen", "800x600", "--drive", "d:cdrom:/a:b", "--run",
                                    "500", "--hold-mutex", "KESTRELIDX", "s.gsp"},
                                   options),
              "");
    EXPECT_EQ(options.ScreenWidth, 800);
    EXPECT_EQ(options.ScreenHeight, 600);
    ASSERT_EQ(options.Drives.size(), 1u);
    EXPECT_EQ(options.Drives[0].HostDir, "/a:b"); // a host folder may hold colons
    EXPECT_EQ(options.RunMs, 500);
    EXPECT_EQ(options.HeldMutexes, std::vector<std::string>{"KESTRELIDX"});
    EXPECT_EQ(options.Script, "s.gsp");
    // Without --os-version the version is 10.0.
    EXPECT_EQ(options.OsMajor, 10u); // the default
    EXPECT_EQ(options.OsMinor, 0u);

    THeadlessOptions more;
    EXPECT_EQ(ParseHeadlessOptions({"--os-version", "6.1", "--trace", "out.trace"}, more), "");
    EXPECT_EQ(more.OsMajor, 6u);
    EXPECT_EQ(more.OsMinor, 1u);
    EXPECT_EQ(more.TraceFile, "out.trace");

    // Each of these must be refused: a missing value, a zero width, an unknown drive type, a
    // negative run time, a second script, an empty trace name, and a version that is not exactly
    // major.minor or has a major of 256.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--screen", "800"},
             {"--screen", "0x600"},
             {"--drive", "D:tape:/x"},
             {"--run", "-5"},
             {"--events"},
             {"--frobnicate"},
             {"a.gsp", "b.gsp"},
             {"--trace"},
             {"--trace", ""},
             {"--os-version", "10"},
             {"--os-version", "10."},
             {"--os-version", "6.1.1"},
             {"--os-version", "256.0"},
             {"--os-version", "-1.0"},
         }) {
        THeadlessOptions refused;
        EXPECT_NE(ParseHeadlessOptions(args, refused), "") << testing::PrintToString(args);
    }
}

} // namespace gsp::test
