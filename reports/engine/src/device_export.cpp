#include <quillon/device_export.h>
#include <quillon/device_text.h>
#include <quillon/rpt_paper.h>

#include <QBuffer>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

namespace quillon {

bool rptNumberLike(const QString& t)
{
    bool digit = false;
    for (QChar c : t) {
        if (c.isDigit())
            digit = true;
        else if (!(c == u',' || c == u'.' || c == u'-' || c == u'(' || c == u')' || c == u' '))
            return false;
    }
    return digit;
}

clsRptExportDevice::clsRptExportDevice(QString path) : path_(std::move(path)) {}

clsRptExportDevice::~clsRptExportDevice()
{
    if (!written_) {
        try {
            writeFile();
        } catch (...) {
        }
    }
}

void clsRptExportDevice::NewPage()
{
    ++pages_;
    SetCurrentX(0);
    SetCurrentY(0);
    setPageNumber(Page() + 1);
}

void clsRptExportDevice::EndDoc() { writeFile(); }

void clsRptExportDevice::KillDoc() { writeFile(); }

void clsRptExportDevice::writeFile()
{
    if (written_)
        return;
    written_ = true;
    QSaveFile f(path_);
    const QByteArray bytes = contents();
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw std::runtime_error("cannot write " + path_.toStdString());
}

void clsRptExportDevice::Line(int flags, float x1, float y1, float x2, float y2, Colour colour)
{
    rules_.push_back(Rule{pages_, flags, x1, y1, x2, y2, std::max(1, DrawWidth()), colour});
}

void clsRptExportDevice::PaintPicture(const QImage& picture, float x, float y, float width, float height)
{
    if (!picture.isNull())
        pictures_.push_back(Picture{pages_, x, y, width, height, picture});
}

float clsRptExportDevice::TextWidth(const QString& text) { return measureTextWidth(Font(), text); }

float clsRptExportDevice::TextHeight(const QString& text)
{
    if (!isPrintCommand(text))
        return measureTextHeight(Font(), text);
    const DeviceFont f = Font();
    const float line = measureTextHeight(f, QStringLiteral("\\"));
    float y = CurrentY();
    for (const QString& piece : splitTextLines(text.mid(1))) {
        if (!piece.trimmed().isEmpty())
            texts_.push_back(Text{pages_, CurrentX(), y, measureTextWidth(f, piece), line, piece, f, ForeColor()});
        y += line;
    }
    return 0;
}

// ---- HTML ----------------------------------------------------------------

namespace {

QString htmlEscape(const QString& t)
{
    QString out;
    out.reserve(t.size());
    for (QChar c : t) {
        switch (c.unicode()) {
        case u'&': out += QStringLiteral("&amp;"); break;
        case u'<': out += QStringLiteral("&lt;"); break;
        case u'>': out += QStringLiteral("&gt;"); break;
        case u'"': out += QStringLiteral("&quot;"); break;
        default: out += c;
        }
    }
    return out;
}

QString pt(float twips) { return QString::number(double(twips) / double(kTwipsPerPoint), 'f', 2) + QStringLiteral("pt"); }

QString cssColour(Colour c)
{
    return QStringLiteral("#%1%2%3")
        .arg(c & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((c >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((c >> 16) & 0xFF, 2, 16, QLatin1Char('0'));
}

QString cssFont(const DeviceFont& f)
{
    const QString mapped = mapFontFamily(f.Name);
    const QString generic = mapped.contains(QLatin1String("Mono")) ? QStringLiteral("monospace")
                            : mapped.contains(QLatin1String("Serif")) ? QStringLiteral("serif")
                                                                      : QStringLiteral("sans-serif");
    QString css = QStringLiteral("font-family:'%1','%2',%3;font-size:%4pt")
                      .arg(htmlEscape(f.Name), htmlEscape(mapped), generic)
                      .arg(double(f.Size), 0, 'f', 1);
    if (f.Bold)
        css += QStringLiteral(";font-weight:bold");
    if (f.Italic)
        css += QStringLiteral(";font-style:italic");
    if (f.Underline || f.Strikethrough)
        css += QStringLiteral(";text-decoration:%1%2")
                   .arg(f.Underline ? QStringLiteral("underline ") : QString(),
                        f.Strikethrough ? QStringLiteral("line-through") : QString());
    return css;
}

}  // namespace

QByteArray clsRptHtmlFile::contents() const
{
    // Positions are from the printable area's corner, as on paper.
    const float left = float(kRptPageLeftTwips), top = float(kRptPageTopTwips);
    QString h;
    h += QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n")
             .arg(htmlEscape(DocumentName()));
    h += QStringLiteral(
        "<style>\nbody{background:#e0e0e0;margin:0;padding:12pt}\n"
        ".page{position:relative;background:#fff;margin:0 auto 12pt auto;overflow:hidden;"
        "box-shadow:0 0 4pt #888}\n.page span{position:absolute;white-space:pre}\n"
        ".page svg,.page img{position:absolute;left:0;top:0}\n</style>\n</head>\n<body>\n");
    for (int page = 1; page <= pages_; ++page) {
        h += QStringLiteral("<div class=\"page\" style=\"width:%1;height:%2\">\n").arg(pt(float(Width())),
                                                                                        pt(float(Height())));
        QString svg;
        for (const Rule& r : rules_) {
            if (r.page != page)
                continue;
            const float x = left + std::min(r.x, r.x + r.width), y = top + std::min(r.y, r.y + r.height);
            const float w = std::abs(r.width), hgt = std::abs(r.height);
            const QString stroke = QString::number(double(r.drawWidth) * 0.75, 'f', 2);
            if (r.flags == linekind::FilledBox) {
                svg += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"%5\"/>\n")
                           .arg(double(x) / 20).arg(double(y) / 20).arg(double(w) / 20).arg(double(hgt) / 20)
                           .arg(cssColour(r.colour));
            } else if (r.flags == linekind::Box) {
                svg += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"none\" "
                                      "stroke=\"%5\" stroke-width=\"%6\"/>\n")
                           .arg(double(x) / 20).arg(double(y) / 20).arg(double(w) / 20).arg(double(hgt) / 20)
                           .arg(cssColour(r.colour), stroke);
            } else {
                svg += QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\" stroke=\"%5\" "
                                      "stroke-width=\"%6\"/>\n")
                           .arg(double(left + r.x) / 20).arg(double(top + r.y) / 20)
                           .arg(double(left + r.x + r.width) / 20).arg(double(top + r.y + r.height) / 20)
                           .arg(cssColour(r.colour), stroke);
            }
        }
        if (!svg.isEmpty())
            h += QStringLiteral("<svg width=\"%1\" height=\"%2\" viewBox=\"0 0 %3 %4\">\n")
                     .arg(pt(float(Width())), pt(float(Height())))
                     .arg(double(Width()) / 20).arg(double(Height()) / 20)
                 + svg + QStringLiteral("</svg>\n");
        for (const Picture& p : pictures_) {
            if (p.page != page)
                continue;
            QByteArray png;
            QBuffer buf(&png);
            buf.open(QIODevice::WriteOnly);
            p.image.save(&buf, "PNG");
            h += QStringLiteral("<img style=\"left:%1;top:%2;width:%3;height:%4\" src=\"data:image/png;base64,%5\" "
                                "alt=\"\">\n")
                     .arg(pt(left + p.x), pt(top + p.y), pt(p.width), pt(p.height),
                          QString::fromLatin1(png.toBase64()));
        }
        for (const Text& t : texts_) {
            if (t.page != page)
                continue;
            QString style = QStringLiteral("left:%1;top:%2;line-height:%3;%4")
                                .arg(pt(left + t.x), pt(top + t.y), pt(t.height), cssFont(t.font));
            // An amount's right edge holds whatever width the browser gives its digits.
            if (rptNumberLike(t.text))
                style += QStringLiteral(";width:%1;text-align:right").arg(pt(t.width));
            if (t.colour != 0)
                style += QStringLiteral(";color:%1").arg(cssColour(t.colour));
            h += QStringLiteral("<span style=\"%1\">%2</span>\n").arg(style, htmlEscape(t.text));
        }
        h += QStringLiteral("</div>\n");
    }
    h += QStringLiteral("</body>\n</html>\n");
    return h.toUtf8();
}

// ---- spreadsheet ---------------------------------------------------------

namespace {

// Places closer than this (a sixteenth of an inch) are one column.
constexpr float kSheetColumnSlack = 90.0f;

// Where a text stands for its column: an amount by its right edge, any
// other text by where its first letter begins.
float sheetAnchor(const clsRptExportDevice::Text& t)
{
    if (rptNumberLike(t.text))
        return t.x + t.width;
    const qsizetype lead =
        std::find_if(t.text.cbegin(), t.text.cend(), [](QChar c) { return c != u' '; }) - t.text.cbegin();
    if (lead == 0)
        return t.x;
    DeviceFont plain;
    plain.Name = t.font.Name;
    plain.Size = t.font.Size;
    return t.x + measureTextWidth(plain, QString(lead, u' '));
}

// An amount as the sheet reads a number: its grouping commas gone.
QString sheetValue(const QString& shown)
{
    static const QRegularExpression amount(QStringLiteral("^-?[0-9][0-9,]*(\\.[0-9]+)?$"));
    if (amount.match(shown).hasMatch())
        return QString(shown).remove(u',');
    // A text that begins like a formula stays a text.
    if (!shown.isEmpty() && (shown[0] == u'=' || shown[0] == u'+' || shown[0] == u'-' || shown[0] == u'@'))
        return u'\'' + shown;
    return shown;
}

QString csvField(const QString& v)
{
    const bool quote = v.contains(u',') || v.contains(u'"') || v.contains(u'\n') || v.contains(u'\r')
                       || v.startsWith(u' ') || v.endsWith(u' ');
    if (!quote)
        return v;
    return u'"' + QString(v).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

}  // namespace

std::vector<std::vector<QString>> clsRptSheetFile::rows() const
{
    // The columns: every place a text stands at, places close together one.
    std::vector<float> anchors;
    anchors.reserve(texts_.size());
    for (const Text& t : texts_)
        anchors.push_back(sheetAnchor(t));
    std::vector<float> sorted = anchors;
    std::sort(sorted.begin(), sorted.end());
    std::map<float, int> columnOf;
    int column = -1;
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        if (i == 0 || sorted[i] - sorted[i - 1] > kSheetColumnSlack)
            ++column;
        columnOf[sorted[i]] = column;
    }

