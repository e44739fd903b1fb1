// The renderer on every Screen of the issue, at each colour depth: the bytes
// sent to draw it whole on a terminal that shows nothing of it, and to draw
// it over the Screen the reader saw before it, against the UTF-8
// transcoding of the Screen's own bytes (goal: at most 1.1 times). On a
// terminal of exactly 80x25, and on a larger one, where the renderer does not
// erase to the end of a row or clear the terminal in a colour.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/terminal/screen_bytes.h"
#include "console/terminal_renderer.h"
#include "issue/content.h"

namespace zx {
namespace {

void addArticle(std::vector<Screen>& screens, const Article* article) {
    if (article == nullptr) return;
    for (int i = 0; i < article->pageCount; ++i) screens.push_back(article->pages[i]);
}

void addSection(std::vector<Screen>& screens, const Section& section) {
    screens.push_back(section.menuScreen);
    for (int i = 0; i < section.itemCount; ++i) {
        const MenuItem& item = section.items[i];
        switch (item.kind) {
        case ItemKind::PagedArticle: addArticle(screens, item.article); break;
        case ItemKind::SingleScreen: screens.push_back(item.screen); break;
        case ItemKind::SubMenu: addSection(screens, *item.section); break;
        }
    }
}

// Every Screen, in the order a reader going through the whole issue meets them.
std::vector<Screen> issueScreens() {
    const IssueCatalogue& issue = TheIssue;
    std::vector<Screen> screens = {issue.titleScreen, issue.creditsScreen, issue.pageOneScreen};
    for (int i = 0; i < issue.sectionCount; ++i) addSection(screens, *issue.sections[i]);
    addArticle(screens, issue.announcements);
    addArticle(screens, issue.kelvarodeNews);
    for (Screen s : {issue.closingMessageScreen, issue.closingLogoScreen, issue.closingReminderScreen}) {
        screens.push_back(s);
    }
    return screens;
}

void issueScreensBench(benchmark::State& state, bool overPrevious) {
    const std::vector<Screen> screens = issueScreens();
    std::vector<ScreenModel> models;
    double transcoded = 0;
    for (Screen s : screens) {
        models.push_back(modelOf(s));
        transcoded += static_cast<double>(utf8Transcoding(std::string(s) + "\n"));
    }
    const RenderOptions options{static_cast<ColourDepth>(state.range(0)), true, state.range(1) != 0};
    std::string out;
    double rendered = 0;
    double worst = 0;
    for (auto _ : state) {
        rendered = 0;
        worst = 0;
        TerminalView view;
        for (std::size_t i = 0; i < models.size(); ++i) {
            if (!overPrevious) view = TerminalView{};
            out.clear();
            renderScreen(view, models[i], options, out);
            rendered += static_cast<double>(out.size());
            double ratio = static_cast<double>(out.size()) /
                           static_cast<double>(utf8Transcoding(std::string(screens[i]) + "\n"));
            if (ratio > worst) worst = ratio;
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["screens"] = static_cast<double>(screens.size());
    state.counters["rendered_bytes"] = rendered;
    state.counters["utf8_bytes"] = transcoded;
    state.counters["ratio"] = rendered / transcoded;
    state.counters["worst_screen_ratio"] = worst;
}

// A Page turn: each Page of every Article of the issue drawn over the Page
// before it, as D does. An iteration turns through every Article once, from
// the view of the terminal after its first Page (made beforehand; copying it
// is the only other work timed); "turn" is the time of one turn.
void BM_PageTurn(benchmark::State& state) {
    const RenderOptions options{static_cast<ColourDepth>(state.range(0)), true, state.range(1) != 0};
    struct Turns {
        TerminalView first; // after the first Page
        std::vector<ScreenModel> pages;
    };
    std::vector<Turns> articles;
    std::vector<const Article*> found = {TheIssue.announcements, TheIssue.kelvarodeNews};
    auto collect = [&](auto&& self, const Section& section) -> void {
        for (int i = 0; i < section.itemCount; ++i) {
            const MenuItem& item = section.items[i];
            if (item.kind == ItemKind::PagedArticle) found.push_back(item.article);
            if (item.kind == ItemKind::SubMenu) self(self, *item.section);
        }
    };
    for (int i = 0; i < TheIssue.sectionCount; ++i) collect(collect, *TheIssue.sections[i]);
    std::string out;
    std::size_t turns = 0;
    for (const Article* article : found) {
        if (article == nullptr || article->pageCount < 2) continue;
        Turns t;
        renderScreen(t.first, modelOf(article->pages[0]), options, out);
        for (int page = 1; page < article->pageCount; ++page) t.pages.push_back(modelOf(article->pages[page]));
        turns += t.pages.size();
        articles.push_back(std::move(t));
    }
    if (turns == 0) {
        state.SkipWithError("no Article of two Pages or more in this build");
        return;
    }
    double bytes = 0;
    TerminalView view;
    for (auto _ : state) {
        bytes = 0;
        for (const Turns& t : articles) {
            view = t.first;
            for (const ScreenModel& page : t.pages) {
                out.clear();
                renderScreen(view, page, options, out);
                bytes += static_cast<double>(out.size());
            }
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["turns"] = static_cast<double>(turns);
    state.counters["bytes_per_turn"] = bytes / static_cast<double>(turns);
    state.counters["turn"] = benchmark::Counter(static_cast<double>(turns),
                                                benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// depth 0: 16 colours, 1: 256 colours, 2: 24-bit; fills80x25 1: the
// terminal is exactly 80x25, 0: larger.
BENCHMARK(BM_PageTurn)
    ->ArgsProduct({{0, 1, 2}, {1, 0}})
    ->ArgNames({"depth", "fills80x25"})
    ->Unit(benchmark::kMicrosecond);
void BM_IssueScreensWhole(benchmark::State& state) { issueScreensBench(state, false); }
void BM_IssueScreensOverPrevious(benchmark::State& state) { issueScreensBench(state, true); }
BENCHMARK(BM_IssueScreensWhole)
    ->ArgsProduct({{0, 1, 2}, {1, 0}})
    ->ArgNames({"depth", "fills80x25"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IssueScreensOverPrevious)
    ->ArgsProduct({{0, 1, 2}, {1, 0}})
    ->ArgNames({"depth", "fills80x25"})
    ->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace zx

BENCHMARK_MAIN();
