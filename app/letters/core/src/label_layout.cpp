/*
 * Turns the measurements of a label sheet, given in hundredths of an inch, into twips and writes
 * them into the stored report definition of the mailing labels. labelLayoutError judges the
 * measurements, and the other functions do not call it, so a caller runs it first. labelRowItems
 * lays out one row of labels in sheet coordinates; writeLabelReport shifts and scales those items
 * to the printable page and replaces the stored ones. Whole positions on the sheet are worked out
 * in integers, so their rounding does not depend on how 14.4 is held in binary.
 */
#include <letters/label_layout.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace kd::letters {

namespace {

// num / den rounded to a whole number, halves to the even neighbour (den > 0).
std::int64_t lblRoundHalfEven(std::int64_t num, std::int64_t den)
{
    std::int64_t q = num / den;
    std::int64_t r = num % den;
    // C++ division cuts towards zero, so a negative remainder is moved into 0..den-1 and the
    // quotient goes down by one. For -7 / 2 that turns -3 remainder -1 into -4 remainder 1.
    if (r < 0) {
        r += den;
        --q;
    }
    // A tie goes up only from an odd quotient: 5 / 2 stays at 2, while 7 / 2 goes from 3 to 4.
    if (2 * r > den || (2 * r == den && (q % 2 != 0))) ++q;
    return q;
}

// Twips are hundredths times 144 / 10.
constexpr std::int64_t kLblTwipsNum = 144;
// The factor is kept as a fraction of 64-bit integers, which also makes the products below 64 bits
// wide although the measurements are 32-bit.
constexpr std::int64_t kLblTwipsDen = 10;

// One printed line of a label: the item's name, its text, and its distance from the top of the
// label in percent of the label's height.
struct LblLine {
    const char* name;
    const char* text;
    int percent;
};
// The order matters: it gives the items their serial numbers, and the first entry is the bold one.
constexpr std::array<LblLine, 6> kLblLines = {{{"Name", "IndvName", 16},
                                                {"Address1", "Add1", 32},
                                                {"Address2", "Add2", 48},
                                                {"Address3", "Add3", 64},
                                                {"Address4", "Add4", 80},
                                                {"City", "City", 96}}};

}  // namespace

// Not rounded, for lengths that are scaled further or stored as fractions.
double labelTwips(std::int32_t hundredths) { return static_cast<double>(hundredths) * 14.4; }

// The nearest whole twip: 12 hundredths are 1728 / 10 = 172.8, which gives 173.
std::int32_t labelTwipsRounded(std::int32_t hundredths)
{
    return static_cast<std::int32_t>(lblRoundHalfEven(hundredths * kLblTwipsNum, kLblTwipsDen));
}

std::string labelLayoutError(const LabelLayout& l)
{
    // Margins may be zero, but pitches and sizes must be above it. This test comes first, so the
    // comparisons after it work on positive numbers.
    if (l.vPitch <= 0 || l.hPitch <= 0 || l.height <= 0 || l.width <= 0 || l.topMargin < 0 || l.sideMargin < 0)
        return "Invalid Value";
    if (l.width > l.hPitch) return "Label Width must be Less Than Horizontal Pitch";
    if (l.height > l.vPitch) return "Label Height must be Less Than Vertical Pitch";
    if (l.across < 1 || l.across > kMaxLabelsAcross) return "Labels Across must be from 1 to 10";
    // An empty text means the layout passed.
    return {};
}

bool labelRowExceeds(const LabelLayout& l, double paperScaleWidth)
{
    // The last label counts with its full pitch, as the sheet's makers measure it.
    const std::int64_t hundredths = static_cast<std::int64_t>(l.sideMargin) + std::int64_t(l.across) * l.hPitch;
    // Both sides are in tenths of a twip, so the left one stays a whole number. A side margin of
    // 25 with three labels at a pitch of 275 makes 850 hundredths, or 122400; a paper 12240 twips
    // wide gives the same figure and still holds the row.
    return static_cast<double>(hundredths * kLblTwipsNum) > paperScaleWidth * kLblTwipsDen;
}

