/*
 * Checks that an in-memory WAV file is whole and in a format the sound backend plays.
 * isPlayableWav walks the RIFF chunks after the 12-byte header, keeps the format chunk it
 * accepted, and decides at the first data chunk. isPlayableWavFile reads the file, capped at
 * MaxCueFileBytes, and hands the bytes over.
 */
#include "wav_file.h"

#include "file_system.h"

#include <cstdint>
#include <optional>

namespace binimus {

namespace {

std::uint32_t le32(const QByteArray& bytes, qsizetype at) {
    const auto byte = [&](qsizetype i) { return static_cast<std::uint8_t>(bytes[at + i]); };
    return byte(0) | (byte(1) << 8) | (byte(2) << 16) | (std::uint32_t{byte(3)} << 24);
}

std::uint16_t le16(const QByteArray& bytes, qsizetype at) {
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[at]) |
                                      (static_cast<std::uint8_t>(bytes[at + 1]) << 8));
}

struct Format {
    std::uint16_t tag = 0;
    std::uint16_t channels = 0;
    std::uint32_t rate = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bits = 0;
};

constexpr std::uint16_t Pcm = 1;
constexpr std::uint16_t Float = 3;
constexpr std::uint16_t Extensible = 0xFFFE;

// blockAlign must equal the bytes of one frame: 2 channels of 16 bits give 4.
bool saneFormat(const Format& f) {
    const bool integer =
        f.tag == Pcm && (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
    const bool floating = f.tag == Float && f.bits == 32;
    return (integer || floating) && f.channels >= 1 && f.channels <= 8 && f.rate >= 1000 &&
           f.rate <= 384000 && f.blockAlign == f.channels * f.bits / 8;
}

} // namespace

bool isPlayableWav(const QByteArray& bytes) {
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return false;
    std::optional<Format> format;
    // A file that ends before any data chunk leaves the loop and is refused.
    for (qsizetype at = 12; at + 8 <= bytes.size();) {
        const QByteArray id = bytes.mid(at, 4);
        const qint64 size = le32(bytes, at + 4);
        const qint64 body = at + 8;
        if (body + size > bytes.size())
            return false; // a chunk that runs past the end: truncated
        if (id == "fmt ") {
            if (size < 16)
                return false;
            Format f{le16(bytes, body), le16(bytes, body + 2), le32(bytes, body + 4),
                     le16(bytes, body + 12), le16(bytes, body + 14)};
            // The extensible form names its real format in its sub-format's first two bytes.
            if (f.tag == Extensible) {
                if (size < 40)
                    return false;
                // Only the tag comes from the sub-format; channels, rate and bits stay those of
                // the plain fields.
                f.tag = le16(bytes, body + 24);
            }
            if (!saneFormat(f))
                return false;
            format = f;
        } else if (id == "data") {
            // A data chunk before any format chunk fails. blockAlign cannot be zero here because
            // saneFormat passed it. With blockAlign 4, a size of 1000 passes and 1001 fails.
            return format && size > 0 && size % format->blockAlign == 0;
        }
        at = body + size + (size & 1); // chunks are padded to an even length
    }
    return false;
}

bool isPlayableWavFile(const QString& path) {
    const FileRead file = readFile(path, MaxCueFileBytes);
    return file && isPlayableWav(file.bytes);
}

} // namespace binimus
