#include <quillon/device_text.h>

#include <QFontMetricsF>
#include <QHash>
#include <QRegularExpression>

#include <cmath>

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

QFont twipsFont(const DeviceFont& f)
{
    QFont font(mapFontFamily(f.Name));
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

// Metrics objects are costly to build and a run uses few fonts.
const QFontMetricsF& metricsFor(const DeviceFont& f)
{
    // The layout measures many texts in a row in one font.
    static DeviceFont lastFont;
    static const QFontMetricsF* last = nullptr;
    if (last && f == lastFont)
        return *last;
    static QHash<QString, QFontMetricsF*> cache;
    const QString key = QStringLiteral("%1|%2|%3%4%5%6")
                            .arg(f.Name)
                            .arg(double(f.Size))
                            .arg(int(f.Bold))
                            .arg(int(f.Italic))
                            .arg(int(f.Underline))
                            .arg(int(f.Strikethrough));
    auto it = cache.find(key);
    if (it == cache.end())
        it = cache.insert(key, new QFontMetricsF(twipsFont(f)));
    lastFont = f;
    last = *it;
    return **it;
}

QStringList splitLines(const QString& text)
{
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    return text.split(breaks);
}

}  // namespace

float measureTextWidth(const DeviceFont& font, const QString& text)
{
    const auto& fm = metricsFor(font);
    qreal widest = 0;
    for (const QString& line : splitLines(text))
        widest = std::max(widest, fm.horizontalAdvance(line));
    return float(widest);
}

float measureTextHeight(const DeviceFont& font, const QString& text)
{
    const auto& fm = metricsFor(font);
    const auto lines = splitLines(text).size();
    return float(fm.height() * qreal(std::max<qsizetype>(1, lines)));
}

}  // namespace quillon
