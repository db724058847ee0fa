/*
 * Turns the importer's messages, each a Reason with string details, into sentences in the language
 * of whichever translator is installed when they are worded. wording() takes a plural count off
 * the front of the details for the counted reasons and turns FileKind numbers back into described
 * kinds. It then fills the sentence's placeholders in a single arg call. refusalLine and noteLine
 * put the file or page a message is about in front and wrap it as a refusal or a note, while
 * reasonsOf reduces messages to their reasons. Every sentence is looked up in the "Import"
 * translation context.
 */
#include "import_message.h"

#include <QCoreApplication>

namespace binimus::add_drawing {

namespace {

// The sentence of each reason, its details as %1, %2, ...
QString sentence(Reason reason, int n) {
    // Each string is written out for the translation tools to find.
    switch (reason) {
    case Reason::NameEmpty:
        return QCoreApplication::translate(
            "Import", "the name is empty: give the drawing a name, e.g. \"dinosaur\"");
    case Reason::NameHasSeparator:
        return QCoreApplication::translate("Import",
                                           "the name \"%1\" has a folder separator (/, \\ or :): "
                                           "use a plain name such as \"dinosaur\"");
    case Reason::NameHasDots:
        return QCoreApplication::translate("Import",
                                           "the name \"%1\" starts with a dot or has \"..\": use "
                                           "a plain name such as \"dinosaur\"");
    case Reason::NameHasControl:
        return QCoreApplication::translate(
            "Import", "the name has a control character: use a plain name such as \"dinosaur\"");
    case Reason::NameHasOuterSpace:
        return QCoreApplication::translate(
            "Import", "the name \"%1\" starts or ends with a space: leave the spaces out");
    case Reason::NameTooLong:
        // The 200 is written into the sentence itself and not taken from a detail, so a changed
        // limit has to be changed in this text as well.
        return QCoreApplication::translate("Import",
                                           "the name is too long: keep it under 200 bytes");
    case Reason::NameTooShort:
        return QCoreApplication::translate("Import",
                                           "the name \"%1\" is too short for the catalogue");
    case Reason::NotABook:
        return QCoreApplication::translate(
            "Import", "%1 is not a Binimus book (it needs the folders \"logos\" and "
                      "\"dibujos\"). Give the program folder with --book FOLDER");
    case Reason::BookFolderOutside:
        return QCoreApplication::translate("Import",
                                           "the folder \"logos\" or \"dibujos\" of %1 leads "
                                           "outside the book (a link); nothing is written there");
    case Reason::ImportRunning:
        return QCoreApplication::translate("Import",
                                           "another drawing is being added to %1 right now; try "
                                           "again when it has finished");
    case Reason::DrawingExists:
        return QCoreApplication::translate("Import",
                                           "the book already has a drawing \"%1\". Add --append "
                                           "to add pages to it, or choose another name");
    case Reason::LogoWithoutFolder:
        return QCoreApplication::translate(
            "Import", "\"%1\" has a logo but no drawing folder; choose another name");
    case Reason::DrawingOutside:
        return QCoreApplication::translate("Import",
                                           "the folder of \"%1\" leads outside the book (a "
                                           "link); nothing is written there");
    case Reason::SmallMarkNotSmall:
        return QCoreApplication::translate("Import",
                                           "a name with \"%1\" makes a small drawing. Add "
                                           "--small, or choose another name");
    // Takes two details in order, the page count found and the most allowed, as %1 and %2.
    case Reason::TooManyPages:
        return QCoreApplication::translate("Import",
                                           "the pictures hold %1 pages; at most %2 pages are "
                                           "added at one time. Add them in parts, with --append");
    case Reason::DrawingTooLong:
        return QCoreApplication::translate("Import", "the drawing would have too many pages");
    case Reason::PageAfterGap:
        return QCoreApplication::translate("Import",
                                           "%1 is already in the folder of \"%2\", after a gap, "
                                           "where a new page goes. Move it out of the drawing's "
                                           "folder and try again");
    // One of the few sentences with three placeholders: the page's file, the drawing and the
    // earlier page's number, which is the most wording passes on.
    case Reason::ColouredPageLeft:
        return QCoreApplication::translate("Import",
                                           "%1 in the folder of \"%2\" is a coloured page left "
                                           "from an earlier page %3 and would hide the new one. "
                                           "Move it out of the drawing's folder and try again");
    case Reason::CannotWritePage:
        return QCoreApplication::translate("Import", "cannot write page %1: %2");
    case Reason::CannotWriteLogo:
        return QCoreApplication::translate("Import", "cannot write the logo: %1");
    case Reason::LogoUnreadable:
        return QCoreApplication::translate("Import", "the logo: %1");
    case Reason::CannotWrite:
        // Left untranslated on purpose: the single detail is already the whole explanation, so the
        // sentence is just that detail.
        return QStringLiteral("%1");
    case Reason::FileCannotOpen:
        return QCoreApplication::translate("Import", "%1: no such file, or it cannot be read (%2)");
    case Reason::FileNotPlain:
        return QCoreApplication::translate(
            "Import", "%1: not a plain file (a folder, device or pipe is not read)");
    case Reason::FileTooLarge:
        return QCoreApplication::translate(
            "Import", "%1: the file is too large (%2 MB; at most %3 MB are read)");
    case Reason::FileCannotRead:
        return QCoreApplication::translate("Import", "%1: cannot be read (%2)");
    case Reason::NotAPicture:
        return QCoreApplication::translate(
            "Import", "%1: not a picture that can be read. Pictures may be PNG, JPEG, "
                      "BMP, GIF, WebP, TIFF, SVG or PDF");
    // %3 is never given by the caller; wording appends it from the kind in %2, so a caller gives
    // only the file and the kind number.
    case Reason::PhoneFormat:
        return QCoreApplication::translate(
            "Import", "%1: this is %2 (as %3 save photos), which cannot be read here. "
                      "Save it as JPEG or PNG first: open it in a photo viewer and "
                      "export it, or share it as JPEG");
    case Reason::WrongKind:
        return QCoreApplication::translate("Import", "%1: this file is %2, not %3");
    case Reason::PictureTooLarge:
        return QCoreApplication::translate(
            "Import", "%1: the picture is too large (%2 x %3 pixels); scan at a "
                      "lower resolution");
    case Reason::PictureNotReadable:
        return QCoreApplication::translate(
            "Import", "%1: not a picture that can be read (%2). Pictures may be "
                      "PNG, JPEG, BMP, GIF, WebP, TIFF, SVG or PDF");
    case Reason::PageNotReadable:
        return QCoreApplication::translate("Import", "%1: page %2 cannot be read");
    case Reason::PageHasNoSize:
        return QCoreApplication::translate("Import", "%1: page %2 has no size");
    case Reason::PageNotDrawn:
        return QCoreApplication::translate("Import", "%1: page %2 cannot be drawn");
    case Reason::PdfNotReadable:
        return QCoreApplication::translate("Import",
                                           "%1: not a PDF that can be read (is it protected by a "
                                           "password or damaged?)");
    case Reason::SvgNotDrawable:
        return QCoreApplication::translate("Import", "%1: not an SVG picture that can be drawn");
    case Reason::SvgTooLarge:
        return QCoreApplication::translate("Import", "%1: the SVG is larger than %2 MB");
    case Reason::SvgzNotSvg:
        return QCoreApplication::translate("Import", "%1: not an SVG picture");
    case Reason::SvgzCannotUnpack:
        return QCoreApplication::translate("Import", "%1: the compressed SVG cannot be unpacked");
    case Reason::SvgzDamaged:
        return QCoreApplication::translate("Import", "%1: the compressed SVG is damaged");
    case Reason::SvgzTooLarge:
        return QCoreApplication::translate("Import",
                                           "%1: the compressed SVG unpacks to more than %2 MB");
    case Reason::SvgzCutShort:
        return QCoreApplication::translate("Import", "%1: the compressed SVG is cut short");
    case Reason::SvgEmbedsOther:
        return QCoreApplication::translate(
            "Import", "%1: the SVG cannot be used: it embeds something that is not a PNG, "
                      "JPEG, GIF, BMP, WebP or TIFF picture");
    case Reason::SvgRefersOutside:
        return QCoreApplication::translate(
            "Import", "%1: the SVG cannot be used: it refers to \"%2\" outside itself; an "
                      "SVG may only embed its pictures (as \"data:\")");
    case Reason::SvgStyleSheet:
        return QCoreApplication::translate(
            "Import", "%1: the SVG cannot be used: it refers to a style sheet outside itself");
    case Reason::SvgEntity:
        return QCoreApplication::translate(
            "Import", "%1: the SVG cannot be used: it declares an entity read from outside itself");
    case Reason::SvgNotXml:
        return QCoreApplication::translate(
            "Import", "%1: the SVG cannot be used: it is not well-formed XML (%2)");
    case Reason::ReadAsItsKind:
        return QCoreApplication::translate("Import",
                                           "%1: this file is %2, not %3; it was read as such");
    case Reason::PageBlank:
        return QCoreApplication::translate("Import",
                                           "no lines found: the picture is blank or too faint. "
                                           "Try a darker scan or a picture with black outlines "
                                           "on white");
    case Reason::PagePainted:
        return QCoreApplication::translate(
            "Import", "it looks like a photo or a painted picture, not a line drawing: the "
                      "book needs black outlines on white paper. Try a colouring page, or draw "
                      "over the picture's outlines with a dark pen and scan that");
    case Reason::PageMostlySolid:
        return QCoreApplication::translate(
            "Import", "mostly solid black areas: a silhouette or a drawing with large filled "
                      "parts, which leaves little to colour. Try a drawing of outlines");
    // Here %n is the count wording took off the front of the details, and %1 is what is left. For
    // example, details {"12","15"} give n = 12 and details {"15"}, which reads "12 of its 15 small
    // part(s)"; translate picks the plural form from n.
    case Reason::PageDetailLost:
        return QCoreApplication::translate(
            "Import",
            "most of the drawing's detail is lost at the page's size: %n of its %1 small "
            "part(s) would be filled with black. Try a simpler drawing, or one part of it "
            "enlarged",
            nullptr, n);
    // Details arrive as {regions found, least needed}. The first becomes n for the plural
    // "region(s)" and the second fills %1.
    case Reason::PageFewRegions:
        return QCoreApplication::translate(
            "Import",
            "only %n closed region(s) after cleaning, at least %1 are needed: the outlines are "
            "open or too faint, so the paint would spill over the page. Try a sharper scan, or "
            "close the outlines with a dark pen",
            nullptr, n);
    case Reason::PageOffStandard:
        return QCoreApplication::translate("Import",
                                           "it could not be cleaned to the book's page standard "
                                           "(%1). Try a cleaner scan or a simpler drawing");
    case Reason::DetailedPage:
        return QCoreApplication::translate(
            "Import", "detailed, for older children: more than 40 regions to fill");
    case Reason::DetailsFilled:
        return QCoreApplication::translate(
            "Import",
            "details of %n small part(s) were filled with black: at the page's size they are "
            "too small to colour",
            nullptr, n);
    case Reason::LinesRunTogether:
        // The % after %1 is a literal sign and not a placeholder, since no digit follows it:
        // detail "37" reads "37 % of the ink".
        return QCoreApplication::translate(
            "Import", "close lines ran together into solid black in places (%1 % of the ink)");
    case Reason::GapMoved:
        return QCoreApplication::translate(
            "Import", "page %1 was already there after a gap; it now follows the new pages");
    }
    // Reached only when reason holds a value that is none of the enumerators, and it then gives an
    // empty sentence.
    return {};
}

} // namespace

// Keeps the messages' order and repeats, so a list of messages can be checked reason by reason; an
// empty list gives an empty list.
QList<Reason> reasonsOf(const QList<Message>& messages) {
    QList<Reason> reasons;
    for (const Message& message : messages)
        reasons.append(message.reason);
    return reasons;
}

// Unknown, and any number that is none of the enumerators, falls through to "not a picture".
QString kindDescription(FileKind kind) {
    switch (kind) {
    case FileKind::Pdf:
        return QCoreApplication::translate("Import", "a PDF");
    case FileKind::Svg:
        return QCoreApplication::translate("Import", "an SVG picture");
    case FileKind::CompressedSvg:
        return QCoreApplication::translate("Import", "a compressed SVG picture");
    case FileKind::Png:
        return QCoreApplication::translate("Import", "a PNG picture");
    case FileKind::Jpeg:
        return QCoreApplication::translate("Import", "a JPEG picture");
    case FileKind::Gif:
        return QCoreApplication::translate("Import", "a GIF picture");
    case FileKind::Bmp:
        return QCoreApplication::translate("Import", "a BMP picture");
    case FileKind::WebP:
        return QCoreApplication::translate("Import", "a WebP picture");
    case FileKind::Tiff:
        return QCoreApplication::translate("Import", "a TIFF picture");
    case FileKind::Heic:
        return QCoreApplication::translate("Import", "a HEIC photo");
    case FileKind::Avif:
        return QCoreApplication::translate("Import", "an AVIF picture");
    case FileKind::Unknown:
        break;
    }
    return QCoreApplication::translate("Import", "not a picture");
}

// The kind's position in FileKind as a decimal string (Png is "4"). wording reads it back with
// toInt and a cast, so both ends rely on the same enum order.
QString kindDetail(FileKind kind) {
    return QString::number(static_cast<int>(kind));
}

QString wording(const Message& message) {
    // A count said in the plural is the first detail; the rest follow.
    QStringList details = message.details;
    // When the count is -1, translate applies no plural rule, so sentences without %n are found as
    // they are.
    int n = -1;
    const bool counted = message.reason == Reason::PageFewRegions ||
                         message.reason == Reason::PageDetailLost ||
                         message.reason == Reason::DetailsFilled;
    // Taking the count off shifts the remaining details down by one, so the second detail given
    // fills %1. A counted reason with no details keeps n at -1.
    if (counted && !details.isEmpty())
        n = details.takeFirst().toInt();
    // Kinds travel as numbers and are worded here, in the reader's language.
    const auto kindAt = [&](int at) {
        if (details.size() > at)
            details[at] = kindDescription(static_cast<FileKind>(details[at].toInt()));
    };
    // For these two reasons the details are {file, kind it is, kind its name says}, so only
    // indices 1 and 2 hold kind numbers, and the file name stays as given.
    if (message.reason == Reason::WrongKind || message.reason == Reason::ReadAsItsKind) {
        kindAt(1);
        kindAt(2);
    }
    // Only a file and a kind are expected; with any other count the details are used as they are.
    if (message.reason == Reason::PhoneFormat && details.size() == 2) {
        // The kind must be read before kindAt replaces details[1] with its wording, otherwise the
        // number would be gone.
        const bool heic = static_cast<FileKind>(details[1].toInt()) == FileKind::Heic;
        kindAt(1);
        details.append(heic ? QCoreApplication::translate("Import", "iPhones and many phones")
                            : QCoreApplication::translate("Import", "some phones and web sites"));
    }
    const QString text = sentence(message.reason, n);
    // All at once, so a detail holding "%1" (a file's name) stays as it is.
    switch (details.size()) {
    // A fourth or later detail is never used: no sentence here has more than three placeholders.
    case 0:
        return text;
    case 1:
        return text.arg(details[0]);
    case 2:
        return text.arg(details[0], details[1]);
    default:
        return text.arg(details[0], details[1], details[2]);
    }
}

namespace {

// With about set, the file or page comes first, e.g. about "cat.png" gives "cat.png: no lines
// found: …". An empty about leaves the wording alone.
QString withAbout(const Message& message) {
    return message.about.isEmpty() ? wording(message)
                                   : QStringLiteral("%1: %2").arg(message.about, wording(message));
}

} // namespace

// The prefix and the full stop belong to the translated frame, and the worded message is placed
// inside it as one argument. A "%" in a file name is therefore not treated as a placeholder.
QString refusalLine(const Message& message) {
    return QCoreApplication::translate("Import", "Refused: %1.").arg(withAbout(message));
}

// Same shape as refusalLine, with "Note:" for messages about something that was still taken.
QString noteLine(const Message& message) {
    return QCoreApplication::translate("Import", "Note: %1.").arg(withAbout(message));
}

// Takes no message; it is one fixed, translated sentence.
QString nothingAdded() {
    return QCoreApplication::translate("Import", "Nothing was added; the book is as it was.");
}

} // namespace binimus::add_drawing