// Counts whole rows below the top margin, times the labels across. With a height of 15840 twips, a
// top margin of 50, a pitch of 100 and three across, the room is 158400 - 7200 = 151200, which is
// 10.5 rows of 14400: ten rows, 30 labels.
int labelsOnPage(const LabelLayout& l, double paperScaleHeight)
{
    // Guards the division below; a layout that was not checked gets 0.
    if (l.vPitch <= 0) return 0;
    const double room = paperScaleHeight * kLblTwipsDen - static_cast<double>(l.topMargin * kLblTwipsNum);
    if (room <= 0) return 0;
    const auto rows = static_cast<int>(std::floor(room / static_cast<double>(l.vPitch * kLblTwipsNum)));
    return l.across * rows;
}

// Gives six items for each label across, label by label from the left, with serial numbers running
// on through the whole row: the second label starts at 7. x is measured from the edge of the
// sheet, y from the top of the label.
std::vector<LabelItem> labelRowItems(const LabelLayout& l)
{
    std::vector<LabelItem> items;
    std::int64_t x = lblRoundHalfEven(l.sideMargin * kLblTwipsNum, kLblTwipsDen);
    std::int32_t srNo = 0;
    for (int label = 1; label <= l.across; ++label) {
        // Each label starts one pitch after the rounded start of the one before, and the sum is
        // rounded again. From 360 with a pitch of 277 the next start is (3600 + 39888) / 10 =
        // 4348.8, so 4349.
        if (label > 1) x = lblRoundHalfEven(x * kLblTwipsDen + l.hPitch * kLblTwipsNum, kLblTwipsDen);
        for (std::size_t k = 0; k < kLblLines.size(); ++k) {
            LabelItem item;
            item.srNo = ++srNo;
            item.name = kLblLines[k].name;
            item.text = kLblLines[k].text;
            item.x = static_cast<std::int32_t>(x);
            // The percentage adds a factor of 100 to the divisor. Line two of a label 100 high is
            // 32 * 100 * 144 / 1000 = 460.8, so 461.
            item.y = static_cast<std::int32_t>(
                lblRoundHalfEven(std::int64_t(kLblLines[k].percent) * l.height * kLblTwipsNum, 100 * kLblTwipsDen));
            item.xLen = labelTwips(l.width);
            item.bold = k == 0;
            items.push_back(std::move(item));
        }
    }
    return items;
}

