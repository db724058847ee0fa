/*
 * Checks a library's bytes before they go to dlopen, returning the first problem as a readable
 * reason, or nullopt when none is found. The identification bytes (magic, class and byte order)
 * are compared first with thisMachine, read from the program's own ELF header. Next come the ELF
 * header, then the program headers, which must include a loadable and a dynamic segment, each with
 * a file range inside the file. Last comes the section header table, if there is one. Before
 * headerAt copies any header, the steps before it check that the header lies inside the file.
 */
#include "shared_object_check.h"

#include <cstring>
#include <link.h>

// The ELF header of the program itself, placed by the linker.
extern "C" const ElfW(Ehdr) __ehdr_start;

namespace binimus {

namespace {

// Headers are copied out of the bytes: the file gives no alignment.
template <typename Header> Header headerAt(const QByteArray& file, std::uint64_t offset) {
    // memcpy allows reading at any offset without alignment, but the caller must first have
    // checked that the bytes are there.
    Header header;
    std::memcpy(&header, file.constData() + offset, sizeof header);
    return header;
}

// Whether count entries of size bytes from offset lie inside a file of
// fileSize bytes, without overflowing.
bool liesInFile(std::uint64_t offset, std::uint64_t count, std::uint64_t size,
                std::uint64_t fileSize) {
    if (offset > fileSize)
        return false;
    // The check divides instead of multiplying, so it cannot overflow. For example, offset 100,
    // size 56 and a 1000-byte file allow a count of up to 900 / 56 = 16. A size of zero occupies
    // nothing, so it always fits.
    return size == 0 || count <= (fileSize - offset) / size;
}

QString processorName(std::uint16_t machine) {
    switch (machine) {
    case EM_X86_64:
        return QStringLiteral("x86-64");
    case EM_386:
        return QStringLiteral("x86 (32-bit)");
    case EM_AARCH64:
        return QStringLiteral("ARM 64-bit");
    case EM_ARM:
        return QStringLiteral("ARM 32-bit");
    case EM_RISCV:
        return QStringLiteral("RISC-V");
    case EM_PPC64:
        return QStringLiteral("PowerPC 64-bit");
    case EM_S390:
        return QStringLiteral("IBM Z");
    default:
        // A machine code without a name is shown by its number.
        return QStringLiteral("ELF machine %1").arg(machine);
    }
}

QString cutShort(const QString& what, std::uint64_t end, std::uint64_t fileSize) {
    return QStringLiteral("the file is cut short: %1 ends at byte %2 of a %3-byte file")
        .arg(what)
        .arg(end)
        .arg(fileSize);
}

} // namespace

ElfMachine thisMachine() {
    return {__ehdr_start.e_ident[EI_CLASS], __ehdr_start.e_ident[EI_DATA], __ehdr_start.e_machine};
}

std::optional<QString> sharedObjectRefusal(const QByteArray& file, const ElfMachine& machine) {
    const auto fileSize = static_cast<std::uint64_t>(file.size());
    // A file shorter than EI_NIDENT cannot hold the identification bytes, so this test comes
    // before file[EI_CLASS] is read.
    if (fileSize < EI_NIDENT || std::memcmp(file.constData(), ELFMAG, SELFMAG) != 0)
        return QStringLiteral("not a shared library (not an ELF file)");
    const auto elfClass = static_cast<std::uint8_t>(file[EI_CLASS]);
    // The class is checked before the full header is read, because ElfW(Ehdr) has this program's
    // class layout.
    if (elfClass != machine.elfClass)
        return QStringLiteral("a %1 library; this program is %2")
            .arg(elfClass == ELFCLASS32 ? QStringLiteral("32-bit") : QStringLiteral("64-bit"),
                 machine.elfClass == ELFCLASS32 ? QStringLiteral("32-bit")
                                                : QStringLiteral("64-bit"));
    if (static_cast<std::uint8_t>(file[EI_DATA]) != machine.byteOrder)
        return QStringLiteral("a library for a processor of the other byte order");
    // From here the file's fields read as this program's own.
    if (fileSize < sizeof(ElfW(Ehdr)))
        return cutShort(QStringLiteral("the ELF header"), sizeof(ElfW(Ehdr)), fileSize);
    const auto header = headerAt<ElfW(Ehdr)>(file, 0);
    if (header.e_machine != machine.machine)
        return QStringLiteral("a library for another processor (%1; this computer is %2)")
            .arg(processorName(header.e_machine), processorName(machine.machine));
    if (header.e_type != ET_DYN)
        return QStringLiteral("not a shared library (ELF type %1)").arg(header.e_type);

    // The entry size must match this program's Phdr, because the loop steps through the table by
    // that size.
    if (header.e_phnum == 0 || header.e_phentsize != sizeof(ElfW(Phdr)))
        return QStringLiteral("a damaged library: no program headers");
    if (!liesInFile(header.e_phoff, header.e_phnum, sizeof(ElfW(Phdr)), fileSize))
        return cutShort(QStringLiteral("the program header table"),
                        header.e_phoff + std::uint64_t{header.e_phnum} * sizeof(ElfW(Phdr)),
                        fileSize);
    bool loads = false;
    bool dynamic = false;
    // PT_NULL entries are unused and are skipped without any checks.
    for (std::uint64_t i = 0; i < header.e_phnum; ++i) {
        const auto segment = headerAt<ElfW(Phdr)>(file, header.e_phoff + i * sizeof(ElfW(Phdr)));
        if (segment.p_type == PT_NULL)
            continue;
        loads = loads || segment.p_type == PT_LOAD;
        dynamic = dynamic || segment.p_type == PT_DYNAMIC;
        if (segment.p_type == PT_LOAD && segment.p_filesz > segment.p_memsz)
            return QStringLiteral("a damaged library: segment %1 is larger in the file than in "
                                  "memory")
                .arg(i);
        // With a count of 1, this tests offset + p_filesz <= file size. An empty segment passes
        // when its offset is within the file.
        if (!liesInFile(segment.p_offset, 1, segment.p_filesz, fileSize))
            return cutShort(QStringLiteral("segment %1").arg(i),
                            segment.p_offset + segment.p_filesz, fileSize);
    }
    // Both a PT_LOAD and a PT_DYNAMIC segment are needed to load and link the library.
    if (!loads || !dynamic)
        return QStringLiteral("not a shared library (nothing to load or link)");

    // The section headers are not needed to run, but a table that is not
    // all there says the file is not whole.
    if (header.e_shoff != 0) {
        // An e_shoff of zero means there is no section table, so this whole block is skipped.
        if (header.e_shentsize != sizeof(ElfW(Shdr)))
            return QStringLiteral("a damaged library: its section headers have the wrong size");
        // The first header is checked on its own first, because the extended count below is read
        // from it.
        if (!liesInFile(header.e_shoff, 1, sizeof(ElfW(Shdr)), fileSize))
            return cutShort(QStringLiteral("the section header table"),
                            header.e_shoff + sizeof(ElfW(Shdr)), fileSize);
        // More sections than the field holds: the first header counts them.
        const std::uint64_t sections = header.e_shnum != 0
                                           ? header.e_shnum
                                           : headerAt<ElfW(Shdr)>(file, header.e_shoff).sh_size;
        if (!liesInFile(header.e_shoff, sections, sizeof(ElfW(Shdr)), fileSize))
            return cutShort(QStringLiteral("the section header table"),
                            header.e_shoff + sections * sizeof(ElfW(Shdr)), fileSize);
        for (std::uint64_t i = 0; i < sections; ++i) {
            const auto section =
                headerAt<ElfW(Shdr)>(file, header.e_shoff + i * sizeof(ElfW(Shdr)));
            // SHT_NOBITS sections take no file bytes, and SHT_NULL entries are unused, so only
            // other sections need their range checked.
            if (section.sh_type != SHT_NOBITS && section.sh_type != SHT_NULL &&
                !liesInFile(section.sh_offset, 1, section.sh_size, fileSize))
                return cutShort(QStringLiteral("section %1").arg(i),
                                section.sh_offset + section.sh_size, fileSize);
        }
    }
    return std::nullopt;
}

} // namespace binimus
