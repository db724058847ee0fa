#pragma once

#include <QImage>
#include <QString>
#include <cstdint>
#include <optional>

namespace binimus::book {

// The name of a drawing: its catalogue entry less the last four characters
// (taken to be a dot and an extension). No name for an entry shorter than that.
std::optional<QString> drawingName(const QString& entry);

// The drawing folder of a catalogue entry, ending with "/", found whatever the
// letter case of its folders. Throws PlatformError when the entry yields no
// drawing name.
QString drawingFolderPath(const QString& programFolder, const QString& entry);

// "n.gif" / "n.bmp": page n in plain decimal.
QString uncolouredPageName(int page);
QString colouredPageName(int page);

// Whether the drawing folder holds the uncoloured page of page n, in any
// letter case ("1.GIF" is page 1).
bool hasUncolouredPage(const QString& folder, int page);

// Whether the drawing folder holds the coloured page of page n under exactly
// its name.
bool hasColouredPage(const QString& folder, int page);

// The uncoloured picture of page n, found in any letter case ("1.GIF" is
// page 1). Throws PlatformError when it does not load.
QImage loadUncolouredPage(const QString& folder, int page);

// Whether the book may write into or delete from a drawing folder: only when
// its real path lies inside the book's (a folder that is a link out of the
// book is shown, never changed).
bool isWritableDrawingFolder(const QString& programFolder, const QString& folder);

// Writes picture as the coloured page of page n ("n.bmp") of a drawing folder
// of the book. Throws PlatformError, with the reason, when it cannot or when
// the folder lies outside the book.
void saveColouredPage(const QString& programFolder, const QString& folder, int page,
                      const QImage& picture);

// The picture of page n: its coloured page when there is one under exactly
// its name and it loads completely, else its uncoloured page. Throws
// PlatformError when neither loads.
QImage loadPage(const QString& folder, int page);

// The length of the unbroken run of uncoloured pages 1.gif, 2.gif, ... (any
// letter case).
std::int16_t countPages(const QString& folder);

// Deletes the coloured page of every page of the unbroken run from 1, when
// the folder lies inside the book. Returns the number of the first missing
// uncoloured page (the counter's last value).
std::int16_t eraseColouredPagesOfDrawing(const QString& programFolder, const QString& folder);

// The first line of "borra.txt" in the program folder (exactly that name),
// or an empty text when there is none or it cannot be read.
QString readEraseSwitch(const QString& programFolder);

// Coloured pages are erased at start-up unless the switch's first line,
// upper-cased, is "NO".
bool erasesColouredPages(const QString& firstLine);

} // namespace binimus::book
