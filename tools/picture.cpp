/*
 * Writes picture rows as characters and escape sequences, with the fewest rendition sequences and,
 * among those, the fewest bytes. itemsOf cuts the rows into line breaks and runs of cells that put
 * the same demand on the attribute. appendPicture then finds the cheapest chain of attributes
 * through them by dynamic programming, with one cost for each of 256 attributes, walks it back and
 * writes it forwards. The screen must be cleared in base, with base in force, since blanks on its
 * background may be stepped over or left out.
 */
#include "tools/picture.h"

#include <array>
#include <cstdint>
#include <limits>
#include <string>

#include "console/decimal.h"
#include "console/screen_model.h"
#include "tools/colours.h"

namespace zx {
namespace {

// A cost counts rendition sequences first and bytes second.
using Cost = std::int64_t;
// One sequence outweighs the bytes of a whole picture: one of 10 bytes costs 2^32 + 10, less than
// two of 4 bytes at 2 * 2^32 + 8.
constexpr Cost SequenceWeight = Cost{1} << 32;
// A quarter of the range, so that adding a change to a cost cannot overflow.
constexpr Cost Unreachable = std::numeric_limits<Cost>::max() / 4;

struct ChangeTable {
    // Indexed [from][to]; the 65536 pairs are worked out once and read in the inner loop of
    // arrive.
    std::array<std::array<Cost, 256>, 256> cost{};
    ChangeTable() {
        for (int from = 0; from < 256; ++from)
            for (int to = 0; to < 256; ++to) {
                RenditionCost c = renditionChangeCost(static_cast<std::uint8_t>(from),
                                                      static_cast<std::uint8_t>(to));
                cost[static_cast<std::size_t>(from)][static_cast<std::size_t>(to)] =
                    c.sequences * SequenceWeight + c.bytes;
            }
    }
};

const ChangeTable& changes() {
    static const ChangeTable table;
    return table;
}

enum class Placement : std::uint8_t {
    Exact,      // cells that need this very attribute
    Background, // blanks that need only this background
    Skippable,  // blanks the clear screen gave: written as blanks or stepped over
    LineBreak,
};

struct Item {
    Placement kind;
    std::uint8_t attr = 0; // Exact: the attribute; Background: background in bits 4-6
    int row = 0;
    int first = 0; // cells [first, first + count) of the row
    int count = 0;
};

// Counted as bytes without SequenceWeight, for it changes no rendition: 12 cells cost 5 bytes.
Cost stepOverBytes(int count) { return 3 + digitCount(count); } // ESC [ n C

bool hasBackground(std::uint8_t attr, int bg) { return backgroundOf(attr) == bg; }

std::vector<Item> itemsOf(const std::vector<PictureRow>& rows, std::uint8_t base) {
    std::vector<Item> items;
    int baseBg = backgroundOf(base);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const auto& cells = rows[r].cells;
        // The foreground of a blank does not show, so the background alone decides.
        auto skippable = [&](std::size_t c) {
            return cells[c].ch == ' ' && hasBackground(cells[c].attr, baseBg);
        };
        // Blanks of the base background after the last other cell are left out; a row with nothing
        // else keeps last at -1 and gives no run.
        int last = -1;
        for (std::size_t c = 0; c < cells.size(); ++c)
            if (!skippable(c)) last = static_cast<int>(c);
        int row = static_cast<int>(r);
        for (int c = 0; c <= last;) {
            auto uc = static_cast<std::size_t>(c);
            Item item{};
            item.row = row;
            item.first = c;
            if (skippable(uc)) {
                item.kind = Placement::Skippable;
                while (c <= last && skippable(static_cast<std::size_t>(c))) ++c;
            } else if (cells[uc].ch == ' ') {
                item.kind = Placement::Background;
                item.attr = backgroundBitsOf(cells[uc].attr);
                while (c <= last && cells[static_cast<std::size_t>(c)].ch == ' ' &&
                       backgroundBitsOf(cells[static_cast<std::size_t>(c)].attr) == item.attr &&
                       !skippable(static_cast<std::size_t>(c)))
                    ++c;
            } else {
                item.kind = Placement::Exact;
                item.attr = cells[uc].attr;
                while (c <= last && cells[static_cast<std::size_t>(c)].ch != ' ' &&
                       cells[static_cast<std::size_t>(c)].attr == item.attr)
                    ++c;
            }
            item.count = c - item.first;
            items.push_back(item);
        }
        // A row that reaches column 80 has already moved the cursor to the next row; a line break
        // there would add an empty one.
        bool wrapped = last + 1 == ScreenColumns;
        if (r + 1 < rows.size() && !wrapped) items.push_back(Item{Placement::LineBreak, 0, row, 0, 0});
    }
    return items;
}

// How each item was reached in the cheapest way: the attribute before it and,
// for blanks the clear screen gave, whether they were stepped over.
struct Step {
    std::uint8_t before = 0;
    bool stepOver = false;
};

} // namespace

