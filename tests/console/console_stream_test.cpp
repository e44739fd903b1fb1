/*
 * Opens the console in Stream mode on two pipes and compares the bytes that come out with the
 * screen the console keeps in memory. Text written with writeScreen or writeText must reach both,
 * window operations only the screen. The console is reached through free functions, so a
 * PipedConsole has to be built before they are used; the mode choice test needs none.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "console/console.h"
#include "tests/screen_text.h"

namespace zx {
namespace {

using zx::testing::rowText;

// A console whose standard output and input are pipes held by the test.
struct PipedConsole {
    int out[2];
    int in[2];
    PipedConsole() {
        EXPECT_EQ(pipe(out), 0);
        EXPECT_EQ(pipe(in), 0);
        // The write end stays open, so a blocking read would wait for ever once the pipe is empty;
        // this way it fails and ends the loop in output().
        fcntl(out[0], F_SETFL, O_NONBLOCK);
        openConsole({in[0], out[1], ConsoleMode::Stream});
    }
    ~PipedConsole() {
        for (int fd : {out[0], out[1], in[0], in[1]}) close(fd);
    }
    std::string output() {
        // Bytes may still be held back in the console, so they are pushed out before the pipe is
        // read. Reading also removes them: a second call returns only what came later.
        flushConsole();
        std::string bytes;
        char buffer[4096];
        ssize_t n;
        while ((n = read(out[0], buffer, sizeof buffer)) > 0) bytes.append(buffer, static_cast<std::size_t>(n));
        return bytes;
    }
    void type(const std::string& keys) { ASSERT_EQ(write(in[1], keys.data(), keys.size()), static_cast<ssize_t>(keys.size())); }
};

TEST(Stream, WriteScreenSendsTheTextWithCrLfAndANewline) {
    PipedConsole c;
    writeScreen("\x1b[2J\x1b[0;1;36mline one\nline two\n\xc9\xcd\xbb");
    EXPECT_EQ(c.output(), "\x1b[2J\x1b[0;1;36mline one\r\nline two\r\n\xc9\xcd\xbb\r\n");
    EXPECT_EQ(rowText(consoleScreen(), 0), "line one");
    // 1;36 is bright cyan, 0x0B on the PC. The added line break puts the cursor on the fourth row.
    EXPECT_EQ(consoleScreen().cells[2][0], (Cell{0xC9, 0x0B}));
    EXPECT_EQ(consoleScreen().cursor, (Position{3, 0}));
}

TEST(Stream, WriteTextAddsNothingAndBytesStayInOrder) {
    PipedConsole c;
    writeText("\x1b[2J");
    writeText("\n   <D>Pgdown");
    writeScreen("\x1b[0;m");
    EXPECT_EQ(c.output(), "\x1b[2J\r\n   <D>Pgdown\x1b[0;m\r\n");
}

TEST(Stream, WindowOperationsChangeTheScreenOnly) {
    PipedConsole c;
    writeScreen("\x1b[2Jpage");
    setWindow(13, 6, 54, 14);
    setTextColour(0);
    setTextBackground(7);
    clearWindow();
    windowPrint("\n\r  cannot open %s", "100%s.txt");
    EXPECT_EQ(c.output(), "\x1b[2Jpage\r\n") << "nothing of the window reaches the stream";
    // The window's first cell is row 5, column 12 counted from 0; the leading line break puts the
    // text on row 6.
    EXPECT_EQ(rowText(consoleScreen(), 6, 12), "  cannot open 100%s.txt")
        << "the text is never read as a format";
    EXPECT_EQ(consoleScreen().cells[6][14].attr, 0x70);
}

TEST(Stream, WindowPrintReplacesOnlyTheFirstPlaceForText) {
    PipedConsole c;
    windowPrint("%s and %s, 100%%", "x");
    // The second %s has no text left and prints nothing, while %% becomes a single percent sign.
    EXPECT_EQ(rowText(consoleScreen(), 0), "x and , 100%");
}

TEST(Stream, ReadKeyEchoShowsTheKeyInTheWindow) {
    PipedConsole c;
    setWindow(13, 6, 54, 14);
    c.type("ab\b");
    EXPECT_EQ(readKeyEcho(), 'a');
    EXPECT_EQ(readKeyEcho(), 'b');
    EXPECT_EQ(readKeyEcho(), '\b');
    // The echoed backspace only steps the cursor back onto the b; it does not erase it.
    EXPECT_EQ(rowText(consoleScreen(), 5, 12), "ab");
    EXPECT_EQ(consoleScreen().cursor, (Position{5, 13}));
}

TEST(Stream, KeyAvailableReportsWaitingBytes) {
    PipedConsole c;
    EXPECT_EQ(keyAvailable(), 0);
    c.type("x");
    EXPECT_NE(keyAvailable(), 0);
    // Reading takes the byte away, so the next check finds nothing waiting.
    EXPECT_EQ(readKeyByte(), 'x');
    EXPECT_EQ(keyAvailable(), 0);
}

TEST(Stream, ModeChoice) {
    // A known word as the second argument overrides both flags, as "terminal" does in the fifth
    // check. Without one, Terminal is expected only with the first flag off and the last one on.
    EXPECT_EQ(chooseConsoleMode(false, nullptr, true), ConsoleMode::Terminal);
    EXPECT_EQ(chooseConsoleMode(true, nullptr, true), ConsoleMode::Stream);
    EXPECT_EQ(chooseConsoleMode(false, nullptr, false), ConsoleMode::Stream);
    EXPECT_EQ(chooseConsoleMode(false, "stream", true), ConsoleMode::Stream);
    EXPECT_EQ(chooseConsoleMode(true, "terminal", false), ConsoleMode::Terminal);
    EXPECT_EQ(chooseConsoleMode(false, "bogus", false), ConsoleMode::Stream);
}

} // namespace
} // namespace zx
