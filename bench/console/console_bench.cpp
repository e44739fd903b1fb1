// Throughput of the ANSI console (ansiWrite into a ScreenModel) beside
// libvterm with its screen layer, both fed the same 1 MiB of picture-like
// CP437 text in the same run. The figure to read is bytes_per_second.
//
// The stream is made the same way on every run: screens of box, block and
// shade characters with labels in between, colour changes every few cells,
// cursor moves and line breaks as CR LF (as the console receives them), each
// picture starting with "\e[2J". Most pictures stay on the screen; one in
// eight ends on row 25 with a line break and scrolls it once.
//
// The stream keeps to what both read alike, so that both do the same work:
// libvterm runs in 8-bit mode, where bytes 0x80 to 0x9F are C1 controls
// (0x9B starts a sequence, 0x9D a string that swallows text), so its
// characters are ASCII and 0xB0 to 0xFE; libvterm does not take "\e[s" and
// "\e[u" as saving and restoring the cursor, so they are left out; and as
// its "\e[2J" leaves the cursor where it is, each clear is followed by
// "\e[H". Before it is timed, libvterm's screen after one pass is checked
// against the console's, character by character, with the cursor.
#include <benchmark/benchmark.h>
#include <vterm.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "console/ansi_console.h"
#include "console/screen_model.h"

namespace {

constexpr std::size_t StreamSize = 1u << 20;

// xorshift64: the same sequence on every machine and every run.
struct Random {
    std::uint64_t state = 0x5DEECE66DULL;
    std::uint64_t next() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    }
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
    bool oneIn(int n) { return below(n) == 0; }
};

// Box drawing (single and double), blocks, shades and a few other CP437
// pictures, with blanks, weighted towards what pictures use most.
constexpr unsigned char PictureBytes[] = {
    0xB3, 0xC4, 0xDA, 0xBF, 0xC0, 0xD9, 0xC3, 0xB4, 0xC2, 0xC1, 0xC5, 0xBA, 0xCD, 0xC9,
    0xBB, 0xC8, 0xBC, 0xCC, 0xB9, 0xCB, 0xCA, 0xCE, 0xDB, 0xDB, 0xDB, 0xDC, 0xDC, 0xDF,
    0xDF, 0xDD, 0xDE, 0xB0, 0xB1, 0xB2, 0xB2, 0xFE, 0xF9, 0xFA, 0xF8, ' ',  ' ',  ' ',
};

constexpr const char* Label = "Zembrowix BBS 2400 baud node 3 sysop files doors messages ";

void appendNumber(std::string& s, int n) { s += std::to_string(n); }

// A rendition sequence of one to four parameters, as pictures set them.
void appendRendition(std::string& s, Random& r) {
    s += "\x1b[";
    int count = 1 + r.below(4);
    for (int i = 0; i < count; ++i) {
        if (i > 0) s += ';';
        int kind = r.below(8);
        if (kind == 0) {
            s += '0';
        } else if (kind == 1) {
            s += '1';
        } else if (kind == 2 && r.oneIn(4)) {
            s += '5';
        } else if (kind < 6) {
            appendNumber(s, 30 + r.below(8));
        } else {
            appendNumber(s, 40 + r.below(8));
        }
    }
    s += 'm';
}

// One row of a picture from column 1; returns the columns it filled.
int appendRow(std::string& s, Random& r, int width) {
    int col = 0;
    while (col < width) {
        if (r.oneIn(3)) appendRendition(s, r);
        int run = 1 + r.below(10);
        if (col + run > width) run = width - col;
        int kind = r.below(10);
        if (kind == 0 && col > 0 && col + run < width) {
            s += "\x1b[";
            appendNumber(s, run);
            s += 'C';
        } else if (kind == 1) {
            int start = r.below(40);
            for (int i = 0; i < run; ++i) s += Label[start + i];
        } else {
            unsigned char c = PictureBytes[r.below(static_cast<int>(sizeof PictureBytes))];
            // Runs of one character are common in pictures; mixed runs too.
            bool same = r.oneIn(2);
            for (int i = 0; i < run; ++i) {
                s += static_cast<char>(c);
                if (!same) c = PictureBytes[r.below(static_cast<int>(sizeof PictureBytes))];
            }
        }
        col += run;
    }
    return col;
}