void appendPicture(const std::vector<PictureRow>& rows, std::uint8_t base, CompiledText& out) {
    std::vector<Item> items = itemsOf(rows, base);
    const auto& change = changes().cost;

    // Cheapest cost of having written items [0, i) and being in each attribute.
    std::array<Cost, 256> cost;
    // Before the first item one attribute is in force, base, at no cost.
    cost.fill(Unreachable);
    cost[base] = 0;
    std::vector<std::array<Step, 256>> steps(items.size());
    std::array<Cost, 256> next;

    // The cheapest way into attribute `to` from any attribute reached so far.
    auto arrive = [&](int to, Step& step) {
        Cost best = Unreachable;
        for (int from = 0; from < 256; ++from) {
            Cost c = cost[static_cast<std::size_t>(from)];
            if (c >= Unreachable) continue;
            c += change[static_cast<std::size_t>(from)][static_cast<std::size_t>(to)];
            if (c < best) {
                best = c;
                step.before = static_cast<std::uint8_t>(from);
            }
        }
        return best;
    };

    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        next.fill(Unreachable);
        auto& step = steps[i];
        switch (item.kind) {
        case Placement::LineBreak:
            // A line break keeps the attribute, and its one byte is left out of the cost because
            // it is the same whichever way is taken.
            for (int a = 0; a < 256; ++a) {
                next[static_cast<std::size_t>(a)] = cost[static_cast<std::size_t>(a)];
                step[static_cast<std::size_t>(a)].before = static_cast<std::uint8_t>(a);
            }
            break;
        case Placement::Exact: {
            Cost c = arrive(item.attr, step[item.attr]);
            if (c < Unreachable) next[item.attr] = c + item.count;
            break;
        }
        case Placement::Background:
        case Placement::Skippable: {
            int bg = item.kind == Placement::Background ? backgroundOf(item.attr) : backgroundOf(base);
            for (int a = 0; a < 256; ++a) {
                auto ua = static_cast<std::size_t>(a);
                // Stepping over writes nothing, so an attribute with another background may stay
                // in force across the gap.
                if (item.kind == Placement::Skippable && cost[ua] < Unreachable) {
                    next[ua] = cost[ua] + stepOverBytes(item.count);
                    step[ua] = Step{static_cast<std::uint8_t>(a), true};
                }
                if (!hasBackground(static_cast<std::uint8_t>(a), bg)) continue;
                Step written;
                Cost c = arrive(a, written);
                // An equal cost keeps the step over: 4 blanks cost 4 bytes either way and are
                // stepped over, while 3 are written if the background in force allows it.
                if (c < Unreachable && c + item.count < next[ua]) {
                    next[ua] = c + item.count;
                    step[ua] = written;
                }
            }
            break;
        }
        }
        // Replaced after the item is done, as arrive still reads the costs from before it.
        cost = next;
    }

    // Walk back from the cheapest end to find the attribute each item is
    // written in, then write them forwards. Ties go to the lowest attribute, so
    // the same picture always gives the same bytes.
    std::vector<std::uint8_t> attrOf(items.size());
    std::vector<bool> stepOver(items.size());
    std::size_t at = 0;
    for (std::size_t a = 1; a < 256; ++a)
        if (cost[a] < cost[at]) at = a;
    // steps[i][at] tells how attribute at was reached after item i, so its before is the attribute
    // to look up for item i - 1.
    for (std::size_t i = items.size(); i-- > 0;) {
        attrOf[i] = static_cast<std::uint8_t>(at);
        stepOver[i] = steps[i][at].stepOver;
        at = steps[i][at].before;
    }

    // Starts at base, as the costs did; the attribute of the last run written is left in force at
    // the end.
    std::uint8_t current = base;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        const PictureRow& row = rows[static_cast<std::size_t>(item.row)];
        if (item.kind == Placement::LineBreak) {
            out.append('\n', row.end);
            continue;
        }
        const PictureCell& first = row.cells[static_cast<std::size_t>(item.first)];
        if (item.kind == Placement::Skippable && stepOver[i]) {
            out.append("\x1b[" + std::to_string(item.count) + "C", first.spot);
            continue;
        }
        // One change serves the whole run, which is why the runs were cut by attribute.
        if (attrOf[i] != current) {
            out.append(renditionChange(current, attrOf[i]), first.spot);
            current = attrOf[i];
        }
        for (int c = item.first; c < item.first + item.count; ++c) {
            const PictureCell& cell = row.cells[static_cast<std::size_t>(c)];
            out.append(static_cast<char>(cell.ch), cell.spot);
        }
    }
}

} // namespace zx
