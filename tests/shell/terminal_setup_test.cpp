// Whole runs at a terminal, for what the program asks of the terminal and
// gives back: its size, its palette at 16 colours, the wait for the rest of a
// key over a network, and the end of a run left idle.
#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "console/terminal_capabilities.h"
#include "issue/content.h"
#include "issue/page_layout.h"
#include "tests/driver/run_driver.h"
#include "tests/shell/terminal_screen.h"
#include "tests/screen_text.h"
#include "tests/stream_text.h"
#include "tests/terminal/test_process.h"
#include "tests/case_names.h"

namespace zx::testing {
namespace {

using namespace std::chrono_literals;
using zx::testing::PrintTo; // a case prints as its description

// What the program writes to the terminal on every way out: default colours,
// the cursor shown, the shell's line below the screen.
constexpr std::string_view TerminalGivenBack = "\x1b[0m\x1b[?25h\x1b[25;1H\r\n";

std::string openingStream() {
    return asScreen(TheIssue.titleScreen) + asScreen(TheIssue.creditsScreen) + asScreen(TheIssue.pageOneScreen);
}

RunOptions runAt(int columns, int rows, std::vector<std::string> environment = {}) {
    RunOptions options = terminalRunOf(MagazineProgram);
    options.columns = columns;
    options.rows = rows;
    for (std::string& variable : environment) options.environment.push_back(std::move(variable));
    return options;
}

// The bytes with ESC shown as \e, for messages.
std::string shown(std::string_view bytes) {
    std::string out;
    for (char ch : bytes) {
        if (ch == '\x1b') out += "\\e";
        else if (ch == '\r') out += "\\r";
        else if (ch == '\n') out += "\\n";
        else out += ch;
    }
    return out;
}

// An 80x25 run with none of the colour settings of the test's own
// environment or terminalRunOf's, then the given ones.
RunOptions runWithColours(std::vector<std::string> environment) {
    RunOptions options = runAt(80, 25);
    options.environment = {"TERM", "COLORTERM", "TMUX"};
    for (std::string& variable : environment) options.environment.push_back(std::move(variable));
    return options;
}

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// Whether the bytes hold a window-size request ("\e[8;rows;columnst"), not
// merely a cursor move to row 8.
bool hasSizeRequest(std::string_view text) {
    for (std::size_t at = text.find("\x1b[8;"); at != std::string_view::npos; at = text.find("\x1b[8;", at + 1)) {
        std::size_t end = text.find_first_not_of("0123456789;", at + 4);
        if (end != std::string_view::npos && text[end] == 't') return true;
    }
    return false;
}

// At the title Screen: past the two opening Screens, then I.
void quitFromTheTitle(ProgramRun& run) {
    for (const char* key : {"x", "x", "i"}) ASSERT_TRUE(sendKey(run, key)) << run.failure;
}

// The two opening Screens passed, Page One shown, then I.
void readPageOneAndQuit(ProgramRun& run) {
    ASSERT_TRUE(sendKey(run, "x")) << run.failure;
    ASSERT_TRUE(sendKey(run, "x")) << run.failure;
    ASSERT_TRUE(waitForKeyWait(run)) << run.failure;
    EXPECT_EQ(terminalDifferences(output(run), consoleAfter(openingStream())), "");
    ASSERT_TRUE(sendKey(run, "i")) << run.failure;
    ExitStatus status = waitForExit(run);
    EXPECT_TRUE(status.exited) << describe(status);
    EXPECT_EQ(status.code, 0);
}

// An 80x24 terminal that honours the request becomes 80x25 and shows the
// screen; on the way out it gets its 24 rows back.
TEST(TerminalSize, ASmallTerminalIsAskedForTheScreenAndGivenItsSizeBack) {
    ProgramRun run;
    ASSERT_TRUE(startRun(run, runAt(80, 24))) << run.failure;
    ASSERT_TRUE(waitForKeyWait(run)) << run.failure;
    ASSERT_TRUE(contains(output(run), "\x1b[8;25;80t")) << shown(output(run));
    ASSERT_TRUE(resizeTerminal(run, 80, 25)) << run.failure; // as the terminal does
    readPageOneAndQuit(run);
    const std::string& out = output(run);
    EXPECT_TRUE(out.ends_with(std::string(TerminalGivenBack) + "\x1b[8;24;80t")) << shown(out.substr(out.size() - 40));
}

// A request only ever grows the terminal: a wide one keeps its columns.
TEST(TerminalSize, AWideShortTerminalKeepsItsWidth) {
    ProgramRun run;
    ASSERT_TRUE(startRun(run, runAt(120, 20))) << run.failure;
    ASSERT_TRUE(waitForKeyWait(run)) << run.failure;
    ASSERT_TRUE(contains(output(run), "\x1b[8;25;120t")) << shown(output(run));
    ASSERT_TRUE(resizeTerminal(run, 120, 25)) << run.failure;
    quitFromTheTitle(run);
    EXPECT_TRUE(waitForExit(run).exited);
    EXPECT_TRUE(output(run).ends_with("\x1b[8;20;120t"));
}

struct SizeCase {
    const char* description;
    int columns, rows;
    std::vector<std::string> environment;
    bool honoured;      // the terminal takes the size asked for
    bool readerResizes; // and then the reader makes it larger still
};

class SizeLeftAlone : public ::testing::TestWithParam<SizeCase> {};

// Where nothing was changed, or the reader changed the size since, nothing
// is given back.
TEST_P(SizeLeftAlone, NoSizeIsGivenBack) {
    const SizeCase& c = GetParam();
    ProgramRun run;
    ASSERT_TRUE(startRun(run, runAt(c.columns, c.rows, c.environment))) << run.failure;
    ASSERT_TRUE(waitForKeyWait(run)) << run.failure;
    if (c.honoured) {
        ASSERT_TRUE(resizeTerminal(run, 80, 25)) << run.failure;
    }
    if (c.readerResizes) {
        ASSERT_TRUE(waitForKeyWait(run)) << run.failure;
        ASSERT_TRUE(resizeTerminal(run, 100, 30)) << run.failure;
    }
    if (!c.honoured && !c.readerResizes) {
        // The message stays until a resize; Ctrl+C ends the run from there.
        ASSERT_TRUE(waitForKeyWait(run)) << run.failure;
        ASSERT_TRUE(sendKey(run, "\x03")) << run.failure;
        waitForExit(run);
    } else {
        readPageOneAndQuit(run);
    }
    const std::string& out = output(run);
    const std::size_t last = out.rfind(TerminalGivenBack);
    ASSERT_NE(last, std::string::npos) << shown(out.substr(out.size() > 60 ? out.size() - 60 : 0));
    EXPECT_FALSE(hasSizeRequest(out.substr(last))) << shown(out.substr(last));
}

const SizeCase SizeCases[] = {
    {"already 80x25", 80, 25, {}, false, false},
    {"resizing turned off", 80, 24, {"ZEMBROWIX_RESIZE=off"}, false, false},
    {"request ignored", 80, 24, {}, false, false},
    {"reader resized after", 80, 24, {}, true, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, SizeLeftAlone, ::testing::ValuesIn(SizeCases),
                         zx::testing::CaseNamer{});

// Where nothing is asked, nothing is sent; off means no request at all.
TEST(TerminalSize, OffAndLargeEnoughSendNoRequest) {
    for (const auto& [columns, rows, setting] :
         {std::tuple{80, 24, "ZEMBROWIX_RESIZE=off"}, std::tuple{80, 25, "ZEMBROWIX_RESIZE=on"}}) {
        ProgramRun run;
        ASSERT_TRUE(startRun(run, runAt(columns, rows, {setting}))) << run.failure;
        ASSERT_TRUE(waitForKeyWait(run)) << run.failure;
        EXPECT_FALSE(hasSizeRequest(output(run))) << setting << " at " << rows << " rows";
        ASSERT_TRUE(sendKey(run, "\x03")) << run.failure;
        waitForExit(run);
    }
}

struct PaletteCase {
    const char* description;
    std::vector<std::string> environment;
    std::string set;   // "" for none
    std::string reset; // the last bytes before the terminal is given back
};

class Palette : public ::testing::TestWithParam<PaletteCase> {};

// At 16 colours the terminal's colour 3 is the VGA brown while the run
// lasts, and the terminal's own palette is back afterwards.
TEST_P(Palette, SetAtTheStartAndPutBackOnTheWayOut) {
    const PaletteCase& c = GetParam();
    ProgramRun run;
    ASSERT_TRUE(startRun(run, runWithColours(c.environment))) << run.failure;
    ASSERT_TRUE(waitForKeyWait(run)) << run.failure;
    const std::string start = output(run);
    quitFromTheTitle(run);
    EXPECT_TRUE(waitForExit(run).exited);
    const std::string& out = output(run);
    const std::string ending = out.substr(start.size());
    if (c.set.empty()) {
        for (std::string_view sequence : {"\x1b]4;", "\x1b]104", "\x1b]P", "\x1b]R"}) {
            EXPECT_FALSE(contains(out, sequence)) << shown(sequence);
        }
        return;
    }
    // Before the first Screen is drawn.
    EXPECT_EQ(start.find(c.set), 0u) << shown(start.substr(0, 80));
    EXPECT_TRUE(ending.ends_with(c.reset + std::string(TerminalGivenBack))) << shown(ending);
}

const PaletteCase PaletteCases[] = {
    {"no TERM", {}, "\x1b]4;0;rgb:00/00/00;1;rgb:aa/00/00;2;rgb:00/aa/00;3;rgb:aa/55/00;", "\x1b]104\x1b\\"},
    {"tmux", {"TERM=screen", "TMUX=/tmp/tmux-0/default,1,0"}, "\x1b]4;0;rgb:00/00/00;", "\x1b]104\x1b\\"},
    {"Linux console", {"TERM=linux"}, "\x1b]P0000000\x1b]P1aa0000\x1b]P200aa00\x1b]P3aa5500", "\x1b]R"},
    {"GNU screen", {"TERM=screen"}, "", ""},
    {"256 colours", {"TERM=xterm-256color"}, "", ""},
    {"mlterm", {"TERM=mlterm"}, "", ""},
};

INSTANTIATE_TEST_SUITE_P(Terminals, Palette, ::testing::ValuesIn(PaletteCases),
                         zx::testing::CaseNamer{});

// Ctrl+Z: while the run is stopped the terminal has its own palette back;
// when it goes on, the VGA palette is set again, before the screen is drawn
// afresh. (Under the driver the run's process group has no shell, so the
// kernel does not stop it: it goes on at once, as after a SIGCONT.)
TEST(Palette, AStoppedRunGivesThePaletteBackAndTakesItAgain) {
    ProgramRun run;
    ASSERT_TRUE(startRun(run, runWithColours({}))) << run.failure;
    ASSERT_TRUE(waitForKeyWait(run)) << run.failure;
    takeOutput(run);
    const std::string set = paletteSetting(PaletteControl::Osc4);
    const std::string reset = paletteReset(PaletteControl::Osc4) + std::string(TerminalGivenBack);
    ASSERT_EQ(::kill(run.pid, SIGTSTP), 0);
    std::string after;
    EXPECT_TRUE(waitUntil([&] { return contains(after += takeOutput(run), reset); })) << shown(after);
    ASSERT_EQ(::kill(run.pid, SIGCONT), 0);
    ASSERT_TRUE(waitForKeyWait(run)) << run.failure;
    after += takeOutput(run);
    const std::size_t given = after.find(reset);
    ASSERT_NE(given, std::string::npos) << shown(after);
    EXPECT_EQ(after.find(set, given), given + reset.size()) << shown(after.substr(given, 120));
    // Nothing changed on the screen meanwhile: only a redraw in full sends
    // a byte for each of its 2000 cells.
    EXPECT_GE(after.size() - (given + reset.size() + set.size()), std::size_t{ScreenColumns * ScreenRows})
        << "the screen is drawn again in full";
    quitFromTheTitle(run);
    EXPECT_TRUE(waitForExit(run).exited);
}

// mlterm says only TERM=mlterm, yet draws 24-bit colour.
TEST(Palette, MltermGetsTwentyFourBitColour) {
    ProgramRun run;
    ASSERT_TRUE(startRun(run, runWithColours({"TERM=mlterm"}))) << run.failure;
    ASSERT_TRUE(waitForKeyWait(run)) << run.failure;
    EXPECT_TRUE(contains(output(run), ";2;")) << "no 24-bit colour sent";
    quitFromTheTitle(run);
    EXPECT_TRUE(waitForExit(run).exited);
}

struct SplitKeyCase {
    const char* description;
    std::vector<std::string> environment;
    std::chrono::milliseconds gap; // between the ESC of PgDn and the rest
};

class SplitKey : public ::testing::TestWithParam<SplitKeyCase> {};

// A PgDn whose ESC a relay delivers apart from its other bytes is still
// PgDn over a network: the Announcements turn to their second Page.
TEST_P(SplitKey, IsOneKeyInARemoteSession) {
    const SplitKeyCase& c = GetParam();
    ProgramRun run;
    ASSERT_TRUE(startRun(run, runAt(80, 25, c.environment))) << run.failure;
    ASSERT_TRUE(sendKey(run, "x")) << run.failure;
    ASSERT_TRUE(sendKey(run, "x")) << run.failure;
    ASSERT_TRUE(sendKey(run, "a")) << run.failure;
    ASSERT_TRUE(sendKey(run, "\x1b")) << run.failure;
    std::this_thread::sleep_for(c.gap);
    ASSERT_EQ(::write(run.input, "[6~", 3), 3);
    ASSERT_TRUE(waitForKeyWait(run)) << run.failure;
    const Article& news = *TheIssue.announcements;
    const std::string pages = asScreen(news.pages[0]) + asStream(PagePrompt) + asScreen(news.pages[1]) + asStream(PagePrompt);
    EXPECT_EQ(terminalDifferences(output(run), consoleAfter(openingStream() + pages)), "");
    ASSERT_TRUE(sendKey(run, "\x03")) << run.failure;
    waitForExit(run);
}

const SplitKeyCase SplitKeyCases[] = {
    {"ssh", {"SSH_CONNECTION=127.0.0.1 50000 127.0.0.1 22"}, 30ms},
    {"socat", {"SOCAT_PEERADDR=127.0.0.1"}, 30ms},
    {"the wait set", {"ZEMBROWIX_ESC_WAIT_MS=1000"}, 200ms},
};

INSTANTIATE_TEST_SUITE_P(Sessions, SplitKey, ::testing::ValuesIn(SplitKeyCases),
                         zx::testing::CaseNamer{});

// A reader who walks away: after the idle limit the run ends as I ends it,
// status 0, the terminal given back; on a door's stream too.
TEST(IdleLimit, ARunLeftWithoutAKeyEndsAsIDoes) {
    for (RunMode mode : {RunMode::Terminal, RunMode::Stream}) {
        // 1.8 s: a key wait of less than a second would be taken by the
        // driver for the short wait inside a key.
        RunOptions options = runAt(80, 25, {"ZEMBROWIX_IDLE_MINUTES=0.03"});
        options.mode = mode;
        if (mode == RunMode::Stream) options.arguments = {"/0"};
        const auto start = RunClock::now();
        ProgramRun run;
        ASSERT_TRUE(startRun(run, options)) << run.failure;
        ASSERT_TRUE(waitForKeyWait(run)) << run.failure;
        ASSERT_TRUE(sendKey(run, "x")) << run.failure; // a key: the idle time starts again
        ExitStatus status = waitForExit(run);
        EXPECT_TRUE(status.exited) << describe(status);
        EXPECT_EQ(status.code, 0);
        EXPECT_GE(RunClock::now() - start, 1800ms);
        if (mode == RunMode::Terminal) {
            EXPECT_TRUE(output(run).ends_with(TerminalGivenBack));
        }
    }
}

} // namespace
} // namespace zx::testing
