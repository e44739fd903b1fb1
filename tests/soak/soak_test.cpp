// The whole program on random key streams, in both modes, each run in an
// empty folder of its own: it never crashes or hangs, ends with status 0, and
// writes no file but one whose name was typed into a save dialog.
//
// ZX_SOAK_RUNS sets the number of runs per mode (a few dozen by default, as
// part of every test run; `make soak` runs thousands), ZX_SOAK_SEED the first
// seed, so that a failing run can be repeated alone.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "tests/driver/run_driver.h"
#include "tools/text_checks.h"

namespace zx::testing {
namespace {

namespace fs = std::filesystem;

int fromEnvironment(const char* name, int fallback) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return fallback;
    return std::atoi(value);
}

// One random key as the program's input carries it: mostly letters (the
// letters the menus and pager use most often), and every kind of odd
// byte a caller's terminal can send.
// On a terminal, Ctrl+C, Ctrl+\\ and Ctrl+Z are the terminal's signal keys,
// not keys: they are left out there (their ways out are tested on their own).
std::string randomKey(std::mt19937& random, RunMode mode) {
    static const std::string letters = "ABCDEFGHJKLNRSUVWabcdefhjklnrsuvw";
    static const std::string others = "IiQqMXYZz0123456789 .-_/";
    std::uniform_int_distribution<int> kind(0, 99);
    int k = kind(random);
    auto pick = [&](const std::string& from) {
        return std::string(1, from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)]);
    };
    if (k < 50) return pick(letters);
    if (k < 54) return pick(others);
    if (k < 64) return "\x1b";                                 // ESC
    if (k < 70) return std::string("\0\x3c", 2);               // F2
    if (k < 74) return std::string("\0\x3b", 2);               // F1
    if (k < 78) return std::string("\0\x51", 2);               // PgDn
    if (k < 80) return std::string("\0\x49", 2);               // PgUp
    if (k < 84) {                                              // 0 and any scan code
        std::string key(1, '\0');
        char scan = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random));
        if (mode == RunMode::Terminal && (scan == 0x03 || scan == 0x1A || scan == 0x1C)) scan = 0x3B;
        key += scan;
        return key;
    }
    if (k < 88) return "\r";                                   // Enter
    if (k < 90) return std::string("\r\0", 2);                 // Enter as a door host sends it
    if (k < 93) return "\b";                                   // Backspace
    if (k < 97) return std::string(1, static_cast<char>(std::uniform_int_distribution<int>(0x80, 0xFF)(random)));
    char control = static_cast<char>(std::uniform_int_distribution<int>(1, 0x1F)(random));
    if (mode == RunMode::Terminal && (control == 0x03 || control == 0x1A || control == 0x1C)) control = 0x01;
    return std::string(1, control);
}

struct SoakRun {
    bool ok = true;
    std::string why;
};

SoakRun soakOnce(RunMode mode, unsigned seed, const fs::path& folder) {
    SoakRun result;
    auto fail = [&](const std::string& why) {
        result.ok = false;
        result.why = why;
        return result;
    };
    std::mt19937 random(seed);
    RunOptions options;
    options.program = MagazineProgram;
    options.mode = mode;
    options.workingDirectory = folder.string();
    options.deadline = std::chrono::milliseconds(20000);
    if (std::uniform_int_distribution<int>(0, 2)(random) == 0) options.arguments = {"/0"};
    if (mode == RunMode::Terminal) {
        options.doorLineMode = false;
        options.environment = {"TERM=xterm-256color"};
    }
    ProgramRun run;
    if (!startRun(run, options)) return fail("cannot start: " + run.failure);

    std::string typed; // every byte sent, to tell which file names were typed
    int keys = std::uniform_int_distribution<int>(5, 120)(random);
    bool running = true;
    for (int i = 0; i < keys && running; ++i) {
        std::string key = randomKey(random, mode);
        if (!waitForKeyWait(run)) {
            running = false; // it ended by itself (Q, I): it must have ended well
            break;
        }
        if (!sendKey(run, key)) running = false;
        typed += key;
    }
    if (running) {
        if (mode == RunMode::Stream) {
            closeInput(run);
        } else {
            // From anywhere, ESC leaves the dialog, the Article, the menus
            // (or closes a pop-up or a Screen), then I ends the run.
            for (int i = 0; i < 6 && waitForKeyWait(run); ++i) sendKey(run, "\x1b");
            if (waitForKeyWait(run)) sendKey(run, "I");
        }
    }
    ExitStatus status = waitForExit(run);
    if (!status.exited || status.code != 0) return fail("ended with " + describe(status));
    if (!errorOutput(run).empty()) return fail("wrote to standard error: " + errorOutput(run));

    // What a name can be made of: the bytes typed as the dialog takes them.
    // The 0 of an extended key adds nothing (its scan code is an ordinary
    // byte), other control bytes never enter a name, and Backspace takes the
    // last character back. Bytes of 0x80 and above are left out of both
    // sides: a name's CP437 characters become the file system's UTF-8, and
    // on a terminal such bytes arrive only as parts of UTF-8 characters. A
    // name was given when typing some run of the keys makes it.
    auto kept = [](unsigned char c) { return c >= 0x20 && c < 0x80; };
    auto shownOf = [&](const std::string& bytes) {
        std::string out;
        for (char ch : bytes)
            if (kept(static_cast<unsigned char>(ch))) out += ch;
        return out;
    };
    auto typedSomewhere = [&](const std::string& name) {
        for (std::size_t start = 0; start < typed.size(); ++start) {
            std::string made;
            for (std::size_t i = start; i < typed.size(); ++i) {
                auto c = static_cast<unsigned char>(typed[i]);
                if (c == '\b') {
                    if (!made.empty()) made.pop_back();
                } else if (kept(c) || (c >= 0x80 && mode == RunMode::Stream)) {
                    made += static_cast<char>(c); // on pipes a byte of 0x80 and above is a character
                }
                if (shownOf(made) == name) return true;
            }
        }
        return false;
    };
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder, ec)) {
        std::string name = entry.path().filename().string();
        if (!typedSomewhere(shownOf(name)))
            return fail("wrote a file it was never given: " + name + "; the keys: " + visibleSequence(typed));
        if (!entry.is_regular_file()) return fail("made something that is not a file: " + name);
    }
    return result;
}

void soak(RunMode mode, const char* modeName) {
    int runs = fromEnvironment("ZX_SOAK_RUNS", 15);
    unsigned first = static_cast<unsigned>(fromEnvironment("ZX_SOAK_SEED", 1));
    fs::path base = fs::temp_directory_path() / ("zx-soak-" + std::to_string(::getpid()));
    int failures = 0;
    for (int r = 0; r < runs; ++r) {
        unsigned seed = first + static_cast<unsigned>(r);
        fs::path folder = base / (std::string(modeName) + "-" + std::to_string(seed));
        fs::create_directories(folder);
        SoakRun result = soakOnce(mode, seed, folder);
        if (!result.ok) {
            ADD_FAILURE() << modeName << " run with ZX_SOAK_SEED=" << seed << ": " << result.why;
            if (++failures == 5) break;
        }
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    std::error_code ec;
    fs::remove_all(base, ec);
}

TEST(Soak, RandomKeysOnPipes) { soak(RunMode::Stream, "stream"); }

TEST(Soak, RandomKeysOnATerminal) { soak(RunMode::Terminal, "terminal"); }

} // namespace
} // namespace zx::testing
