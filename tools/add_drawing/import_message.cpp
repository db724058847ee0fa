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
        return QStringLiteral("%1");
    case Reason::PictureUnreadable:
        return QStringLiteral("%1");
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
    case Reason::PageDetailLost:
        return QCoreApplication::translate(
            "Import",
            "most of the drawing's detail is lost at the page's size: %n of its %1 small "
            "part(s) would be filled with black. Try a simpler drawing, or one part of it "
            "enlarged",
            nullptr, n);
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
        return QCoreApplication::translate(
            "Import", "close lines ran together into solid black in places (%1 % of the ink)");
    case Reason::GapMoved:
        return QCoreApplication::translate(
            "Import", "page %1 was already there after a gap; it now follows the new pages");
    }
    return {};
}

} // namespace

QList<Reason> reasonsOf(const QList<Message>& messages) {
    QList<Reason> reasons;
    for (const Message& message : messages)
        reasons.append(message.reason);
    return reasons;
}

QString wording(const Message& message) {
    // A count said in the plural is the first detail; the rest follow.
    QStringList details = message.details;
    int n = -1;
    const bool counted = message.reason == Reason::PageFewRegions ||
                         message.reason == Reason::PageDetailLost ||
                         message.reason == Reason::DetailsFilled;
    if (counted && !details.isEmpty())
        n = details.takeFirst().toInt();
    const QString text = sentence(message.reason, n);
    // All at once, so a detail holding "%1" (a file's name) stays as it is.
    switch (details.size()) {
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

QString withAbout(const Message& message) {
    return message.about.isEmpty() ? wording(message)
                                   : QStringLiteral("%1: %2").arg(message.about, wording(message));
}

} // namespace

QString refusalLine(const Message& message) {
    return QCoreApplication::translate("Import", "Refused: %1.").arg(withAbout(message));
}

QString noteLine(const Message& message) {
    return QCoreApplication::translate("Import", "Note: %1.").arg(withAbout(message));
}

QString nothingAdded() {
    return QCoreApplication::translate("Import", "Nothing was added; the book is as it was.");
}

} // namespace binimus::add_drawing
