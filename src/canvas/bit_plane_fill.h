#pragma once

#include <cstdint>
#include <vector>

// A region grown on bits, one per pixel, 64 to a word. On a busy page
// (noise, dithering, speckled scans) a region is mostly runs of a few
// pixels, and a fill that takes them one at a time spends its time on
// bookkeeping and mispredicted branches; here a row of 64 pixels grows with
// a handful of word operations instead.
namespace binimus::canvas {

using Bits = std::uint64_t;

class BitPlaneFill {
public:
    // Clears both planes for an image of this size; memory is kept from
    // one fill to the next.
    void reset(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    int wordsPerRow() const { return words_; }

    // The pixels the region may enter; bits past the width stay clear.
    Bits* inside(int y) { return inside_.data() + offset(y); }
    const Bits* inside(int y) const { return inside_.data() + offset(y); }
    // The pixels reached.
    const Bits* filled(int y) const;

    // Marks the pixels x1..x2 of row y that are inside as reached, spreads
    // them along their runs and leaves the neighbour rows to be visited.
    void seed(int y, int x1, int x2);

    // Reaches every inside pixel 4-connected to a reached one, in at most
    // `sweepPairs` pairs of sweeps down and up the rows; whether it got to
    // the end. A path that turns back costs a pair of sweeps per turn: a
    // long winding one is better left to a fill that follows it.
    bool grow(int sweepPairs);

    // Where a growth that did not get to the end stands: calls
    // reach(y, x1, x2, dy) for stretches x1..x2 of row y that are inside,
    // not reached, and lie against reached pixels all along row y - dy.
    // Every inside pixel not reached but connected to a reached one is
    // connected to a stretch through pixels not reached.
    template <class Reach> void frontier(Reach&& reach) const;

private:
    std::size_t offset(int y) const { return static_cast<std::size_t>(y) * words_; }
    Bits* filledRow(int y);
    void markNeighbours(int y, int first, int last);
    void closeRuns(int y, int first, int last);
    void takeFromNeighbours(int y, int first, int last);

    int width_ = 0;
    int height_ = 0;
    int words_ = 0;
    std::vector<Bits> inside_;
    std::vector<Bits> filled_;
    // Per row, the words whose neighbours above or below changed: the only
    // ones where the row can gain. Empty when first > last.
    std::vector<int> dirtyFirst_;
    std::vector<int> dirtyLast_;
};

template <class Reach> void BitPlaneFill::frontier(Reach&& reach) const {
    for (int y = 0; y < height_; ++y) {
        // Only rows whose neighbours changed since they last looked can
        // have such pixels.
        const int first = dirtyFirst_[static_cast<std::size_t>(y)];
        const int last = dirtyLast_[static_cast<std::size_t>(y)];
        for (const int dy : {1, -1}) {
            const Bits* from = filled(y - dy);
            for (int w = first; w <= last; ++w) {
                Bits fresh = from[w] & inside(y)[w] & ~filled(y)[w];
                while (fresh != 0) {
                    const int start = __builtin_ctzll(fresh);
                    const Bits rest = ~(fresh >> start);
                    const int length = rest == 0 ? 64 : __builtin_ctzll(rest);
                    reach(y, 64 * w + start, 64 * w + start + length - 1, dy);
                    fresh = start + length >= 64 ? 0 : fresh & (~Bits(0) << (start + length));
                }
            }
        }
    }
}

} // namespace binimus::canvas
