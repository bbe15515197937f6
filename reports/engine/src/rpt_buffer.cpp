#include "rpt_buffer.h"

#include <quillon/device.h>
#include <quillon/rpt_prmain.h>
#include <quillon/rpt_print.h>

#include <dao/error.h>
#include <dao/value.h>

#include <algorithm>
#include <cmath>

namespace quillon {

std::int32_t rptRoundEven(double v)
{
    return static_cast<std::int32_t>(std::nearbyint(v));  // default rounding: half to even
}

namespace {

std::string tooBigMessage(std::int16_t nSecID)
{
    return "Section Length Is Much Larger Than the Printable Area On the Page [" +
           std::to_string(nSecID) + "]";
}

bool isBlank(const clsRptCell& c)
{
    if (!c.bPrintable)
        return true;
    return c.bPrintDirect && c.sValue.trimmed().isEmpty();
}

}  // namespace

OutputDevice& clsRptPrBuffer::D() const
{
    return *prMain_->oOutputDevice;
}

void clsRptPrBuffer::Init(clsRptPrMain* oRptPrMain)
{
    prMain_ = oRptPrMain;
    oBufRows.Clear();
    colRows_.clear();
    iEmptyRowsHeight_ = 0;
    dtTime = dao::Date::now().serialValue();
}

void clsRptPrBuffer::bEnableBGPrinting(bool v)
{
    bgPrinting_ = v;
    if (prMain_ && prMain_->oOutputDevice)
        SetFontTransparent();
}

void clsRptPrBuffer::SetFontTransparent()
{
    D().SetFontTransparent(bgPrinting_);
}

void clsRptPrBuffer::BufferSection(const clsRptFields& colFields, std::int16_t nSecID,
                                   bool bBottomAlign, float iSecLen, std::int16_t iSecSpaces,
                                   clsRptPrint& oRptPrint)
{
    aExpand_.clear();
    iLowestY_ = 0;
    iLastExtra_ = 0;

    for (const auto& fp : colFields) {
        clsRptField& item = *fp;
        float top = item.iFldYPos + ShiftAbove(item.iFldYPos);
        if (iLowestY_ < top)
            iLowestY_ = top;
        switch (item.iFldType) {
        case rptLINE:
            AddSpecialItem(clsRptSpcl::Line, item.bFldPrintable, item.iFldXPos, top, item.iFldXLen,
                           item.iFldYLen, item.lForeColor, item.sFldName, item.bFldConfirm, nullptr,
                           0, item.BorderStyle);
            break;
        case rptBOX:
            AddSpecialItem(clsRptSpcl::Box, item.bFldPrintable, item.iFldXPos, top, item.iFldXLen,
                           item.iFldYLen, item.lForeColor, item.sFldName, item.bFldConfirm, nullptr,
                           item.lBackColor, 0);
            break;
        case rptPICTURE:
        case rptCHART:
            AddSpecialItem(item.iFldType == rptPICTURE ? clsRptSpcl::Picture : clsRptSpcl::Chart,
                           item.bFldPrintable, item.iFldXPos, top, item.iFldXLen, item.iFldYLen,
                           item.lForeColor, item.sFldName, item.bFldConfirm, item.objPicture, -1, 0);
            break;
        case rptSUBREPORT:
            break;
        default:
            LayoutText(item);
            break;
        }
    }
    float len = iSecLen < iLowestY_ ? iLowestY_ : iSecLen;
    FlushSection(nSecID, bBottomAlign, len, iSecSpaces, oRptPrint);
}

void clsRptPrBuffer::AddSpecialItem(int kind, bool printable, float x, float y, float width,
                                    float height, std::int32_t colour, const std::string& name,
                                    bool confirm, const RptPicture& picture,
                                    std::int32_t background, std::int32_t lineStyle)
{
    auto sp = std::make_shared<clsRptSpcl>();
    sp->iType = kind;
    sp->iXPos = x;
    sp->iYPos = y;
    sp->iXLen = width;
    sp->iYLen = height;
    sp->lColor = colour;
    sp->nLineStyle = lineStyle;
    std::int32_t rowHeight = rptRoundEven(height);
    if (kind == clsRptSpcl::Line || kind == clsRptSpcl::Box) {
        // A draft line takes a text line of its own.
        if (kind == clsRptSpcl::Line && prMain_->bPrintDraft())
            rowHeight = std::max(rowHeight, rptRoundEven(D().TextHeight(QStringLiteral("-"))));
    } else {
        sp->vData = picture;
        if (!picture)
            printable = false;
    }
    sp->lBackColor = background;

    clsRptCell c;
    c.bPrintDirect = false;
    c.bPrintable = printable;
    c.iXPos = 0;
    c.oFont = D().Font();
    c.oSpcl = sp;
    c.lForeColor = colour;
    if (confirm)
        c.sFldText = name;
    c.bFldConfirm = confirm;
    c.lBackColor = background;
    PlaceCell(y, rowHeight, std::move(c));
}

void clsRptPrBuffer::PlaceCell(float y, std::int32_t rowHeight, clsRptCell cell)
{
    // Items come mostly line by line: the last row is tried first.
    auto it = !colRows_.empty() && colRows_.back().iCurrentY == y
                  ? colRows_.end() - 1
                  : std::find_if(colRows_.begin(), colRows_.end(), [y](const clsRptRow& r) { return r.iCurrentY == y; });
    if (it == colRows_.end()) {
        // After the last row above y (rows stay in ascending order).
        auto pos = std::find_if(colRows_.rbegin(), colRows_.rend(),
                                [y](const clsRptRow& r) { return r.iCurrentY < y; });
        clsRptRow row;
        row.iCurrentY = y;
        it = colRows_.insert(pos.base(), std::move(row));
    }
    if (cell.bPrintable && it->iRowHeight < rowHeight)
        it->iRowHeight = rowHeight;
    it->colCells.push_back(std::move(cell));
}

float clsRptPrBuffer::SqueezeRows(bool squeeze, float& squeezedAway)
{
    squeezedAway = 0;
    if (squeeze) {
        float keptBottom = 0;
        std::size_t i = 0;
        while (i < colRows_.size()) {
            clsRptRow& row = colRows_[i];
            bool empty = !row.colCells.empty() &&
                         std::all_of(row.colCells.begin(), row.colCells.end(), isBlank);
            if (!empty) {
                keptBottom = std::max(keptBottom, row.iCurrentY + row.iRowHeight);
                ++i;
                continue;
            }
            if (i + 1 < colRows_.size()) {
                float ref = row.iCurrentY < keptBottom ? keptBottom + 50 : row.iCurrentY;
                float shift = std::max(0.0f, colRows_[i + 1].iCurrentY - ref);
                squeezedAway += shift;
                for (std::size_t j = i; j < colRows_.size(); ++j) {
                    clsRptRow& r = colRows_[j];
                    r.iCurrentY -= shift;
                    for (auto& c : r.colCells) {
                        if (c.bPrintDirect)
                            c.ShapeYPos -= shift;
                        else if (c.oSpcl)
                            c.oSpcl->iYPos -= shift;
                    }
                }
            }
            colRows_.erase(colRows_.begin() + static_cast<long>(i));
        }
    }
    if (colRows_.empty())
        return 0;
    float top = colRows_.front().iCurrentY;
    float h = 0;
    for (const auto& r : colRows_)
        h = std::max(h, r.iCurrentY + r.iRowHeight - top);
    return prMain_->bPrintDraft() ? h : h + top;
}

// Whether the lowest row of the section holds only printed rules and boxes.
bool clsRptPrBuffer::endsWithRule() const
{
    if (colRows_.empty())
        return false;
    const clsRptRow& last = colRows_.back();
    bool printed = false;
    for (const auto& c : last.colCells) {
        if (!c.bPrintable)
            continue;
        if (!c.oSpcl || (c.oSpcl->iType != clsRptSpcl::Line && c.oSpcl->iType != clsRptSpcl::Box))
            return false;
        printed = true;
    }
    return printed;
}

// Starts a new page while a section is being flushed: the page footer and the
// next page header go through this same buffer, so the rows of the section
// wait aside meanwhile.
void clsRptPrBuffer::NewPageAside(clsRptPrint& rp)
{
    std::vector<clsRptRow> aside;
    aside.swap(colRows_);
    rp.EndPage(false);
    rp.PrintPageHeader();
    colRows_.swap(aside);
}

void clsRptPrBuffer::FlushSection(std::int16_t nSecID, bool bBottomAlign, float L0,
                                  std::int16_t iSecSpaces, clsRptPrint& rp)
{
    FlushState f;
    f.nSecID = nSecID;
    f.L0 = L0;
    f.iSecSpaces = iSecSpaces;
    RptSectionPtr sec = rp.oRptReport ? rp.oRptReport->SectionById(nSecID) : nullptr;
    if (sec) {
        bSqueese = sec->bSectionSqz;
        f.secBack = sec->lSectionBackColor;
        f.keepOnPage = sec->bSectionOnSamePg;
    }
    SetFontTransparent();
    MeasureSection(f);
    if (!PlaceSection(f, bBottomAlign, rp))
        return;
    f.B = f.S;
    while (!colRows_.empty()) {
        if (BreakBeforeRow(f, rp))
            continue;
        f.movedToFreshPage = false;
        f.firstRow = false;
        // Out of the list before its cells go out: a callback may lay out
        // another section through this buffer.
        clsRptRow r = std::move(colRows_.front());
        colRows_.erase(colRows_.begin());
        f.printedBottom = std::max(f.printedBottom, r.iCurrentY + r.iRowHeight);
        PrintRow(f, r, rp);
    }
    CloseSection(f, rp);
}

void clsRptPrBuffer::MeasureSection(FlushState& f)
{
    float squeezedAway = 0;
    f.content = SqueezeRows(bSqueese, squeezedAway);
    f.L = bSqueese ? f.content : std::max(f.L0, f.content);
    // A rule or box has no height of its own to squeeze to: a section closed
    // by one keeps the room designed under it, or the next section would
    // start on the rule.
    if (bSqueese && !prMain_->bPrintDraft() && endsWithRule())
        f.L = std::max(f.L, f.L0 - squeezedAway);
}

bool clsRptPrBuffer::PlaceSection(FlushState& f, bool bBottomAlign, clsRptPrint& rp)
{
    if (bBottomAlign)
        return PlaceAtBottom(f, rp);
    clsRptPrMain& pm = *prMain_;
    OutputDevice& d = D();
    f.S = d.CurrentY();
    // A detail row is never split by the page footer: the page breaks
    // before it. Its lines are what must fit, not the blank an
    // unsqueezed section keeps under them. A row taller than a page
    // still breaks between its lines.
    float kept = f.keepOnPage ? f.L : (rp.PrintingDetail ? f.content : 0);
    const bool withNext = rp.KeepWithNext > 0 && f.content > 0;
    if (withNext)
        kept = std::max(kept, f.L + rp.KeepWithNext);
    if (kept > 0 && !rp.IsPageFooter && !rp.bPrintingPageFooter()) {
        const float room = pm.iSpaceLeft - rp.iPageFooterLen;
        // (Where the heading goes over anyway there is nothing to know.)
        if (const float next = f.L + rp.KeepWithNext; withNext && rp.KeepWithNextFooters && room >= next)
            kept = std::max(kept, next + rp.KeptFootersAfterFirstRow(room - next));
        if (room < kept && rp.iPageFooterLen + kept < d.ScaleHeight()) {
            NewPageAside(rp);
            f.S = d.CurrentY();
        } else if (rp.PrintingDetail && !f.keepOnPage) {
            // A group's last line goes over with the footers kept with it.
            const float footers = rp.KeptFootersAfterDetail(kept, room);
            if (footers > 0 && room < kept + footers && rp.iPageFooterLen + kept + footers < d.ScaleHeight()) {
                auto src = rp.tblSource();
                const bool atEnd = !src || src->Eof();
                NewPageAside(rp);
                // The page's header may move the rows: the run still ends here.
                if (atEnd && src && !src->Eof() && !src->IsEmpty()) {
                    src->MoveLast();
                    src->MoveNext();
                }
                f.S = d.CurrentY();
            }
        }
    }
    return true;
}

bool clsRptPrBuffer::PlaceAtBottom(FlushState& f, clsRptPrint& rp)
{
    clsRptPrMain& pm = *prMain_;
    OutputDevice& d = D();
    float R = rp.IsPageFooter ? 0 : rp.iPageFooterLen;
    if (f.L > pm.iSpaceLeft - R) {
        if (rp.IsPageFooter) {
            if (f.L > pm.PageSpace()) {
                // Can never fit: reported and left out.
                rp.rptICallBack->Error(REPORT_ENGINE_SECTION_TOO_BIG, tooBigMessage(f.nSecID));
                colRows_.clear();
                return false;
            }
            // It fits on an empty page: put it there rather than lose it.
            std::vector<clsRptRow> aside;
            aside.swap(colRows_);
            rp.StartOverflowPage();
            colRows_.swap(aside);
        } else {
            NewPageAside(rp);
        }
        f.S = d.CurrentY();
    }
    if (f.L <= d.ScaleHeight()) {
        pm.iSpaceLeft = f.L + R + f.iSecSpaces;
        if (d.ScaleHeight() == static_cast<float>(d.Height()))
            f.S = d.Height() - pm.iSpaceLeft - rptBottomReserve(d);
        else
            f.S = d.ScaleHeight() - pm.iSpaceLeft;
    } else {
        f.S = d.CurrentY();
    }
    return true;
}

bool clsRptPrBuffer::BreakBeforeRow(FlushState& f, clsRptPrint& rp)
{
    clsRptPrMain& pm = *prMain_;
    const clsRptRow& row = colRows_.front();
    if (rp.bPrintingPageFooter()) {
        if (row.iCurrentY + row.iRowHeight > pm.iSpaceLeft) {
            rp.rptICallBack->Error(REPORT_ENGINE_SECTION_TOO_BIG, tooBigMessage(f.nSecID));
            colRows_.clear();
            throw dao::Error(REPORT_ENGINE_SECTION_TOO_BIG, "Print Engine", tooBigMessage(f.nSecID));
        }
        return false;
    }
    if (f.movedToFreshPage ||
        row.iRowHeight + row.iCurrentY - iEmptyRowsHeight_ - f.O <= pm.iSpaceLeft - rp.iPageFooterLen)
        return false;
    BreakPageBetweenRows(f, rp);
    return true;
}

void clsRptPrBuffer::BreakPageBetweenRows(FlushState& f, clsRptPrint& rp)
{
    clsRptPrMain& pm = *prMain_;
    OutputDevice& d = D();
    if (!f.firstRow && f.printedBottom > f.O) {
        d.SetCurrentY(f.S + f.printedBottom - f.O);
        pm.iSpaceLeft -= f.printedBottom - f.O;
    }
    std::vector<clsRptRow> aside;
    aside.swap(colRows_);
    bool moved = false;
    bool atEnd = false;
    if (rp.PrintingDetail && !f.firstRow) {
        // The row is finished as far as the report class goes: move it
        // on before the page footer, so footers see the next row.
        rp.PrintingDetail = false;
        rp.DetailRecordMovedNext = true;
        rp.rptICallBack->OnDetail();
        rp.iSerialNumber += 1;
        rp.rptICallBack->MoveNext(rp.iSerialNumber);
        auto src = rp.tblSource();
        atEnd = !src || src->Eof();
        moved = true;
    }
    rp.EndPage(false);
    rp.PrintPageHeader();
    if (moved) {
        rp.PrintingDetail = true;
        auto src = rp.tblSource();
        if (atEnd && src && !src->Eof() && !src->IsEmpty()) {
            src->MoveLast();
            src->MoveNext();
        }
    }
    colRows_.swap(aside);
    // A row taller than an empty page goes out as it is rather than
    // breaking page after page.
    f.movedToFreshPage = true;
    f.O = colRows_.front().iCurrentY;
    f.printedBottom = f.O;
    f.S = d.CurrentY();
    f.B = f.S;
    f.draftBottom = 0;
}

void clsRptPrBuffer::PrintRow(FlushState& f, clsRptRow& r, clsRptPrint& rp)
{
    const bool inRange = prMain_->IsPageInRange();
    OutputDevice& d = D();
    for (auto& cell : r.colCells) {
        PlaceCellOnDevice(f, r, cell);
        d.SetForeColor(bgPrinting_ ? static_cast<Colour>(cell.lForeColor) : 0);
        d.SetFont(cell.oFont);
        if (inRange)
            PrintCell(f, r, cell);
        if (cell.bFldConfirm)
            rp.NotifyFieldPrinted(cell.sFldText);
    }
    if (r.colCells.empty())
        iEmptyRowsHeight_ += r.iRowHeight;
}

void clsRptPrBuffer::PlaceCellOnDevice(const FlushState& f, const clsRptRow& r, const clsRptCell& cell)
{
    OutputDevice& d = D();
    d.SetCurrentY(r.iCurrentY + f.S - f.O);
    d.SetCurrentX(cell.iXPos);
}

void clsRptPrBuffer::PrintCell(FlushState& f, const clsRptRow& r, clsRptCell& cell)
{
    clsRptPrMain& pm = *prMain_;
    OutputDevice& d = D();
    if (bgPrinting_ && f.secBack != -1 && !f.backPainted) {
        if (f.L > 0) {
            d.Line(linekind::FilledBox, 0, f.B + 5, static_cast<float>(d.Width()), f.L - f.O,
                   static_cast<Colour>(f.secBack));
            f.B = f.L + f.B - f.O;
            PlaceCellOnDevice(f, r, cell);
        }
        f.backPainted = true;
    }
    if (cell.bPrintable && cell.bPrintDirect) {
        if (bgPrinting_ && cell.ShapeLen != 0 && cell.ShapeHeight != 0) {
            if (cell.lBackColor != -1)
                d.Line(linekind::FilledBox, cell.ShapeXPos, cell.ShapeYPos + f.S - f.O, cell.ShapeLen,
                       cell.ShapeHeight, static_cast<Colour>(cell.lBackColor));
            if (cell.BorderStyle != 0)
                d.Line(linekind::Box, cell.ShapeXPos - 10, cell.ShapeYPos + f.S - f.O - 10, cell.ShapeLen + 10,
                       cell.ShapeHeight + 10, 0);
            PlaceCellOnDevice(f, r, cell);
        }
        SetFontTransparent();
        d.PrintText(cell.sValue);
        if (pm.bPrintDraft())
            d.ScaleX(cell.iXPos, static_cast<int>(cell.ShapeLen), cell.iAlignment);
    } else if (cell.bPrintable && cell.oSpcl) {
        if (!bgPrinting_)
            cell.oSpcl->lBackColor = -1;
        cell.oSpcl->iYPos -= f.O;
        cell.oSpcl->PrintYourself(d, f.S);
    }
    // the draft device leaves its position on the line after what it printed
    if (pm.bPrintDraft() && cell.bPrintable)
        f.draftBottom = std::max(f.draftBottom, d.CurrentY());
}

void clsRptPrBuffer::CloseSection(const FlushState& f, clsRptPrint& rp)
{
    clsRptPrMain& pm = *prMain_;
    OutputDevice& d = D();
    float T = f.L + f.iSecSpaces - f.O;
    // the next section starts on a line of its own
    if (pm.bPrintDraft() && f.draftBottom - f.S > f.L - f.O)
        T = f.draftBottom - f.S + f.iSecSpaces;
    // The blank an unsqueezed section keeps below its lines ends where the
    // page footer's room begins: spent on it, the footer would find no room
    // on a page whose lines all fitted.
    if (!rp.IsPageFooter && rp.iPageFooterLen > 0) {
        const float room = pm.iSpaceLeft - rp.iPageFooterLen;
        if (T > room)
            T = std::max({room, f.content - f.O, 0.0f});
    }
    pm.iSpaceLeft -= T;
    d.SetCurrentY(f.S + T);
    d.SetCurrentX(0);
    iEmptyRowsHeight_ = 0;
}

}  // namespace quillon
