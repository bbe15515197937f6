#pragma once
// A sheet of mailing labels as the label options dialog describes it: the
// size of one label, the pitches from one label to the next, the margins and
// how many stand across, all lengths in hundredths of an inch (the dialog's
// two decimals, kept exact). From it come the fit and count the dialog shows,
// its checks, and the items of the label report (901) that print each label
// where the user put it.

#include <dao/dao.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kd::letters {

// The mailing-label report.
inline constexpr std::int16_t kRptMailLabel = 901;
// Its sections: the top margin, the section whose items follow the side
// margin, and the detail (one row of labels).
inline constexpr std::int16_t kLabelTopSection = 1003;
inline constexpr std::int16_t kLabelSideSection = 1004;
inline constexpr std::int16_t kLabelRowSection = 1005;
// The dialog's preview holds ten labels across.
inline constexpr int kMaxLabelsAcross = 10;

struct LabelLayout {
    std::int32_t width = 300;  // hundredths of an inch
    std::int32_t height = 200;
    std::int32_t hPitch = 350;
    std::int32_t vPitch = 250;
    std::int32_t topMargin = 0;
    std::int32_t sideMargin = 50;
    int across = 1;
};

// Twips of a length in hundredths of an inch (1 inch = 1440 twips), exact.
double labelTwips(std::int32_t hundredths);
// Rounded to a whole twip, halves to the even neighbour.
std::int32_t labelTwipsRounded(std::int32_t hundredths);

// The message that refuses the layout at Ok, "" when it may be written: the
// checks in the dialog's order (pitches, sizes, margins, width against the
// horizontal pitch, height against the vertical one, labels across 1 to 10).
std::string labelLayoutError(const LabelLayout& layout);

// The row's extent (side margin plus labels across times the horizontal
// pitch, twips) is more than the paper's printable width.
bool labelRowExceeds(const LabelLayout& layout, double paperScaleWidth);
// Labels a page holds: across times the whole rows below the top margin.
int labelsOnPage(const LabelLayout& layout, double paperScaleHeight);

// One item of a label as the report prints it.
struct LabelItem {
    std::int32_t srNo = 0;
    std::string name;  // Fld_Name
    std::string text;  // Fld_Text, the value name the class answers
    std::int32_t x = 0;
    std::int32_t y = 0;
    double xLen = 0;
    bool bold = false;
};
// The row section's items, label by label from the left, six lines each.
std::vector<LabelItem> labelRowItems(const LabelLayout& layout);

// How the report engine reaches a place on the sheet: a page item at p
// prints at origin + p * fit twips from the sheet's corner (the printable
// corner, and the factor that fits the layout's sheet into it).
struct LabelPlacement {
    double left = 0, top = 0;
    double fit = 1;
};

// Rewrites every definition of 901 (each sub and user number) in the
// report-definition database `db` for `layout` on paper `paperCode`: the
// paper, the top margin and pitch sections, the side margin's items and the
// row's items, all in one transaction. The layout is measured from the
// sheet's own corner, as the dialog shows it; `placement` turns it into the
// page the engine prints. Throws (dao::Error) and leaves the
// definitions as they were when any step fails.
void writeLabelReport(dao::Database& db, const LabelLayout& layout, std::int32_t paperCode,
                      const LabelPlacement& placement);

}  // namespace kd::letters
