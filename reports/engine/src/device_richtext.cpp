#include <quillon/device_richtext.h>
#include <quillon/device_export.h>
#include <quillon/device_settings.h>
#include <quillon/device_text.h>
#include <quillon/rpt_paper.h>

#include <dao/format.h>
#include <dao/value.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace quillon {

namespace {

float roundEven(float v) { return float(std::nearbyint(double(v))); }

QString escapeRtf(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            out += u'\\';
            out += c;
        } else if (u == u'\t') {
            out += QStringLiteral("\\tab ");
        } else if (u == u'\r' || u == u'\n') {
            out += u' ';
        } else if (u < 0x80) {
            out += c;
        } else {
            out += QStringLiteral("\\u%1?").arg(int(std::int16_t(u)));
        }
    }
    return out;
}

// Paragraph spacing of exactly h twips (at least one).
QString exactHeight(float h)
{
    return QStringLiteral("\\sl-%1\\slmult0").arg(std::max(1, int(std::lround(h))));
}

}  // namespace

clsRptPrintFile::clsRptPrintFile() : clsRptPrintFile(QString(), QString()) {}

clsRptPrintFile::clsRptPrintFile(const QString& folder, const QString& baseName)
{
    const auto& s = deviceSettings();
    QString dir = folder.isEmpty() ? s.printFileFolder : folder;
    if (dir.isEmpty())
        dir = QDir::tempPath();
    QString base = baseName.isEmpty() ? s.printFileName : baseName;
    if (base.isEmpty())
        base = QString::fromStdString(dao::format(dao::Date::now(), "yyyymmddhhnnss"));
    path_ = reserveFileName(dir, base, QStringLiteral(".rtf"));
    spool_.setFolder(QFileInfo(path_).absolutePath());

    OutputDevice::SetHeight(17280);
    OutputDevice::SetWidth(12240);
    OutputDevice::SetScaleHeight(17280);
    OutputDevice::SetScaleWidth(12240);
    // The original file's fixed font table, extended as other fonts appear.
    fonts_ = {QStringLiteral("Arial"), QStringLiteral("MS Sans Serif")};
    colours_ = {0};
}

clsRptPrintFile::~clsRptPrintFile()
{
    if (!written_) {
        try {
            writeFile(false);
        } catch (...) {
        }
    }
}

// White text would vanish on paper: it is written black.
void clsRptPrintFile::SetForeColor(Colour v) { OutputDevice::SetForeColor(v == 0xFFFFFF ? 0 : v); }

float clsRptPrintFile::lineHeight(const DeviceFont& f) const { return measureTextHeight(f, QStringLiteral("\\")); }

float clsRptPrintFile::TextWidth(const QString& text) { return measureTextWidth(Font(), text); }

float clsRptPrintFile::TextHeight(const QString& text)
{
    if (isPrintCommand(text)) {
        prints(text.mid(1));
        return 0;
    }
    return measureTextHeight(Font(), text);
}

// The page the run lays out is the sheet it was drawn for; the file's page
// is the printable area inside the margins, as on paper.
float clsRptPrintFile::fit() const { return float(rptPageFit(Width(), Height(), ScaleWidth(), ScaleHeight())); }

// The current font at the file's size, in the half points a file can hold.
DeviceFont clsRptPrintFile::fileFont() const
{
    DeviceFont f = Font();
    f.Size = std::max(0.5f, float(std::lround(double(f.Size) * fit() * 2)) / 2.0f);
    return f;
}

void clsRptPrintFile::prints(const QString& text)
{
    const float y = CurrentY() * fit();
    const bool joins = y == row_.y || y <= row_.y + row_.height / 2;
    if (!joins) {
        prevRowHeight_ = flushRow(y);
        prevRowY_ = row_.y;
        row_ = Row{y, 0, {}};
    }
    const DeviceFont f = fileFont();
    row_.cells.push_back(Cell{CurrentX() * fit(), text, f, ForeColor()});
    row_.height = std::max(row_.height, roundEven(lineHeight(f)));
}