    // The lines: page by page, texts of about one height together.
    std::vector<std::size_t> order(texts_.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
        const Text &x = texts_[a], &y = texts_[b];
        if (x.page != y.page)
            return x.page < y.page;
        return x.y < y.y;
    });
    std::vector<std::vector<QString>> out;
    int page = 0;
    float lineY = 0, lineHeight = 0;
    std::vector<std::pair<float, std::size_t>> line;  // (x, text) of the line being gathered
    auto flush = [&] {
        if (line.empty())
            return;
        std::stable_sort(line.begin(), line.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<QString> cells;
        for (const auto& [x, i] : line) {
            const int c = columnOf[anchors[i]];
            if (int(cells.size()) <= c)
                cells.resize(std::size_t(c) + 1);
            QString& cell = cells[std::size_t(c)];
            const QString shown = texts_[i].text.trimmed();
            cell = cell.isEmpty() ? shown : cell + u' ' + shown;
        }
        for (QString& cell : cells)
            cell = sheetValue(cell);
        out.push_back(std::move(cells));
        line.clear();
    };
    for (std::size_t i : order) {
        const Text& t = texts_[i];
        const bool joins = t.page == page && (t.y == lineY || t.y <= lineY + lineHeight / 2);
        if (!joins) {
            flush();
            page = t.page;
            lineY = t.y;
            lineHeight = 0;
        }
        lineHeight = std::max(lineHeight, t.height);
        line.emplace_back(t.x, i);
    }
    flush();
    return out;
}

QByteArray clsRptSheetFile::contents() const
{
    // The mark tells the sheet the file is UTF-8 (names in Hindi).
    QString s = QString(QChar(0xFEFF));
    for (const std::vector<QString>& row : rows()) {
        QStringList fields;
        for (const QString& cell : row)
            fields << csvField(cell);
        s += fields.join(u',') + QStringLiteral("\r\n");
    }
    return s.toUtf8();
}

}  // namespace quillon
