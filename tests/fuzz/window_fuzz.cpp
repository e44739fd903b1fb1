// The direct window operations in random order with random arguments, as the
// program's own code calls them through the console: the cursor stays on the
// screen, and after a window operation inside the current window; a clear,
// a write or a print changes no cell outside that window; a print writes its
// format with the text in place of the first "%s"; a rectangle is saved and
// restored only when it is on the screen and the buffer holds it, and a
// restore puts back exactly the cells the save took.
#include <fcntl.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/window.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

using zx::fuzz::FuzzInput;
using zx::fuzz::require;

// A save that was accepted earlier in the same input, kept so that a later operation can restore
// it. The coordinates stay one-based to be handed to restoreRect unchanged, and bytes is cut to
// exactly what the rectangle needs, so it can be compared whole with cellsOf.
struct SavedRect {
    int left, top, right, bottom; // from 1, as given to saveRect
    std::vector<std::uint8_t> bytes;
};

// Both edges of r belong to it, so a rectangle of one cell has left equal to right and top equal
// to bottom.
bool inside(zx::Position p, zx::Rect r) {
    return p.row >= r.top && p.row <= r.bottom && p.col >= r.left && p.col <= r.right;
}

bool onScreen(zx::Position p) { return inside(p, zx::FullScreen); }

// Every cell outside r is as it was.
bool sameOutside(const zx::ScreenModel& before, const zx::ScreenModel& after, zx::Rect r) {
    for (int row = 0; row < zx::ScreenRows; ++row)
        for (int col = 0; col < zx::ScreenColumns; ++col)
            if (!inside({row, col}, r) && !(before.cells[row][col] == after.cells[row][col])) return false;
    return true;
}

// Compares characters and attributes but not the cursor, which callers check separately where it
// matters.
bool sameCells(const zx::ScreenModel& a, const zx::ScreenModel& b) {
    return std::memcmp(a.cells, b.cells, sizeof a.cells) == 0;
}

// The cells of r, two bytes each, as a save gives them.
std::vector<std::uint8_t> cellsOf(const zx::ScreenModel& screen, zx::Rect r) {
    // Row by row from the top, the character before its attribute. The cells are indexed
    // unchecked, so r must lie on the screen.
    std::vector<std::uint8_t> bytes;
    for (int row = r.top; row <= r.bottom; ++row)
        for (int col = r.left; col <= r.right; ++col) {
            bytes.push_back(screen.cells[row][col].ch);
            bytes.push_back(screen.cells[row][col].attr);
        }
    return bytes;
}

// One-based edges to the zero-based ones of Rect, for example 3, 2, 10, 5 to 2, 1, 9, 4. Nothing
// is checked here: refused coordinates can give negative or reversed edges, so the result may
// index cells only when acceptable() holds.
zx::Rect fromOne(int left, int top, int right, int bottom) { return {left - 1, top - 1, right - 1, bottom - 1}; }

bool acceptable(int left, int top, int right, int bottom) {
    return left >= 1 && left <= right && right <= zx::ScreenColumns && top >= 1 && top <= bottom &&
           bottom <= zx::ScreenRows;
}

// What a print writes: the format with its first "%s" replaced by the text,
// the others dropped, and "%%" as one "%".
std::string printed(const std::string& format, const std::string& text) {
    // For example "%s-%s%%" with the text "ab" gives "ab-%". The text is appended as it stands, so
    // a percent sign inside it is not read as part of the format.
    std::string out;
    bool replaced = false;
    for (std::size_t i = 0; i < format.size(); ++i) {
        // Only these two pairs are special. A '%' at the very end, or before another character as
        // in "5%d", is copied like any other.
        if (format[i] == '%' && i + 1 < format.size() && (format[i + 1] == 's' || format[i + 1] == '%')) {
            if (format[i + 1] == '%') out += '%';
            else if (!replaced) out += text, replaced = true;
            // Steps over the second character of the pair, so "%%s" gives a literal "%s" and not a
            // replacement.
            ++i;
        } else {
            out += format[i];
        }
    }
    return out;
}

// A string for the console's C-string calls: up to the first NUL.
std::string cString(std::string s) { return s.substr(0, s.find('\0')); }

