/*
 * Takes the Screens of the built-in issue through a round trip: their bytes are played into a
 * screen model, the model is written out as picture source, and that source is compiled and played
 * again for comparison. The list starts with six fixed Screens and grows by walking the sections
 * and their submenus.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "issue/content.h"
#include "tests/stream_text.h"
#include "tests/tools/shown_cells.h"
#include "tools/picture_writer.h"
#include "tools/source_file.h"

namespace zx {
namespace {

struct NamedScreen {
    std::string name;
    // Points at the issue's own bytes, so these must outlive the list.
    const char* bytes;
};

// Puts the menu ahead of its items and calls itself for a submenu, so a name spells the path: key
// A inside submenu A of Section F gives "Section F item A item A". A PagedArticle item adds
// nothing.
void addScreens(const std::string& name, const Section& section, std::vector<NamedScreen>& out) {
    out.push_back({name + " menu", section.menuScreen});
    for (int i = 0; i < section.itemCount; ++i) {
        const MenuItem& item = section.items[i];
        if (item.kind == ItemKind::SingleScreen) out.push_back({name + " item " + item.key, item.screen});
        if (item.kind == ItemKind::SubMenu) addScreens(name + " item " + item.key, *item.section, out);
    }
}

// Every Screen of the issue as it stands, shown on the console and written
// back as a picture source, comes back cell for cell: the importer's own
// half, on real art.
TEST(ImportedIssue, EveryScreenComesBackCellForCell) {
    std::vector<NamedScreen> screens = {
        {"TitleScreen", TheIssue.titleScreen},
        {"CreditsScreen", TheIssue.creditsScreen},
        {"PageOneScreen", TheIssue.pageOneScreen},
        {"ClosingMessageScreen", TheIssue.closingMessageScreen},
        {"ClosingLogoScreen", TheIssue.closingLogoScreen},
        {"ClosingReminderScreen", TheIssue.closingReminderScreen},
    };
    for (int i = 0; i < TheIssue.sectionCount; ++i)
        addScreens(std::string("Section ") + TheIssue.sections[i]->key, *TheIssue.sections[i], screens);
    for (const NamedScreen& s : screens) {
        SCOPED_TRACE(s.name);
        ScreenModel shown = zx::testing::playedOnClearedScreen(zx::testing::asStream(s.bytes));
        PictureSource source = writePictureSource(shown, {});
        EXPECT_TRUE(source.problems.empty()) << source.problems[0];
        std::vector<CompiledText> texts;
        Diagnostics d;
        // This has to stop the test, since texts[0] is read next. The streamed d.at(0) is
        // evaluated only on failure.
        ASSERT_TRUE(compileSourceFile(s.name + ".zx", source.text, TextRole::WholeScreen, {}, texts, d))
            << formatDiagnostic(d.at(0)) << "\n" << source.text;
        zx::testing::expectSameAsShown(shown, zx::testing::playedOnClearedScreen(zx::testing::asScreen(texts[0].bytes)),
                                       source.text);
    }
}

} // namespace
} // namespace zx
