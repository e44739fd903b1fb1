#include "console/key_waits.h"

#include "console/console.h"
#include "console/console_state.h"

namespace zx {

void discardTypeAhead() {
    while (keyAvailable() != 0) readKeyByte();
}

std::uint8_t standInScanCode(std::uint8_t key) {
    switch (key) {
    case HelpStandInKey: return ScanF1;
    case SaveStandInKey: return ScanF2;
    default: return 0;
    }
}

std::uint8_t readKey() {
    discardTypeAhead();
    std::uint8_t key = readKeyByte();
    // Only the waits for a choice take the stand-ins: in the save dialog a
    // "?" is part of a name, and a door caller's keys stay as they are.
    if (consoleMode() == ConsoleMode::Terminal) {
        std::uint8_t scan = standInScanCode(key);
        if (scan != 0) {
            putScanCodeNext(scan);
            return 0;
        }
    }
    return key;
}

std::uint8_t handleExtendedKey(HelpKind kind) {
    // The second byte of the key just read: nothing may be discarded first.
    std::uint8_t scan = readKeyByte();
    if (streamOnlyMode == 1) return DeadExtendedKey;
    switch (scan) {
    case ScanF1:
        showHelpPopUp(kind);
        return ScanF1;
    case ScanF2:
    case ScanPgUp:
    case ScanPgDn:
        return scan;
    default:
        return 0;
    }
}

} // namespace zx
