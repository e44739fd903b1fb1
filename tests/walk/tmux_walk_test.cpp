// The real program on a real terminal, in a tmux pane at 80x25: every Screen
// of the issue, the help pop-up and what it covered, a save through the
// dialog, a resize below 80x25 and back, each compared cell for cell
// (character, colours, blink, cursor) with the console's screen for the same
// stream; and every way out, a suspend and a resume, leaving the terminal's
// settings exactly as they were before the run.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <iostream>
#include <string>
#include <vector>

#include "console/help_popup.h"
#include "console/small_terminal_message.h"
#include "console/stream_player.h"
#include "issue/content.h"
#include "issue/page_layout.h"
#include "tests/help_box.h"
#include "tests/shell/terminal_screen.h"
#include "tests/stream_text.h"
#include "tests/terminal/tmux_pane.h"
#include "tests/walk/issue_walk.h"
#include "tests/case_names.h"

namespace zx::testing {
namespace {

const std::string F1 = std::string("\0\x3b", 2);
const std::string F2 = std::string("\0\x3c", 2);

// Where the program reads its keys from.
enum class Keyboard : unsigned char {
    Terminal, // the pane, as a reader types
    Pipe,     // DIR/keys, a named pipe the test writes and closes
};

// The magazine in a tmux pane of its own, in an empty folder, and the
// console's screen the pane should show.
struct MagazinePane {
    TempDir dir;
    Tmux tmux;
    StreamPlayer model; // the console as the stream leaves it
    int keysFd = -1;
    // The terminal the pane says it is ("NAME=value" or "-u NAME" for env),
    // and how its colours are read back.
    std::string terminalType = "COLORTERM=truecolor TERM=tmux-256color";
    PaneCheck check;

    explicit MagazinePane(const std::string& name) : tmux(name) {}
    ~MagazinePane() {
        if (keysFd >= 0) ::close(keysFd);
    }
    MagazinePane(const MagazinePane&) = delete;
    MagazinePane& operator=(const MagazinePane&) = delete;

    // Starts the run; its pid is noted in DIR/pid.
    bool start(Keyboard keyboard = Keyboard::Terminal) {
        std::string command = "sh -c 'echo $$ > " + dir.file("pid") + "; exec \"$0\"' " + MagazineProgram;
        if (keyboard == Keyboard::Pipe) {
            if (::mkfifo(dir.file("keys").c_str(), 0600) != 0) return false;
            command += " < " + dir.file("keys");
        }
        const std::string environment = "-u ZEMBROWIX_CONSOLE -C " + dir.path + " " + terminalType + " LC_ALL=C.UTF-8";
        if (!tmux.start(paneCommand(dir, environment, command))) return false;
        if (keyboard == Keyboard::Pipe) {
            // Open once the program's shell has opened the other end.
            waitUntil([&] { return (keysFd = ::open(dir.file("keys").c_str(), O_WRONLY | O_NONBLOCK)) >= 0; });
            if (keysFd < 0) return false;
        }
        return true;
    }

    pid_t pid() const {
        std::optional<std::string> text;
        waitUntil([&] { return (text = readFile(dir.file("pid"))).has_value() && !text->empty(); });
        return text ? static_cast<pid_t>(std::stol(*text)) : -1;
    }

    // Types one key: the bytes of a walk's key, or 0 and a scan code for F1
    // and F2, as the reader's terminal sends them (by tmux, or down the pipe).
    void type(const std::string& key) {
        if (keysFd >= 0) {
            EXPECT_EQ(::write(keysFd, key.data(), key.size()), static_cast<ssize_t>(key.size()));
        } else if (key == F1) {
            tmux.keys({"F1"});
        } else if (key == F2) {
            tmux.keys({"F2"});
        } else if (key == std::string(1, WalkEnter)) {
            tmux.keys({"Enter"});
        } else if (key == "\x1b") {
            tmux.keys({"Escape"});
        } else {
            tmux.literal(key);
        }
    }

