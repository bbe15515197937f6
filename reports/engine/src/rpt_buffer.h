#pragma once
// The page buffer: lays one section at a time out into rows of cells, squeezes
// empty rows, decides where the page breaks and draws the cells on the run's
// device. Fresh for every copy; entered again (page footer and header) while
// a section that does not fit is being flushed.

#include <quillon/rpt_cells.h>
#include <quillon/rpt_model.h>

#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>
#include <vector>

namespace quillon {

class clsRptPrMain;
class clsRptPrint;
class OutputDevice;

class clsRptPrBuffer {
public:
    bool bSqueese = true;
    double dtTime = 0;
    clsRptPrBufRows oBufRows;

    bool bEnableBGPrinting() const { return bgPrinting_; }
    void bEnableBGPrinting(bool v);
    clsRptPrMain* oRptPrMain() const { return prMain_; }

    void Init(clsRptPrMain* oRptPrMain);
    void BufferSection(const clsRptFields& colFields, std::int16_t nSecID, bool bBottomAlign,
                       float iSecLen, std::int16_t iSecSpaces, clsRptPrint& oRptPrint);

    // Text layout (engine-internal; reachable for the tests).
    float ShiftAbove(float y) const;
    void AddExpansion(float y, float extra);
    bool WrapText(const QString& text, const clsRptField& item, QStringList& lines);
    static bool SplitLines(const QString& text, QStringList& lines);
    bool WrapParagraph(const QString& text, const clsRptField& item, QStringList& lines);
    QString TrimToWidth(const QString& text, const clsRptField& item);
    float AlignedX(int align, float x, float width, const QString& text);
    float AlignedY(int align, float y, float height, const QString& text, std::int32_t& h);
    void SetDeviceFont(const clsRptField& item);
    const std::vector<clsRptRow>& Rows() const { return colRows_; }
    // squeezedAway: how far the rows below the last blank one moved up.
    float SqueezeRows(bool squeeze, float& squeezedAway);
    bool endsWithRule() const;

private:
    OutputDevice& D() const;
    void LayoutText(clsRptField& item);
    std::vector<dao::Variant> WrappedLinesOf(clsRptField& item);
    QString PrintedLine(const dao::Variant& value, const clsRptField& item);
    // lineWidth: the line's measured width, used when the cell's length is the text's.
    clsRptCell TextCell(const clsRptField& item, const QString& line, float x, float y, std::int32_t h,
                        float lineWidth);
    float AlignedX(int align, float x, float width, const QString& text, float textWidth);
    void AddSpecialItem(int kind, bool printable, float x, float y, float width, float height,
                        std::int32_t colour, const std::string& name, bool confirm,
                        const RptPicture& picture, std::int32_t background, std::int32_t lineStyle);
    void PlaceCell(float y, std::int32_t rowHeight, clsRptCell cell);
    void FlushSection(std::int16_t nSecID, bool bBottomAlign, float L0, std::int16_t iSecSpaces,
                      clsRptPrint& rp);
    // Where a section being flushed stands: its length (L, as designed L0,
    // its lines alone content), its top on the device (S), the offset of
    // the rows already moved to a fresh page (O) and the background's top (B).
    struct FlushState {
        std::int16_t nSecID = 0;
        std::int16_t iSecSpaces = 0;
        std::int32_t secBack = -1;
        bool keepOnPage = false;
        float L0 = 0, L = 0, content = 0;
        float S = 0, O = 0, B = 0;
        // Draft: the top of the first printer line below everything printed.
        // Texts take the line their top falls in, a rule the nearest line,
        // and the section's length counts neither, so it can end above its
        // own rule.
        float draftBottom = 0;
        // The bottom of the rows output on this page, section-relative: a
        // break between rows puts the page footer under them, not over them.
        float printedBottom = 0;
        bool backPainted = false;
        bool firstRow = true;
        bool movedToFreshPage = false;
    };
    void MeasureSection(FlushState& f);
    // false when the section can never fit and was left out.
    bool PlaceSection(FlushState& f, bool bBottomAlign, clsRptPrint& rp);
    bool PlaceAtBottom(FlushState& f, clsRptPrint& rp);
    // true when the page broke before the first row left.
    bool BreakBeforeRow(FlushState& f, clsRptPrint& rp);
    void BreakPageBetweenRows(FlushState& f, clsRptPrint& rp);
    void PrintRow(FlushState& f, clsRptRow& r, clsRptPrint& rp);
    void PlaceCellOnDevice(const FlushState& f, const clsRptRow& r, const clsRptCell& cell);
    void PrintCell(FlushState& f, const clsRptRow& r, clsRptCell& cell);
    void CloseSection(const FlushState& f, clsRptPrint& rp);
    void NewPageAside(clsRptPrint& rp);
    void SetFontTransparent();

    clsRptPrMain* prMain_ = nullptr;
    bool bgPrinting_ = false;
    std::vector<clsRptRow> colRows_;  // ascending iCurrentY
    std::vector<std::pair<float, float>> aExpand_;  // (y, extra), ascending y
    float iLowestY_ = 0;
    float iLastExtra_ = 0;
    float iEmptyRowsHeight_ = 0;
    std::string fontNameOf_;  // the item font name fontName_ was made from
    QString fontName_;
};

// Rounds to a whole number, a half to the even neighbour.
std::int32_t rptRoundEven(double v);

}  // namespace quillon
