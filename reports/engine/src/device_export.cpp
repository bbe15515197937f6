/*
 * Records the texts, rules and pictures drawn on a page and writes them as an HTML or plain text
 * file. Text arrives through TextHeight when it carries the print mark. At each page end, endPage
 * has the derived class turn the lists into bytes with takePage, adds these to the spool and
 * empties the lists, so just one page is held as objects. writeFile closes the last page and puts
 * head, spooled pages and tail together, once per device.
 */
#include <quillon/device_export.h>
#include <quillon/device_text.h>
#include <quillon/rpt_paper.h>

#include <QBuffer>
#include <QFileInfo>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

namespace quillon {

// True for digits with signs, separators, brackets and blanks around them: "(1,234.50)" and
// "01-02" pass, "12 kg" does not, nor does a lone "-", which has no digit. Both file kinds align
// such texts by their right edge.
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

clsRptExportDevice::clsRptExportDevice(QString path) : path_(std::move(path))
{
    spool_.setFolder(QFileInfo(path_).absolutePath());
}

// Nothing is written here: head, takePage and tail belong to the derived class, which is already
// gone at this point. A file still to be written needs writeUnlessWritten called before that.
clsRptExportDevice::~clsRptExportDevice() = default;

// For places where an exception must not get out, such as a destructor; a failed write passes
// without a word.
void clsRptExportDevice::writeUnlessWritten() noexcept
{
    try {
        writeFile();
    } catch (...) {
    }
}

void clsRptExportDevice::NewPage()
{
    // The page is closed before the counter moves, so its items and its bytes belong to the same
    // page.
    endPage();
    ++pages_;
    SetCurrentX(0);
    SetCurrentY(0);
    setPageNumber(Page() + 1);
}

void clsRptExportDevice::EndDoc() { writeFile(); }

// A stopped run still leaves a file with the pages drawn so far.
void clsRptExportDevice::KillDoc() { writeFile(); }

void clsRptExportDevice::endPage()
{
    // takePage reads the three lists, so they are emptied only after it.
    spool_.add(takePage());
    texts_.clear();
    rules_.clear();
    pictures_.clear();
}

void clsRptExportDevice::writeFile()
{
    if (written_)
        return;
    // Set first, so a write that throws is not tried again by a later EndDoc, KillDoc or
    // writeUnlessWritten.
    written_ = true;
    endPage();
    writeTo(path_);
}

void clsRptExportDevice::writeTo(const QString& path)
{
    // QSaveFile writes beside the target and replaces it only on commit, so a failure at any step
    // leaves an earlier file of that name as it was.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(head()) < 0 || !spool_.copyTo(f) || f.write(tail()) < 0 || !f.commit())
        throw std::runtime_error("cannot write " + path.toStdString());
}

std::vector<std::vector<std::size_t>> clsRptExportDevice::printedLines() const
{
    // Page by page, top down; texts of about one height together, left to right.
    std::vector<std::size_t> order(texts_.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
        const Text &x = texts_[a], &y = texts_[b];
        if (x.page != y.page)
            return x.page < y.page;
        return x.y < y.y;
    });
    std::vector<std::vector<std::size_t>> out;
    int page = 0;
    float lineY = 0, lineHeight = 0;
    for (std::size_t i : order) {
        const Text& t = texts_[i];
        // A text joins when it starts no lower than half the height of the tallest text so far,
        // counted from the line's first text. With a first text at 1000 and a height of 240, one
        // at 1100 joins and one at 1130 begins a new line.
        const bool joins = !out.empty() && t.page == page && (t.y == lineY || t.y <= lineY + lineHeight / 2);
        if (!joins) {
            out.emplace_back();
            page = t.page;
            lineY = t.y;
            lineHeight = 0;
        }
        lineHeight = std::max(lineHeight, t.height);
        out.back().push_back(i);
    }
    // Sorted by x only now, as the grouping above needs the texts from top to bottom.
    for (auto& line : out)
        std::stable_sort(line.begin(), line.end(), [this](std::size_t a, std::size_t b) { return texts_[a].x < texts_[b].x; });
    return out;
}

void clsRptExportDevice::Line(int flags, float x1, float y1, float x2, float y2, Colour colour)
{
    // Width and height are kept with their signs, since a rule may run left or up; takePage sorts
    // that out. The draw width is at least 1, so a rule set to 0 still shows.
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
    // One height serves all lines of the text, so they stay evenly spaced whatever letters they
    // hold.
    const float line = measureTextHeight(f, QStringLiteral("\\"));
    float y = CurrentY();
    for (const QString& piece : splitTextLines(text.mid(1))) {
        // A blank line records nothing but still moves the next one down. The device's own cursor
        // is not moved.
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
        // Quotes matter too, because font names go into a style attribute held in double quotes.
        case u'"': out += QStringLiteral("&quot;"); break;
        default: out += c;
        }
    }
    return out;
}

