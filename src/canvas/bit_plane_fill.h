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
    // The pixels reached.
    const Bits* filled(int y) const;

    // Marks the pixels x1..x2 of row y that are inside as reached.
    void seed(int y, int x1, int x2);

    // Reaches every inside pixel 4-connected to a reached one.
    void grow();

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

} // namespace binimus::canvas
