/*
 * Turns stored paper numbers into sizes in twips, Qt page sizes and complete page layouts. One
 * constant table feeds the lookups by number and by Qt id; rptPageSizeForPaperNumber builds on the
 * first of them, and rptPageLayout adds orientation and margins to its result. rptSheetPlacement
 * takes the other path, from a paper number to the offset and scale that fit a page between the
 * same fixed margins. Nothing here changes after the table is built, so the functions can be
 * called in any order.
 */
#include <quillon/rpt_paper.h>
#include <quillon/device.h>

#include <QSizeF>

#include <algorithm>
#include <cmath>
#include <utility>

namespace quillon {

// Rounds to the nearest twip instead of truncating: 2100 tenths (210 mm) is 11905.5 and gives
// 11906, the same value the table holds for A4.
std::int32_t rptTenthMmToTwips(double tenthMm)
{
    // 1 inch = 254 tenths of a millimetre = 1440 twips
    return static_cast<std::int32_t>(std::nearbyint(tenthMm * 1440.0 / 254.0));
}

// Rounding makes the trip back exact for the table's metric sizes: 11906 twips is 2100.09 tenths
// and gives 2100.
std::int32_t RptPaperSize::widthTenthMm() const { return static_cast<std::int32_t>(std::lround(widthTw * 254.0 / 1440.0)); }
std::int32_t RptPaperSize::heightTenthMm() const { return static_cast<std::int32_t>(std::lround(heightTw * 254.0 / 1440.0)); }

namespace {
// Inches and millimetres to whole twips.
constexpr std::int32_t in(double inches) { return static_cast<std::int32_t>(inches * 1440.0 + 0.5); }
// Adding 0.5 before the cast rounds to nearest for positive sizes only; a negative one would come
// out wrong by a twip. 297 mm is 16837.8 and gives 16838.
constexpr std::int32_t mm(double millimetres) { return static_cast<std::int32_t>(millimetres * 1440.0 / 25.4 + 0.5); }
}  // namespace

// Built on the first call and never changed, so the pointers the two lookups return into it stay
// valid for the rest of the program.
const std::vector<RptPaperSize>& rptPaperSizes()
{
    // The paper numbers are those the stored definitions carry.
    static const std::vector<RptPaperSize> table = {
        {1, "Letter 8 1/2 x 11 in", QPageSize::Letter, in(8.5), in(11)},
        {2, "Letter Small 8 1/2 x 11 in", QPageSize::LetterSmall, in(8.5), in(11)},
        {3, "Tabloid 11 x 17 in", QPageSize::Tabloid, in(11), in(17)},
        {4, "Ledger 17 x 11 in", QPageSize::Ledger, in(17), in(11)},
        {5, "Legal 8 1/2 x 14 in", QPageSize::Legal, in(8.5), in(14)},
        {6, "Statement 5 1/2 x 8 1/2 in", QPageSize::Statement, in(5.5), in(8.5)},
        {7, "Executive 7 1/4 x 10 1/2 in", QPageSize::ExecutiveStandard, in(7.25), in(10.5)},
        {8, "A3 297 x 420 mm", QPageSize::A3, mm(297), mm(420)},
        {9, "A4 210 x 297 mm", QPageSize::A4, mm(210), mm(297)},
        {10, "A4 Small 210 x 297 mm", QPageSize::A4Small, mm(210), mm(297)},
        {11, "A5 148 x 210 mm", QPageSize::A5, mm(148), mm(210)},
        {12, "B4 250 x 353 mm", QPageSize::B4, mm(250), mm(353)},
        {13, "B5 (JIS) 182 x 257 mm", QPageSize::JisB5, mm(182), mm(257)},
        {14, "Folio 8 1/2 x 13 in", QPageSize::FanFoldGermanLegal, in(8.5), in(13)},
        {15, "Quarto 215 x 275 mm", QPageSize::Quarto, mm(215), mm(275)},
        {16, "10 x 14 in", QPageSize::Imperial10x14, in(10), in(14)},
        {18, "Note 8 1/2 x 11 in", QPageSize::Note, in(8.5), in(11)},
        {19, "Envelope #9 3 7/8 x 8 7/8 in", QPageSize::Envelope9, in(3.875), in(8.875)},
        {20, "Envelope #10 4 1/8 x 9 1/2 in", QPageSize::Envelope10, in(4.125), in(9.5)},
        {21, "Envelope #11 4 1/2 x 10 3/8 in", QPageSize::Envelope11, in(4.5), in(10.375)},
        {22, "Envelope #12 4 3/4 x 11 in", QPageSize::Envelope12, in(4.75), in(11)},
        {23, "Envelope #14 5 x 11 1/2 in", QPageSize::Envelope14, in(5), in(11.5)},
        {24, "C size sheet 17 x 22 in", QPageSize::AnsiC, in(17), in(22)},
        {25, "D size sheet 22 x 34 in", QPageSize::AnsiD, in(22), in(34)},
        {26, "E size sheet 34 x 44 in", QPageSize::AnsiE, in(34), in(44)},
        {27, "Envelope DL 110 x 220 mm", QPageSize::EnvelopeDL, mm(110), mm(220)},
        {28, "Envelope C5 162 x 229 mm", QPageSize::EnvelopeC5, mm(162), mm(229)},
        {29, "Envelope C3 324 x 458 mm", QPageSize::EnvelopeC3, mm(324), mm(458)},
        {30, "Envelope C4 229 x 324 mm", QPageSize::EnvelopeC4, mm(229), mm(324)},
        {31, "Envelope C6 114 x 162 mm", QPageSize::EnvelopeC6, mm(114), mm(162)},
        {32, "Envelope C65 114 x 229 mm", QPageSize::EnvelopeC65, mm(114), mm(229)},
        {33, "Envelope B4 250 x 353 mm", QPageSize::EnvelopeB4, mm(250), mm(353)},
        {34, "Envelope B5 176 x 250 mm", QPageSize::EnvelopeB5, mm(176), mm(250)},
        {35, "Envelope B6 176 x 125 mm", QPageSize::EnvelopeB6, mm(176), mm(125)},
        {36, "Envelope Italy 110 x 230 mm", QPageSize::EnvelopeItalian, mm(110), mm(230)},
        {37, "Envelope Monarch 3 7/8 x 7 1/2 in", QPageSize::EnvelopeMonarch, in(3.875), in(7.5)},
        {38, "6 3/4 Envelope 3 5/8 x 6 1/2 in", QPageSize::EnvelopePersonal, in(3.625), in(6.5)},
        {39, "US Std Fanfold 14 7/8 x 11 in", QPageSize::FanFoldUS, in(14.875), in(11)},
        {40, "German Std Fanfold 8 1/2 x 12 in", QPageSize::FanFoldGerman, in(8.5), in(12)},
        {41, "German Legal Fanfold 8 1/2 x 13 in", QPageSize::FanFoldGermanLegal, in(8.5), in(13)},
    };
    return table;
}

// Returns null for a number the table lacks, such as 17, so callers need a fallback.
const RptPaperSize* rptPaperByCode(int code)
{
    for (const auto& p : rptPaperSizes())
        if (p.code == code)
            return &p;
    return nullptr;
}

// The first match wins, which matters where two entries share a Qt id: FanFoldGermanLegal gives
// Folio (14), never German Legal Fanfold (41).
const RptPaperSize* rptPaperByPageSize(QPageSize::PageSizeId id)
{
    for (const auto& p : rptPaperSizes())
        if (p.id == id)
            return &p;
    return nullptr;
}

// A known number decides the size and the custom measures are ignored; they count only for an
// unknown number, and A4 is the last resort. Twips become points by dividing by 20.
QPageSize rptPageSizeForPaperNumber(int code, std::int32_t customWidthTwips, std::int32_t customHeightTwips)
{
    if (const RptPaperSize* p = rptPaperByCode(code)) {
        // Folio shares Qt's German legal fanfold size; name it as ours.
        QSizeF pt(p->widthTw / 20.0, p->heightTw / 20.0);
        QPageSize qs(p->id);
        QSizeF qpt = qs.size(QPageSize::Point);
        // Qt's own size is kept if it is within 3 points on both sides. A4 is 595.3 x 841.9 points
        // here and 595 x 842 in Qt, so it passes; a larger gap gives a size built from the table's
        // measures and name.
        if (std::abs(qpt.width() - pt.width()) <= 3.0 && std::abs(qpt.height() - pt.height()) <= 3.0)
            return qs;
        return QPageSize(pt, QPageSize::Point, QString::fromUtf8(p->name), QPageSize::ExactMatch);
    }
    // Both sides must be positive; one alone does not describe a sheet, and A4 is used then.
    if (customWidthTwips > 0 && customHeightTwips > 0)
        return QPageSize(QSizeF(customWidthTwips / 20.0, customHeightTwips / 20.0), QPageSize::Point,
                         QStringLiteral("Custom"), QPageSize::ExactMatch);
    return QPageSize(QPageSize::A4);
}

QMarginsF rptPageMargins(const QMarginsF& unprintable)
{
    // Each side takes the larger of the fixed report margin and what the printer cannot reach, in
    // points, so a margin never falls inside the unprintable edge.
    return QMarginsF(std::max(kRptPageLeftTwips / 20.0, unprintable.left()),
                     std::max(kRptPageTopTwips / 20.0, unprintable.top()),
                     std::max(kRptPageRightTwips / 20.0, unprintable.right()),
                     std::max(kRptPageBottomTwips / 20.0, unprintable.bottom()));
}

// Takes and returns twips. The floor of 1 keeps the area positive on a sheet smaller than its
// margins, so the scale in rptPageFit stays above zero.
QSizeF rptPrintableTwips(double sheetW, double sheetH)
{
    return QSizeF(std::max(1.0, sheetW - kRptPageLeftTwips - kRptPageRightTwips),
                  std::max(1.0, sheetH - kRptPageTopTwips - kRptPageBottomTwips));
}

// The tighter direction sets the scale, and starting from 1.0 means a page is shrunk but never
// enlarged. With an area 10000 wide and a page 12500 wide the width allows 0.8. A page side of
// zero or less sets no limit and is never divided by.
double rptPageFit(double sheetW, double sheetH, double pageW, double pageH)
{
    const QSizeF area = rptPrintableTwips(sheetW, sheetH);
    double fit = 1.0;
    if (pageW > 0)
        fit = std::min(fit, area.width() / pageW);
    if (pageH > 0)
        fit = std::min(fit, area.height() / pageH);
    return fit;
}

RptSheetPlacement rptSheetPlacement(int paperNumber, int orientation)
{
    const RptPaperSize* p = rptPaperByCode(paperNumber);
    // Unknown numbers fall back to A4, number 9, which the table contains, so p is not null below.
    if (!p)
        p = rptPaperByCode(9);
    double w = p->widthTwips(), h = p->heightTwips();
    // The parameter does not hide the other orientation: before :: the language looks only for
    // namespaces and types.
    if (orientation == orientation::Landscape)
        std::swap(w, h);
    // The page is as large as the sheet, so the scale is what squeezes a full sheet into the space
    // between the margins.
    return {double(kRptPageLeftTwips), double(kRptPageTopTwips), rptPageFit(w, h, w, h)};
}

QPageLayout rptPageLayout(int paperNumber, int orientation, int widthTwips, int heightTwips,
                          const QMarginsF& unprintable)
{
    const bool land = orientation == orientation::Landscape;
    // The measures arrive as the page is read, while the paper is described upright and turned by
    // the layout's orientation. Landscape A4 comes as 16838 x 11906 and is looked up as 11906 x
    // 16838.
    const int pw = land ? heightTwips : widthTwips;
    const int ph = land ? widthTwips : heightTwips;
    QPageSize size = rptPageSizeForPaperNumber(paperNumber, pw, ph);
    const QSizeF pt = size.size(QPageSize::Point);
    // The measures win over the paper number when they differ by more than 30 twips (1.5 points)
    // on a side. A4 in Qt is 11900 x 16840 twips, 6 and 2 away from 11906 x 16838, so the named
    // size survives Qt's rounding to points.
    if (std::abs(pt.width() * 20 - pw) > 30 || std::abs(pt.height() * 20 - ph) > 30)
        size = QPageSize(QSizeF(pw / 20.0, ph / 20.0), QPageSize::Point, QString(), QPageSize::ExactMatch);
    // Negative edges count as zero. The same values serve as the layout's minimum margins, and
    // rptPageMargins never goes below them.
    const QMarginsF least(std::max(0.0, unprintable.left()), std::max(0.0, unprintable.top()),
                          std::max(0.0, unprintable.right()), std::max(0.0, unprintable.bottom()));
    return QPageLayout(size, land ? QPageLayout::Landscape : QPageLayout::Portrait, rptPageMargins(least),
                       QPageLayout::Point, least);
}

}  // namespace quillon
