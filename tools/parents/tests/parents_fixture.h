#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

// A small book for the parents' window: "casa" (two pages, came with the
// install, as the launcher's list of offered files says) and "zorro" (one
// page, added by the parent).
namespace binimus::parents::test {

// Line art the importer takes: four closed regions on white.
QImage lineArt();

// Everything under a folder, file by file, with its contents' hash.
std::map<QString, QByteArray> snapshot(const QString& folder);

class ParentsBook : public ::testing::Test {
protected:
    void SetUp() override;

    QString drawingFolder(const QString& name) const;
    // Writes a coloured page filled with one colour, as the book saves it.
    void colour(const QString& drawing, int page, QColor colour) const;
    // A file outside the book, for the importer to read.
    QString picture(const QString& name, const QImage& image) const;

    QTemporaryDir dir;
    QString book;
};

} // namespace binimus::parents::test
