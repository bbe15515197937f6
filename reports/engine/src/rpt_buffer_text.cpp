// Text items: format, clean, cut or wrap, align and measure one item into line
// cells; a text needing more lines than designed pushes the items below it down.
#include <dao/text.h>
#include "rpt_buffer.h"

#include <quillon/device.h>
#include <quillon/rpt_prmain.h>

#include <dao/format.h>

#include <algorithm>
#include <cmath>

namespace quillon {

namespace {

QString trimSpaces(const QString& s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s[b] == u' ')
        ++b;
    while (e > b && s[e - 1] == u' ')
        --e;
    return s.mid(b, e - b);
}

bool hasText(const std::string& s) { return !dao::isBlank(s); }

}  // namespace

void clsRptPrBuffer::SetDeviceFont(const clsRptField& item)
{
    OutputDevice& d = D();
    // Items of a report share a few font names: each is converted once.
    if (fontNameOf_ != item.sFontName || fontName_.isNull()) {
        fontNameOf_ = item.sFontName;
        fontName_ = QString::fromStdString(item.sFontName);
    }
    DeviceFont f;
    f.Name = fontName_;
    f.Size = item.iFontSize == 0 ? 8.0f : static_cast<float>(item.iFontSize);
    f.Bold = item.bFontBold;
    f.Italic = item.bFontItalic;
    f.Underline = item.bFontUnderline;
    f.Strikethrough = item.bFontStrikethru;
    // A cell mostly takes the font of the cell before: set only when it changes.
    if (!(d.Font() == f))
        d.SetFont(f);
    d.SetForeColor(static_cast<Colour>(item.lForeColor));
}

float clsRptPrBuffer::AlignedX(int align, float x, float width, const QString& text)
{
    OutputDevice& d = D();
    // A draft right alignment counts characters instead.
    const bool measured =
        align == rptFLD_HORZ_ALIGN_CENTER || (align == rptFLD_HORZ_ALIGN_RIGHT && !prMain_->bPrintDraft());
    return AlignedX(align, x, width, text, measured ? d.TextWidth(text) : 0.0f);
}

float clsRptPrBuffer::AlignedX(int align, float x, float width, const QString& text, float textWidth)
{
    OutputDevice& d = D();
    switch (align) {
    case rptFLD_HORZ_ALIGN_CENTER:
        return (width - textWidth) / 2 + x;
    case rptFLD_HORZ_ALIGN_RIGHT:
        if (prMain_->bPrintDraft()) {
            // Character printers: whole characters back from the right edge
            // brought down to the pitch.
            float size = d.FontSize();
            int c = size < 8 ? 80 : (size < 14 ? 144 : 288);
            std::int32_t R = rptRoundEven(x + width);
            return (x + width) - static_cast<float>(R % c) - static_cast<float>(c) * text.size();
        }
        return x + width - textWidth;
    default:
        return x;
    }
}

float clsRptPrBuffer::AlignedY(int align, float y, float height, const QString& text, std::int32_t& h)
{
    h = rptRoundEven(D().TextHeight(text));
    switch (align) {
    case rptFLD_VERT_ALIGN_BOTTOM: return y + height - h;
    case rptFLD_VERT_ALIGN_CENTER: return (height - h) / 2 + y;
    default: return y;
    }
}

QString clsRptPrBuffer::TrimToWidth(const QString& text, const clsRptField& item)
{
    SetDeviceFont(item);
    float w = D().TextWidth(text);
    if (item.iFldType != rptTEXT && w > item.iFldXLen && item.iFldXLen > 0) {
        auto n = static_cast<qsizetype>(text.size() / (w / item.iFldXLen));
        if (item.nFldHorzAlign == rptFLD_HORZ_ALIGN_RIGHT)
            return text.right(n);
        return text.left(n);
    }
    return text;
}

bool clsRptPrBuffer::SplitLines(const QString& input, QStringList& lines)
{
    if (!input.contains(QChar(13)))
        return false;
    QString text = input;
    text.remove(QChar(10));
    for (;;) {
        qsizetype pos = text.indexOf(QChar(13));
        if (pos < 0) {
            if (!text.isEmpty())
                lines << text;
            break;
        }
        lines << text.left(pos);
        text = trimSpaces(text.mid(pos + 1));
    }
    return true;
}

bool clsRptPrBuffer::WrapParagraph(const QString& text, const clsRptField& item, QStringList& lines)
{
    if (item.iFldType == rptTEXT)
        return false;
    SetDeviceFont(item);
    OutputDevice& d = D();
    QString current;
    qsizetype start = 0;
    const qsizetype before = lines.size();
    while (start < text.size()) {
        qsizetype sp = text.indexOf(u' ', start);
        QString word = sp < 0 ? text.mid(start) : text.mid(start, sp - start);
        QString candidate = current + u' ' + word;
        if (d.TextWidth(candidate) >= item.iFldXLen && !current.isEmpty()) {
            lines << current;
            current.clear();
        }
        current = current.isEmpty() ? word : current + u' ' + word;
        if (sp < 0) {
            lines << current;
            current.clear();
            break;
        }
        start = sp + 1;
    }
    // A text ending in a space still keeps its last line.
    if (!current.isEmpty())
        lines << current;
    return lines.size() > before;
}

bool clsRptPrBuffer::WrapText(const QString& text, const clsRptField& item, QStringList& lines)
{
    QStringList parts;
    if (SplitLines(text, parts)) {
        for (const QString& part : parts) {
            if (!WrapParagraph(part, item, lines))
                lines << part;
        }
        return true;
    }
    return WrapParagraph(text, item, lines);
}

