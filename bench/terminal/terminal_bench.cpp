// What the terminal renderer sends. A full screen drawn on a terminal that
// shows nothing of it yet, against the UTF-8 transcoding of the Screen's own
// bytes (goal: at most 1.1 times); and putting back the rectangle of a 49x18
// pop-up (goal: only the changed cells). The figures are the counters. Each
// on a terminal of exactly 80x25 and on a larger one (where the renderer
// neither erases to the end of a row nor clears the terminal in a colour).
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "console/ansi_console.h"
#include "console/cp437.h"
#include "console/terminal_renderer.h"
#include "console/window.h"
#include "bench/terminal/screen_bytes.h"

namespace zx {
namespace {

std::string sgr(const char* params) { return std::string("\x1b[") + params + "m"; }

std::string repeat(unsigned char byte, int count) { return std::string(static_cast<std::size_t>(count), static_cast<char>(byte)); }

// A menu Screen as the magazine has them: a double frame, a title bar, a
// dozen items with their key letters picked out, rules and a prompt line.
std::string menuScreen() {
    std::string s = "\x1b[2J" + sgr("0;1;34;40");
    s += "\xc9" + repeat(0xCD, 78) + "\xbb";
    s += "\xba" + sgr("1;33;44") + "              Zembrowix Magazine  -  The Editors' Corner  -  Issue 7              " + sgr("0;1;34") + "\xba";
    s += "\xcc" + repeat(0xCD, 78) + "\xb9";
    const char* items[] = {
        "A letter from the editor, on the state of the boards",
        "The sysop's corner: keeping a node up through the winter",
        "Reviews: three new terminal programs side by side",
        "Modems we have known, and the ones we gave away",
        "Door games of the season, rated by our readers",
        "Letters to the magazine, with the editors' answers",
        "A short history of the message network in our region",
        "Classified advertisements and wanted notices",
        "The calendar: meetings, parties and swap meets",
        "How to send us an article for the next issue",
        "Credits, and where to find the magazine",
        "Return to Page One",
    };
    char key = 'A';
    for (const char* item : items) {
        std::string line = std::string("   ") + sgr("0;1;37") + "[" + sgr("1;36") + key + sgr("1;37") + "]" + sgr("0;37") +
                           "  " + item;
        std::size_t visible = 3 + 3 + 2 + std::strlen(item);
        s += sgr("0;1;34") + "\xba" + line + std::string(78 - visible, ' ') + sgr("0;1;34") + "\xba";
        ++key;
    }
    for (int i = 0; i < 5; ++i) s += "\xba" + std::string(78, ' ') + "\xba";
    s += "\xc8" + repeat(0xCD, 78) + "\xbc";
    s += sgr("0;37") + "  " + repeat(0xC4, 74) + "\r\n";
    s += "  " + sgr("1;32") + "Your choice" + sgr("0;32") + " (" + sgr("1;37") + "A-L" + sgr("0;32") + ", " +
         sgr("1;37") + "F1" + sgr("0;32") + " for help, " + sgr("1;37") + "Q" + sgr("0;32") + " to quit): ";
    return s;
}

// A picture with a colour change every few cells: the hard case for the
// renderer, whose colour sequences are longer than the stream's.
std::string pictureScreen() {
    std::string s = "\x1b[2J";
    const char* fg[] = {"1;31", "0;33", "1;33", "0;32", "1;36", "0;34", "1;35", "0;37"};
    for (int row = 0; row < 24; ++row) {
        for (int col = 0; col < 80; col += 8) {
            s += sgr(fg[(row + col / 8) % 8]);
            s += std::string("\xdb\xdb\xb2\xb2\xb1\xb1\xb0 ", 8);
        }
    }
    return s;
}

RenderOptions optionsOf(const benchmark::State& state) {
    return RenderOptions{static_cast<ColourDepth>(state.range(0)), true, state.range(1) != 0};
}

void fullScreen(benchmark::State& state, const std::string& screen) {
    const ScreenModel model = modelOf(screen);
    const RenderOptions options = optionsOf(state);
    std::string out;
    for (auto _ : state) {
        TerminalView view;
        out.clear();
        renderScreen(view, model, options, out);
        benchmark::DoNotOptimize(out.data());
    }
    const double transcoded = static_cast<double>(utf8Transcoding(screen + "\n"));
    state.counters["rendered_bytes"] = static_cast<double>(out.size());
    state.counters["utf8_bytes"] = transcoded;
    state.counters["ratio"] = static_cast<double>(out.size()) / transcoded;
}

void BM_FullMenuScreen(benchmark::State& state) { fullScreen(state, menuScreen()); }
void BM_FullPictureScreen(benchmark::State& state) { fullScreen(state, pictureScreen()); }

// depth 0: 16 colours, 1: 256 colours, 2: 24-bit; fills80x25 1: the
// terminal is exactly 80x25, 0: larger.
BENCHMARK(BM_FullMenuScreen)->ArgsProduct({{0, 1, 2}, {1, 0}})->ArgNames({"depth", "fills80x25"});
BENCHMARK(BM_FullPictureScreen)->ArgsProduct({{0, 1, 2}, {1, 0}})->ArgNames({"depth", "fills80x25"});

// The help pop-up's 49x18 rectangle put back over the menu Screen.
void BM_PopUpPutBack(benchmark::State& state) {
    const ScreenModel screen = modelOf(menuScreen());
    const RenderOptions options = optionsOf(state);
    const Rect box{16, 3, 64, 20};
    std::vector<std::uint8_t> saved(rectBytes(box));
    ScreenModel withPopUp = screen;
    copyRectOut(withPopUp, box, saved);
    TextWindow window;
    setWindowArea(window, withPopUp, 17, 4, 65, 21);
    setWindowColour(window, 0);
    setWindowBackground(window, 3);
    clearTextWindow(window, withPopUp);
    // 17 rows of 49 characters, as the help text fills the box.
    std::string text;
    for (int row = 0; row < 17; ++row) {
        std::string line = row == 0 || row == 16 ? std::string(49, ' ')
                                                 : " \xba  Row " + std::to_string(row) + ": F1 help, PgUp/PgDn pages, ESC";
        line.resize(47, ' ');
        text += line + (row == 0 || row == 16 ? "  " : "\xba ");
    }
    writeInWindow(window, withPopUp, reinterpret_cast<const unsigned char*>(text.data()), text.size());
    ScreenModel putBack = withPopUp;
    copyRectIn(putBack, box, saved);
    putBack.cursor = screen.cursor;

    std::string out;
    int changed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TerminalView view;
        std::string drawn;
        renderScreen(view, withPopUp, options, drawn);
        changed = changedCells(view, putBack);
        out.clear();
        state.ResumeTiming();
        renderScreen(view, putBack, options, out);
        benchmark::DoNotOptimize(out.data());
    }
    int differing = 0;
    for (int r = 0; r < ScreenRows; ++r)
        for (int c = 0; c < ScreenColumns; ++c) differing += withPopUp.cells[r][c] == putBack.cells[r][c] ? 0 : 1;
    state.counters["rect_cells"] = 49 * 18;
    state.counters["cells_differing"] = differing;
    state.counters["cells_sent"] = changed;
    state.counters["bytes"] = static_cast<double>(out.size());
}
BENCHMARK(BM_PopUpPutBack)->ArgsProduct({{0, 1, 2}, {1, 0}})->ArgNames({"depth", "fills80x25"});

} // namespace
} // namespace zx

BENCHMARK_MAIN();
