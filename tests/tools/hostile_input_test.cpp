// The authors' tools on inputs that are no source or picture at all: a
// folder or a FIFO in place of a file, a file far larger than any real one,
// and files that would give millions of messages.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tools/issue_tree.h"

namespace zx::testing {
namespace {

// A time limit, so that a tool blocked on a FIFO fails the test instead of
// holding it.
std::string tool(const char* path, const std::string& arguments, int* status) {
    return runCommand(std::string("timeout 10 ") + path + " " + arguments + " </dev/null", status);
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// What is not a regular file is refused with a message and status 1, and
// nothing is written: neither a blank picture source nor a blank screen.
TEST(HostileInput, WhatIsNoRegularFileIsRefused) {
    struct Case {
        const char* description;
        bool fifo; // else a folder
        bool importer; // else the preview tool's --dump
        const char* message;
    };
    const Case cases[] = {
        {"a folder to the importer", false, true, ": is a folder, not a file"},
        {"a FIFO to the importer", true, true, ": is not a regular file"},
        {"a folder to the preview", false, false, ": is a folder, not a file"},
        {"a FIFO to the preview", true, false, ": is not a regular file"},
    };
    for (const Case& k : cases) {
        IssueTree tree;
        const std::string input = tree.path("owl.ans");
        if (k.fifo) {
            ASSERT_EQ(::mkfifo(input.c_str(), 0600), 0);
        } else {
            std::filesystem::create_directories(input);
        }
        std::filesystem::create_directories(tree.path("out"));
        int status = -1;
        const std::string out = k.importer ? tool(ZX_IMPORT_PATH, "--out " + tree.path("out") + " " + input, &status)
                                           : tool(ZX_VIEW_PATH, "--dump " + input, &status);
        EXPECT_EQ(status, 1) << k.description << "\n" << out;
        EXPECT_NE(out.find(input + k.message), std::string::npos) << k.description << "\n" << out;
        EXPECT_TRUE(std::filesystem::is_empty(tree.path("out"))) << k.description;
        EXPECT_EQ(linesOf(out).size(), 1u) << k.description << ": one message, and no screen\n" << out;
    }
}

// A source larger than any real one is refused at once, unread.
TEST(HostileInput, AFileLargerThanAnyRealOneIsRefusedAtOnce) {
    IssueTree tree;
    tree.write("big.zx", "@raw\n" + std::string((1 << 20) + 1, 'x'));
    tree.write("big.ans", std::string((1 << 20) + 1, 'x'));
    for (const char* name : {"big.zx", "big.ans"}) {
        int status = -1;
        const std::string out = tool(ZX_VIEW_PATH, "--dump " + tree.path(name), &status);
        EXPECT_EQ(status, 1) << name;
        EXPECT_EQ(out, tree.path(name) + ": is larger than 1 MB, far larger than any source or picture; not read\n")
            << name;
    }
    int status = -1;
    const std::string out = tool(ZX_IMPORT_PATH, "--out " + tree.path("Big.zx") + " " + tree.path("big.ans"), &status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(out, tree.path("big.ans") + ": is larger than 1 MB, far larger than any source or picture; not read\n");
    EXPECT_FALSE(std::filesystem::exists(tree.path("Big.zx")));
}

// A file that breaks a rule at every byte: the first hundred messages, then
// one that says how many more there were; a sequence quoted in a message is
// cut to its first bytes.
TEST(HostileInput, MessagesStopAfterAHundredAndQuotesAreCut) {
    struct Case {
        const char* description;
        std::string body;
        std::size_t messages; // with the last one that counts the rest
    };
    std::string escapes;
    for (int i = 0; i < 20000; ++i) escapes += "\\e";
    const std::string parameters = "\\e[2J\\e[" + std::string(10000, '9') + "m";
    const Case cases[] = {
        {"twenty thousand broken sequences", "\\e[2J" + escapes, 101},
        {"one sequence of ten thousand bytes", parameters, 1},
    };
    for (const Case& k : cases) {
        IssueTree tree;
        tree.withShell("");
        tree.write("shell/TitleScreen.zx", "@raw\n" + k.body + "\n");
        int status = -1;
        const std::string out = tool(ZX_VIEW_PATH, "--dump " + tree.path("shell/TitleScreen.zx"), &status);
        EXPECT_EQ(status, 1) << k.description;
        const std::vector<std::string> lines = linesOf(out);
        ASSERT_EQ(lines.size(), k.messages) << k.description << "\n" << out.substr(0, 2000);
        if (k.messages > 1) {
            EXPECT_NE(lines.back().find(": and "), std::string::npos) << lines.back();
            EXPECT_NE(lines.back().find(" more messages, not shown"), std::string::npos) << lines.back();
        }
        for (const std::string& line : lines) {
            EXPECT_LT(line.size(), 240u) << k.description << ": " << line.substr(0, 300);
        }
    }
}

} // namespace
} // namespace zx::testing
