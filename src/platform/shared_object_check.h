#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

// Whether a file may be handed to the dynamic loader. dlopen maps a library's
// segments as they are: a segment that runs past the end of a truncated file
// faults (SIGBUS) on first touch, and a library of another processor is
// reported as missing. So the sound module is looked at first.
namespace binimus {

// What a library must match to run in this process: the ELF class (32 or 64
// bits), byte order and processor of the program itself.
struct ElfMachine {
    std::uint8_t elfClass = 0;
    std::uint8_t byteOrder = 0;
    std::uint16_t machine = 0;
};

// This program's own: read from its ELF header as it is mapped.
ElfMachine thisMachine();

// Why file (a library's whole content) must not be loaded, or nothing when
// it is a complete ELF shared object for machine: its headers, every
// segment's and every section's file range lie inside the file.
std::optional<QString> sharedObjectRefusal(const QByteArray& file, const ElfMachine& machine);

} // namespace binimus