QString pt(float twips) { return QString::number(double(twips) / double(kTwipsPerPoint), 'f', 2) + QStringLiteral("pt"); }

QString cssColour(Colour c)
{
    // The lowest byte of a Colour is red, while CSS puts red first: 0xFF8000 becomes "#0080ff".
    return QStringLiteral("#%1%2%3")
        .arg(c & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((c >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((c >> 16) & 0xFF, 2, 16, QLatin1Char('0'));
}

QString cssFont(const DeviceFont& f, float fit)
{
    const QString mapped = mapFontFamily(f.Name);
    // "Mono" is looked for first, so a mapped name holding both words counts as monospace.
    const QString generic = mapped.contains(QLatin1String("Mono")) ? QStringLiteral("monospace")
                            : mapped.contains(QLatin1String("Serif")) ? QStringLiteral("serif")
                                                                      : QStringLiteral("sans-serif");
    QString css = QStringLiteral("font-family:'%1','%2',%3;font-size:%4pt")
                      .arg(htmlEscape(f.Name), htmlEscape(mapped), generic)
                      .arg(double(f.Size * fit), 0, 'f', 2);
    if (f.Bold)
        css += QStringLiteral(";font-weight:bold");
    if (f.Italic)
        css += QStringLiteral(";font-style:italic");
    // Both decorations go into one property, because a second text-decoration would replace the
    // first.
    if (f.Underline || f.Strikethrough)
        css += QStringLiteral(";text-decoration:%1%2")
                   .arg(f.Underline ? QStringLiteral("underline ") : QString(),
                        f.Strikethrough ? QStringLiteral("line-through") : QString());
    return css;
}

}  // namespace

QByteArray clsRptHtmlFile::head() const
{
    QString h;
    h += QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n")
             .arg(htmlEscape(DocumentName()));
    // Printed from the browser, each page is a sheet of the report's paper.
    h += QStringLiteral(
        "<style>\n@page{size:%1 %2;margin:0}\nbody{background:#e0e0e0;margin:0;padding:12pt}\n"
        ".page{position:relative;background:#fff;margin:0 auto 12pt auto;overflow:hidden;"
        "box-shadow:0 0 4pt #888;print-color-adjust:exact;-webkit-print-color-adjust:exact}\n"
        ".page span{position:absolute;white-space:pre}\n"
        ".page svg,.page img{position:absolute;left:0;top:0}\n"
        "@media print{body{background:none;padding:0}"
        ".page{margin:0;box-shadow:none;break-after:page}.page:last-child{break-after:auto}}\n"
        "</style>\n</head>\n<body>\n")
             .arg(pt(float(Width())), pt(float(Height())));
    return h.toUtf8();
}

QByteArray clsRptHtmlFile::tail() const { return QByteArrayLiteral("</body>\n</html>\n"); }

QByteArray clsRptHtmlFile::takePage()
{
    // Positions are from the printable area's corner, the layout fitted
    // into that area, as on paper.
    const float left = float(kRptPageLeftTwips), top = float(kRptPageTopTwips);
    // A scale size of 0 or less counts as not set, and the paper's own size is used.
    const float fit = float(rptPageFit(Width(), Height(), ScaleWidth() > 0 ? ScaleWidth() : float(Width()),
                                       ScaleHeight() > 0 ? ScaleHeight() : float(Height())));
    QString h = QStringLiteral("<div class=\"page\" style=\"width:%1;height:%2\">\n").arg(pt(float(Width())),
                                                                                        pt(float(Height())));
    QString svg;
    // Coordinates stay in the layout's points here, twips divided by 20; the group's transform
    // moves and scales them together with the stroke widths.
    for (const Rule& r : rules_) {
        // An SVG rectangle takes no negative size, so one drawn leftwards is turned round: x 1000
        // with width -400 becomes x 600 with width 400.
        const float x = std::min(r.x, r.x + r.width), y = std::min(r.y, r.y + r.height);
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
            // A line keeps its signed ends: sorting x and y separately would turn a rising slope
            // into a falling one.
            svg += QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\" stroke=\"%5\" "
                                  "stroke-width=\"%6\"/>\n")
                       .arg(double(r.x) / 20).arg(double(r.y) / 20)
                       .arg(double(r.x + r.width) / 20).arg(double(r.y + r.height) / 20)
                       .arg(cssColour(r.colour), stroke);
        }
    }
    // Drawn in the layout's points, moved to the printable corner and fitted.
    if (!svg.isEmpty())
        h += QStringLiteral("<svg width=\"%1\" height=\"%2\" viewBox=\"0 0 %3 %4\">\n"
                            "<g transform=\"translate(%5 %6) scale(%7)\">\n")
                 .arg(pt(float(Width())), pt(float(Height())))
                 .arg(double(Width()) / 20).arg(double(Height()) / 20)
                 .arg(double(left) / 20).arg(double(top) / 20).arg(double(fit), 0, 'g', 6)
             + svg + QStringLiteral("</g>\n</svg>\n");
    // Pictures follow the rules and texts come last, so with everything placed absolutely the
    // texts lie on top, whatever order they were drawn in.
    for (const Picture& p : pictures_) {
        QByteArray png;
        QBuffer buf(&png);
        buf.open(QIODevice::WriteOnly);
        // The picture goes into the page itself as PNG data, so the HTML file needs no other file
        // beside it.
        p.image.save(&buf, "PNG");
        h += QStringLiteral("<img style=\"left:%1;top:%2;width:%3;height:%4\" src=\"data:image/png;base64,%5\" "
                            "alt=\"\">\n")
                 .arg(pt(left + fit * p.x), pt(top + fit * p.y), pt(fit * p.width), pt(fit * p.height),
                      QString::fromLatin1(png.toBase64()));
    }
    for (const Text& t : texts_) {
        // Positions and sizes are fitted here, outside the SVG group: at a fit of 0.5, x 1440
        // lands 720 twips right of the printable corner.
        QString style = QStringLiteral("left:%1;top:%2;line-height:%3;%4")
                            .arg(pt(left + fit * t.x), pt(top + fit * t.y), pt(fit * t.height), cssFont(t.font, fit));
        // An amount's right edge holds whatever width the browser gives its digits.
        if (rptNumberLike(t.text))
            style += QStringLiteral(";width:%1;text-align:right").arg(pt(fit * t.width));
        if (t.colour != 0)
            style += QStringLiteral(";color:%1").arg(cssColour(t.colour));
        h += QStringLiteral("<span style=\"%1\">%2</span>\n").arg(style, htmlEscape(t.text));
    }
    h += QStringLiteral("</div>\n");
    return h.toUtf8();
}

