// A small program that writes through the console as the magazine does, for
// the tests that run it on a terminal (tmux, a door-like pseudo-terminal).
//
//   terminal_probe DIR [stream]
//
// It starts the console (the mode chosen as the magazine's is; "stream" sets
// streamOnlyMode as "/0" does), writes its pid to DIR/pid, and goes through
// its steps. Before each key wait it writes the screen model to DIR/model.N
// (N counting the waits from 0): 4000 bytes of cells, character then
// attribute, row by row, then the cursor's row and column. Every key byte it
// reads is appended to DIR/keys. The key 'n' goes on to the next step, 'q'
// ends the run through the console, 'e' reads one key with echo.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "console/console.h"

namespace {

std::string dir;
int waits = 0;

void writeFile(const std::string& path, const void* bytes, std::size_t count, int flags) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | flags, 0644);
    if (fd < 0) return;
    [[maybe_unused]] ssize_t n = ::write(fd, bytes, count);
    ::close(fd);
}

// The model as it is at this wait; renamed into place whole, so a reader
// never sees half of it.
void dumpModel() {
    const zx::ScreenModel& s = zx::consoleScreen();
    std::string bytes;
    for (const auto& row : s.cells) {
        for (const zx::Cell& cell : row) {
            bytes += static_cast<char>(cell.ch);
            bytes += static_cast<char>(cell.attr);
        }
    }
    bytes += static_cast<char>(s.cursor.row);
    bytes += static_cast<char>(s.cursor.col);
    std::string name = dir + "/model." + std::to_string(waits++);
    writeFile(name + ".part", bytes.data(), bytes.size(), O_TRUNC);
    ::rename((name + ".part").c_str(), name.c_str());
}

void logKey(std::uint8_t key) { writeFile(dir + "/keys", &key, 1, O_APPEND); }

// Waits for keys until 'n'.
void waitForNext() {
    for (;;) {
        zx::flushConsole();
        dumpModel();
        std::uint8_t key = zx::readKeyByte();
        logKey(key);
        if (key == 'q') zx::endRun();
        if (key == 'n') return;
        if (key == 'e') {
            zx::flushConsole();
            dumpModel();
            logKey(zx::readKeyEcho());
        }
    }
}

// A screenful through the stream: every colour on every background, blink,
// the pictures of the control bytes, the upper half of CP437, a row of
// exactly 80 columns, and more lines than the screen holds, so it scrolls at
// row 25.
void writeColourScreen() {
    std::string text = "\x1b[2J\x1b[0;1;37;44m Terminal probe \x1b[0m\n";
    for (int bg = 0; bg < 8; ++bg) {
        for (int fg = 0; fg < 8; ++fg) {
            text += "\x1b[0;3" + std::to_string(fg) + ";4" + std::to_string(bg) + "mAb";
            text += "\x1b[1mCd";
        }
        text += "\x1b[0m\n";
    }
    text += "\x1b[0;5;31mBlinking red\x1b[0m and \x1b[1;5;33;42mbright yellow on green\x1b[0m\n";
    text += "\x1b[36m";
    for (int b = 0x01; b < 0x20; ++b) {
        if (b != '\r' && b != '\n' && b != 0x1B) text += static_cast<char>(b);
    }
    text += "\x7F\x1b[0m\n";
    for (int b = 0x80; b < 0x100; ++b) {
        text += static_cast<char>(b); // the first 80 fill a row: the cursor wraps by itself
    }
    text += "\n";
    // Exactly 80 columns: the cursor wraps by itself and the next text
    // starts on the row below.
    text += "\x1b[1;35m";
    for (int col = 0; col < 80; ++col) text += static_cast<char>('0' + col % 10);
    text += "\x1b[0mAfter the full row\n";
    for (int line = 0; line < 12; ++line) {
        text += "\x1b[3" + std::to_string(line % 8) + "mLine " + std::to_string(line) +
                " of the scrolling part\x1b[0m";
        if (line < 11) text += "\n";
    }
    zx::writeScreen(text.c_str());
    zx::writeText("\x1b[25;50H\x1b[1;32mCursor here ->");
}

// The help pop-up's size, drawn by the window operations.
void drawPopUp(std::uint8_t* saved) {
    zx::saveRect(17, 4, 65, 21, std::span<std::uint8_t>(saved, 2 * 49 * 18));
    zx::setTextColour(0);
    zx::setTextBackground(3);
    zx::setWindow(17, 4, 65, 21);
    zx::clearWindow();
    zx::windowWrite("\xc9\xcd\xcd\xcd Pop-up \xcd\xcd\xcd\xbb\n\r");
    zx::setTextColour(14 + 128);
    zx::windowWrite(" blinking yellow\n\r");
    zx::setTextColour(15);
    zx::windowPrint(" %s \x01\x02\x03\n\r", "window text");
}

void restorePopUp(const std::uint8_t* saved) {
    zx::restoreRect(17, 4, 65, 21, std::span<const std::uint8_t>(saved, 2 * 49 * 18));
    zx::setWindow(1, 1, 80, 25);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    dir = argv[1];
    if (argc > 2 && std::strcmp(argv[2], "stream") == 0) zx::streamOnlyMode = 1;
    zx::startConsole();
    std::string pid = std::to_string(::getpid());
    writeFile(dir + "/pid", pid.data(), pid.size(), O_TRUNC);

    writeColourScreen();
    waitForNext();
    std::uint8_t saved[2 * 49 * 18];
    drawPopUp(saved);
    waitForNext();
    restorePopUp(saved);
    waitForNext();
    zx::writeScreen("\x1b[2J\x1b[0;33mKeys: each key read is noted.");
    for (;;) waitForNext();
}
