// Helpers for the tests that run terminal_probe: the probe's path and the
// files it writes (its pid, the keys it read, its screen model at each key
// wait).
#pragma once
#include <optional>
#include <string>

#include "console/screen_model.h"
#include "tests/terminal/test_process.h"

namespace zx::testing {

inline constexpr const char* ProbeProgram = ZX_TERMINAL_PROBE;

// The probe's screen model at one of its key waits.
struct ModelDump {
    ScreenModel screen;
};

inline std::optional<ModelDump> readModel(const TempDir& dir, int wait) {
    std::optional<std::string> bytes = readFile(dir.file("model." + std::to_string(wait)));
    constexpr std::size_t Size = 2 * ScreenRows * ScreenColumns + 2;
    if (!bytes || bytes->size() != Size) return std::nullopt;
    ModelDump dump;
    std::size_t at = 0;
    for (auto& row : dump.screen.cells) {
        for (Cell& cell : row) {
            cell.ch = static_cast<std::uint8_t>((*bytes)[at++]);
            cell.attr = static_cast<std::uint8_t>((*bytes)[at++]);
        }
    }
    dump.screen.cursor.row = static_cast<std::uint8_t>((*bytes)[at++]);
    dump.screen.cursor.col = static_cast<std::uint8_t>((*bytes)[at++]);
    return dump;
}

// Waits until the probe has reached its wait-th key wait and returns the
// model it wrote there.
inline std::optional<ModelDump> awaitModel(const TempDir& dir, int wait) {
    std::optional<ModelDump> dump;
    waitUntil([&] { return (dump = readModel(dir, wait)).has_value(); });
    return dump;
}

inline pid_t probePid(const TempDir& dir) {
    std::optional<std::string> text;
    waitUntil([&] { return (text = readFile(dir.file("pid"))).has_value() && !text->empty(); });
    return text ? static_cast<pid_t>(std::stol(*text)) : -1;
}

inline std::string keysRead(const TempDir& dir) { return readFile(dir.file("keys")).value_or(""); }

} // namespace zx::testing