int clsRptPrintFile::fontIndex(const QString& name)
{
    for (std::size_t i = 0; i < fonts_.size(); ++i)
        if (fonts_[i].compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    fonts_.push_back(name);
    return int(fonts_.size()) - 1;
}

int clsRptPrintFile::colourIndex(Colour c)
{
    for (std::size_t i = 0; i < colours_.size(); ++i)
        if (colours_[i] == c)
            return int(i) + 1;  // entry 0 of the table is "auto"
    colours_.push_back(c);
    return int(colours_.size());
}

QString clsRptPrintFile::run(const DeviceFont& f, bool styled, Colour colour, const QString& text)
{
    QString r = QStringLiteral("{\\f%1\\fs%2").arg(fontIndex(f.Name)).arg(int(std::lround(f.Size * 2)));
    if (f.Bold)
        r += QStringLiteral("\\b");
    if (styled && f.Italic)
        r += QStringLiteral("\\i");
    if (styled && f.Underline)
        r += QStringLiteral("\\ul");
    if (styled && f.Strikethrough)
        r += QStringLiteral("\\strike");
    r += QStringLiteral("\\cf%1 ").arg(colourIndex(colour));
    r += escapeRtf(text);
    r += u'}';
    return r;
}

float clsRptPrintFile::flushRow(float nextY)
{
    if (row_.cells.empty())
        return row_.height;
    std::stable_sort(row_.cells.begin(), row_.cells.end(),
                     [](const Cell& a, const Cell& b) { return a.x < b.x; });
    if (row_.y != prevRowY_)
        addVerticalGap(prevRowY_, prevRowHeight_, row_.y);

    // Runs of spaces drift: word processors draw a space wider or narrower
    // than this font's, and the error grows along the line. A tab stop holds.
    QString stops;
    QString body;
    float x = 0;  // where the line has got to, in this device's measure
    for (const Cell& c : row_.cells) {
        const qsizetype lead = std::find_if(c.text.cbegin(), c.text.cend(), [](QChar ch) { return ch != u' '; })
                               - c.text.cbegin();
        // spaces at either end would be drawn at the reader's width: the
        // leading ones move the stop instead, the trailing ones go
        const QString shown = c.text.trimmed();
        if (shown.isEmpty())
            continue;
        float at = c.x;
        if (lead > 0) {
            DeviceFont plain;
            plain.Name = c.font.Name;
            plain.Size = c.font.Size;
            at += measureTextWidth(plain, QString(lead, u' '));
        }
        const float width = measureTextWidth(c.font, shown);
        if (at > x + 0.5f) {
            if (rptNumberLike(shown)) {
                const int edge = int(std::lround(at + width));
                stops += QStringLiteral("\\tqr\\tx%1").arg(edge);
            } else {
                stops += QStringLiteral("\\tx%1").arg(int(std::lround(at)));
            }
            body += QStringLiteral("\\tab");
            x = at;
        }
        body += run(c.font, true, c.colour, shown);
        x += width;
    }
    // The line is exactly as high as here: a word processor's own line
    // height for the font is taller, and a page's rows would run over.
    // A line reaching into the next one (a big font close above) ends where
    // the next begins, or every line below it would move down.
    float height = row_.height;
    if (nextY > row_.y)
        height = std::min(height, float(std::lround(nextY - row_.y)));
    page_ += pard() + exactHeight(height) + stops + u' ' + body;
    rowOpen_ = true;
    return height;
}

void clsRptPrintFile::endRow(float size)
{
    if (!rowOpen_)
        return;
    page_ += QStringLiteral("{\\f%1\\fs%2\\par}\r\n").arg(fontIndex(fileFont().Name)).arg(int(std::lround(size * 2)));
    rowOpen_ = false;
}

void clsRptPrintFile::addVerticalGap(float p, float h, float y)
{
    const DeviceFont f = fileFont();
    // whole twips, so that no rounding adds up down the page
    const int L = int(std::lround(lineHeight(f)));
    const float d = y - p;
    if (d <= 0 || L <= 0)
        return;
    const int gap = int(std::lround(d - h));
    auto par = [&](float size, float height) {
        page_ += pard() + QStringLiteral("%1{\\f%2\\fs%3\\par}\r\n")
                     .arg(exactHeight(height))
                     .arg(fontIndex(f.Name))
                     .arg(int(std::lround(size * 2)));
    };
    // Ends the line above; the first text of a page has none, so its gap
    // starts at the top of the paper.
    endRow(f.Size);
    const int n = gap > 0 ? gap / L : 0;
    for (int i = 0; i < n; ++i)
        par(f.Size, float(L));
    const int r = gap - n * L;
    if (r > 0) {
        // One more, lower empty line in the largest size that fits the rest.
        DeviceFont small = f;
        while (lineHeight(small) > float(r) && small.Size > 1)
            small.Size = std::max(1.0f, small.Size - 1);
        par(small.Size, float(r));
    }
}

// A page starts with a paragraph that breaks before it, not after a page
// break character: a word processor gives that character a line of its own
// at the top of the next page.
QString clsRptPrintFile::pard()
{
    QString p = QStringLiteral("\\pard");
    if (breakPending_)
        p += QStringLiteral("\\pagebb");
    breakPending_ = false;
    return p;
}

void clsRptPrintFile::endPage()
{
    flushRow(float(rptPrintableTwips(Width(), Height()).height()));
    endRow(fileFont().Size);
    // an empty page still takes its sheet
    if (page_.isEmpty())
        page_ += pard() + exactHeight(1) + QStringLiteral("{\\fs2\\par}\r\n");
    const QByteArray bytes = page_.toLatin1();
    page_.clear();
    // A page that cannot be written (a full disk) fails the file at its end,
    // as a file that cannot be written always has.
    spool_.add(bytes);
    row_ = Row{};
    prevRowY_ = 0;
    prevRowHeight_ = 0;
    SetCurrentX(0);
    SetCurrentY(0);
    ++pagesEnded_;
}

void clsRptPrintFile::NewPage()
{
    endPage();
    breakPending_ = true;
    setPageNumber(Page() + 1);
}

void clsRptPrintFile::EndDoc()
{
    endPage();
    writeFile(true);
}

void clsRptPrintFile::KillDoc() { writeFile(false); }

void clsRptPrintFile::writeFile(bool)
{
    if (written_)
        return;
    written_ = true;
    QString head = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl");
    for (std::size_t i = 0; i < fonts_.size(); ++i)
        head += QStringLiteral("{\\f%1\\fnil\\fcharset0 %2;}").arg(i).arg(fonts_[i]);
    head += QStringLiteral("}\r\n{\\colortbl ;");
    for (Colour c : colours_)
        head += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(c & 0xFF).arg((c >> 8) & 0xFF).arg((c >> 16) & 0xFF);
    head += QStringLiteral("}\r\n");
    // The page is the printable area, as on paper.
    head += QStringLiteral("\\paperw%1\\paperh%2\\margl%3\\margr%4\\margt%5\\margb%6%7\r\n")
                .arg(Width())
                .arg(Height())
                .arg(kRptPageLeftTwips)
                .arg(kRptPageRightTwips)
                .arg(kRptPageTopTwips)
                .arg(kRptPageBottomTwips)
                .arg(Orientation() == orientation::Landscape ? QStringLiteral("\\landscape") : QString());
    head += QStringLiteral("\\viewkind4\\uc1\\pard\\cf1\\f0\\fs20\r\n");

    QFile f(path_);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write " + path_.toStdString());
    const bool ok = f.write(head.toLatin1()) >= 0 && spool_.copyTo(f) && f.write("\r\n}\r\n") >= 0 && f.flush();
    if (!ok)
        throw std::runtime_error("cannot write " + path_.toStdString());
}

}  // namespace quillon
