/*
 * Turns setting texts and the session's environment into console choices. Text that fails a check
 * is no error: the key wait falls back to its default, the idle limit to none, and resizing stays
 * allowed.
 */
#include "console/settings.h"

#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "console/key_decoder.h"

namespace zx {
namespace {

constexpr long LongestKeyWaitMs = 5000;
constexpr double LongestIdleMinutes = 7 * 24 * 60;

bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// The name of the process that started this one, as /proc gives it; empty
// where it cannot be told.
std::string parentName() {
    std::ifstream comm("/proc/" + std::to_string(::getppid()) + "/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

} // namespace

bool resizeAllowed(const char* setting) { return setting == nullptr || std::strcmp(setting, "off") != 0; }

std::chrono::milliseconds chooseKeyWait(bool localTerminal, const char* setting) {
    if (setting != nullptr && *setting != '\0') {
        char* end = nullptr;
        // strtol reports overflow through errno and never clears it, so an older error would
        // reject a good number.
        errno = 0;
        long ms = std::strtol(setting, &end, 10);
        if (errno == 0 && *end == '\0' && ms >= 1 && ms <= LongestKeyWaitMs) return std::chrono::milliseconds(ms);
    }
    return localTerminal ? TerminalKeyWait : StreamKeyWait;
}

bool remoteSession() {
    for (const char* name : {"SSH_CONNECTION", "SSH_CLIENT", "REMOTEHOST", "SOCAT_PEERADDR"}) {
        if (isSet(name)) return true;
    }
    // A name that cannot be read comes back empty and matches neither.
    std::string parent = parentName();
    return parent == "telnetd" || parent == "in.telnetd";
}

std::optional<std::chrono::milliseconds> idleLimit(const char* minutes) {
    if (minutes == nullptr || *minutes == '\0') return std::nullopt;
    char* end = nullptr;
    double value = std::strtod(minutes, &end);
    // strtod also accepts "inf" and "nan"; a NaN would slip past both comparisons.
    if (*end != '\0' || !std::isfinite(value) || value <= 0 || value > LongestIdleMinutes) return std::nullopt;
    // Rounded up so a tiny limit never becomes zero: 0.00001 minutes is 0.6 ms and gives 1.
    return std::chrono::milliseconds(static_cast<long long>(std::ceil(value * 60000.0)));
}

} // namespace zx
