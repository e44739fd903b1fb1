#include "console/key_waits.h"

#include "console/console.h"

namespace zx {

void discardTypeAhead() {
    while (keyAvailable() != 0) readKeyByte();
}

std::uint8_t readKey() {
    discardTypeAhead();
    return readKeyByte();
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
