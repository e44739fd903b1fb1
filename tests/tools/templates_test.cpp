#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/tools/issue_tree.h"
#include "tools/compile/issue_compiler.h"
#include "tools/source_file.h"

namespace zx {
namespace {

using zx::testing::IssueTree;

// The templates in issue/templates, with their own catalogue, compile as a
// whole Section of an issue: every check of a menu, a Screen and a Page, and
// not one warning.
TEST(Templates, CompileAsASectionWithoutAWarning) {
    IssueTree tree;
    std::string catalogue;
    ASSERT_TRUE(readWholeFile(std::string(ZX_TEMPLATES_DIR) + "/catalogue.txt", catalogue));
    tree.write("catalogue.txt", catalogue);
    for (const char* name : zx::testing::ShellScreenNamesForTests)
        tree.write(std::string("shell/") + name + ".zx", "@text\nx\n");
    int copied = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ZX_TEMPLATES_DIR)) {
        if (entry.path().extension() != ".zx") continue;
        std::string content;
        ASSERT_TRUE(readWholeFile(entry.path().string(), content));
        tree.write("templates/" + entry.path().filename().string(), content);
        ++copied;
    }
    EXPECT_EQ(copied, 4); // a menu, a gallery picture, an advertisement, a prose Article

    CompiledIssue issue;
    Diagnostics d;
    EXPECT_TRUE(compileIssue(tree.path("catalogue.txt"), tree.root.string(), issue, d, Completeness::Complete));
    for (const Diagnostic& x : d) ADD_FAILURE() << formatDiagnostic(x);
}

// In the issue itself the templates' folder is not a unit the catalogue
// forgot.
TEST(Templates, TheirFolderIsNoStrayUnit) {
    IssueTree tree;
    tree.withShell("");
    tree.write("templates/menu.zx", "@text\nx\n");
    CompiledIssue issue;
    Diagnostics d;
    EXPECT_TRUE(compileIssue(tree.path("catalogue.txt"), tree.root.string(), issue, d));
    for (const Diagnostic& x : d) ADD_FAILURE() << formatDiagnostic(x);
}

} // namespace
} // namespace zx
