// A walk through the whole issue as a list of keys, each with the stream
// bytes the program writes for it before its next key wait, made from the
// issue's own tables: every Section's menu and every item in it (Articles
// paged to their end, SingleScreens, the nested menu), and Page One's two
// direct Articles. The tests in this folder run it on pipes, on a door's
// pseudo-terminal, in a tmux pane and under valgrind.
#pragma once
#include <string>
#include <vector>

#include "console/screen_model.h"
#include "issue/content.h"
#include "tests/driver/run_driver.h"

namespace zx::testing {

// The Enter key's byte in a walk's keys; a door host sends it as CR NUL.
inline constexpr char WalkEnter = '\r';

// What the screen shows after a step, for tests that act on it there (F1's
// help, F2's save).
enum class WalkShows : unsigned char {
    Opening,      // an opening Screen
    PageOne,
    Menu,
    Page,         // a Page of `article`
    SingleScreen,
};

struct WalkStep {
    std::string key;     // the bytes of one key
    std::string written; // what the stream gets for it, up to the next key wait
    std::string where;   // where the walk is, for messages
    WalkShows shows = WalkShows::Opening;
    const Article* article = nullptr; // the Article of the Page shown
};

struct IssueWalk {
    std::string opening; // written before the first key wait
    std::vector<WalkStep> steps;
    // What the walk shows, to tell that it saw the whole issue.
    int menus = 0;
    int articles = 0;
    int pages = 0;
    int singleScreens = 0;
};

// The whole issue from Page One and back to it, in the order of the tables.
// With streamOnly the run has "/0" (no opening Screens); without it the two
// opening Screens come first, each dismissed by a key. The walk ends at Page
// One; the way out is the test's own.
IssueWalk wholeIssueWalk(bool streamOnly);

// The first Article of at least minimumPages Pages in a Section that Page
// One opens, and that Section; both null when there is none.
struct ArticleAt {
    const Section* section = nullptr;
    const MenuItem* item = nullptr;
};
ArticleAt firstArticle(int minimumPages = 1);

// The keys with every Enter as a door host sends it (CR NUL).
std::string asDoorKey(const std::string& key);

// "walked 9 menus, 27 Articles with 134 Pages, 15 SingleScreens".
std::string describeWalk(const IssueWalk& walk);

// What a run of a walk is checked by at every key wait.
enum class WalkCheck : unsigned char {
    Stream,   // the bytes written are the step's, exactly
    Terminal, // the terminal shows the console's screen after the step's bytes
};

// Runs the walk with the driver: each key sent at the program's key wait,
// and what was written up to the next one checked. Enter goes as CR NUL when
// doorKeys is set. False (with why set) at the first difference or failure.
bool runWalk(ProgramRun& run, const IssueWalk& walk, WalkCheck check, bool doorKeys, std::string& why);

} // namespace zx::testing
