#include "book.h"
#include "book_files.h"
#include "book_layout.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace binimus::content {
namespace {

// Every page states in its <desc> how many closed regions it must keep
// after thresholding ("min-regions N"), so a line that breaks open fails
// the build instead of letting a fill leak over the page; its tier ("tier
// easy", "tier medium" or "tier rich"); and "pan-page" if it is meant to be
// larger than the window.
struct PageSource {
    int minRegions = 0;
    QString tier;
    bool pan = false;
};

PageSource readPageSource(const QString& svgPath) {
    QFile file(svgPath);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("cannot read %1").arg(svgPath));
    const QString text = QString::fromUtf8(file.readAll());
    static const QRegularExpression minimum(QStringLiteral("min-regions\\s+(\\d+)"));
    static const QRegularExpression tier(QStringLiteral("tier\\s+(\\w+)"));
    const QRegularExpressionMatch minMatch = minimum.match(text);
    if (!minMatch.hasMatch())
        fail(QStringLiteral("%1 does not declare its min-regions").arg(svgPath));
    const QRegularExpressionMatch tierMatch = tier.match(text);
    if (!tierMatch.hasMatch())
        fail(QStringLiteral("%1 does not declare its tier").arg(svgPath));
    return {minMatch.captured(1).toInt(), tierMatch.captured(1),
            text.contains(QLatin1String("pan-page"))};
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

// A wide screen lays the book out for a logical screen of 1067 x 600: a page
// of at least this many pixels covers over 36 % of it (600 x 387), so that
// no page of the book looks like a postcard on an enlarged screen.
constexpr int kMinPageArea = 232000;

int areaOf(QSize size) {
    return size.width() * size.height();
}

// A page drawn smaller than kMinPageArea is drawn larger, its proportions
// kept, as far as the page standard's largest page allows; a drawing that
// is already as wide (or as tall) as a page may be gets more white paper
// above and below it (or beside it) instead, the drawing in the middle.
// Every other page is drawn at its source's own size.
QImage renderPage(const QString& source, bool pan) {
    const QSize designed = svgSize(source);
    if (pan || areaOf(designed) >= kMinPageArea)
        return renderSvg(source);
    const double wanted = std::sqrt(double(kMinPageArea) / areaOf(designed));
    const double scale = std::min({wanted, double(pages::MaxSize.width()) / designed.width(),
                                   double(pages::MaxSize.height()) / designed.height()});
    const QSize drawn(std::min(pages::MaxSize.width(), int(std::ceil(designed.width() * scale))),
                      std::min(pages::MaxSize.height(), int(std::ceil(designed.height() * scale))));
    const QImage drawing = renderSvg(source, drawn);
    if (areaOf(drawn) >= kMinPageArea)
        return drawing;
    QSize paper = drawn;
    if (drawn.width() == pages::MaxSize.width())
        paper.setHeight(
            std::min(pages::MaxSize.height(), (kMinPageArea + drawn.width() - 1) / drawn.width()));
    else
        paper.setWidth(
            std::min(pages::MaxSize.width(), (kMinPageArea + drawn.height() - 1) / drawn.height()));
    QImage page(paper, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.drawImage((paper.width() - drawn.width()) / 2, (paper.height() - drawn.height()) / 2,
                      drawing);
    painter.end();
    return page;
}

// Writes the page and adds its problems to `failures`, so that one run lists
// every page to mend (a failing page is written too, to be looked at: the
// run fails all the same).
PageReport writePage(const QString& source, const QString& target, QStringList& failures) {
    const PageSource declared = readPageSource(source);
    const QImage drawn = renderPage(source, declared.pan);
    const QImage page = thresholdToLineArt(drawn);
    PageReport report;
    report.pan = declared.pan;
    report.measures = pages::measurePage(page);
    QStringList problems;
    if (const auto tier = pages::tierNamed(declared.tier); tier && tier != pages::Tier::Detailed) {
        report.tier = *tier;
        problems = pages::pageProblems(report.measures, *tier, declared.pan);
        if (const auto why = pages::tierProblem(report.measures.regions, *tier))
            problems << *why;
    } else {
        problems << QStringLiteral("unknown tier \"%1\"").arg(declared.tier);
    }
    // The page keeps the detail its drawing has, as a parent's page must.
    if (const auto lost = pages::detailProblem(pages::measureDetail(drawn, page)))
        problems << *lost;
    if (report.measures.regions < declared.minRegions)
        problems << QStringLiteral("%1 closed regions, fewer than its %2")
                        .arg(report.measures.regions)
                        .arg(declared.minRegions);
    if (!problems.isEmpty())
        failures << QStringLiteral("%1: %2").arg(source, problems.join(QLatin1String("; ")));
    saveGif(target, page);
    return report;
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
    QStringList failures;
    int panPages = 0;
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
            report.pageReports.push_back(writePage(
                source, target + QLatin1Char('/') + book::uncolouredPageName(page), failures));
            if (report.pageReports.back().pan && ++panPages > MaxPanPages)
                fail(QStringLiteral("more than %1 pan pages").arg(MaxPanPages));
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
    if (!failures.isEmpty())
        fail(failures.join(QLatin1Char('\n')));
    return reports;
}

} // namespace binimus::content
