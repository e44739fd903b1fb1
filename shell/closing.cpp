/*
 * Steps through the closing Screens a key at a time and ends the run; endRun never returns, so
 * runClosing has to come before it.
 */
#include "shell/closing.h"

#include "console/console.h"
#include "issue/content.h"

namespace zx {

void runClosing() {
    if (streamOnlyMode == 0) {
        writeScreen(TheIssue.closingMessageScreen);
        readKeyByte();
        writeScreen(TheIssue.closingLogoScreen);
        readKeyByte();
    }
    writeScreen(TheIssue.closingReminderScreen);
    readKeyByte();
    writeScreen(TheIssue.attributeReset);
}

void instantQuit() { endRun(); }

void quitWithClosing() {
    runClosing();
    endRun();
}

} // namespace zx
