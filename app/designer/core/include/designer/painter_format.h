#pragma once
// The format toolbar's effect on the painter's selection: a font property or
// a justification carried into every selected text, field and sub-report
// label, each label then fitted again. Lines, boxes, pictures and charts keep
// theirs. Text is measured by the caller's window, in twips.

#include <designer/painter_model.h>

#include <QString>
#include <QVariant>

#include <functional>

namespace kd::designer {

enum class FormatProperty : int {
    FontName = 1,
    Bold = 2,
    Italic = 3,
    Underline = 4,
    FontSize = 5,
    LeftJustify = 6,
    CenterJustify = 7,
    RightJustify = 8,
};

struct PainterMeasure {
    std::function<double(const QString& text, const quillon::clsRptField& item)> width;
    std::function<double(const QString& text, const quillon::clsRptField& item)> height;
};

// Sizes a label to its caption (a text to its text, a field to its row of
// "X"), shrinking the font in proportion when it would be taller than the
// canvas. Other kinds are left alone.
void fitLabel(quillon::clsRptField& item, const QString& caption, double canvasHeight, const PainterMeasure& m);

// The caption a label shows: a text's text, a field's "X" row for its width.
QString labelCaptionOf(const quillon::clsRptField& item, const PainterMeasure& m);

// Applies to the selection; false, and nothing changed, when it is empty or
// the value does not read (a font size that is no number above 0, an empty
// font name).
bool ApplyFormat(PainterModel& model, FormatProperty code, const QVariant& value, const PainterMeasure& m);

}  // namespace kd::designer
