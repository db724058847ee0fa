/*
 * Tests isPlayableWav, which decides whether a byte array is a whole WAV file the sound backend
 * can play. A silent fixture WAV is the base, and each failing case breaks it in one place:
 * truncation, random bytes, a compressed format code, zero channels, a mismatched frame size, half
 * a frame of data or an out-of-range sample rate.
 */
#include "fixture_book.h"
#include "wav_file.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace binimus {
namespace {

// Takes the array by value, so calls can be nested as in the no-channels case, each changing its
// own copy.
QByteArray withByte(QByteArray bytes, int at, char value) {
    bytes[at] = value;
    return bytes;
}

// The format's sample rate set, and its bytes per second to match.
QByteArray withRate(QByteArray bytes, quint32 rate) {
    // Byte 32 holds the format's frame size, and the byte rate at offset 28 is written as rate
    // times frame, so the two stay consistent. For example, 44100 Hz with 2-byte frames gives
    // 88200. Both are written low byte first.
    const quint32 frame = static_cast<quint8>(bytes[32]);
    for (int i = 0; i < 4; ++i) {
        bytes[24 + i] = static_cast<char>((rate >> (8 * i)) & 0xFF);
        bytes[28 + i] = static_cast<char>(((rate * frame) >> (8 * i)) & 0xFF);
    }
    return bytes;
}

// Only a whole WAV file of a format the backend plays may reach it.
TEST(WavFile, OnlyAWholePlayableWavIsTakenForACue) {
    const QByteArray whole = test::silentWav(800);
    QByteArray random(2048, '\0');
    QRandomGenerator generator(7);
    for (char& byte : random)
        byte = static_cast<char>(generator.bounded(256));
    // Inserts a LIST chunk declaring 3 bytes of content, followed by a pad byte, right after the
    // 12-byte RIFF header. The parser must skip it, padding included, to find the format chunk.
    QByteArray withList =
        whole.left(12) + "LIST" + QByteArray("\x03\0\0\0abc\0", 8) + whole.mid(12);
    const struct {
        const char* name;
        QByteArray bytes;
        bool playable;
    } cases[] = {
        {"whole", whole, true},
        {"with an odd-sized chunk before the format", withList, true},
        {"empty", {}, false},
        {"header only", whole.left(44), false},
        {"data cut short", whole.left(whole.size() - 100), false},
        {"format cut short", whole.left(30), false},
        {"random bytes", random, false},
        {"random bytes after the RIFF mark", "RIFF" + random, false},
        {"no data chunk", whole.left(36), false},
        {"compressed format", withByte(whole, 20, 2), false},
        {"no channels", withByte(withByte(whole, 22, 0), 32, 0), false},
        {"frame size not matching", withByte(whole, 32, 3), false},
        {"data of half a frame", whole.left(40) + QByteArray("\x01\0\0\0\0", 5), false},
        {"44.1 kHz", withRate(whole, 44100), true},
        {"0 Hz", withRate(whole, 0), false},
        {"4 GHz", withRate(whole, 4000000000u), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isPlayableWav(c.bytes), c.playable) << c.name;
}

} // namespace
} // namespace binimus
