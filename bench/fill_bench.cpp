// The paint bucket on pages of different shapes, each beside what it should
// be measured against:
//   Fill/<page>        the colour fill (surface fill) from the page's seed
//   Pass/<page>        one read-compare-write pass over as many pixels as
//                      the region holds: the floor any fill stands on
//   OpenCvFill/<page>  cv::floodFill on the same pixels (built only when
//                      OpenCV is installed)
//   TextureFill/<page> the texture fill of the same region
//   FillRestored/<page> the colour fill timed the way the texture fill is
//                      (page put back after each press), for their ratio
#include "colour.h"
#include "flood_fill.h"

#include <QImage>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#ifdef BINIMUS_WITH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

namespace {

using binimus::Colour;

struct Page {
    QImage image;
    QPoint seed;
    qsizetype regionPixels = 0;
};

constexpr QRgb kWhite = 0xFFFFFFFFu;
constexpr QRgb kBlack = 0xFF000000u;
// The two colours a benchmark fills with in turn: each fill turns the whole
// region from one to the other, so the page never needs restoring.
constexpr Colour kFillA = 0x3060C0;
constexpr Colour kFillB = 0x40A020;

QImage blank(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(kWhite);
    return image;
}

void blackRect(QImage& image, int x, int y, int w, int h) {
    const QRect r = QRect(x, y, w, h) & image.rect();
    for (int row = r.top(); row <= r.bottom(); ++row)
        std::fill_n(reinterpret_cast<QRgb*>(image.scanLine(row)) + r.left(), r.width(), kBlack);
}

// Walls one pixel wide every `pitch` columns, open at alternate ends: one
// corridor winding across the page.
QImage winding(int width, int height, int pitch) {
    QImage image = blank(width, height);
    for (int x = pitch - 1, n = 0; x < width; x += pitch, ++n)
        blackRect(image, x, n % 2 == 0 ? 0 : 1, 1, height - 1);
    return image;
}

// A square spiral corridor `lane` pixels wide between one-pixel walls.
QImage spiral(int width, int height, int lane) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(kBlack);
    auto carve = [&](int x, int y, int w, int h) {
        const QRect r = QRect(x, y, w, h) & image.rect();
        for (int row = r.top(); row <= r.bottom(); ++row)
            std::fill_n(reinterpret_cast<QRgb*>(image.scanLine(row)) + r.left(), r.width(), kWhite);
    };
    int left = 0, top = 0, right = width, bottom = height; // still to wind through
    const int step = lane + 1;
    for (int joint = 0; right - left >= lane && bottom - top >= lane; joint = step) {
        carve(left - joint, top, right - left + joint, lane); // along the top, rightwards
        top += step;
        if (bottom - top < lane)
            break;
        carve(right - lane, top - step, lane, bottom - top + step); // down the right
        right -= step;
        if (right - left < lane)
            break;
        carve(left, bottom - lane, right - left + step, lane); // along the bottom, leftwards
        bottom -= step;
        if (bottom - top < lane)
            break;
        carve(left, top, lane, bottom - top + step); // up the left
        left += step;
    }
    return image;
}

QImage noise(int width, int height, double blackShare) {
    QImage image = blank(width, height);
    std::mt19937 random(1080);
    std::bernoulli_distribution ink(blackShare);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = ink(random) ? kBlack : kWhite;
    }
    return image;
}

QImage checker(int width, int height) {
    QImage image = blank(width, height);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = (y + 1) % 2; x < width; x += 2)
            line[x] = kBlack;
    }
    return image;
}

// The nearest white pixel at or right of the centre.
QPoint whiteNearCentre(const QImage& image) {
    const int y = image.height() / 2;
    int x = image.width() / 2;
    while (image.pixel(x, y) != kWhite)
        ++x;
    return {x, y};
}

Page makePage(const std::string& name) {
    Page page;
    if (name == "open1080")
        page.image = blank(1920, 1080);
    else if (name == "open4096")
        page.image = blank(4096, 4096);
    else if (name == "serpentine1080")
        page.image = winding(1920, 1080, 2);
    else if (name == "spiral1080")
        page.image = spiral(1920, 1080, 4);
    else if (name == "bars1080")
        page.image = winding(1920, 1080, 8);
    else if (name == "noise1080")
        page.image = noise(1920, 1080, 0.3);
    else
        page.image = checker(1920, 1080);
    page.seed = name.find("open") == 0 ? QPoint(page.image.width() / 2, page.image.height() / 2)
                : name == "noise1080" || name == "checker1080" ? whiteNearCentre(page.image)
                                                               : QPoint(0, 0);
    // Count the region once and leave it in the first fill colour.
    binimus::canvas::floodFillSurface(page.image, page.seed, kFillA);
    const QRgb a = binimus::toQRgb(kFillA);
    for (int y = 0; y < page.image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(page.image.constScanLine(y));
        page.regionPixels += std::count(line, line + page.image.width(), a);
    }
    return page;
}

