#pragma once
// What ends up on a page: self-printing items (lines, boxes, pictures),
// the cells and rows of the page buffer's section layout, and the text lines
// of a draft page.

#include <quillon/device.h>
#include <quillon/rpt_model.h>

#include <QImage>

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace quillon {

// A line, box, picture or chart picture that draws itself.
class clsRptSpcl {
public:
    enum Kind : std::int32_t { Line = 0, Box = 1, Picture = 2, Chart = 3 };

    std::int32_t iType = Line;
    float iXPos = 0;
    float iYPos = 0;  // top within the section
    float iXLen = 0;  // for a line: horizontal distance start -> end
    float iYLen = 0;  // for a line: vertical distance start -> end
    std::int32_t lColor = 0;
    std::int32_t lBackColor = -1;  // -1: no fill
    std::int32_t nLineStyle = LineSolid;
    RptPicture vData;  // pictures and charts; null for lines and boxes

    // Draws the item shifted down by iTop (the page position of its section).
    void PrintYourself(OutputDevice& OutputDevice, float iTop) const;

    // Draws the dashed/dotted line from start to end in the pattern of
    // nLineStyle (solid for any other value). Public for the tests of the
    // segment arithmetic.
    void DrawStyledLine(OutputDevice& device, float x1, float y1, float x2, float y2) const;
};
using RptSpclPtr = std::shared_ptr<clsRptSpcl>;

// One unit of output: a text line or a self-printing item placed in a row.
class clsRptCell {
public:
    std::int32_t nType = 0;
    bool bFldConfirm = false;
    std::string sFldText;       // the item's name, passed with the printed notice
    bool bPrintDirect = false;  // true: text line; false: vValue holds a clsRptSpcl
    QString sValue;             // the text of a text line
    RptSpclPtr oSpcl;           // the item of a special cell
    float iXPos = 0;
    std::int32_t lForeColor = 0;
    std::int32_t lBackColor = -1;
    float ShapeLen = 0;
    float ShapeHeight = 0;
    float ShapeXPos = 0;
    float ShapeYPos = 0;
    std::int16_t BorderStyle = 0;
    bool bPrintable = true;
    std::uint8_t iAlignment = 0;
    bool bPrintRelative = false;
    DeviceFont oFont;  // a copy: later changes of the device font do not reach it
};

// One row of a section being laid out.
class clsRptRow {
public:
    std::int32_t iRowHeight = 0;
    float iCurrentY = 0;
    std::vector<clsRptCell> colCells;
};

// One printed line of a draft page.
class clsRptPrBufRow {
public:
    std::int32_t iCurrentY = 0;  // line number on the page
    std::int32_t iRowHeight = 0;
    std::vector<clsRptCell> colCells;
    void Init() {}
};
using RptPrBufRowPtr = std::shared_ptr<clsRptPrBufRow>;

// The lines of a draft page, keyed by their line number. Adding a line
// number twice raises 457; Item/Remove of a missing one raise 5.
class clsRptPrBufRows : public RptCollection<clsRptPrBufRow> {
public:
    RptPrBufRowPtr Add(std::int32_t iCurrentY, std::int32_t iRowHeight,
                       std::vector<clsRptCell> colCells = {});
};

}  // namespace quillon
