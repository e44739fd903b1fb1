// A small program for whole-run tests of saving: the console of a real run,
// one savable test Article in the pager, and a Screen written once the reader
// leaves it.
#include "console/console.h"
#include "reader/pager.h"

namespace {

constexpr zx::Page TestPages[] = {
    "\x1b[2J\x1b[0;1;33;40mThe first page\nof the test article\n",
    ("\x1b[2JThe second page, with a line of eighty characters:\n"
     "12345678901234567890123456789012345678901234567890123456789012345678901234567890\n"),
    "\x1b[2J\x1b[s\n\x1b[uThe third page, with \x1b[1;31mcolour\x1b[0m in the middle\n",
};
constexpr zx::Article TestArticle{TestPages, 3, true};

} // namespace

int main() {
    zx::startConsole();
    zx::readArticle(TestArticle);
    zx::writeScreen("\x1b[2JThe article was left.");
    zx::readKeyByte();
    zx::endRun();
}
