#include "book.h"
#include "book_layout.h"

#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace binimus::content {
namespace {

constexpr int kRate = 22050;
constexpr double kPeak = 0.7079; // -3 dBFS

std::vector<double> silence(double seconds) {
    return std::vector<double>(static_cast<size_t>(std::lround(seconds * kRate)), 0.0);
}

// A small bell: a few partials that fade at different speeds.
void addBell(std::vector<double>& out, double start, double frequency, double length,
             double loudness = 1.0) {
    const auto first = static_cast<size_t>(std::lround(start * kRate));
    const auto count = static_cast<size_t>(std::lround(length * kRate));
    const double partials[][3] = {{1.0, 1.0, 9.0}, {2.0, 0.35, 16.0}, {3.0, 0.12, 24.0}};
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double attack = std::min(1.0, t / 0.004);
        double value = 0.0;
        for (const auto& partial : partials)
            value += partial[1] * std::exp(-partial[2] * t) *
                     std::sin(2.0 * std::numbers::pi * frequency * partial[0] * t);
        out[first + i] += loudness * attack * value;
    }
}

// A wooden bar, as of a xylophone: a short, dry knock whose overtone sits
// near four times the pitch, unlike the bell's octave and twelfth.
void addWood(std::vector<double>& out, double start, double frequency, double length,
             double loudness = 1.0) {
    const auto first = static_cast<size_t>(std::lround(start * kRate));
    const auto count = static_cast<size_t>(std::lround(length * kRate));
    const double partials[][3] = {{1.0, 1.0, 16.0}, {3.93, 0.3, 60.0}, {9.2, 0.08, 120.0}};
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double attack = std::min(1.0, t / 0.002);
        double value = 0.0;
        for (const auto& partial : partials)
            value += partial[1] * std::exp(-partial[2] * t) *
                     std::sin(2.0 * std::numbers::pi * frequency * partial[0] * t);
        out[first + i] += loudness * attack * value;
    }
}

// A sine whose pitch glides from `from` to `to` (exponentially), with a
// raised-cosine loudness curve.
void addGlide(std::vector<double>& out, double start, double length, double from, double to,
              double loudness = 1.0) {
    const auto first = static_cast<size_t>(std::lround(start * kRate));
    const auto count = static_cast<size_t>(std::lround(length * kRate));
    double phase = 0.0;
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double u = static_cast<double>(i) / static_cast<double>(count);
        const double frequency = from * std::pow(to / from, u);
        phase += 2.0 * std::numbers::pi * frequency / kRate;
        const double envelope = std::sin(std::numbers::pi * u);
        out[first + i] += loudness * envelope * (std::sin(phase) + 0.15 * std::sin(2.0 * phase));
    }
}

// Short fades keep the ends from clicking; the peak is set to -3 dBFS so
// that every cue is equally loud and none clips.
std::vector<double> finish(std::vector<double> samples) {
    const size_t fadeIn = kRate * 3 / 1000;
    const size_t fadeOut = kRate * 15 / 1000;
    const size_t n = samples.size();
    for (size_t i = 0; i < n; ++i) {
        double gain = 1.0;
        if (i < fadeIn)
            gain = static_cast<double>(i) / fadeIn;
        if (i + fadeOut > n)
            gain = std::min(gain, static_cast<double>(n - i) / fadeOut);
        samples[i] *= gain;
    }
    double peak = 0.0;
    for (double s : samples)
        peak = std::max(peak, std::abs(s));
    if (peak > 0.0)
        for (double& s : samples)
            s *= kPeak / peak;
    return samples;
}

std::vector<double> nextPage() {
    auto s = silence(0.32);
    addBell(s, 0.0, 1046.5, 0.32, 0.8); // C6
    addBell(s, 0.09, 1568.0, 0.23);     // G6
    return s;
}

// Going back knocks on wood, falling, where going on rings a bell, rising:
// the two differ in sound as well as in direction.
std::vector<double> previousPage() {
    auto s = silence(0.32);
    addWood(s, 0.0, 784.0, 0.32, 0.8); // G5
    addWood(s, 0.09, 523.3, 0.23);     // C5
    return s;
}

std::vector<double> nextDrawing() {
    auto s = silence(0.38);
    const double notes[] = {523.3, 659.3, 784.0, 1046.5, 1318.5}; // C major, rising
    for (int i = 0; i < 5; ++i)
        addBell(s, 0.05 * i, notes[i], 0.38 - 0.05 * i, 0.6 + 0.1 * i);
    return s;
}

std::vector<double> pop() {
    auto s = silence(0.12);
    addGlide(s, 0.0, 0.11, 260.0, 820.0);
    return s;
}

std::vector<double> undo() {
    auto s = silence(0.24);
    addGlide(s, 0.0, 0.23, 950.0, 240.0);
    return s;
}

} // namespace

QByteArray wavBytes(const std::vector<double>& samples, int sampleRate) {
    const auto dataBytes = static_cast<quint32>(samples.size() * 2);
    QByteArray out;
    auto put32 = [&out](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        out.append(b, 4);
    };
    auto put16 = [&out](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        out.append(b, 2);
    };
    out.append("RIFF");
    put32(36 + dataBytes);
    out.append("WAVEfmt ");
    put32(16);                                   // format chunk size
    put16(1);                                    // PCM
    put16(1);                                    // mono
    put32(static_cast<quint32>(sampleRate));     // sample rate
    put32(static_cast<quint32>(sampleRate * 2)); // bytes per second
    put16(2);                                    // bytes per frame
    put16(16);                                   // bits per sample
    out.append("data");
    put32(dataBytes);
    for (double s : samples) {
        const double clamped = std::clamp(s, -1.0, 1.0);
        put16(static_cast<quint16>(static_cast<qint16>(std::lround(clamped * 32767.0))));
    }
    return out;
}

void writeSounds(const QString& programDir) {
    makeFolder(programDir + book::layout::SoundsFolder);
    const std::vector<double> cues[] = {finish(nextPage()), finish(previousPage()),
                                        finish(nextDrawing()), finish(pop()), finish(undo())};
    static_assert(std::size(cues) == book::layout::CueCount);
    for (int i = 0; i < book::layout::CueCount; ++i) {
        const QString path = programDir + book::layout::cueFile(i + 1);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(wavBytes(cues[i], kRate)) < 0 ||
            !file.flush())
            fail(QStringLiteral("cannot write %1").arg(path));
    }
}

} // namespace binimus::content
