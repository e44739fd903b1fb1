// The settings a host or a reader gives the console in the environment
// (ZEMBROWIX_RESIZE, ZEMBROWIX_ESC_WAIT_MS, ZEMBROWIX_IDLE_MINUTES), and what
// the environment tells of the session. Each reading is a plain function of
// the setting's text (null when unset), so the rules can be tried alone.
#pragma once
#include <chrono>
#include <optional>

namespace zx {

// A terminal smaller than 80x25 is asked to become that size unless
// ZEMBROWIX_RESIZE is "off".
bool resizeAllowed(const char* setting);

// How long a lone ESC waits for the rest of a sequence: ZEMBROWIX_ESC_WAIT_MS
// where it is a whole number of milliseconds from 1 to 5000; otherwise
// TerminalKeyWait on a local terminal and StreamKeyWait on a stream or in a
// remote session, where a relay may deliver a key's bytes apart.
std::chrono::milliseconds chooseKeyWait(bool localTerminal, const char* setting);

// Whether the keys come over a network: ssh (SSH_CONNECTION, SSH_CLIENT), a
// login from telnet (REMOTEHOST), socat (SOCAT_PEERADDR), or a telnet daemon
// that started the program itself (its parent is telnetd).
bool remoteSession();

// ZEMBROWIX_IDLE_MINUTES: after this long without a key the run ends as I
// ends it. A positive number of minutes (a fraction allowed) up to a week;
// anything else, or unset: no limit.
std::optional<std::chrono::milliseconds> idleLimit(const char* minutes);

} // namespace zx
