// A program on a real terminal, in a tmux pane of the test's own: the pane's
// cells read back with capture-pane and compared with a screen model cell by
// cell (character, colours, blink, cursor), keys typed with send-keys, and
// the pane's shell noting the terminal's settings before and after the run.
#pragma once
#include <gtest/gtest.h>

#include <signal.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "console/screen_model.h"
#include "console/terminal_renderer.h"
#include "tests/terminal/test_process.h"

namespace zx::testing {

bool tmuxInstalled();

// The fixtures of the tests that run tmux: each test is skipped, with the
// reason, where tmux is not installed.
class TmuxTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!tmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
    }
};
template <class Param> class TmuxTestWithParam : public ::testing::TestWithParam<Param> {
protected:
    void SetUp() override {
        if (!tmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
    }
};

// A tmux server of the test's own (private socket), killed at the end. Its
// one session, PaneSession, has the one pane the tests use.
struct Tmux {
    static constexpr const char* PaneSession = "zx";
    std::string socket;
    explicit Tmux(const std::string& name);
    ~Tmux();
    Tmux(const Tmux&) = delete;
    Tmux& operator=(const Tmux&) = delete;

    CommandResult run(const std::vector<std::string>& args) const;
    // The pane runs script with sh (not the user's shell: its job control
    // is the one the tests know).
    bool start(const std::string& script, int columns = ScreenColumns, int rows = ScreenRows) const;
    // The pane's characters with their renditions (capture-pane -e).
    std::string capture() const;
    // The pane's characters only.
    std::string text() const;
    Position cursor() const;
    std::string paneTty() const;
    void keys(const std::vector<std::string>& names) const;
    void literal(const std::string& text) const;
    void resize(int columns, int rows) const;
};

// One cell of a captured pane: its character and colours as tmux reports
// them. Colours are written as tokens: "d" the default, "c<n>" an SGR colour
// number (30-37, 90-97, 40-47), "i<n>" an entry of the 256-colour set,
// "r<r>,<g>,<b>" 24-bit.
struct PaneCell {
    char32_t ch = U' ';
    std::string fg = "d";
    std::string bg = "d";
    bool blink = false;
};

struct Pane {
    std::vector<std::vector<PaneCell>> rows;
};

// Reads capture-pane -e output: each line's characters with the renditions
// tmux puts before them.
Pane parsePane(const std::string& capture);

struct PaneCheck {
    ColourDepth depth = ColourDepth::TrueColour;
    // Blanks erased at a row's end are left out of tmux's capture: where the
    // renderer erases (rather than writes blanks), a capture row may end
    // early as long as the model has only blanks there.
    bool blanksWritten = false;
};

// A terminal the pane's program is told it is on, in each colour depth the
// renderer has: its variables (for env: "NAME=value", "-u NAME") and how the
// pane's colours are read back.
struct PaneDepth {
    const char* name;
    const char* environment;
    PaneCheck check;
};

extern const PaneDepth PaneDepths[3];

// The cells of model rows [fromRow, 25) against the pane's rows from 0 on,
// columns 0-79; empty when they match, else the first differences.
std::string paneDifferences(const std::string& capture, const ScreenModel& model, const PaneCheck& check,
                            int fromRow = 0);

// Two captures of the pane against each other, cell by cell: the same
// characters, colours and blink, a blank's background only; a cell left out
// of one (erased at a row's end) matches a blank in the other. Empty when
// they match, else the first differences.
std::string captureDifferences(const std::string& capture, const std::string& earlier);

// Waits until the pane shows the model and has the cursor where the model
// has it; the differences left when the wait ran out.
std::string awaitPane(const Tmux& tmux, const ScreenModel& model, const PaneCheck& check);

// Waits until the pane's text holds the given text; false when the wait ran
// out (shown then holds what the pane showed last).
bool awaitPaneText(const Tmux& tmux, const std::string& text, std::string& shown);

// The pane's command, run by a shell with job control as a reader's shell
// would: command (a program and its arguments, as sh reads them) in a
// process group of its own with the variables of environment ("NAME=value"
// or "-u NAME", as env takes them), the terminal's settings noted in
// DIR/before and DIR/after, its exit status (128 + the signal for one that
// ended it) in DIR/status, and the pane kept open afterwards. Standard
// error, the command's and the shell's (such as its word about a job that a
// signal ended), goes to DIR/errors, not to the pane. The trap keeps
// the shell from ending itself when a Ctrl+C ends the program. When the
// program stops, the shell waits for a line on DIR/resume and then brings it
// back with fg.
//
// A watcher in the background ends the tmux server once the test process is
// gone, so a test killed half-way (a time limit run out) leaves nothing
// running behind it.
std::string paneCommand(const TempDir& dir, const std::string& environment, const std::string& command);

// Has the pane's shell bring the stopped program back (fg); false when the
// shell is not waiting to.
bool resume(const TempDir& dir);

// The run's exit status as the pane's shell noted it, once it has noted the
// settings after it too; "none" when it never did.
std::string statusOf(const TempDir& dir);

// Writes text on the terminal, as another program there would.
void writeTo(const std::string& tty, const std::string& text);

// Bytes typed on the terminal that no one has read yet.
int unreadInput(const std::string& tty);

// The terminal's settings as stty -g gives them.
std::string sttyOf(const std::string& tty);

// The signals that end a run from elsewhere, and the exit status the pane's
// shell notes for each (128 + the signal). Every table of the ways a run can
// end takes these after its own keys.
struct EndingSignal {
    const char* name;
    int signal;
    const char* status;
};
inline constexpr EndingSignal EndingSignals[] = {
    {"Sigint", SIGINT, "130"},
    {"Sigterm", SIGTERM, "143"},
    {"Sighup", SIGHUP, "129"},
    {"Sigquit", SIGQUIT, "131"},
};

// Stops the program in the pane twice, once from the keyboard (Ctrl+Z) and
// once by SIGTSTP from elsewhere. Each time it checks that while the program
// is stopped the terminal has the settings it had before the run, writes
// over the screen as another program would, has the shell resume the
// program, and checks that raw mode comes back and that drawnAgain() (the
// differences between the pane and what the program must draw) comes back
// empty.
void stopTwiceAndResume(const Tmux& tmux, const TempDir& dir, pid_t pid, const std::string& before,
                        const std::function<std::string()>& drawnAgain);

} // namespace zx::testing