// The descriptor is opened once and shared by every input, so a long run does not use up
// descriptors.
int devNull() {
    static int fd = ::open("/dev/null", O_RDWR);
    return fd;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The model below starts from a default TextWindow for each input, so the checks rely on the
    // console starting with that same area and colours here.
    zx::openConsole({devNull(), devNull(), zx::ConsoleMode::Stream});
    // What the test knows of the console's window: its area and colours.
    zx::TextWindow window;
    std::vector<SavedRect> saved;
    FuzzInput in{data, size};
    // Each pass takes at least the operation byte, so the loop ends. When the input runs out in
    // the middle of an operation, its remaining arguments are read from zeros: between(-2, 82)
    // then gives -2.
    while (!in.done()) {
        // A copy taken ahead of the operation; screen is read after it and has to show what the
        // operation did.
        const zx::ScreenModel before = zx::consoleScreen();
        const zx::ScreenModel& screen = zx::consoleScreen();
        // Cleared by the operations that do not promise to leave the cursor inside the window;
        // read by the last check of the pass.
        bool windowOperation = true;
        switch (in.byte() % 10) {
        case 0: {
            // The ranges reach past the screen on both sides, so refusals are tried too. Separate
            // declarators are evaluated in order, which fixes which input bytes go to which edge;
            // as arguments of one call their order would be unspecified.
            int left = in.between(-2, 82), top = in.between(-2, 27), right = in.between(-2, 82),
                bottom = in.between(-2, 27);
            zx::setWindow(left, top, right, bottom);
            if (acceptable(left, top, right, bottom)) {
                // The model follows only an accepted window; after a refusal the later checks
                // still hold the console to the old area.
                window.area = fromOne(left, top, right, bottom);
                require(screen.cursor == zx::Position{top - 1, left - 1}, "a new window puts the cursor at its corner");
            } else {
                require(screen.cursor == before.cursor, "a window refused leaves the cursor");
                windowOperation = false;
            }
            require(sameCells(before, screen), "setting the window changes no cell");
            break;
        }
        case 1: {
            // The console and the model get the same number, negative or too large included. A
            // difference between them shows later, in the cells of a clear or a print.
            int colour = in.between(-300, 300);
            zx::setTextColour(colour);
            zx::setWindowColour(window, colour);
            windowOperation = false;
            break;
        }
        case 2: {
            int colour = in.between(-300, 300);
            zx::setTextBackground(colour);
            zx::setWindowBackground(window, colour);
            windowOperation = false;
            break;
        }
        case 3:
            zx::clearWindow();
            require(sameOutside(before, screen, window.area), "a clear changes no cell outside the window");
            for (int row = window.area.top; row <= window.area.bottom; ++row)
                for (int col = window.area.left; col <= window.area.right; ++col)
                    require(screen.cells[row][col] == zx::Cell{' ', window.attr},
                            "a clear blanks the window in its colours");
            require(screen.cursor == zx::Position{window.area.top, window.area.left},
                    "a clear puts the cursor at the window's corner");
            break;
        case 4: {
            std::string text = cString(in.bytes(200));
            zx::windowWrite(text.c_str());
            require(sameOutside(before, screen, window.area), "a write changes no cell outside the window");
            break;
        }
        case 5: {
            std::string format = cString(in.bytes(60));
            std::string text = cString(in.bytes(120));
            zx::windowPrint(format.c_str(), text.c_str());
            require(sameOutside(before, screen, window.area), "a print changes no cell outside the window");
            // The expected result starts from the screen and cursor before the print and is
            // written through the model's window, so wrapping, scrolling and colours are compared
            // as well as the text.
            zx::ScreenModel expected = before;
            std::string bytes = printed(format, text);
            zx::writeInWindow(window, expected, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
            require(sameCells(expected, screen) && expected.cursor == screen.cursor,
                    "a print writes the format with the text in place of its first %s");
            break;
        }
        case 6: {
            int left = in.between(-1, 82), top = in.between(-1, 27), right = in.between(-1, 82),
                bottom = in.between(-1, 27);
            bool fits = acceptable(left, top, right, bottom);
            // A refused rectangle is never measured; its need counts as 0.
            std::size_t need = fits ? zx::rectBytes(fromOne(left, top, right, bottom)) : 0;
            // Often exactly the size needed, or one short; else anything.
            int choice = in.byte() % 4;
            // A rectangle of 2 by 3 cells needs 12 bytes: choice 0 gives 12, choice 1 gives 11,
            // which must be refused.
            std::size_t bufferSize = choice == 0 ? need : choice == 1 && need > 0 ? need - 1
                                                                                  : static_cast<std::size_t>(in.between(0, 4100));
            // The filler lets the checks below see any byte the save wrote where it should not.
            std::vector<std::uint8_t> buffer(bufferSize, 0xA5);
            bool ok = zx::saveRect(left, top, right, bottom, buffer);
            require(ok == (fits && bufferSize >= need), "a save is taken exactly when the rectangle is on the screen and fits");
            require(sameCells(before, screen) && before.cursor == screen.cursor, "a save changes nothing on the screen");
            if (ok) {
                std::vector<std::uint8_t> cells = cellsOf(screen, fromOne(left, top, right, bottom));
                require(std::equal(cells.begin(), cells.end(), buffer.begin()), "a save holds the rectangle's cells");
                require(std::all_of(buffer.begin() + static_cast<std::ptrdiff_t>(need), buffer.end(),
                                    [](std::uint8_t b) { return b == 0xA5; }),
                        "a save writes nothing past the rectangle's bytes");
                // Done after the check of the tail, which this cuts off.
                buffer.resize(need);
                // At most four saves are kept; the oldest goes first.
                if (saved.size() == 4) saved.erase(saved.begin());
                saved.push_back({left, top, right, bottom, std::move(buffer)});
            } else {
                require(std::all_of(buffer.begin(), buffer.end(), [](std::uint8_t b) { return b == 0xA5; }),
                        "a save refused writes nothing into the buffer");
            }
            windowOperation = false;
            break;
        }
        case 7: {
            windowOperation = false;
            if (saved.empty()) break;
            // The empty case has left already, so the remainder is never taken by zero.
            const SavedRect& s = saved[in.byte() % saved.size()];
            zx::Rect r = fromOne(s.left, s.top, s.right, s.bottom);
            require(zx::restoreRect(s.left, s.top, s.right, s.bottom, s.bytes), "a saved rectangle is restored");
            require(cellsOf(screen, r) == s.bytes, "a restore puts back exactly what the save took");
            require(sameOutside(before, screen, r) && before.cursor == screen.cursor,
                    "a restore changes nothing outside its rectangle");
            break;
        }
        case 8: {
            int left = in.between(-1, 82), top = in.between(-1, 27), right = in.between(-1, 82),
                bottom = in.between(-1, 27);
            // At most 255 bytes, so only rectangles of up to 127 cells can be restored here.
            std::string bytes = in.bytes(255);
            std::vector<std::uint8_t> buffer(bytes.begin(), bytes.end());
            bool fits = acceptable(left, top, right, bottom);
            zx::Rect r = fromOne(left, top, right, bottom);
            bool ok = zx::restoreRect(left, top, right, bottom, buffer);
            // The order matters: r is measured only once the coordinates are known to fit.
            require(ok == (fits && buffer.size() >= zx::rectBytes(r)),
                    "a restore is made exactly when the rectangle is on the screen and the buffer holds it");
            if (ok) {
                std::vector<std::uint8_t> cells = cellsOf(screen, r);
                require(std::equal(cells.begin(), cells.end(), buffer.begin()), "a restore writes the buffer's cells");
                require(sameOutside(before, screen, r), "a restore changes nothing outside its rectangle");
            } else {
                require(sameCells(before, screen), "a restore refused changes nothing");
            }
            windowOperation = false;
            break;
        }
        default: {
            // The output stream moves the cursor anywhere on the screen,
            // inside the window or not.
            std::string text = cString(in.bytes(120));
            zx::writeText(text.c_str());
            windowOperation = false;
            break;
        }
        }
        require(onScreen(screen.cursor), "the cursor is on the screen");
        // The stream may have left the cursor outside the window, so a write or a print must also
        // bring it back in.
        if (windowOperation) require(inside(screen.cursor, window.area), "after a window operation the cursor is in the window");
    }
    return 0;
}