// Pages are made once; every run works on its own copy.
Page pageCopy(const std::string& name) {
    static std::map<std::string, Page> made;
    auto found = made.find(name);
    if (found == made.end())
        found = made.emplace(name, makePage(name)).first;
    Page copy = found->second;
    copy.image = copy.image.copy();
    return copy;
}

void report(benchmark::State& state, const Page& page) {
    state.counters["region_px"] = static_cast<double>(page.regionPixels);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * page.regionPixels);
}

void fill(benchmark::State& state, const std::string& name) {
    Page page = pageCopy(name);
    bool toB = true;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            binimus::canvas::floodFillSurface(page.image, page.seed, toB ? kFillB : kFillA));
        toB = !toB;
    }
    report(state, page);
}

void pass(benchmark::State& state, const std::string& name) {
    const Page page = pageCopy(name);
    std::vector<std::uint32_t> pixels(static_cast<size_t>(page.regionPixels),
                                      binimus::toQRgb(kFillA));
    std::uint32_t from = binimus::toQRgb(kFillA);
    std::uint32_t to = binimus::toQRgb(kFillB);
    for (auto _ : state) {
        std::uint32_t* p = pixels.data();
        benchmark::DoNotOptimize(p);
        for (size_t i = 0, n = pixels.size(); i < n; ++i)
            p[i] = (p[i] & 0xFFFFFFu) == (from & 0xFFFFFFu) ? to : p[i];
        benchmark::ClobberMemory();
        std::swap(from, to);
    }
    report(state, page);
}

// Times one press at a time on its own clock and puts the page back off the
// clock: the way the texture fill has to be measured, since its result
// cannot be filled back in one step.
void pressAndRestore(benchmark::State& state, const std::string& name,
                     const std::function<QRect(QImage&, QPoint)>& press) {
    Page page = pageCopy(name);
    const QImage pristine = page.image.copy();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const QRect changed = press(page.image, page.seed);
        const auto stop = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
        for (int y = changed.top(); y <= changed.bottom(); ++y)
            std::memcpy(page.image.scanLine(y) + changed.left() * 4,
                        pristine.constScanLine(y) + changed.left() * 4,
                        static_cast<size_t>(changed.width()) * 4);
    }
    report(state, page);
}

void textureFill(benchmark::State& state, const std::string& name) {
    // A texture as the texture box shows it: 97 x 73 pixels of colour.
    QImage sample(97, 73, QImage::Format_RGB32);
    std::mt19937 random(73);
    for (int y = 0; y < sample.height(); ++y)
        for (int x = 0; x < sample.width(); ++x)
            sample.setPixel(x, y, qRgb(int(random() % 200), int(random() % 256), 128));
    pressAndRestore(state, name, [&](QImage& image, QPoint seed) {
        return binimus::canvas::textureFill(image, seed, sample);
    });
}

// The colour fill measured exactly as the texture fill is, for a like-for-
// like ratio between the two.
void fillRestored(benchmark::State& state, const std::string& name) {
    pressAndRestore(state, name, [](QImage& image, QPoint seed) {
        return binimus::canvas::floodFillSurface(image, seed, kFillB);
    });
}

#ifdef BINIMUS_WITH_OPENCV
void openCvFill(benchmark::State& state, const std::string& name) {
    Page page = pageCopy(name);
    // The same pixels seen as one 32-bit value each (every alpha is 0xFF,
    // so whole-pixel equality is colour equality), 4-connected.
    cv::Mat pixels(page.image.height(), page.image.width(), CV_32SC1, page.image.bits(),
                   static_cast<size_t>(page.image.bytesPerLine()));
    const auto value = [](Colour c) {
        return cv::Scalar(static_cast<double>(static_cast<std::int32_t>(binimus::toQRgb(c))));
    };
    bool toB = true;
    for (auto _ : state) {
        benchmark::DoNotOptimize(cv::floodFill(pixels, cv::Point(page.seed.x(), page.seed.y()),
                                               value(toB ? kFillB : kFillA)));
        toB = !toB;
    }
    report(state, page);
}
#endif

const bool registered = [] {
    const char* const pages[] = {"open1080", "open4096",  "serpentine1080", "spiral1080",
                                 "bars1080", "noise1080", "checker1080"};
    using Run = void (*)(benchmark::State&, const std::string&);
    const std::pair<const char*, Run> kinds[] = {
        {"Fill/", fill},
        {"Pass/", pass},
#ifdef BINIMUS_WITH_OPENCV
        {"OpenCvFill/", openCvFill},
#endif
        {"TextureFill/", textureFill},
        {"FillRestored/", fillRestored},
    };
    for (const auto& [prefix, run] : kinds)
        for (const char* page : pages) {
            auto* b = benchmark::RegisterBenchmark((std::string(prefix) + page).c_str(), run,
                                                   std::string(page));
            b->Unit(benchmark::kMicrosecond);
            if (run == textureFill || run == fillRestored)
                b->UseManualTime();
        }
    return true;
}();

} // namespace
