#include "bit_plane_fill.h"

#include <deque>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace binimus::canvas {
namespace {

// A plane as one flag a pixel, row after row.
struct Flags {
    int width;
    int height;
    std::vector<char> at;
    char& operator()(int x, int y) { return at[static_cast<std::size_t>(y) * width + x]; }
};

Flags reachedByBreadthFirst(Flags inside, int seedX, int seedY) {
    Flags reached{inside.width, inside.height, std::vector<char>(inside.at.size(), 0)};
    std::deque<std::pair<int, int>> queue = {{seedX, seedY}};
    while (!queue.empty()) {
        const auto [x, y] = queue.front();
        queue.pop_front();
        if (x < 0 || y < 0 || x >= inside.width || y >= inside.height || !inside(x, y) ||
            reached(x, y))
            continue;
        reached(x, y) = 1;
        queue.insert(queue.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
    }
    return reached;
}

void load(BitPlaneFill& plane, Flags& inside) {
    plane.reset(inside.width, inside.height);
    for (int y = 0; y < inside.height; ++y)
        for (int x = 0; x < inside.width; ++x)
            if (inside(x, y))
                plane.inside(y)[x / 64] |= Bits(1) << (x % 64);
}

Flags reachedSoFar(const BitPlaneFill& plane, const Flags& inside) {
    Flags reached{inside.width, inside.height, std::vector<char>(inside.at.size(), 0)};
    for (int y = 0; y < inside.height; ++y)
        for (int x = 0; x < inside.width; ++x)
            reached(x, y) = (plane.filled(y)[x / 64] >> (x % 64)) & 1;
    return reached;
}

Flags reachedOnBits(BitPlaneFill& plane, Flags& inside, int seedX, int seedY) {
    load(plane, inside);
    plane.seed(seedY, seedX, seedX);
    EXPECT_TRUE(plane.grow(1 << 20));
    return reachedSoFar(plane, inside);
}

std::string drawn(Flags flags) {
    std::string text;
    for (int y = 0; y < flags.height; ++y) {
        for (int x = 0; x < flags.width; ++x)
            text += flags(x, y) ? '#' : '.';
        text += '\n';
    }
    return text;
}

// Runs that cross word boundaries both ways, rows narrower and wider than
// a word, regions that wind back up and down: each grown from several
// seeds and compared with a breadth-first search.
TEST(BitPlaneFill, ReachesWhatABreadthFirstSearchReaches) {
    struct Case {
        const char* name;
        int width;
        int height;
        int insideInTen; // share of inside pixels
    };
    const Case cases[] = {
        {"one column", 1, 40, 8},
        {"word minus one", 63, 30, 7},
        {"one word", 64, 30, 7},
        {"word plus one", 65, 30, 7},
        {"three words and a bit", 197, 60, 7},
        {"mostly open", 150, 40, 9},
        {"sparse", 130, 50, 6},
    };
    std::mt19937 random(5);
    BitPlaneFill plane;
    for (const Case& c : cases) {
        Flags inside{c.width, c.height,
                     std::vector<char>(static_cast<std::size_t>(c.width) * c.height)};
        for (char& flag : inside.at)
            flag = static_cast<int>(random() % 10) < c.insideInTen;
        for (int i = 0; i < 6; ++i) {
            const int x = i == 0 ? 0 : i == 1 ? c.width - 1 : int(random() % c.width);
            const int y = i == 0 ? 0 : i == 1 ? c.height - 1 : int(random() % c.height);
            SCOPED_TRACE(testing::Message() << c.name << " seed " << x << "," << y);
            EXPECT_EQ(drawn(reachedOnBits(plane, inside, x, y)),
                      drawn(reachedByBreadthFirst(inside, x, y)));
        }
    }
}

// A long run that spans words, seeded at its far end, and a corridor that
// turns back on itself row after row.
TEST(BitPlaneFill, FollowsRunsAcrossWordsAndPathsThatTurnBack) {
    const int width = 200;
    const int height = 21;
    Flags inside{width, height, std::vector<char>(static_cast<std::size_t>(width) * height)};
    // Rows 0, 2, 4... open; joined at alternate ends.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            inside(x, y) = y % 2 == 0 || x == ((y / 2) % 2 == 0 ? width - 1 : 0);
    BitPlaneFill plane;
    for (const auto& [x, y] :
         {std::pair{0, 0}, std::pair{width - 1, height - 1}, std::pair{100, 10}, std::pair{0, 1}}) {
        SCOPED_TRACE(testing::Message() << "seed " << x << "," << y);
        EXPECT_EQ(drawn(reachedOnBits(plane, inside, x, y)),
                  drawn(reachedByBreadthFirst(inside, x, y)));
    }
}

// A growth stopped after a sweep or two leaves a frontier from which the
// rest of the region is reached: every stretch is inside, not reached, and
// against reached pixels all along its other side, and a search from the
// stretches over pixels not reached finds exactly what is left.
TEST(BitPlaneFill, StopsEarlyWithAFrontierThatLeadsToTheRest) {
    std::mt19937 random(9);
    BitPlaneFill plane;
    int stoppedEarly = 0;
    for (const int sweepPairs : {1, 2}) {
        for (int round = 0; round < 4; ++round) {
            Flags inside{150, 40, std::vector<char>(150 * 40)};
            for (char& flag : inside.at)
                flag = random() % 10 < 7;
            // A comb down the right half: a path that turns back again and again.
            for (int y = 0; y < 40; ++y)
                for (int x = 80; x < 150; ++x)
                    inside(x, y) = x % 2 == 0 || y == ((x / 2) % 2 == 0 ? 39 : 0);
            const int seedX = 10 + round;
            const int seedY = 20;
            inside(seedX, seedY) = 1;
            SCOPED_TRACE(testing::Message() << sweepPairs << " sweep pairs, round " << round);
            load(plane, inside);
            plane.seed(seedY, seedX, seedX);
            const bool done = plane.grow(sweepPairs);
            Flags reached = reachedSoFar(plane, inside);
            Flags rest{150, 40, std::vector<char>(inside.at.size(), 0)};
            std::vector<std::pair<int, int>> starts;
            plane.frontier([&](int y, int x1, int x2, int dy) {
                for (int x = x1; x <= x2; ++x) {
                    EXPECT_TRUE(inside(x, y) && !reached(x, y)) << x << "," << y;
                    EXPECT_TRUE(y - dy >= 0 && y - dy < 40 && reached(x, y - dy)) << x << "," << y;
                    starts.push_back({x, y});
                }
            });
            EXPECT_EQ(done, starts.empty());
            stoppedEarly += done ? 0 : 1;
            Flags unreached = inside;
            for (std::size_t i = 0; i < unreached.at.size(); ++i)
                unreached.at[i] = inside.at[i] && !reached.at[i];
            for (const auto& [x, y] : starts) {
                const Flags more = reachedByBreadthFirst(unreached, x, y);
                for (std::size_t i = 0; i < more.at.size(); ++i)
                    reached.at[i] |= more.at[i];
            }
            EXPECT_EQ(drawn(reached), drawn(reachedByBreadthFirst(inside, seedX, seedY)));
        }
    }
    EXPECT_EQ(stoppedEarly, 8) << "the comb needs more sweeps than given";
}

} // namespace
} // namespace binimus::canvas
