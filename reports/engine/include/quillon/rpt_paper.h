#pragma once
// Paper sizes. Stored definitions name their paper by the original
// platform's paper number (PaperSizes.PaperSize_Code, Reports.PaperSize_Code);
// this table keeps those numbers and maps each to a Qt page size.

#include <QPageLayout>
#include <QPageSize>
#include <QSizeF>

#include <cstdint>
#include <string>
#include <vector>

namespace quillon {

// Paper number of a user-sized paper (width and height given by the definition).
constexpr int kRptPaperCustom = 256;

struct RptPaperSize {
    std::int16_t code;            // the stored paper number
    const char* name;             // PaperSizes.PaperSize_Name
    QPageSize::PageSizeId id;     // the Qt page size
    std::int32_t widthTw;         // portrait width, twips
    std::int32_t heightTw;        // portrait height, twips
    std::int32_t widthTwips() const { return widthTw; }
    std::int32_t heightTwips() const { return heightTw; }
    // Tenths of a millimetre (as printer drivers give paper sizes).
    std::int32_t widthTenthMm() const;
    std::int32_t heightTenthMm() const;
};

// Every paper the engine knows, in paper-number order.
const std::vector<RptPaperSize>& rptPaperSizes();
// nullptr for an unknown number.
const RptPaperSize* rptPaperByCode(int code);
// The paper of a Qt page size, nullptr when the table has none.
const RptPaperSize* rptPaperByPageSize(QPageSize::PageSizeId id);
// The Qt page size for a stored paper number. A custom or unknown number
// gives a custom size of customWidth x customHeight twips when both are
// positive, else A4.
QPageSize rptPageSizeForPaperNumber(int code, std::int32_t customWidthTwips = 0,
                                    std::int32_t customHeightTwips = 0);

// Stored layouts measure every position from the corner of the printable
// area, which on the printers they were drawn for stands this far in from
// the paper's top and left edges (a quarter inch). A layout's own left
// margin, its first column's x, comes on top of it. The printable area
// keeps the same quarter inch from the right and bottom edges.
constexpr int kRptPageTopTwips = 360;
constexpr int kRptPageLeftTwips = 360;
constexpr int kRptPageRightTwips = 360;
constexpr int kRptPageBottomTwips = 360;

// The printable area of a sheet of sheetW x sheetH twips.
QSizeF rptPrintableTwips(double sheetW, double sheetH);
// A layout fills the whole sheet it was drawn for (pageW x pageH in its
// own measure); printed, that page is the printable area. The factor takes
// the layout's measure to twips on the sheet, the same both ways so that
// nothing is stretched; 1 where the page is no larger than that area.
double rptPageFit(double sheetW, double sheetH, double pageW, double pageH);

// How a place measured on the sheet from its corner (twips) is reached in
// the page a layout of that whole sheet fills: page = (sheet - origin) / fit.
struct RptSheetPlacement {
    double left = 0, top = 0;  // the printable corner, twips from the sheet's
    double fit = 1;            // as rptPageFit gives it
};
// For a layout of the paper `paperNumber` in `orientation`; A4 for a paper
// the table does not know.
RptSheetPlacement rptSheetPlacement(int paperNumber, int orientation);

// The margins of a report page, in points, on a printer whose unprintable
// edges are `unprintable` (points; none on a PDF): a quarter inch on every
// side, measured from the paper's edge, so a printer's own edge is not
// added to it, unless that edge is wider.
QMarginsF rptPageMargins(const QMarginsF& unprintable = {});

// The layout of a page of widthTwips x heightTwips as the device holds it
// (landscape: already swapped): the stored paper when it has that size, else
// a custom size of the page; margins as rptPageMargins gives them, so that
// drawing starts at the printable-area corner.
QPageLayout rptPageLayout(int paperNumber, int orientation, int widthTwips, int heightTwips,
                          const QMarginsF& unprintable = {});

// Tenths of a millimetre to twips, halves to even.
std::int32_t rptTenthMmToTwips(double tenthMm);

}  // namespace quillon
