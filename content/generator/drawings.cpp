#include "book.h"
#include "book_files.h"
#include "book_layout.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace binimus::content {
namespace {

// Every page states in its <desc> how many closed regions it must keep
// after thresholding ("min-regions N"), so a line that breaks open fails
// the build instead of letting a fill leak over the page.
int declaredMinimumRegions(const QString& svgPath) {
    QFile file(svgPath);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("cannot read %1").arg(svgPath));
    static const QRegularExpression pattern(QStringLiteral("min-regions\\s+(\\d+)"));
    const QRegularExpressionMatch match = pattern.match(QString::fromUtf8(file.readAll()));
    if (!match.hasMatch())
        fail(QStringLiteral("%1 does not declare its min-regions").arg(svgPath));
    return match.captured(1).toInt();
}

// A logo is shown on the next-drawing button (57 x 66 pixels).
constexpr QSize kLogoMin(55, 60);
constexpr QSize kLogoMax(60, 66);

void writeLogo(const QString& name, const QString& programDir) {
    const QString source = artPath(QStringLiteral("logos/%1.svg").arg(name));
    const QImage logo = renderSvg(source);
    if (logo.width() < kLogoMin.width() || logo.width() > kLogoMax.width() ||
        logo.height() < kLogoMin.height() || logo.height() > kLogoMax.height())
        fail(QStringLiteral("%1 must be 55-60 x 60-66 pixels").arg(source));
    saveGif(programDir + book::layout::LogosFolder + QStringLiteral("/%1.gif").arg(name), logo);
}

int writePage(const QString& source, const QString& target) {
    const QImage page = thresholdToLineArt(renderSvg(source));
    if (!hasWhiteBorder(page, 4))
        fail(QStringLiteral("%1 leaves no white margin").arg(source));
    const int regions = countClosedRegions(page);
    const int minimum = declaredMinimumRegions(source);
    if (regions < minimum)
        fail(QStringLiteral("%1 has %2 closed regions, fewer than its %3")
                 .arg(source)
                 .arg(regions)
                 .arg(minimum));
    saveGif(target, page);
    return regions;
}

} // namespace

std::vector<DrawingReport> writeDrawings(const QString& programDir) {
    // Old folders would leave stale entries in the catalogue.
    QDir(programDir + book::layout::LogosFolder).removeRecursively();
    QDir(programDir + book::layout::DrawingsFolder).removeRecursively();
    makeFolder(programDir + book::layout::LogosFolder);

    const QDir drawingsDir(artPath(QStringLiteral("drawings")));
    const QStringList names = drawingsDir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    if (names.isEmpty())
        fail(QStringLiteral("no drawings in %1").arg(drawingsDir.path()));

    std::vector<DrawingReport> reports;
    for (const QString& name : names) {
        if (name != name.toLower())
            fail(QStringLiteral("drawing folder %1 must be lower case").arg(name));
        DrawingReport report;
        report.name = name;
        const QString target = programDir + book::layout::DrawingsFolder + QLatin1Char('/') + name;
        makeFolder(target);
        for (int page = 1;; ++page) {
            const QString source =
                drawingsDir.filePath(QStringLiteral("%1/%2.svg").arg(name).arg(page));
            if (!QFile::exists(source))
                break;
            report.regions.push_back(
                writePage(source, target + QLatin1Char('/') + book::uncolouredPageName(page)));
            report.pages = page;
        }
        const int files = static_cast<int>(QDir(drawingsDir.filePath(name))
                                               .entryList({QStringLiteral("*.svg")}, QDir::Files)
                                               .size());
        if (report.pages == 0 || files != report.pages)
            fail(QStringLiteral("drawing %1 needs pages 1.svg, 2.svg, ... without gaps").arg(name));
        writeLogo(name, programDir);
        reports.push_back(report);
    }
    return reports;
}

} // namespace binimus::content
