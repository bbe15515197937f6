#include <quillon/device_text.h>

#include <QFontDatabase>
#include <QFontMetricsF>

#include <array>
#include <bitset>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace quillon {

QString mapFontFamily(const QString& name)
{
    const QString key = name.trimmed().toLower();
    if (key == u"times new roman" || key == u"times")
        return QStringLiteral("Liberation Serif");
    if (key == u"arial" || key == u"ms sans serif" || key == u"helvetica")
        return QStringLiteral("Liberation Sans");
    if (key == u"courier new" || key == u"courier")
        return QStringLiteral("Liberation Mono");
    return name;
}

QString devanagariFontFamily()
{
    static const QString family = [] {
        const QStringList installed = QFontDatabase::families(QFontDatabase::Devanagari);
        for (const char* known : {"Lohit Devanagari", "Noto Sans Devanagari", "Noto Serif Devanagari", "Mangal",
                                  "Nirmala UI", "FreeSans"})
            if (installed.contains(QLatin1String(known), Qt::CaseInsensitive))
                return QString::fromLatin1(known);
        return installed.isEmpty() ? QString() : installed.front();
    }();
    return family;
}

QFont twipsFont(const DeviceFont& f)
{
    QFont font(mapFontFamily(f.Name));
    // The report fonts have no Devanagari: without a named fallback a Hindi
    // name goes to whatever the system picks, or prints as boxes.
    if (const QString deva = devanagariFontFamily(); !deva.isEmpty())
        font.setFamilies({mapFontFamily(f.Name), deva});
    font.setPixelSize(std::max(1, int(std::lround(f.Size * kTwipsPerPoint))));
    font.setBold(f.Bold);
    font.setItalic(f.Italic);
    font.setUnderline(f.Underline);
    font.setStrikeOut(f.Strikethrough);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

namespace {

// Metrics of a font as the layout measures it. Kerning is off, so a line of
// printable ASCII is as wide as its characters' advances added up, except
// where the font joins two characters (ligatures such as "fi"): each pair is
// tried once, when a text first holds it, and a text holding a joined pair is
// shaped.
struct MeasuredFont {
    explicit MeasuredFont(const QFont& font) : fm(font)
    {
        for (char16_t c = kFirst; c < kEnd; ++c)
            advance[c - kFirst] = fm.horizontalAdvance(QChar(c));
    }

    // The width of one line: added up when it can be, else shaped.
    qreal width(const QString& line) { return width(QStringView(line), &line); }
    // A part of a line, copied only when it must be shaped.
    qreal width(QStringView line, const QString* whole = nullptr)
    {
        qreal w = 0;
        char16_t prev = 0;
        for (QChar ch : line) {
            const char16_t c = ch.unicode();
            if (c < kFirst || c >= kEnd || (prev && joins(prev, c)))
                return fm.horizontalAdvance(whole ? *whole : line.toString());
            w += advance[c - kFirst];
            prev = c;
        }
        return w;
    }

    static constexpr char16_t kFirst = 0x20, kEnd = 0x7F;
    static constexpr std::size_t kCount = kEnd - kFirst;
    QFontMetricsF fm;
    // Asked for every text placed; the font's answer does not change.
    const qreal lineHeight = fm.height();
    std::array<qreal, kCount> advance{};

private:
    bool joins(char16_t a, char16_t b)
    {
        const std::size_t i = std::size_t(a - kFirst) * kCount + (b - kFirst);
        if (!tried[i]) {
            const QChar pair[2] = {QChar(a), QChar(b)};
            joined[i] = fm.horizontalAdvance(QString(pair, 2)) != advance[a - kFirst] + advance[b - kFirst];
            tried[i] = true;
        }
        return joined[i];
    }
    std::bitset<kCount * kCount> tried, joined;
};

// Metrics objects are costly to build and a run uses few fonts: they are
// kept for the program's life and found by the font itself, most recent
// first (a row alternates between two or three).
MeasuredFont& metricsFor(const DeviceFont& f)
{
    struct Kept {
        DeviceFont font;
        std::unique_ptr<MeasuredFont> metrics;
    };
    static std::vector<Kept> kept;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (kept[i].font.Size != f.Size || kept[i].font.Bold != f.Bold || !(kept[i].font == f))
            continue;
        if (i > 0)
            std::swap(kept[i], kept[i - 1]);
        return *kept[i > 0 ? i - 1 : 0].metrics;
    }
    kept.push_back({f, std::make_unique<MeasuredFont>(twipsFont(f))});
    return *kept.back().metrics;
}

}  // namespace

// The layout measures every text it places, nearly all of one line: plain
// scanning, no pattern matching.
QStringList splitTextLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines << text.mid(start, i - start);
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    lines << text.mid(start);
    return lines;
}

float measureTextWidth(const DeviceFont& font, const QString& text)
{
    auto& m = metricsFor(font);
    if (!hasLineBreak(text))
        return float(m.width(text));
    qreal widest = 0;
    for (const QString& line : splitTextLines(text))
        widest = std::max(widest, m.width(line));
    return float(widest);
}

float measureLineWidth(const DeviceFont& font, QStringView line)
{
    return float(metricsFor(font).width(line));
}

float measureTextHeight(const DeviceFont& font, const QString& text)
{
    const qreal height = metricsFor(font).lineHeight;
    const qsizetype lines = hasLineBreak(text) ? splitTextLines(text).size() : 1;
    return float(height * qreal(lines));
}

}  // namespace quillon
