// A small issue written into a fresh temporary folder for one test.
#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace zx::testing {

inline const char* const ShellCatalogue =
    "shell shell\n"
    "  screen TitleScreen\n  screen CreditsScreen\n  screen PageOneScreen\n"
    "  screen ClosingMessageScreen\n  screen ClosingLogoScreen\n  screen ClosingReminderScreen\n";

inline const char* const ShellScreenNamesForTests[] = {
    "TitleScreen", "CreditsScreen", "PageOneScreen", "ClosingMessageScreen", "ClosingLogoScreen",
    "ClosingReminderScreen"};

struct IssueTree {
    std::filesystem::path root;

    IssueTree() {
        char pattern[] = "/tmp/zx-issue-XXXXXX";
        root = ::mkdtemp(pattern);
    }
    ~IssueTree() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    IssueTree(const IssueTree&) = delete;
    IssueTree& operator=(const IssueTree&) = delete;

    std::string path(const std::string& relative) const { return (root / relative).string(); }

    void write(const std::string& relative, const std::string& content) const {
        std::filesystem::path p = root / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << content;
    }

    // The catalogue given, and a one-text Screen for each of the shell's.
    void withShell(const std::string& catalogueRest) const {
        write("catalogue.txt", std::string(ShellCatalogue) + catalogueRest);
        for (const char* name : ShellScreenNamesForTests) write(std::string("shell/") + name + ".zx", "@text\nx\n");
    }
};

// Runs a command line and gives what it wrote on both outputs; *status is
// its exit status.
inline std::string runCommand(const std::string& command, int* status) {
    std::string output;
    FILE* pipe = ::popen(("{ " + command + "; } 2>&1").c_str(), "r");
    if (pipe == nullptr) return output;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    int raw = ::pclose(pipe);
    *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return output;
}

} // namespace zx::testing
