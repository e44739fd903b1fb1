// The probe on a real terminal, in tmux at 80x25: the pane, characters and
// colours, must be the model cell by cell; keys sent by tmux arrive as PC
// keys; a resize is answered; and every way out leaves the terminal's
// settings as they were.
#include <gtest/gtest.h>

#include <signal.h>

#include <string>
#include <vector>

#include "console/cp437.h"
#include "console/small_terminal_message.h"
#include "console/terminal_capabilities.h"
#include "console/terminal_renderer.h"
#include "tests/screen_text.h"
#include "tests/terminal/probe_harness.h"
#include "tests/terminal/tmux_pane.h"
#include "tests/case_names.h"

namespace zx::testing {
namespace {

// The pane's command for the probe, its directory and arguments after it.
std::string probePane(const TempDir& dir, const std::string& environment, const std::string& probeArguments = "") {
    return paneCommand(dir, environment, std::string(ProbeProgram) + " " + dir.path + probeArguments);
}

class PaneMatchesModel : public TmuxTestWithParam<PaneDepth> {};

// The coloured screen (with its full row and its scroll at row 25), a pop-up
// over it, the pop-up put back: each time the pane is the model; after the
// run the last screen stays above the prompt's line and the settings are
// those found.
TEST_P(PaneMatchesModel, AtEveryKeyWait) {
    const PaneDepth& c = GetParam();
    TempDir dir;
    Tmux tmux(c.name);
    ASSERT_TRUE(tmux.start(probePane(dir, c.environment)));
    std::optional<ModelDump> model;
    for (int wait = 0; wait < 3; ++wait) {
        model = awaitModel(dir, wait);
        ASSERT_TRUE(model) << "the probe never reached key wait " << wait;
        if (wait == 0) {
            // The model itself holds the full row, and scrolled at row 25:
            // the last line written is on row 24 with the row below it blank.
            const std::string digits = "01234567890123456789012345678901234567890123456789012345678901234567890123456789";
            bool fullRow = false;
            for (int row = 0; row + 1 < ScreenRows; ++row) {
                fullRow = fullRow || (rowText(model->screen, row) == digits &&
                                      rowText(model->screen, row + 1) == "After the full row");
            }
            EXPECT_TRUE(fullRow);
            EXPECT_EQ(rowText(model->screen, 23), "Line 11 of the scrolling part");
            EXPECT_EQ(rowText(model->screen, 0).substr(0, 4), "AbCd") << "the title row scrolled off";
        }
        EXPECT_EQ(awaitPane(tmux, model->screen, c.check), "") << "at key wait " << wait;
        tmux.keys({"n"});
    }
    model = awaitModel(dir, 3);
    ASSERT_TRUE(model);
    EXPECT_EQ(awaitPane(tmux, model->screen, c.check), "");
    tmux.keys({"q"});
    EXPECT_EQ(statusOf(dir), "0");
    EXPECT_EQ(readFile(dir.file("after")), readFile(dir.file("before")));
    // No alternate screen: the last screen stays, moved up a row by the
    // line the prompt gets below it.
    std::string left;
    bool stayed = waitUntil([&] {
        Pane pane = parsePane(tmux.capture());
        left.clear();
        for (int row = 1; row < ScreenRows && left.empty(); ++row) {
            for (int col = 0; col < ScreenColumns; ++col) {
                char32_t want = cp437ToUnicode(model->screen.cells[row][col].ch);
                const auto r = static_cast<std::size_t>(row - 1);
                const auto k = static_cast<std::size_t>(col);
                char32_t got = r < pane.rows.size() && k < pane.rows[r].size() ? pane.rows[r][k].ch : U' ';
                if (got != want) {
                    left = "row " + std::to_string(row + 1) + " differs after the run";
                    break;
                }
            }
        }
        return left.empty() && tmux.cursor() == Position{ScreenRows - 1, 0};
    });
    EXPECT_TRUE(stayed) << left;
}

INSTANTIATE_TEST_SUITE_P(Depths, PaneMatchesModel, ::testing::ValuesIn(PaneDepths),
                         zx::testing::CaseNamer{});

std::string ext(std::uint8_t scan) { return std::string(1, '\0') + static_cast<char>(scan); }

using TmuxKeys = TmuxTest;
using TmuxResize = TmuxTest;
using TerminalSuspend = TmuxTest;

struct TmuxKey {
    const char* name; // tmux's key name, or the text sent literally
    bool literal;
    std::string key;  // the PC key bytes the probe reads
};

const TmuxKey KeysThroughTmux[] = {
    {"F1", false, ext(0x3B)},     {"F2", false, ext(0x3C)},     {"F3", false, ext(0x3D)},
    {"F4", false, ext(0x3E)},     {"F5", false, ext(0x3F)},     {"F6", false, ext(0x40)},
    {"F7", false, ext(0x41)},     {"F8", false, ext(0x42)},     {"F9", false, ext(0x43)},
    {"F10", false, ext(0x44)},    {"F11", false, ext(0x85)},    {"F12", false, ext(0x86)},
    {"Home", false, ext(0x47)},   {"Up", false, ext(0x48)},     {"PPage", false, ext(0x49)},
    {"Left", false, ext(0x4B)},   {"Right", false, ext(0x4D)},  {"End", false, ext(0x4F)},
    {"Down", false, ext(0x50)},   {"NPage", false, ext(0x51)},  {"IC", false, ext(0x52)},
    {"DC", false, ext(0x53)},     {"M-1", false, ext(0x3B)},    {"M-0", false, ext(0x44)},
    {"BSpace", false, "\b"},      {"Enter", false, "\r"},       {"Escape", false, "\x1b"},
    {"a", true, "a"},             {"\xc3\xa9", true, "\x82"},   {"\xe2\x95\x94", true, "\xc9"},
    {"\xe2\x82\xac" "x", true, "x"}, // the euro sign has no CP437 byte: dropped
    {"M-x", false, ""},              // Alt and a letter: no key at all
};

// Every key as tmux sends it reaches the probe as the PC key.
TEST_F(TmuxKeys, ArriveAsPcKeys) {
    TempDir dir;
    Tmux tmux("keys");
    ASSERT_TRUE(tmux.start(probePane(dir, "COLORTERM=truecolor")));
    for (int wait = 0; wait < 3; ++wait) {
        ASSERT_TRUE(awaitModel(dir, wait));
        tmux.keys({"n"});
    }
    std::size_t seen = 3;
    for (const TmuxKey& k : KeysThroughTmux) {
        if (k.literal) {
            tmux.literal(k.name);
        } else {
            tmux.keys({k.name});
        }
        // A key that gives nothing is followed by a marker key, to show when
        // it has been read; any other is read once its bytes are there.
        std::string expected = k.key;
        if (expected.empty()) {
            tmux.literal("z");
            expected = "z";
        }
        std::string got;
        waitUntil([&] {
            std::string all = keysRead(dir);
            got = all.substr(std::min(seen, all.size()));
            return got.size() >= expected.size();
        });
        EXPECT_EQ(got, expected) << "key " << k.name;
        seen += got.size();
    }
    tmux.keys({"q"});
    EXPECT_EQ(statusOf(dir), "0");
}

// readKeyEcho puts the key on the screen through the window operations.
TEST_F(TmuxKeys, EchoedKeyShowsInTheWindow) {
    TempDir dir;
    Tmux tmux("echo");
    ASSERT_TRUE(tmux.start(probePane(dir, "COLORTERM=truecolor")));
    ASSERT_TRUE(awaitModel(dir, 0));
    tmux.keys({"n"});
    std::optional<ModelDump> popUp = awaitModel(dir, 1);
    ASSERT_TRUE(popUp);
    tmux.keys({"e"});
    ASSERT_TRUE(awaitModel(dir, 2));
    tmux.literal("\xc3\xa9");
    std::optional<ModelDump> echoed = awaitModel(dir, 3);
    ASSERT_TRUE(echoed);
    const Position at = popUp->screen.cursor;
    EXPECT_EQ(echoed->screen.cells[at.row][at.col].ch, 0x82);
    EXPECT_EQ(echoed->screen.cells[at.row][at.col].attr, 0x3F); // the window's white on cyan
    EXPECT_EQ(awaitPane(tmux, echoed->screen, {}), "");
    tmux.keys({"q"});
    EXPECT_EQ(statusOf(dir), "0");
}

// Below 80x25 the pane shows the short message; back at 80x25, and at any
// larger size, the screen is drawn again.
TEST_F(TmuxResize, MessageWhenSmallRedrawWhenLargeAgain) {
    TempDir dir;
    Tmux tmux("resize");
    ASSERT_TRUE(tmux.start(probePane(dir, "COLORTERM=truecolor")));
    std::optional<ModelDump> model = awaitModel(dir, 0);
    ASSERT_TRUE(model);
    ASSERT_EQ(awaitPane(tmux, model->screen, {}), "");

    const struct {
        int columns;
        int rows;
    } smallSizes[] = {{80, 24}, {40, 10}};
    for (const auto& size : smallSizes) {
        tmux.resize(size.columns, size.rows);
        std::string message = smallTerminalMessage(size.columns, size.rows);
        std::string firstLine = message.substr(0, message.find('\r'));
        std::string shown;
        bool messageShown = waitUntil([&] {
            shown = tmux.text();
            return shown.rfind(firstLine, 0) == 0;
        });
        EXPECT_TRUE(messageShown) << size.columns << "x" << size.rows << " shows:\n" << shown;
        for (const std::string& line : {firstLine}) EXPECT_LE(line.size(), static_cast<std::size_t>(size.columns));
    }
    // Keys typed while the message shows are not answered.
    tmux.literal("k");
    EXPECT_TRUE(waitUntil([&] { return unreadInput(tmux.paneTty()) == 0; }));
    tmux.resize(80, 25);
    EXPECT_EQ(awaitPane(tmux, model->screen, {}), "") << "after the resize back to 80x25";
    tmux.resize(100, 30);
    EXPECT_EQ(awaitPane(tmux, model->screen, {}), "") << "after the resize to 100x30";
    tmux.keys({"q"});
    EXPECT_EQ(statusOf(dir), "0");
    EXPECT_EQ(keysRead(dir), "q");
}

// A reader who cannot make the terminal larger leaves from the message with
// Ctrl+C, as it says, and gets the terminal back as from any other way out.
TEST_F(TmuxResize, CtrlCAtTheMessageGivesTheTerminalBack) {
    TempDir dir;
    Tmux tmux("smallquit");
    ASSERT_TRUE(tmux.start(probePane(dir, "COLORTERM=truecolor")));
    std::optional<ModelDump> model = awaitModel(dir, 0);
    ASSERT_TRUE(model);
    ASSERT_EQ(awaitPane(tmux, model->screen, {}), "");
    const std::string before = readFile(dir.file("before")).value_or("");
    ASSERT_FALSE(before.empty());
    tmux.resize(80, 24);
    std::string shown;
    EXPECT_TRUE(waitUntil([&] {
        shown = tmux.text();
        return shown.find("Ctrl+C") != std::string::npos;
    })) << "the message does not say how to leave:\n"
        << shown;
    tmux.keys({"C-c"});
    EXPECT_EQ(statusOf(dir), "130");
    EXPECT_EQ(readFile(dir.file("after")), before);
}

struct WayOut {
    const char* name;
    const char* keys;  // tmux keys that end the run, or null
    int signal;        // a signal sent to the probe, or 0
    const char* status;
};

// The probe's keys, then every ending signal.
std::vector<WayOut> waysOut() {
    std::vector<WayOut> ways = {
        {"QuitKey", "q", 0, "0"},
        {"CtrlC", "C-c", 0, "130"},
        {"CtrlBackslash", "C-\\", 0, "131"},
    };
    for (const EndingSignal& s : EndingSignals) ways.push_back({s.name, nullptr, s.signal, s.status});
    return ways;
}

using zx::testing::PrintTo;

class TerminalGivenBack : public TmuxTestWithParam<WayOut> {};

// Whatever ends the run, at a key wait with the pop-up on the screen, the
// terminal's settings afterwards are the ones it had before.
TEST_P(TerminalGivenBack, SettingsAsFound) {
    const WayOut& w = GetParam();
    TempDir dir;
    Tmux tmux(w.name);
    ASSERT_TRUE(tmux.start(probePane(dir, "COLORTERM=truecolor")));
    ASSERT_TRUE(awaitModel(dir, 0));
    tmux.keys({"n"});
    std::optional<ModelDump> model = awaitModel(dir, 1);
    ASSERT_TRUE(model);
    ASSERT_EQ(awaitPane(tmux, model->screen, {}), "");
    const std::string before = readFile(dir.file("before")).value_or("");
    ASSERT_FALSE(before.empty());
    EXPECT_NE(sttyOf(tmux.paneTty()), before) << "the probe's terminal is not in raw mode";
    if (w.keys != nullptr) {
        tmux.keys({w.keys});
    } else {
        ASSERT_EQ(::kill(probePid(dir), w.signal), 0);
    }
    EXPECT_EQ(statusOf(dir), w.status);
    EXPECT_EQ(readFile(dir.file("after")), before);
}

INSTANTIATE_TEST_SUITE_P(WaysOut, TerminalGivenBack, ::testing::ValuesIn(waysOut()),
                         zx::testing::CaseNamer{});

// With "/0" on a terminal the stream goes out as it is, but the keyboard is
// still read raw, and given back at the end.
TEST(TerminalGivenBack, StreamModeOnATerminal) {
    if (!tmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
    TempDir dir;
    Tmux tmux("stream");
    ASSERT_TRUE(tmux.start(probePane(dir, "COLORTERM=truecolor", " stream")));
    ASSERT_TRUE(awaitModel(dir, 0));
    const std::string before = readFile(dir.file("before")).value_or("");
    ASSERT_FALSE(before.empty());
    EXPECT_NE(sttyOf(tmux.paneTty()), before) << "the keyboard is not read raw";
    tmux.keys({"n"}); // a single key, no Enter
    ASSERT_TRUE(awaitModel(dir, 1));
    tmux.keys({"q"});
    EXPECT_EQ(statusOf(dir), "0");
    EXPECT_EQ(readFile(dir.file("after")), before);
}

// Suspended, the run gives the terminal back; resumed, it takes raw mode
// again and draws the screen afresh.
TEST_F(TerminalSuspend, GivenBackWhileStoppedTakenAgainOnResume) {
    TempDir dir;
    Tmux tmux("suspend");
    ASSERT_TRUE(tmux.start(probePane(dir, "COLORTERM=truecolor")));
    std::optional<ModelDump> model = awaitModel(dir, 0);
    ASSERT_TRUE(model);
    ASSERT_EQ(awaitPane(tmux, model->screen, {}), "");
    const std::string before = readFile(dir.file("before")).value_or("");
    stopTwiceAndResume(tmux, dir, probePid(dir), before, [&] { return awaitPane(tmux, model->screen, {}); });
    if (::testing::Test::HasFatalFailure()) return;
    tmux.keys({"q"});
    EXPECT_EQ(statusOf(dir), "0");
    EXPECT_EQ(readFile(dir.file("after")), before);
}

} // namespace
} // namespace zx::testing
