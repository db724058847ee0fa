#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

// What every fuzz target shares: the readers under test take files, so each
// input is written to a file in a scratch folder that lives as long as the
// process. LLVMFuzzerInitialize, defined with these, silences Qt's warnings
// about broken files.
namespace binimus::fuzz {

// The scratch folder, without a trailing "/". Made on first use.
const QString& scratchFolder();

// Writes the bytes as the file NAME of the scratch folder and returns its path.
QString writeScratchFile(const QString& name, const std::uint8_t* data, std::size_t size);

// Starts Qt's GUI side on the offscreen platform (fonts, painting, PDF and
// SVG rendering need it). Safe to call more than once.
void startGuiApplication();

// Ends the run with a report the fuzzer counts as a finding.
[[noreturn]] void fail(const char* what);

} // namespace binimus::fuzz
