// What the reader tests share: Articles made for a test, the stream the
// pager writes for them, readers of the dialog box on the screen, and a
// scratch directory to save files in.
#pragma once
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "console/screen_model.h"
#include "issue/content.h"
#include "reader/pager.h"
#include "reader/save_dialog.h"
#include "tests/reader/piped_console.h"

namespace zx::testing {

// The stream readArticle writes when it shows these Pages in this order:
// each Page, the newline after it and the page prompt.
inline std::string pagesShown(const Article& article, std::initializer_list<int> order) {
    std::string bytes;
    for (int i : order) bytes += asStream(article.pages[i]) + "\r\n" + asStream(PagePrompt);
    return bytes;
}

// One row of the dialog's box (rows counted from 1 within it, 42 columns),
// trailing blanks removed.
inline std::string boxRow(const ScreenModel& s, int row) {
    std::string text;
    for (int col = DialogBox.left; col <= DialogBox.right; ++col)
        text += static_cast<char>(s.cells[DialogBox.top + row - 2][col - 1].ch);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// The cursor at a column and row of the box, counted from 1.
inline Position inBox(int column, int row) { return {DialogBox.top + row - 2, DialogBox.left + column - 2}; }

// The red border around the box: every cell blank on red.
inline void expectRedBorder(const ScreenModel& s) {
    for (int row = DialogFrame.top; row <= DialogFrame.bottom; ++row) {
        for (int col = DialogFrame.left; col <= DialogFrame.right; ++col) {
            bool border = row == DialogFrame.top || row == DialogFrame.bottom || col == DialogFrame.left ||
                          col == DialogFrame.right;
            if (!border) continue;
            const Cell cell = s.cells[row - 1][col - 1];
            ASSERT_EQ(cell.ch, ' ') << "column " << col << ", row " << row;
            ASSERT_EQ((cell.attr >> 4) & 7, 4) << "column " << col << ", row " << row;
        }
    }
}

// A fresh directory, the current one while a test runs, removed after it.
class ScratchDirectory : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = std::filesystem::current_path();
        std::string pattern = (std::filesystem::temp_directory_path() / "zx-reader-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        directory_ = pattern;
        std::filesystem::current_path(directory_);
    }
    void TearDown() override {
        if (saveFile != nullptr) {
            std::fclose(saveFile);
            saveFile = nullptr;
        }
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(directory_);
    }

    // The names in the directory.
    std::set<std::string> files() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(directory_))
            names.insert(entry.path().filename().string());
        return names;
    }

    static std::string contents(const std::string& name) {
        std::ifstream file(name, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    static void create(const std::string& name, const std::string& bytes) {
        std::ofstream(name, std::ios::binary) << bytes;
    }

private:
    std::filesystem::path previous_;
    std::filesystem::path directory_;
};

} // namespace zx::testing
