/*
 * Applies one format change, such as a font name, a size or a justification, to the labels in a
 * model's selection. ApplyFormat checks the value before it touches an item, then changes a copy
 * of each label, lets fitLabel size the copy to its caption and hands it back to the model. The
 * caption has to be taken before the change, because a field's row of X is counted in the font it
 * has at that moment.
 */
#include <designer/painter_format.h>

#include <designer/layout_geometry.h>
#include <designer/painter_geometry.h>

#include <quillon/rpt_enums.h>

#include <algorithm>
#include <cmath>

namespace kd::designer {

namespace {

bool pfIsLabel(const quillon::clsRptField& f)
{
    return f.iFldType != quillon::rptLINE && f.iFldType != quillon::rptBOX && f.iFldType != quillon::rptPICTURE &&
           f.iFldType != quillon::rptCHART;
}

QString pfText(const quillon::clsRptField& f)
{
    // Null is tested before the text is read; null and empty both give an empty caption.
    if (f.sFldText.isNull() || f.sFldText.isEmpty()) return {};
    return QString::fromStdString(f.sFldText.toString());
}

float pfWhole(double twips) { return static_cast<float>(std::nearbyint(twips)); }

}  // namespace

QString labelCaptionOf(const quillon::clsRptField& item, const PainterMeasure& m)
{
    if (!pfIsLabel(item)) return {};
    if (item.iFldType == quillon::rptTEXT) return pfText(item);
    return layoutXCaption(item.iFldXLen, m.width(QStringLiteral("X"), item));
}

void fitLabel(quillon::clsRptField& item, const QString& caption, double canvasHeight, const PainterMeasure& m)
{
    // A sub-report counts as a label for its font but keeps its size.
    if (!pfIsLabel(item) || item.iFldType == quillon::rptSUBREPORT) return;
    item.iFldXLen = pfWhole(std::min<double>(m.width(caption, item), kPainterMaxWidth));
    item.iFldYLen = pfWhole(m.height(caption, item));
    // A label taller than the canvas gets a smaller font in proportion: size 20 with a height of
    // 480 on a canvas of 240 becomes 10. The width is then measured again in that font. A canvas
    // height of 0 turns the limit off.
    if (canvasHeight > 0 && item.iFldYLen > canvasHeight) {
        const double size = (item.iFontSize > 0 ? item.iFontSize : 10) * canvasHeight / item.iFldYLen;
        item.iFontSize = std::max<std::int16_t>(1, painterFontSize(size));
        item.iFldYLen = pfWhole(canvasHeight);
        item.iFldXLen = pfWhole(std::min<double>(m.width(caption, item), kPainterMaxWidth));
    }
}

bool ApplyFormat(PainterModel& model, FormatProperty code, const QVariant& value, const PainterMeasure& m)
{
    if (model.selection().empty()) return false;
    double size = 0;
    if (code == FormatProperty::FontSize) {
        bool ok = false;
        size = value.toString().trimmed().toDouble(&ok);
        // The size ends up in 16 bits, hence 32767; written as !(size > 0) the test also refuses a
        // NaN.
        if (!ok || !(size > 0) || size > 32767) return false;
    }
    if (code == FormatProperty::FontName && value.toString().trimmed().isEmpty()) return false;
    for (const PainterKey& key : model.selection()) {
        const quillon::RptFieldPtr p = model.item(key);
        if (!p || !pfIsLabel(*p)) continue;
        quillon::clsRptField f = *p;
        // a field keeps its row of "X"; only its measure follows the new font
        const QString caption = labelCaptionOf(f, m);
        switch (code) {
        case FormatProperty::FontName: f.sFontName = value.toString().trimmed().toStdString(); break;
        case FormatProperty::Bold: f.bFontBold = value.toBool(); break;
        case FormatProperty::Italic: f.bFontItalic = value.toBool(); break;
        case FormatProperty::Underline: f.bFontUnderline = value.toBool(); break;
        case FormatProperty::FontSize: f.iFontSize = painterFontSize(size); break;
        case FormatProperty::LeftJustify: f.nFldHorzAlign = 0; break;
        case FormatProperty::CenterJustify: f.nFldHorzAlign = 2; break;
        case FormatProperty::RightJustify: f.nFldHorzAlign = 1; break;
        }
        // Counts on the justify codes coming last in the enum.
        if (code >= FormatProperty::LeftJustify) f.nFldVertAlign = AlignToVertAlign(f.nFldHorzAlign);
        fitLabel(f, caption, model.canvasHeight(), m);
        model.replaceItem(key, f);
    }
    // True means that the value was accepted, even when the selection holds no label.
    return true;
}

}  // namespace kd::designer