// One picture: cleared screen, rows with colour, a framed box placed with
// cursor positioning, the moves pictures make, and the closing position.
void appendPicture(std::string& s, Random& r) {
    s += "\x1b[2J";
    s += r.oneIn(2) ? "\x1b[0;37;40m" : "\x1b[40m";
    s += "\x1b[2J\x1b[H";
    int rows = 18 + r.below(5); // rows 1 to 18..22
    for (int row = 0; row < rows; ++row) {
        // Some rows are exactly 80 wide and go on through column 80's wrap.
        bool full = r.oneIn(6);
        appendRow(s, r, full ? 80 : 40 + r.below(40));
        if (full) continue;
        if (r.oneIn(10)) s += r.oneIn(2) ? "\x1b[A\x1b[B" : "\x1b[D";
        s += "\r\n";
    }
    // A framed box somewhere inside the picture.
    int top = 2 + r.below(12);
    int left = 2 + r.below(50);
    int inner = 10 + r.below(16);
    for (int i = 0; i < 5; ++i) {
        s += "\x1b[";
        appendNumber(s, top + i);
        s += ';';
        appendNumber(s, left);
        s += 'H';
        appendRendition(s, r);
        bool edge = i == 0 || i == 4;
        s += static_cast<char>(i == 0 ? 0xC9 : i == 4 ? 0xC8 : 0xBA);
        for (int j = 0; j < inner; ++j) s += edge ? static_cast<char>(0xCD) : Label[(j + i) % 40];
        s += static_cast<char>(i == 0 ? 0xBB : i == 4 ? 0xBC : 0xBA);
    }
    s += "\x1b[255D";
    if (r.oneIn(8)) {
        s += "\x1b[25;1H\x1b[0m\r\n"; // ends on row 25: the line break scrolls
    } else {
        s += "\x1b[23;1H\x1b[0m\r\n";
    }
}

const std::string& pictureStream() {
    static const std::string stream = [] {
        std::string s;
        s.reserve(StreamSize + 8192);
        Random r;
        while (s.size() < StreamSize) appendPicture(s, r);
        // Exactly the size; a sequence the cut leaves unfinished is ended by
        // the ESC that begins the next pass.
        s.resize(StreamSize);
        return s;
    }();
    return stream;
}

void consoleAnsiWrite(benchmark::State& state) {
    const std::string& stream = pictureStream();
    const auto* bytes = reinterpret_cast<const unsigned char*>(stream.data());
    zx::ScreenModel screen;
    zx::resetScreen(screen);
    zx::AnsiConsole console;
    for (auto _ : state) {
        zx::ansiWrite(screen, console, bytes, stream.size());
        benchmark::DoNotOptimize(screen.cells);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(stream.size()));
    state.counters["scrolls_per_pass"] =
        static_cast<double>(console.scrolls) / static_cast<double>(state.iterations());
}
BENCHMARK(consoleAnsiWrite)->Unit(benchmark::kMillisecond);

// The character libvterm shows for a byte of the stream: in 8-bit mode a
// byte from 0xA0 up is the ASCII character of its low seven bits.
std::uint32_t vtermCharacter(std::uint8_t byte) { return byte < 0x80 ? byte : byte ^ 0x80u; }

// Whether one pass leaves the same characters and cursor on both screens, so
// that both were given the same work. A blank cell of libvterm holds no
// character.
bool sameScreens(const zx::ScreenModel& model, VTerm* vt, VTermScreen* screen) {
    VTermPos cursor;
    vterm_state_get_cursorpos(vterm_obtain_state(vt), &cursor);
    if (cursor.row != model.cursor.row || cursor.col != model.cursor.col) return false;
    for (int row = 0; row < zx::ScreenRows; ++row) {
        for (int col = 0; col < zx::ScreenColumns; ++col) {
            VTermScreenCell cell;
            vterm_screen_get_cell(screen, VTermPos{row, col}, &cell);
            std::uint32_t shown = cell.chars[0] == 0 ? ' ' : cell.chars[0];
            if (shown != vtermCharacter(model.cells[row][col].ch)) return false;
        }
    }
    return true;
}

void libvtermInputWrite(benchmark::State& state) {
    const std::string& stream = pictureStream();
    VTerm* vt = vterm_new(zx::ScreenRows, zx::ScreenColumns);
    vterm_set_utf8(vt, 0);
    VTermScreen* screen = vterm_obtain_screen(vt);
    vterm_screen_reset(screen, 1);

    zx::ScreenModel model;
    zx::resetScreen(model);
    zx::AnsiConsole console;
    zx::ansiWrite(model, console, reinterpret_cast<const unsigned char*>(stream.data()), stream.size());
    vterm_input_write(vt, stream.data(), stream.size());
    if (!sameScreens(model, vt, screen)) {
        state.SkipWithError("libvterm and the console read the stream differently");
        vterm_free(vt);
        return;
    }
    for (auto _ : state) {
        std::size_t taken = vterm_input_write(vt, stream.data(), stream.size());
        vterm_screen_flush_damage(screen);
        benchmark::DoNotOptimize(taken);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(stream.size()));
    vterm_free(vt);
}
BENCHMARK(libvtermInputWrite)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