    // The stream bytes reach the console, and the pane must show its screen
    // cell for cell; the differences when it does not.
    std::string shows(const std::string& written) {
        playStream(model, written);
        return awaitPane(tmux, model.screen, check);
    }
    std::string shows(const ScreenModel& screen) const { return awaitPane(tmux, screen, check); }

    // Types the key and waits until the pane shows what the program writes
    // for it; the key is the next one only once the whole screen is there,
    // which the program draws only after it has thrown away keys typed early.
    std::string step(const std::string& key, const std::string& written) {
        type(key);
        return shows(written);
    }

    // Walks from the start to the menu of the Section: the opening Screens
    // and Page One, a key each.
    std::string toMenu(const Section& section) {
        std::string differences = shows(asScreen(TheIssue.titleScreen));
        if (differences.empty()) differences = step(" ", asScreen(TheIssue.creditsScreen));
        if (differences.empty()) differences = step(" ", asScreen(TheIssue.pageOneScreen));
        if (differences.empty()) differences = step(std::string(1, section.key), asScreen(section.menuScreen));
        return differences;
    }

    std::string before() const { return readFile(dir.file("before")).value_or(""); }
    std::string after() const { return readFile(dir.file("after")).value_or(""); }
};

std::string firstPageOf(const Article& article) {
    return asStream("\x1b[2J") + asScreen(article.pages[0]) + asStream(PagePrompt);
}

// The Article as a saved file holds it: every Page with its escape
// sequences left out (each runs to the first ASCII letter), each LF as
// CR LF, and a CR put in before the 81st character of a line.
std::string savedText(const Article& article) {
    std::string text;
    for (int p = 0; p < article.pageCount; ++p) {
        int column = 0;
        for (const char* c = article.pages[p]; *c != '\0'; ++c) {
            if (*c == '\x1b') {
                while (c[1] != '\0' && !((c[1] >= 'A' && c[1] <= 'Z') || (c[1] >= 'a' && c[1] <= 'z'))) ++c;
                if (c[1] != '\0') ++c;
                continue;
            }
            if (column == 80) {
                text += '\r';
                column = 0;
            }
            if (*c == '\n') {
                text += "\r\n";
                column = 0;
            } else {
                text += *c;
                ++column;
            }
        }
    }
    return text;
}

class TmuxWalk : public TmuxTestWithParam<PaneDepth> {};

// Every Screen of the issue, in the order of its tables, as the reader's
// terminal shows it in each colour depth. Keys that write nothing (Enter in
// a menu) are left out here: the pane cannot tell when they have been read
// (the door's walk has them).
TEST_P(TmuxWalk, EveryScreenOfTheIssueIsThePaneCellForCell) {
    const PaneDepth& c = GetParam();
    MagazinePane pane(std::string("walk") + c.name);
    pane.terminalType = c.environment;
    pane.check = c.check;
    ASSERT_TRUE(pane.start());
    const IssueWalk walk = wholeIssueWalk(false);
    ASSERT_EQ(pane.shows(walk.opening), "") << "the title Screen";
    int screens = 1;
    for (const WalkStep& step : walk.steps) {
        if (step.written.empty()) continue;
        ASSERT_EQ(pane.step(step.key, step.written), "") << step.where;
        ++screens;
    }
    pane.type("I");
    EXPECT_EQ(statusOf(pane.dir), "0");
    EXPECT_EQ(pane.after(), pane.before());
    std::cout << describeWalk(walk) << "; " << screens << " Screens compared in the pane\n";
}

INSTANTIATE_TEST_SUITE_P(Depths, TmuxWalk, ::testing::ValuesIn(PaneDepths),
                         zx::testing::CaseNamer{});

// F1 over Page One, a menu and a Page: the help box over what was there, and
// after its key exactly what it covered, the cursor at the top left (the
// window is the whole screen again); the Page's keys work on after it.
using TmuxPane = TmuxTest;
using TmuxSuspend = TmuxTest;

TEST_F(TmuxPane, HelpPopUpOverAMenuAndAPageAndWhatItCoveredAfterIt) {
    const ArticleAt at = firstArticle(2);
    if (at.item == nullptr) GTEST_SKIP() << "no Article of two Pages in a Section yet";
    MagazinePane pane("help");
    ASSERT_TRUE(pane.start());
    ASSERT_EQ(pane.toMenu(*at.section), "");
    ASSERT_EQ(pane.step("R", asScreen(TheIssue.pageOneScreen)), "");

    struct Over {
        const char* name;
        std::string key; // what brings the screen under the pop-up
        std::string written;
        HelpKind kind;
    };
    const Over overs[] = {
        {"Page One", "", "", HelpPageOne},
        {"the menu", std::string(1, at.section->key), asScreen(at.section->menuScreen), HelpReading},
        {"Page 1", std::string(1, at.item->key), firstPageOf(*at.item->article), HelpReading},
    };
    for (const Over& over : overs) {
        if (!over.key.empty()) {
            ASSERT_EQ(pane.step(over.key, over.written), "") << over.name;
        }
        const ScreenModel under = pane.model.screen;
        pane.type(F1);
        ASSERT_EQ(pane.shows(withHelpOver(under, over.kind)), "") << "the help over " << over.name;
        pane.type("x");
        pane.model.screen.cursor = Position{0, 0};
        ASSERT_EQ(pane.shows(""), "") << over.name << " after the help";
    }
    // Still on Page 1: D turns the Page.
    ASSERT_EQ(pane.step("D", asScreen(at.item->article->pages[1]) + asStream(PagePrompt)), "") << "Page 2";
    pane.type("\x1b");
    ASSERT_EQ(pane.shows(asScreen(at.section->menuScreen)), "");
    pane.type("I");
    EXPECT_EQ(statusOf(pane.dir), "0");
}

// F2 on a later Page, a name typed key by key, Enter: the file is in the
// folder the run was started in and holds the Article's text; the pane
// shows Page 1 again.
TEST_F(TmuxPane, SaveThroughTheDialogWritesTheArticle) {
    const ArticleAt at = firstArticle(2);
    if (at.item == nullptr) GTEST_SKIP() << "no Article of two Pages in a Section yet";
    const Article& article = *at.item->article;
    ASSERT_TRUE(article.savable);
    MagazinePane pane("save");
    ASSERT_TRUE(pane.start());
    ASSERT_EQ(pane.toMenu(*at.section), "");
    ASSERT_EQ(pane.step(std::string(1, at.item->key), firstPageOf(article)), "");
    ASSERT_EQ(pane.step("d", asScreen(article.pages[1]) + asStream(PagePrompt)), "");
    pane.type(F2);
    std::string shown;
    ASSERT_TRUE(awaitPaneText(pane.tmux, "Save this article as :", shown)) << shown;
    const std::string name = "walk-save.txt";
    for (char c : name) pane.type(std::string(1, c));
    ASSERT_TRUE(awaitPaneText(pane.tmux, name, shown)) << "the name is not echoed:\n" << shown;
    pane.type(std::string(1, WalkEnter));
    ASSERT_EQ(pane.shows(asScreen(article.pages[0]) + asStream(PagePrompt)), "") << "Page 1 after the save";
    EXPECT_EQ(readFile(pane.dir.file(name)), savedText(article));
    pane.type("\x1b");
    ASSERT_EQ(pane.shows(asScreen(at.section->menuScreen)), "");
    pane.type("I");
    EXPECT_EQ(statusOf(pane.dir), "0");
}

// Resizes the pane below 80x25, where each size shows the message that fits
// it, types a key there (which must be dropped: the reader cannot see what it
// would answer), and brings it back to 80x25, where the pane must show
// exactly what it showed before, the cursor where it was.
void resizeAwayAndBack(MagazinePane& pane, const std::string& where) {
    const std::string shownBefore = pane.tmux.capture();
    const Position cursorBefore = pane.tmux.cursor();
    const struct {
        int columns;
        int rows;
    } sizes[] = {{80, 24}, {79, 25}, {40, 12}};
    for (const auto& size : sizes) {
        pane.tmux.resize(size.columns, size.rows);
        const std::string message = smallTerminalMessage(size.columns, size.rows);
        const std::string firstLine = message.substr(0, message.find('\r'));
        std::string shown;
        EXPECT_TRUE(awaitPaneText(pane.tmux, firstLine, shown))
            << where << ": " << size.columns << "x" << size.rows << " shows:\n" << shown;
    }
    pane.type("R");
    EXPECT_TRUE(waitUntil([&] { return unreadInput(pane.tmux.paneTty()) == 0; })) << where << ": the key was not read";
    pane.tmux.resize(80, 25);
    std::string differences;
    EXPECT_TRUE(waitUntil([&] {
        differences = captureDifferences(pane.tmux.capture(), shownBefore);
        return differences.empty() && pane.tmux.cursor() == cursorBefore;
    })) << where << ": after the resize back to 80x25\n" << differences;
}

// Below 80x25 and back, at a menu, over the help pop-up and over the save
// dialog: the message, then the screen in full as it was, and the run goes
// on from there (the help closes on its key, the dialog takes its name).
TEST_F(TmuxPane, ResizeBelowTheScreenShowsTheMessageThenTheScreenInFull) {
    const ArticleAt at = firstArticle(1);
    if (at.item == nullptr) GTEST_SKIP() << "no Article in a Section yet";
    const Article& article = *at.item->article;
    MagazinePane pane("resize");
    ASSERT_TRUE(pane.start());
    ASSERT_EQ(pane.toMenu(*at.section), "");
    ASSERT_NO_FATAL_FAILURE(resizeAwayAndBack(pane, "the menu"));
    ASSERT_EQ(pane.step(std::string(1, at.item->key), firstPageOf(article)), "") << "the key typed while small counted";

    const ScreenModel page = pane.model.screen;
    pane.type(F1);
    ASSERT_EQ(pane.shows(withHelpOver(page, HelpReading)), "");
    ASSERT_NO_FATAL_FAILURE(resizeAwayAndBack(pane, "the help"));
    pane.type("x");
    pane.model.screen.cursor = Position{0, 0};
    ASSERT_EQ(pane.shows(""), "") << "the Page after the help";

    pane.type(F2);
    std::string shown;
    ASSERT_TRUE(awaitPaneText(pane.tmux, "Save this article as :", shown)) << shown;
    ASSERT_NO_FATAL_FAILURE(resizeAwayAndBack(pane, "the save dialog"));
    for (char c : std::string("after-resize.txt")) pane.type(std::string(1, c));
    pane.type(std::string(1, WalkEnter));
    ASSERT_EQ(pane.shows(asScreen(article.pages[0]) + asStream(PagePrompt)), "") << "Page 1 after the save";
    EXPECT_EQ(readFile(pane.dir.file("after-resize.txt")), savedText(article)) << "the name typed after the resize";
    ASSERT_EQ(pane.step("\x1b", asScreen(at.section->menuScreen)), "");
    pane.type("I");
    EXPECT_EQ(statusOf(pane.dir), "0");
}

struct WayOut {
    const char* name;
    Keyboard keyboard;
    const char* key; // the key that ends the run (I, Q), or null
    int signal;      // a signal sent to the program, or 0
    const char* status;
};

// The magazine's own ways out, then every ending signal.
std::vector<WayOut> waysOut() {
    std::vector<WayOut> ways = {
        {"InstantQuit", Keyboard::Terminal, "I", 0, "0"},
        {"QuitThroughTheClosing", Keyboard::Terminal, "q", 0, "0"},
        {"EndOfInput", Keyboard::Pipe, nullptr, 0, "0"},
    };
    for (const EndingSignal& s : EndingSignals) ways.push_back({s.name, Keyboard::Terminal, nullptr, s.signal, s.status});
    return ways;
}

using zx::testing::PrintTo;

class TmuxWayOut : public TmuxTestWithParam<WayOut> {};

// From a menu, the run ends: the terminal's settings are those it had before
// the run, byte for byte as stty -g gives them, and the shell's prompt gets
// the line below the last screen, which stays as it was.
TEST_P(TmuxWayOut, GivesTheTerminalBackAsItWas) {
    if (TheIssue.sectionCount == 0) GTEST_SKIP() << "the issue has no Section yet";
    const WayOut& w = GetParam();
    MagazinePane pane(w.name);
    ASSERT_TRUE(pane.start(w.keyboard));
    ASSERT_EQ(pane.toMenu(*TheIssue.sections[0]), "");
    const std::string before = pane.before();
    ASSERT_FALSE(before.empty());
    if (w.keyboard == Keyboard::Terminal) {
        EXPECT_NE(sttyOf(pane.tmux.paneTty()), before) << "the terminal is not in raw mode";
    } else {
        EXPECT_EQ(sttyOf(pane.tmux.paneTty()), before) << "the terminal was changed though keys come from a pipe";
    }
    if (w.key != nullptr && (*w.key == 'q' || *w.key == 'Q')) {
        // Q goes through the closing Screens, a key each.
        ASSERT_EQ(pane.step(w.key, asScreen(TheIssue.closingMessageScreen)), "");
        ASSERT_EQ(pane.step(" ", asScreen(TheIssue.closingLogoScreen)), "");
        ASSERT_EQ(pane.step(" ", asScreen(TheIssue.closingReminderScreen)), "");
        pane.type(" ");
    } else if (w.key != nullptr) {
        pane.type(w.key);
    } else if (w.signal != 0) {
        ASSERT_EQ(::kill(pane.pid(), w.signal), 0);
    } else {
        ::close(pane.keysFd);
        pane.keysFd = -1;
    }
    EXPECT_EQ(statusOf(pane.dir), w.status);
    EXPECT_EQ(pane.after(), before);
    // The last screen stays, moved up a row by the line the prompt gets
    // below it (Q's closing ends with the attribute reset as a Screen).
    if (w.key != nullptr && (*w.key == 'q' || *w.key == 'Q')) playStream(pane.model, asScreen(TheIssue.attributeReset));
    std::string left;
    EXPECT_TRUE(waitUntil([&] {
        left = paneDifferences(pane.tmux.capture(), pane.model.screen, {}, 1);
        return left.empty() && pane.tmux.cursor() == Position{ScreenRows - 1, 0};
    })) << "after the run, cursor at row " << pane.tmux.cursor().row + 1 << "\n" << left;
}

INSTANTIATE_TEST_SUITE_P(WaysOut, TmuxWayOut, ::testing::ValuesIn(waysOut()),
                         zx::testing::CaseNamer{});

// Stopped on a Page, from the keyboard (Ctrl+Z) and by a signal from
// elsewhere: the terminal is as it was before the run while the program is
// stopped; resumed, it is raw again and the screen is drawn in full over
// what something else wrote meanwhile; the Page's keys work on. Then
// stopped in the save dialog and resized while stopped, and stopped and
// resumed in the background before the foreground.
TEST_F(TmuxSuspend, GivenBackWhileStoppedTakenAndDrawnAgainOnResume) {
    const ArticleAt at = firstArticle(2);
    if (at.item == nullptr) GTEST_SKIP() << "no Article of two Pages in a Section yet";
    MagazinePane pane("suspend");
    ASSERT_TRUE(pane.start());
    ASSERT_EQ(pane.toMenu(*at.section), "");
    ASSERT_EQ(pane.step(std::string(1, at.item->key), firstPageOf(*at.item->article)), "");
    const std::string before = pane.before();
    const std::string tty = pane.tmux.paneTty();
    const std::string raw = sttyOf(tty);
    const pid_t pid = pane.pid();
    stopTwiceAndResume(pane.tmux, pane.dir, pid, before, [&] { return pane.shows(""); });
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_EQ(pane.step("D", asScreen(at.item->article->pages[1]) + asStream(PagePrompt)), "");

    // Stopped half-way through a file name, and the terminal made smaller
    // meanwhile: resumed, the message; back at 80x25, the dialog as it was,
    // and the rest of the name joins what was typed before the stop.
    pane.type(F2);
    std::string shown;
    ASSERT_TRUE(awaitPaneText(pane.tmux, "Save this article as :", shown)) << shown;
    pane.type("a");
    pane.type("b");
    ASSERT_TRUE(awaitPaneText(pane.tmux, "ab", shown)) << shown;
    const std::string dialog = pane.tmux.capture();
    const Position dialogCursor = pane.tmux.cursor();
    ASSERT_EQ(::kill(pid, SIGTSTP), 0);
    EXPECT_TRUE(waitUntil([&] { return processState(pid) == 'T'; })) << "state " << processState(pid);
    pane.tmux.resize(80, 24);
    ASSERT_TRUE(resume(pane.dir)) << "the shell is not waiting to resume the program";
    const std::string message = smallTerminalMessage(80, 24);
    EXPECT_TRUE(awaitPaneText(pane.tmux, message.substr(0, message.find('\r')), shown)) << shown;
    pane.tmux.resize(80, 25);
    std::string differences;
    EXPECT_TRUE(waitUntil([&] {
        differences = captureDifferences(pane.tmux.capture(), dialog);
        return differences.empty() && pane.tmux.cursor() == dialogCursor;
    })) << "the dialog after the resume and the resize\n" << differences;
    pane.type("c");
    pane.type(std::string(1, WalkEnter));
    ASSERT_EQ(pane.shows(asScreen(at.item->article->pages[0]) + asStream(PagePrompt)), "") << "Page 1 after the save";
    EXPECT_EQ(readFile(pane.dir.file("abc")), savedText(*at.item->article));

    // Stopped, then continued in the background: the terminal stays the
    // shell's, as it was before the run, and nothing is drawn over the
    // shell's lines; the resume to the foreground takes it and draws the Page.
    pane.tmux.keys({"C-z"});
    EXPECT_TRUE(waitUntil([&] { return processState(pid) == 'T'; })) << "state " << processState(pid);
    // Continued before the shell has taken the terminal, the run would still
    // be in the foreground, and right to draw.
    EXPECT_TRUE(waitUntil([&] { return !holdsTheTerminal(pid); })) << "the shell did not take the terminal";
    writeTo(tty, "\x1b[0m\x1b[2J\x1b[3;3Hthe shell's line");
    // Continued while the shell keeps the terminal, as bg does it.
    ASSERT_EQ(::kill(pid, SIGCONT), 0);
    EXPECT_TRUE(waitUntil([&] { return processState(pid) == 'S'; })) << "state " << processState(pid);
    // Written after anything the resumed run wrote, so shown after it too.
    writeTo(tty, "\x1b[4;3Hthe next line");
    ASSERT_TRUE(awaitPaneText(pane.tmux, "the next line", shown)) << shown;
    EXPECT_NE(pane.tmux.text().find("the shell's line"), std::string::npos)
        << "drawn over the shell from the background:\n" << pane.tmux.text();
    EXPECT_EQ(sttyOf(tty), before) << "the terminal taken from the background";
    ASSERT_TRUE(resume(pane.dir)) << "the shell is not waiting to bring the program to the foreground";
    EXPECT_TRUE(waitUntil([&] { return sttyOf(tty) == raw; })) << "raw mode not taken in the foreground";
    EXPECT_EQ(pane.shows(""), "") << "not drawn again in the foreground";

    ASSERT_EQ(pane.step("\x1b", asScreen(at.section->menuScreen)), "");
    pane.type("I");
    EXPECT_EQ(statusOf(pane.dir), "0");
    EXPECT_EQ(pane.after(), before);
}

} // namespace
} // namespace zx::testing
