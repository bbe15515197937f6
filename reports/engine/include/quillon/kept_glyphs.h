#pragma once
// Texts drawn on a PDF from the glyphs kept for them. Shaping a text costs
// more than drawing it, and a long report draws the same few thousand texts
// (dates, amounts, headings) again and again: each one is shaped once per
// font and then drawn from its glyphs, where the painter would place them.
// The PDF is byte for byte the one QPainter::drawText makes.

#include <QGlyphRun>
#include <QHash>
#include <QPointF>
#include <QString>

#include <vector>

class QPainter;

namespace quillon {

class KeptGlyphs {
public:
    // The painter's font is from now on the caller's font `id` (0, 1, 2 ...
    // as the caller numbers its fonts); -1 when it is not known, and texts
    // are then shaped each time.
    void setFont(int id) { current_ = id; }
    // As p.drawText(at, text) draws it.
    void drawText(QPainter& p, const QPointF& at, const QString& text);
    // The texts whose glyphs are kept for font `id`.
    qsizetype kept(int id) const
    {
        return id >= 0 && std::size_t(id) < fonts_.size() ? fonts_[std::size_t(id)].size() : 0;
    }

private:
    struct Shaped {
        QGlyphRun run;  // from the start of the baseline
        qreal ascent = 0, descent = 0, width = 0;
        bool oneRun = false;
    };
    static Shaped shape(QPainter& p, const QString& text);

    std::vector<QHash<QString, Shaped>> fonts_;
    int current_ = -1;
};

}  // namespace quillon
