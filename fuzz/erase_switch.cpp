// The erase switch, borra.txt in the program folder: its first line read and
// judged as at start-up, whatever the file holds.
#include "book_files.h"
#include "book_layout.h"
#include "file_system.h"
#include "fuzz_support.h"

using namespace binimus;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::writeScratchFile(book::layout::EraseSwitchName, data, size);
    const QString line = book::readEraseSwitch(fuzz::scratchFolder());
    if (line.contains(QLatin1Char('\r')) || line.contains(QLatin1Char('\n')))
        fuzz::fail("the first line holds a line break");
    if (line.size() > FirstLineLimit)
        fuzz::fail("the first line is longer than the bytes read");
    // "NO" keeps the pages whatever follows its line break.
    if (size >= 3 && data[0] == 'N' && data[1] == 'O' && (data[2] == '\n' || data[2] == '\r') &&
        book::erasesColouredPages(line))
        fuzz::fail("NO on the first line did not keep the coloured pages");
    return 0;
}
