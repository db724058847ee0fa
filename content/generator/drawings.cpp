#include "book.h"
#include "book_files.h"
#include "book_layout.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>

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

// Writes the page and adds its problems to `failures`, so that one run lists
// every page to mend (a failing page is written too, to be looked at: the
// run fails all the same).
PageReport writePage(const QString& source, const QString& target, QStringList& failures) {
    const QImage page = thresholdToLineArt(renderSvg(source));
    const PageSource declared = readPageSource(source);
    PageReport report;
    QStringList problems = pageProblems(page, declared.tier, declared.pan, &report);
    if (report.regions < declared.minRegions)
        problems << QStringLiteral("%1 closed regions, fewer than its %2")
                        .arg(report.regions)
                        .arg(declared.minRegions);
    if (!problems.isEmpty())
        failures << QStringLiteral("%1: %2").arg(source, problems.join(QLatin1String("; ")));
    saveGif(target, page);
    return report;
}

} // namespace

QStringList pageProblems(const QImage& page, const QString& tier, bool pan, PageReport* report) {
    using namespace page_rules;
    QStringList problems;
    PageReport r;
    r.size = page.size();
    r.tier = tier;
    r.pan = pan;
    if (!pan && (page.width() > kMaxSize.width() || page.height() > kMaxSize.height()))
        problems << QStringLiteral("%1 x %2 is larger than %3 x %4")
                        .arg(page.width())
                        .arg(page.height())
                        .arg(kMaxSize.width())
                        .arg(kMaxSize.height());
    // A pan page is larger than the window but keeps the same white margin.
    if (!hasWhiteBorder(page, kMargin))
        problems << QStringLiteral("ink within %1 pixels of the edge").arg(kMargin);
    const std::vector<int> sizes = closedRegionSizes(page);
    r.regions = static_cast<int>(sizes.size());
    r.smallest = sizes.empty() ? 0 : *std::min_element(sizes.begin(), sizes.end());
    const auto specks =
        std::count_if(sizes.begin(), sizes.end(), [](int s) { return s <= kSpeck; });
    const auto small =
        std::count_if(sizes.begin(), sizes.end(), [](int s) { return s < kSmallRegion; });
    if (specks > 0)
        problems << QStringLiteral("%1 specks of %2 pixels or less").arg(specks).arg(kSpeck);
    if (small > kMaxSmallRegions)
        problems << QStringLiteral("%1 regions under %2 pixels").arg(small).arg(kSmallRegion);
    const Tier* found = nullptr;
    for (const Tier& t : kTiers)
        if (tier == QLatin1String(t.name))
            found = &t;
    if (!found)
        problems << QStringLiteral("unknown tier \"%1\"").arg(tier);
    else if (r.regions < found->minRegions || r.regions > found->maxRegions)
        problems << QStringLiteral("%1 regions, outside the %2 tier's %3-%4")
                        .arg(r.regions)
                        .arg(tier)
                        .arg(found->minRegions)
                        .arg(found->maxRegions);
    r.slivers =
        static_cast<int>(sliverSizes(page, kSmallRegion, kSliverWidth, kSliverNarrowShare).size());
    if (r.slivers > 0)
        problems << QStringLiteral("%1 slivers: regions mostly under %2 pixels wide")
                        .arg(r.slivers)
                        .arg(kSliverWidth);
    r.thinnest = strokeWidthHeld(page, kThinInkShare);
    if (r.thinnest < kMinLine)
        problems << QStringLiteral("strokes thinner than %1 pixels").arg(kMinLine);
    r.outline = strokeWidthHeld(page, kOutlineInkShare);
    const int minOutline = tier == QLatin1String("easy") ? kMinEasyOutline : kMinOutline;
    if (r.outline < minOutline)
        problems << QStringLiteral("outlines thinner than %1 pixels").arg(minOutline);
    if (report)
        *report = r;
    return problems;
}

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
            if (report.pageReports.back().pan && ++panPages > page_rules::kMaxPanPages)
                fail(QStringLiteral("more than %1 pan pages").arg(page_rules::kMaxPanPages));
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
