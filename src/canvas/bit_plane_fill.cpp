#include "bit_plane_fill.h"

#include <algorithm>
#include <climits>

namespace binimus::canvas {

void BitPlaneFill::reset(int width, int height) {
    width_ = width;
    height_ = height;
    words_ = (width + 63) / 64;
    inside_.assign(static_cast<std::size_t>(words_) * height, 0);
    // A clear row above the first and below the last: every row has two
    // neighbours to read.
    filled_.assign(static_cast<std::size_t>(words_) * (height + 2), 0);
    dirtyFirst_.assign(static_cast<std::size_t>(height), INT_MAX);
    dirtyLast_.assign(static_cast<std::size_t>(height), -1);
}

Bits* BitPlaneFill::filledRow(int y) {
    return filled_.data() + static_cast<std::size_t>(y + 1) * words_;
}

const Bits* BitPlaneFill::filled(int y) const {
    return filled_.data() + static_cast<std::size_t>(y + 1) * words_;
}

void BitPlaneFill::seed(int y, int x1, int x2) {
    const int first = x1 / 64;
    const int last = x2 / 64;
    const Bits* in = inside(y);
    Bits* reached = filledRow(y);
    bool fresh = false;
    for (int w = first; w <= last; ++w) {
        Bits span = ~Bits(0);
        if (w == first)
            span &= ~Bits(0) << (x1 % 64);
        if (w == last)
            span &= ~Bits(0) >> (63 - x2 % 64);
        const Bits gained = span & in[w] & ~reached[w];
        reached[w] |= gained;
        fresh |= gained != 0;
    }
    if (fresh)
        closeRuns(y, first, last);
}

// Row y holds new reached bits in words first..last; each is spread over
// the whole run of inside bits it lies in.
void BitPlaneFill::closeRuns(int y, int first, int last) {
    const Bits* in = inside(y);
    Bits* reached = filledRow(y);
    // Rightwards: adding the reached bits to the run makes a carry that
    // clears the run from the lowest reached bit to its end; the changed
    // bits are that part. The carry crosses into the next word as the run
    // does.
    int high = last;
    Bits carry = 0;
    for (int w = first; w < words_ && (w <= last || carry != 0); ++w) {
        const Bits before = reached[w];
        Bits sum = 0;
        const bool overflowed = __builtin_add_overflow(in[w], before, &sum);
        carry = Bits(overflowed | __builtin_add_overflow(sum, carry, &sum));
        reached[w] = ((sum ^ in[w]) | before) & in[w];
        if (w > last && reached[w] != before)
            high = w;
    }
    // Leftwards no carry helps: the reached bits are smeared down the run
    // in doubling steps, and the last one handed to the word below.
    int low = first;
    Bits down = 0;
    for (int w = last; w >= 0 && (w >= first || down != 0); --w) {
        const Bits before = reached[w];
        Bits spread = before | (down & in[w]);
        Bits through = in[w];
        spread |= through & (spread >> 1);
        through &= through >> 1;
        spread |= through & (spread >> 2);
        through &= through >> 2;
        spread |= through & (spread >> 4);
        through &= through >> 4;
        spread |= through & (spread >> 8);
        through &= through >> 8;
        spread |= through & (spread >> 16);
        through &= through >> 16;
        spread |= through & (spread >> 32);
        reached[w] = spread;
        down = spread << 63;
        if (w < first && spread != before)
            low = w;
    }
    markNeighbours(y, low, high);
}

void BitPlaneFill::markNeighbours(int y, int first, int last) {
    for (const int row : {y - 1, y + 1}) {
        if (row < 0 || row >= height_)
            continue;
        dirtyFirst_[row] = std::min(dirtyFirst_[row], first);
        dirtyLast_[row] = std::max(dirtyLast_[row], last);
    }
}

void BitPlaneFill::takeFromNeighbours(int y, int first, int last) {
    const Bits* in = inside(y);
    Bits* reached = filledRow(y);
    const Bits* above = filledRow(y - 1);
    const Bits* below = filledRow(y + 1);
    int gainedFirst = -1;
    int gainedLast = -1;
    for (int w = first; w <= last; ++w) {
        const Bits gained = (above[w] | below[w]) & in[w] & ~reached[w];
        if (gained == 0)
            continue;
        reached[w] |= gained;
        gainedFirst = gainedFirst < 0 ? w : gainedFirst;
        gainedLast = w;
    }
    if (gainedFirst >= 0)
        closeRuns(y, gainedFirst, gainedLast);
}

bool BitPlaneFill::grow(int sweepPairs) {
    // Sweeps down and up the rows in turn, each row taking what its
    // neighbours offer where they changed, until a pair of sweeps finds
    // nothing to do.
    const auto visit = [this](int y) {
        const int first = dirtyFirst_[y];
        const int last = dirtyLast_[y];
        if (first > last)
            return false;
        dirtyFirst_[y] = INT_MAX;
        dirtyLast_[y] = -1;
        takeFromNeighbours(y, first, last);
        return true;
    };
    for (int pair = 0; pair < sweepPairs; ++pair) {
        bool active = false;
        for (int y = 0; y < height_; ++y)
            active |= visit(y);
        for (int y = height_ - 1; y >= 0; --y)
            active |= visit(y);
        if (!active)
            return true;
    }
    for (int y = 0; y < height_; ++y)
        if (dirtyFirst_[y] <= dirtyLast_[y])
            return false;
    return true;
}

} // namespace binimus::canvas
