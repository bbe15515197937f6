#include <quillon/kept_glyphs.h>

#include <quillon/device_text.h>

#include <QPaintEngine>
#include <QPainter>
#include <QTextLayout>

namespace quillon {

namespace {

// One line of printable ASCII is one run of one font however the painter
// itemizes it, so its kept glyphs are the ones its own shaping gives. Other
// texts (another script, a tab, a break) are shaped each time.
bool keptAsGlyphs(const QString& text)
{
    return !text.isEmpty() && text.size() <= 256 && isPrintableAscii(text);
}

// A font's texts kept at most; past it they are let go and kept afresh.
constexpr qsizetype kTextsKeptPerFont = 8192;

}  // namespace

KeptGlyphs::Shaped KeptGlyphs::shape(QPainter& p, const QString& text)
{
    Shaped s;
    QTextLayout layout(text, p.font(), p.device());
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (!line.isValid() || runs.size() != 1)
        return s;
    s.run = runs.front();
    QList<QPointF> at = s.run.positions();
    for (QPointF& g : at)
        g.ry() -= line.ascent();
    s.run.setPositions(at);
    s.ascent = line.ascent();
    s.descent = line.descent();
    s.width = line.horizontalAdvance();
    s.oneRun = true;
    return s;
}

void KeptGlyphs::drawText(QPainter& p, const QPointF& at, const QString& text)
{
    // The PDF engine draws a glyph run as it draws a shaped text; another
    // engine may not. A decoration is drawn to a different length, and a
    // place left of or above the origin rounds the other way.
    const QPaintEngine* engine = p.paintEngine();
    const QFont& font = p.font();
    if (current_ < 0 || !engine || engine->type() != QPaintEngine::Pdf || at.x() < 0 || at.y() < 0
        || !p.testRenderHint(QPainter::Antialiasing) || font.underline() || font.strikeOut() || font.overline()
        || !keptAsGlyphs(text)) {
        p.drawText(at, text);
        return;
    }
    if (fonts_.size() <= std::size_t(current_))
        fonts_.resize(std::size_t(current_) + 1);
    QHash<QString, Shaped>& texts = fonts_[std::size_t(current_)];
    auto it = texts.find(text);
    if (it == texts.end()) {
        if (texts.size() >= kTextsKeptPerFont)
            texts.clear();
        it = texts.insert(text, shape(p, text));
    }
    if (!it->oneRun) {
        p.drawText(at, text);
        return;
    }
    if (p.pen().style() == Qt::NoPen)
        return;
    // drawText's background: from the start as the glyphs are placed (cut to
    // 1/64), over the line's height.
    if (p.backgroundMode() == Qt::OpaqueMode)
        p.fillRect(QRectF(qreal(int(at.x() * 64)) / 64, at.y() - it->ascent, it->width, it->ascent + it->descent),
                   p.background());
    p.drawGlyphRun(at, it->run);
}

}  // namespace quillon