float clsRptPrBuffer::ShiftAbove(float y) const
{
    float sum = 0;
    for (const auto& [ey, extra] : aExpand_) {
        if (ey >= y)
            break;
        sum += extra;
    }
    return sum;
}

void clsRptPrBuffer::AddExpansion(float y, float extra)
{
    auto it = std::lower_bound(aExpand_.begin(), aExpand_.end(), y,
                               [](const std::pair<float, float>& e, float v) { return e.first < v; });
    if (it != aExpand_.end() && it->first == y)
        it->second = std::max(it->second, extra);
    else
        aExpand_.insert(it, {y, extra});
}

// The lines of a wrapped text item, its text wrapped to its width; none when
// the item prints its one value as it is.
std::vector<dao::Variant> clsRptPrBuffer::WrappedLinesOf(clsRptField& item)
{
    std::vector<dao::Variant> values;
    if (item.bWordwrap) {
        QStringList lines;
        const std::string text = item.sFldText.isNull() ? std::string() : item.sFldText.toString();
        if (WrapText(QString::fromStdString(text), item, lines)) {
            for (const auto& l : lines)
                values.emplace_back(l.toStdString());
            item.iFldYLen = D().TextHeight(lines.isEmpty() ? QString() : lines.front());
        }
    }
    return values;
}

// One line as it prints: formatted, without print marks, cut to the item's
// width when asked, and padded when a fill colour runs past it. The item's
// font is the device's afterwards.
QString clsRptPrBuffer::PrintedLine(const dao::Variant& value, const clsRptField& item)
{
    std::string raw;
    if (!hasText(item.sFldFormat))
        raw = value.toString();
    else if (item.oPrintFormat.pattern() == item.sFldFormat)
        raw = item.oPrintFormat(value);
    else
        raw = dao::format(value, item.sFldFormat);
    QString line = QString::fromStdString(raw);
    while (line.startsWith(kPrintMark))
        line.remove(0, 1);
    if (item.bTrimText)
        line = TrimToWidth(line, item);
    else
        SetDeviceFont(item);
    if (!item.bBackColor_FixedLen && item.lBackColor > 0)
        line += QStringLiteral("  ");
    return line;
}

clsRptCell clsRptPrBuffer::TextCell(const clsRptField& item, const QString& line, float x, float y,
                                    std::int32_t h, float lineWidth)
{
    OutputDevice& d = D();
    clsRptCell c;
    c.bPrintDirect = true;
    c.bPrintable = item.bFldPrintable;
    c.iXPos = x;
    c.oFont = d.Font();
    c.sValue = line;
    c.lForeColor = item.lForeColor;
    // The name goes only with the notice of a printed item that asks for one.
    if (item.bFldConfirm)
        c.sFldText = item.sFldName;
    c.bFldConfirm = item.bFldConfirm;
    c.lBackColor = item.lBackColor;
    c.BorderStyle = item.BorderStyle;
    c.ShapeYPos = y;
    c.ShapeHeight = static_cast<float>(h);
    c.iAlignment = item.nFldHorzAlign;
    if (prMain_->bPrintDraft() || item.bBackColor_FixedLen) {
        c.ShapeXPos = item.iFldXPos;
        c.ShapeLen = item.iFldXLen;
    } else {
        c.ShapeXPos = x;
        c.ShapeLen = lineWidth;
    }
    return c;
}

void clsRptPrBuffer::LayoutText(clsRptField& item)
{
    // Nearly every item is one value: it is laid out from the item, with no
    // list of lines made for it.
    const std::vector<dao::Variant> wrapped = WrappedLinesOf(item);
    const std::size_t count = wrapped.empty() ? 1 : wrapped.size();
    const bool multi = count > 1;

    float firstY = 0;      // first line as aligned, before the shift
    float y = 0;
    std::int32_t h = 0;
    std::int32_t pitch = 0;
    float lowestBefore = 0, firstBottom = 0, lastExtraBefore = 0;

    for (std::size_t i = 0; i < count; ++i) {
        const QString line = PrintedLine(wrapped.empty() ? item.sFldText : wrapped[i], item);
        // Measured once: the alignment and the cell's length both ask.
        const bool draft = prMain_->bPrintDraft();
        const bool measured =
            item.nFldHorzAlign == rptFLD_HORZ_ALIGN_CENTER
            || (!draft && (item.nFldHorzAlign == rptFLD_HORZ_ALIGN_RIGHT || !item.bBackColor_FixedLen));
        const float lineWidth = measured ? D().TextWidth(line) : 0.0f;
        float x = AlignedX(item.nFldHorzAlign, item.iFldXPos, item.iFldXLen, line, lineWidth);
        if (i == 0) {
            y = AlignedY(item.nFldVertAlign, item.iFldYPos, item.iFldYLen, line, h);
            firstY = y;
            y += ShiftAbove(y);
            pitch = rptRoundEven(std::max(static_cast<float>(h), item.iFldYLen));
            if (multi) {
                lowestBefore = iLowestY_;
                firstBottom = y + pitch;
                lastExtraBefore = iLastExtra_;
            }
        }
        if (prMain_->bPrintToExcel())
            item.bBackColor_FixedLen = true;
        PlaceCell(y, h, TextCell(item, line, x, y, h, lineWidth));

        y += static_cast<float>(pitch);
        if (iLowestY_ < y)
            iLowestY_ = y;
    }
    if (multi) {
        iLastExtra_ = iLowestY_ > lowestBefore ? iLowestY_ - firstBottom : lastExtraBefore;
        AddExpansion(firstY, iLastExtra_);
    }
}

}  // namespace quillon