// ---- plain text ----------------------------------------------------------

namespace {

// A column of the text file (twelve to the inch) and a line (six).
constexpr float kTextColumnTwips = 120.0f;
constexpr float kTextLineTwips = 240.0f;

}  // namespace

QByteArray clsRptTextFile::takePage()
{
    QString out;
    // The last text line used on this page, -1 while there is none.
    int row = -1;
    for (const auto& line : printedLines()) {
        const Text& first = texts_[line.front()];
        // A blank line parts two pages that have text; a page without any adds nothing.
        if (row < 0 && wrotePage_)
            out += u'\n';
        // Down the page as printed, a line at least below the one before.
        const int at = std::max(row + 1, int(std::lround(first.y / kTextLineTwips)));
        for (int r = row + 1; r < at && row >= 0; ++r)
            out += u'\n';
        row = at;
        QString text;
        for (std::size_t i : line) {
            const Text& t = texts_[i];
            const QString shown = t.text.trimmed();
            if (shown.isEmpty())
                continue;
            // An amount keeps its right edge, other texts their left.
            const qsizetype lead = t.text.indexOf(shown.front());
            // An amount ending at 7200 twips ends at column 60, so "1,234.50" starts at 52. Other
            // texts start where their first visible character was drawn, past their leading
            // blanks.
            qsizetype column = rptNumberLike(shown)
                ? qsizetype(std::lround((t.x + t.width) / kTextColumnTwips)) - shown.size()
                : qsizetype(std::lround((t.x + (lead > 0 ? measureTextWidth(t.font, t.text.left(lead)) : 0.0f))
                                        / kTextColumnTwips));
            // Never over the text before.
            if (!text.isEmpty())
                column = std::max(column, text.size() + 1);
            // On an empty line this stops a wide amount near the left edge from getting a negative
            // column: three characters ending at column 2 start at 0.
            column = std::max<qsizetype>(column, text.size());
            text += QString(column - text.size(), u' ') + shown;
        }
        out += text + u'\n';
    }
    wrotePage_ = wrotePage_ || row >= 0;
    return out.toUtf8();
}

}  // namespace quillon