void writeLabelReport(dao::Database& db, const LabelLayout& l, std::int32_t paperCode, const LabelPlacement& at)
{
    const dao::Variant id(kRptMailLabel);
    // A scale of zero or less counts as no scaling, which also keeps the divisions below from
    // dividing by zero.
    const double fit = at.fit > 0 ? at.fit : 1.0;
    // Takes a place on the sheet to one on the page: the left offset comes off first, then the
    // scale is undone. A sheet position of 360 with an offset of 240 and a fit of 0.5 becomes 240.
    auto pageX = [&](double sheet) { return (sheet - at.left) / fit; };
    auto whole = [](double v) { return static_cast<std::int32_t>(std::lround(v)); };
    // A top margin inside the printable corner cannot be a section of less
    // than nothing: the labels' lines move up instead.
    const double topLen = (labelTwips(l.topMargin) - at.top) / fit;
    // Zero unless the top margin is smaller than the offset. A margin of 10 is 144 twips; with an
    // offset of 240 and a fit of 1, topLen is -96, so the top section gets length 0 and the lines
    // rise by 96.
    const double raise = std::min(0.0, topLen);
    auto items = labelRowItems(l);
    for (LabelItem& it : items) {
        it.x = whole(pageX(it.x));
        // The top offset is not taken off here, because y starts at the label and not at the
        // sheet; the top section has already absorbed it.
        it.y = whole(it.y / fit + raise);
        it.xLen /= fit;
    }
    // The old items are deleted before the new ones are added, so all the writes share one
    // transaction; between the two steps the labels have no lines.
    dao::inTransaction(db.workspace(), {db}, [&] {
        // Every stored definition of the labels (each sub and user number)
        // gets the same sheet.
        std::vector<std::pair<std::int32_t, std::int32_t>> defs;
        {
            // The updates below reach all the definitions through Rpt_ID alone, but a new field
            // row must carry its own sub and user number, so the pairs are collected first.
            dao::Recordset r = db.openRecordset(
                "SELECT Rpt_SubId, Rpt_UserID FROM Reports WHERE Rpt_ID = ? ORDER BY Rpt_SubId, Rpt_UserID",
                dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {id});
            for (; !r.eof(); r.moveNext())
                defs.emplace_back(static_cast<std::int32_t>(r.field(0).value().toLong()),
                                  static_cast<std::int32_t>(r.field(1).value().toLong()));
            r.close();
        }
        db.execute("UPDATE Reports SET PaperSize_Code = ? WHERE Rpt_ID = ?", dao::opt::FailOnError,
                   {dao::Variant(paperCode), id});
        db.execute("UPDATE RptSections SET Sec_Len = ? WHERE Rpt_ID = ? AND Sec_ID = ?", dao::opt::FailOnError,
                   {dao::Variant(whole(std::max(0.0, topLen))), id, dao::Variant(kLabelTopSection)});
        // The row section is as long as the vertical pitch, not the label's height, so the gap
        // between labels is part of it and the next row starts in the right place.
        db.execute("UPDATE RptSections SET Sec_Len = ? WHERE Rpt_ID = ? AND Sec_ID = ?", dao::opt::FailOnError,
                   {dao::Variant(whole(labelTwips(l.vPitch) / fit)), id, dao::Variant(kLabelRowSection)});
        db.execute("UPDATE RptFields SET Fld_XPos = ? WHERE Rpt_ID = ? AND Sec_ID = ?", dao::opt::FailOnError,
                   {dao::Variant(pageX(labelTwips(l.sideMargin))), id, dao::Variant(kLabelSideSection)});
        // Without this a second run would add its items to the old ones, and a layout with fewer
        // labels across would keep the surplus.
        db.execute("DELETE FROM RptFields WHERE Rpt_ID = ? AND Sec_ID = ?", dao::opt::FailOnError,
                   {id, dao::Variant(kLabelRowSection)});
        for (const auto& [sub, user] : defs)
            for (const LabelItem& it : items) {
                std::vector<std::pair<std::string, dao::Variant>> row = {
                    {"Rpt_ID", id},
                    {"Rpt_SubID", dao::Variant(sub)},
                    {"Rpt_UserID", dao::Variant(static_cast<std::int16_t>(user))},
                    {"Sec_ID", dao::Variant(kLabelRowSection)},
                    {"Fld_SrNo", dao::Variant(static_cast<std::int16_t>(it.srNo))},
                    {"Fld_Name", dao::Variant(it.name)},
                    {"Fld_Text", dao::Variant(it.text)},
                    {"Fld_Type", dao::Variant(std::int16_t(1003))},
                    {"Fld_XPos", dao::Variant(static_cast<double>(it.x))},
                    {"Fld_YPos", dao::Variant(static_cast<double>(it.y))},
                    {"Fld_XLen", dao::Variant(it.xLen)},
                    {"Fld_YLen", dao::Variant(1.0)},
                    // Printed, top and left aligned, as the shipped items are.
                    {"Fld_Printable", dao::Variant(true)},
                    {"Fld_VertAlign", dao::Variant(std::uint8_t(1))},
                    {"Fld_HorzAlign", dao::Variant(std::uint8_t(0))},
                    {"Font_Name", dao::Variant(std::string("Arial"))},
                    {"Font_Size", dao::Variant(std::int16_t(10))},
                };
                // The column is named for the bold line only; the other rows leave it at its
                // default.
                if (it.bold) row.emplace_back("Font_Bold", dao::Variant(true));
                db.addRow("RptFields", row);
            }
    });
}

}  // namespace kd::letters
