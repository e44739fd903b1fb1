// The renderer's bytes for each kind of change a reader makes, beside the
// UTF-8 size of the cells that change (each changed cell's character in
// UTF-8, what any terminal must be sent at the least, before colours and
// cursor moves): a whole Screen on an empty terminal, an Article's Page with
// its prompt drawn over the Page before it, a menu Screen drawn over an
// Article's last Page, and the help pop-up over a menu and its restore.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "console/cp437.h"
#include "console/help_popup.h"
#include "console/stream_player.h"
#include "console/terminal_renderer.h"
#include "console/window.h"
#include "issue/content.h"
#include "issue/page_layout.h"

namespace zx {
namespace {

// The console as the program's output stream leaves it, text after text.
struct Stream {
    StreamPlayer player;
    void write(const char* text) { playStream(player, text); }
    void writeScreen(const char* text) {
        write(text);
        write("\n");
    }
};

// The UTF-8 bytes of the characters of the cells that differ between the two
// screens (all cells when there is no screen before).
double changedCellBytes(const ScreenModel* before, const ScreenModel& after) {
    std::string out;
    for (int r = 0; r < ScreenRows; ++r)
        for (int c = 0; c < ScreenColumns; ++c)
            if (before == nullptr || !(before->cells[r][c] == after.cells[r][c]))
                appendUtf8(out, cp437ToUnicode(after.cells[r][c].ch));
    return static_cast<double>(out.size());
}

// One change: the screen the terminal showed before it (none: an empty
// terminal) and the screen after it.
struct Change {
    ScreenModel before;
    bool hasBefore = false;
    ScreenModel after;
};

// The screen as the help pop-up leaves it, drawn with the window operations
// the pop-up itself uses: the help text in black on cyan, wrapping in its box.
ScreenModel withHelpOver(ScreenModel screen, HelpKind kind) {
    TextWindow window;
    setWindowArea(window, screen, HelpBox.left, HelpBox.top, HelpBox.right, HelpBox.bottom);
    setWindowColour(window, HelpForeground);
    setWindowBackground(window, HelpBackground);
    const char* text = helpText(kind);
    writeInWindow(window, screen, reinterpret_cast<const unsigned char*>(text), HelpTextLength);
    return screen;
}

const Section* firstSectionWithArticle(const Article** article) {
    for (int s = 0; s < TheIssue.sectionCount; ++s)
        for (int i = 0; i < TheIssue.sections[s]->itemCount; ++i)
            if (TheIssue.sections[s]->items[i].kind == ItemKind::PagedArticle) {
                *article = TheIssue.sections[s]->items[i].article;
                return TheIssue.sections[s];
            }
    return nullptr;
}

// The changes of one kind, as a reader makes them through the issue.
std::vector<Change> changesOf(int kind) {
    std::vector<Change> changes;
    const Article* article = nullptr;
    const Section* section = firstSectionWithArticle(&article);
    switch (kind) {
    case 0: { // a whole Screen: Page One on an empty terminal
        Stream s;
        s.writeScreen(TheIssue.pageOneScreen);
        changes.push_back({{}, false, s.player.screen});
        break;
    }
    case 1: { // every Page turn of the Article, each Page with its prompt
        if (article == nullptr) break;
        Stream s;
        s.write("\x1b[2J");
        s.writeScreen(article->pages[0]);
        s.write(PagePrompt);
        for (int p = 1; p < article->pageCount; ++p) {
            ScreenModel before = s.player.screen;
            s.writeScreen(article->pages[p]);
            s.write(PagePrompt);
            changes.push_back({before, true, s.player.screen});
        }
        break;
    }
    case 2: { // the menu written again after the Article's last Page
        if (article == nullptr) break;
        Stream s;
        s.writeScreen(section->menuScreen);
        s.write("\x1b[2J");
        s.writeScreen(article->pages[article->pageCount - 1]);
        s.write(PagePrompt);
        ScreenModel before = s.player.screen;
        s.writeScreen(section->menuScreen);
        changes.push_back({before, true, s.player.screen});
        break;
    }
    case 3: { // the help over the menu, then the menu put back
        if (section == nullptr) break;
        Stream s;
        s.writeScreen(section->menuScreen);
        ScreenModel help = withHelpOver(s.player.screen, HelpReading);
        ScreenModel restored = s.player.screen;
        restored.cursor = Position{0, 0};
        changes.push_back({s.player.screen, true, help});
        changes.push_back({help, true, restored});
        break;
    }
    default:
        break;
    }
    return changes;
}

void BM_ChangeBytes(benchmark::State& state) {
    const std::vector<Change> changes = changesOf(static_cast<int>(state.range(0)));
    if (changes.empty()) {
        state.SkipWithError("the issue has no Section with an Article in this build");
        return;
    }
    const RenderOptions options{static_cast<ColourDepth>(state.range(1)), true, true};
    std::string out;
    double sent = 0;
    double cells = 0;
    for (auto _ : state) {
        sent = 0;
        cells = 0;
        for (const Change& c : changes) {
            TerminalView view;
            if (c.hasBefore) {
                renderScreen(view, c.before, options, out);
                out.clear();
            }
            renderScreen(view, c.after, options, out);
            sent += static_cast<double>(out.size());
            cells += changedCellBytes(c.hasBefore ? &c.before : nullptr, c.after);
            out.clear();
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["changes"] = static_cast<double>(changes.size());
    state.counters["sent_bytes"] = sent;
    state.counters["cell_utf8_bytes"] = cells;
    state.counters["ratio"] = sent / cells;
}

// kind 0: a whole Screen, 1: a Page with its prompt, 2: a menu after an
// Article, 3: the help pop-up and its restore; depth 0: 16 colours, 1: 256,
// 2: 24-bit; on a terminal of exactly 80x25.
BENCHMARK(BM_ChangeBytes)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1, 2}})
    ->ArgNames({"kind", "depth"})
    ->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace zx

BENCHMARK_MAIN();
