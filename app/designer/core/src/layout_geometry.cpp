/*
 * Supplies what a drawn layout needs: an item's font, the row of X that stands for a field, and
 * the ruler's marks.
 */
#include <designer/layout_geometry.h>

#include <designer/unit_text.h>

#include <quillon/device.h>

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace kd::designer {

QFont layoutFont(const LayoutItem& item)
{
    QFont font(item.fontName.isEmpty() ? QStringLiteral("Times New Roman") : item.fontName);
    // One pixel stands for one twip here, and the floor of 1 is there because Qt takes no pixel
    // size of 0.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(item.fontPoints * quillon::kTwipsPerPoint))));
    font.setBold(item.bold);
    font.setItalic(item.italic);
    font.setUnderline(item.underline);
    font.setStrikeOut(item.strikeOut);
    return font;
}

double layoutXWidth(const QFont& font) { return QFontMetricsF(font).horizontalAdvance(QLatin1Char('X')); }

QString layoutXCaption(double width, double xWidth)
{
    // A width of 1000 over an X of 144 is 6.94, so 7 X; an X of no width gives an empty text.
    const int n = xWidth > 0 ? roundTwips(width / xWidth) : 0;
    return QString(std::max(0, n), QLatin1Char('X'));
}

std::vector<LayoutRulerTick> layoutRulerTicks(double length)
{
    std::vector<LayoutRulerTick> ticks;
    // Marks stand 72 twips (1/20 inch) apart, so a length of 1440 ends on mark 20, the red one for
    // inch 1.
    for (int i = 1; 72.0 * i <= length; ++i) {
        LayoutRulerTick t;
        t.at = 72.0 * i;
        if (i % 2 == 1) {
            t.from = 0.75;
        } else if (i % 20 != 0) {
            t.from = 0.5;
            t.colour = QColor(0, 0, 255);
        } else {
            t.from = 0.5;
            t.colour = QColor(255, 0, 0);
            t.inch = i / 20;
        }
        ticks.push_back(t);
    }
    return ticks;
}

}  // namespace kd::designer
