// The rich-text file device, read back with a small RTF reader.
#include "device_rtf_reader.h"
#include "resident_memory.h"
#include <testsupport/qtapp.h>

#include <quillon/device_richtext.h>
#include <quillon/device_settings.h>
#include <quillon/device_text.h>

#include <dao/clock.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <csignal>
#include <map>

#include <sys/resource.h>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace quillon;
using quillon_test::readRtf;
using quillon_test::RtfDocument;
using quillon_test::layoutLine;
using quillon_test::RtfLine;
using quillon_test::RtfRun;

namespace {

// Each test gets its own temporary folder, which goes with the fixture. The tests copy the
// device's path and let the device go out of scope before they read the file, so they check what a
// finished document leaves on disk.
struct RichTextTest : ::testing::Test {
    QTemporaryDir dir;
    void SetUp() override { kd::test::ensureApp(); }

    // The leading backtick is the print mark: with it TextHeight draws at the current position,
    // without it the call would only measure. Font and colour are whatever the caller set last.
    static void print(OutputDevice& d, float x, float y, const QString& text)
    {
        d.SetCurrentX(x);
        d.SetCurrentY(y);
        d.TextHeight(u'`' + text);
    }
    static RtfDocument read(const QString& path)
    {
        // A failed open is recorded but does not stop the test; the reader is then handed an empty
        // string. Latin-1 turns each byte into one character, so no byte of the file is lost or
        // merged before the reader sees it.
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        return readRtf(QString::fromLatin1(f.readAll()));
    }
    // Lines of a page that hold text.
    static std::vector<RtfLine> textLines(const RtfDocument& doc, int page)
    {
        // Pages count from 1, and at() throws for a page the document does not have. Paragraphs of
        // nothing but spaces are left out, so an index into the result counts visible rows, not
        // paragraphs.
        std::vector<RtfLine> out;
        for (const auto& l : doc.pages.at(std::size_t(page - 1)))
            if (!l.text().trimmed().isEmpty())
                out.push_back(l);
        return out;
    }
    // Where a run starts on its line, twips, measured in the runs' own fonts.
    static float startOf(const RtfLine& line, const QString& text)
    {
        // The text must equal the whole placed piece, spaces included. The -1 for a text not found
        // lies below every expected position, so the callers' lower bounds fail on it.
        for (const auto& p : layoutLine(line, deviceWidth))
            if (p.text == text)
                return p.x;
        return -1;
    }
    static float deviceWidth(const RtfRun& r, const QString& text)
    {
        // Only name and size are taken over from the run; bold and italic keep DeviceFont's
        // defaults. The signature is the one layoutLine takes for its measuring function.
        DeviceFont f;
        f.Name = r.font;
        f.Size = r.size;
        return measureTextWidth(f, text);
    }
};

// The device's page made the size of its sheet's printable area, so that
// the report's places are the file's.
void asPrintableArea(clsRptPrintFile& d)
{
    // 720 twips are the quarter-inch margins of both sides together: a sheet 11906 wide gets a
    // scale of 11186. The sheet's size is read here, so a test that changes it must do so before
    // this call.
    d.SetScaleWidth(float(d.Width() - 720));
    d.SetScaleHeight(float(d.Height() - 720));
}

}  // namespace

TEST_F(RichTextTest, TextsBecomeRunsInTheirFontsAndPlaces)
{
    QString path;
    {
        clsRptPrintFile d(dir.path(), QStringLiteral("worked"));
        asPrintableArea(d);
        path = d.FilePath();
        // Arriving right to left, with a rule under them that leaves no trace.
        d.SetFont(DeviceFont{QStringLiteral("Times New Roman"), 12.0f});
        // Drawn first although it stands to the right: the file must order a row by position, not
        // by arrival.
        print(d, 4320, 1440, QStringLiteral("Amount"));
        d.SetFont(DeviceFont{QStringLiteral("Arial"), 10.0f, true, true});
        print(d, 720, 1440, QStringLiteral("Name"));
        d.Line(linekind::Line, 720, 1800, 5000, 0, 0);
        d.EndDoc();
    }
    const RtfDocument doc = read(path);
    // These are assertions because lines[0] below would read past the end if the row were missing.
    ASSERT_TRUE(doc.balanced);
    ASSERT_EQ(doc.pages.size(), 1u);
    const auto lines = textLines(doc, 1);
    ASSERT_EQ(lines.size(), 1u);
    const RtfLine& row = lines[0];
    QStringList words;
    for (const auto& r : row.runs)
        if (!r.text.trimmed().isEmpty())
            words << r.text;
    EXPECT_EQ(words, (QStringList{QStringLiteral("Name"), QStringLiteral("Amount")}));
    for (const auto& r : row.runs) {
        if (r.text == u"Name") {
            EXPECT_EQ(r.font, QStringLiteral("Arial"));
            EXPECT_EQ(r.size, 10.0f);
            EXPECT_TRUE(r.bold);
            EXPECT_TRUE(r.italic);
        } else if (r.text == u"Amount") {
            EXPECT_EQ(r.font, QStringLiteral("Times New Roman"));
            EXPECT_EQ(r.size, 12.0f);
            EXPECT_FALSE(r.bold);
        } else {
            // Any other run here is the spacing between the texts; it must not pick up the italic
            // of the text beside it.
            EXPECT_FALSE(r.italic) << "padding is plain";
        }
    }
    // The spaces bring each text to its position, overshooting by less than
    // one space.
    const float nameAt = startOf(row, QStringLiteral("Name"));
    const float amountAt = startOf(row, QStringLiteral("Amount"));
    EXPECT_GE(nameAt, 720.0f);
    EXPECT_LT(nameAt, 720.0f + measureTextWidth(DeviceFont{QStringLiteral("Arial"), 10.0f}, QStringLiteral(" ")));
    EXPECT_GE(amountAt, 4320.0f);
    EXPECT_LT(amountAt, 4320.0f + measureTextWidth(DeviceFont{QStringLiteral("Times New Roman"), 12.0f}, QStringLiteral(" ")));
    // Empty paragraphs above the row stand for its 1440 twips.
    float above = 0;
    // Adds up the paragraphs before the first one with text. An empty paragraph has no run to take
    // a font from, so its own size is measured in Arial.
    for (const auto& l : doc.pages[0]) {
        if (!l.text().trimmed().isEmpty())
            break;
        DeviceFont f{QStringLiteral("Arial"), l.parSize};
        above += measureTextHeight(f, QStringLiteral("\\"));
    }
    // The sum may fall a tenth short (1296 twips) or run over by one and a half lines of 10
    // points, since these heights are the font's own and not the exact ones in the file.
    EXPECT_GT(above, 1440.0f * 0.9f);
    EXPECT_LT(above, 1440.0f + measureTextHeight(DeviceFont{QStringLiteral("Arial"), 10.0f}, QStringLiteral("\\")) * 1.5f);
}

TEST_F(RichTextTest, RowsGatherTextsNearTheirTop)
{
    QString path;
    // The row height of the default font, which this test never changes. With h at 230, say, B at
    // 1115 still joins A's row, while E at 1120 is past half a row and starts the next.
    const float h = std::nearbyint(measureTextHeight(DeviceFont{}, QStringLiteral("\\")));
    {
        clsRptPrintFile d(dir.path(), QStringLiteral("rows"));
        path = d.FilePath();
        print(d, 0, 1000, QStringLiteral("A"));
        print(d, 1440, 1000 + h / 2, QStringLiteral("B"));    // within half a row: same line
        print(d, 2880, 900, QStringLiteral("C"));             // above the row: same line
        print(d, 2880, 1000, QStringLiteral("D"));  // same x as C: right after it
        print(d, 0, 1000 + h / 2 + 5, QStringLiteral("E"));   // below half a row: next line
        d.EndDoc();
    }
    const auto lines = textLines(read(path), 1);
    ASSERT_EQ(lines.size(), 2u);
    // Removing the spaces leaves only the order to compare. C and D share one x, so the order in
    // which they arrived decides; the next check uses the raw text to show that nothing was put
    // between them.
    EXPECT_EQ(lines[0].text().simplified().remove(u' '), QStringLiteral("ABCD"));
    EXPECT_TRUE(lines[0].text().contains(QStringLiteral("CD"))) << "equal positions: no spaces between";
    EXPECT_EQ(lines[1].text().trimmed(), QStringLiteral("E"));
}

TEST_F(RichTextTest, ColoursAndWhite)
{
    QString path;
    {
        clsRptPrintFile d(dir.path(), QStringLiteral("colours"));
        path = d.FilePath();
        d.SetForeColor(0xFFFFFF);
        print(d, 0, 0, QStringLiteral("white"));
        // Colours hold red in the lowest byte, so 0x0000FF must be read back as QColor(255, 0, 0).
        d.SetForeColor(0x0000FF);  // red in the stored form
        print(d, 2000, 0, QStringLiteral("red"));
        d.EndDoc();
    }
    const auto lines = textLines(read(path), 1);
    ASSERT_EQ(lines.size(), 1u);
    // A run that is missing, or that carries padding in its text, gives an invalid QColor here,
    // which equals neither expected colour.
    QMap<QString, QColor> colourOf;
    for (const auto& r : lines[0].runs)
        colourOf[r.text] = r.colour;
    // White text would vanish on white paper, so the file is expected to hold it in black.
    EXPECT_EQ(colourOf.value(QStringLiteral("white")), QColor(Qt::black));
    EXPECT_EQ(colourOf.value(QStringLiteral("red")), QColor(255, 0, 0));
}

TEST_F(RichTextTest, PagesAreSeparatedByPageBreaks)
{
    QString path;
    {
        clsRptPrintFile d(dir.path(), QStringLiteral("pages"));
        path = d.FilePath();
        print(d, 0, 0, QStringLiteral("one"));
        d.NewPage();
        EXPECT_EQ(d.CurrentY(), 0.0f);
        // A box leaves nothing in the file, but its page must still count: the text after the next
        // NewPage belongs on page 3.
        d.Line(linekind::Box, 0, 0, 1000, 1000, 0);  // lines only
        d.NewPage();
        // Braces and the backslash are RTF's own syntax and é lies outside ASCII. Unescaped, they
        // would upset the groups or come back as other characters.
        print(d, 0, 720, QStringLiteral("three {x} \\ é"));
        d.EndDoc();
    }
    const RtfDocument doc = read(path);
    ASSERT_TRUE(doc.balanced);
    ASSERT_EQ(doc.pages.size(), 3u);
    EXPECT_EQ(textLines(doc, 1).at(0).text().trimmed(), QStringLiteral("one"));
    EXPECT_TRUE(textLines(doc, 2).empty());
    EXPECT_EQ(textLines(doc, 3).at(0).text().trimmed(), QStringLiteral("three {x} \\ é"));
    // The sheet when no size is set: 8.5 by 12 inches at 1440 twips to the inch.
    EXPECT_EQ(doc.paperWidth, 12240);
    EXPECT_EQ(doc.paperHeight, 17280);
}

TEST_F(RichTextTest, AnEarlierFileIsNeverReplaced)
{
    QString first, second;
    {
        clsRptPrintFile a(dir.path(), QStringLiteral("same"));
        // Opened while the first device has written nothing and not ended, so a name has to be
        // taken at construction; choosing it at EndDoc would be too late for FilePath.
        clsRptPrintFile b(dir.path(), QStringLiteral("same"));
        first = a.FilePath();
        second = b.FilePath();
        print(a, 0, 0, QStringLiteral("from a"));
        a.EndDoc();
        print(b, 0, 0, QStringLiteral("from b"));
        b.EndDoc();
    }
    EXPECT_NE(first, second);
    EXPECT_EQ(textLines(read(first), 1).at(0).text().trimmed(), QStringLiteral("from a"));
    EXPECT_EQ(textLines(read(second), 1).at(0).text().trimmed(), QStringLiteral("from b"));
}

TEST_F(RichTextTest, FolderAndNameComeFromTheSettings)
{
    auto& s = deviceSettings();
    // deviceSettings() hands out shared state, so a copy is kept and put back before the checks,
    // or later tests would write to this folder.
    const DeviceSettings saved = s;
    // Neither part of this path exists yet in the temporary folder.
    s.printFileFolder = dir.filePath(QStringLiteral("reports/out"));
    s.printFileName = QStringLiteral("ledger");
    QString named;
    {
        clsRptPrintFile d;
        named = d.FilePath();
    }
    s.printFileName.clear();
    QString stamped;
    {
        // Sets the program's clock for this block only. The pattern below accepts second 07 or 08,
        // in case one passes before the name is made.
        const dao::ClockScope clock(dao::Date::fromYmdHms(2028, 2, 29, 16, 5, 7));
        clsRptPrintFile d;
        stamped = d.FilePath();
    }
    s = saved;
    EXPECT_EQ(named, dir.filePath(QStringLiteral("reports/out/ledger.rtf")));
    // Without a name: the date and time on the program's clock, 24-hour.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("/reports/out/2028022916050[78]\\.rtf$")).match(stamped).hasMatch())
        << stamped.toStdString();
}

TEST_F(RichTextTest, APdfWithoutAPathIsNamedByTheClock)
{
    auto& s = deviceSettings();
    const DeviceSettings saved = s;
    s.pdfFolder = dir.filePath(QStringLiteral("pdf"));
    QString first, second;
    {
        const dao::ClockScope clock(dao::Date::fromYmdHms(2027, 1, 31, 23, 59, 50));
        first = reservePdfFile();
        // Asked for straight after the first, most likely within the same second, so the time
        // alone cannot keep the two names apart.
        second = reservePdfFile();
    }
    s = saved;
    EXPECT_TRUE(QRegularExpression(QStringLiteral("/pdf/report-2027013123595[01]\\.pdf$")).match(first).hasMatch())
        << first.toStdString();
    EXPECT_NE(first, second);
}

TEST_F(RichTextTest, AbandonedDocumentKeepsTheEndedPages)
{
    QString path;
    {
        clsRptPrintFile d(dir.path(), QStringLiteral("killed"));
        path = d.FilePath();
        print(d, 0, 0, QStringLiteral("kept"));
        d.NewPage();
        print(d, 0, 0, QStringLiteral("dropped"));
        // Drops only the page in progress: what NewPage ended stays. The file must still be closed
        // properly, which is why the balance of its groups is checked too.
        d.KillDoc();
    }
    const RtfDocument doc = read(path);
    EXPECT_TRUE(doc.balanced);
    EXPECT_EQ(textLines(doc, 1).at(0).text().trimmed(), QStringLiteral("kept"));
    for (const auto& page : doc.pages)
        for (const auto& l : page)
            EXPECT_FALSE(l.text().contains(QStringLiteral("dropped")));
}

// A long report's ended pages are not held in memory until the end: the
// program's memory stays where it was while a file many times larger is
// written, and the file holds every page in order.
TEST_F(RichTextTest, ALongReportIsNotHeldInMemory)
{
    // arg() replaces every %1 at once, so a line holds its number eight times. The 36,000 lines
    // come to about 5.1 million characters, and RTF's own markup brings the file over the 6
    // million asked for below.
    const QString line = QStringLiteral("Ledger line %1 ").repeated(8);
    constexpr int kPages = 600, kLines = 60;
    QString path;
    long grew = 0;
    {
        clsRptPrintFile d(dir.path(), QStringLiteral("long"));
        path = d.FilePath();
        long early = 0;
        for (int p = 1; p <= kPages; ++p) {
            for (int l = 0; l < kLines; ++l)
                print(d, 0, float(l * 240), line.arg(p * 100 + l));
            // The baseline is taken after twenty pages, when fonts and buffers are loaded, so that
            // their one-time cost does not count as growth.
            if (p == 20)
                early = residentBytes();
            if (p < kPages)
                d.NewPage();
        }
        // Measured before EndDoc, while pages kept back for the end would still be in memory.
        grew = residentBytes() - early;
        d.EndDoc();
    }
    const qint64 size = QFileInfo(path).size();
    ASSERT_GT(size, 6'000'000);
    EXPECT_LT(grew, size / 4) << "grew " << grew << " bytes while writing " << size;
    const RtfDocument doc = read(path);
    ASSERT_TRUE(doc.balanced);
    ASSERT_EQ(doc.pages.size(), std::size_t(kPages));
    for (int p : {1, 300, kPages})
        EXPECT_TRUE(textLines(doc, p).at(0).text().contains(QStringLiteral("Ledger line %1").arg(p * 100))) << p;
}

// A file that cannot be written whole (here the largest file the process
// may write, as a full disk would) is an error at the end, never a short
// file reported as saved.
TEST_F(RichTextTest, AFileThatCannotBeWrittenWholeIsAnError)
{
    // Holds the process to small files for as long as it lives. Both settings belong to the whole
    // process, so the destructor has to restore them for the tests that follow.
    struct Limit {
        rlimit was{};
        void (*signal)(int) = nullptr;
        Limit()
        {
            getrlimit(RLIMIT_FSIZE, &was);
            // By default SIGXFSZ ends the process. Ignored, it lets the write past the limit fail
            // with an error the device can report.
            signal = std::signal(SIGXFSZ, SIG_IGN);
            rlimit small = was;
            // Only the soft limit is lowered. A process may raise that again up to the hard one,
            // which the destructor depends on.
            small.rlim_cur = 64 * 1024;
            setrlimit(RLIMIT_FSIZE, &small);
        }
        ~Limit()
        {
            setrlimit(RLIMIT_FSIZE, &was);
            std::signal(SIGXFSZ, signal);
        }
    };
    const QString line = QStringLiteral("Ledger line %1 ").repeated(8);
    bool threw = false;
    {
        // Declared before the device, so it is destroyed after it: the limit still holds while the
        // device's destructor runs.
        const Limit limit;
        clsRptPrintFile d(dir.path(), QStringLiteral("short"));
        // About 322,000 characters of text, several times the 64 KiB allowed, so the limit is
        // passed while pages are still being added. NewPage stands outside the try: the error has
        // to wait for EndDoc.
        for (int p = 1; p <= 40; ++p) {
            for (int l = 0; l < 60; ++l)
                print(d, 0, float(l * 240), line.arg(p * 100 + l));
            if (p < 40)
                d.NewPage();
        }
        try {
            d.EndDoc();
        } catch (const std::runtime_error& e) {
            threw = true;
            EXPECT_NE(std::string(e.what()).find("cannot write"), std::string::npos) << e.what();
        }
    }
    EXPECT_TRUE(threw);
}

TEST_F(RichTextTest, UnwritableFolderIsAnError)
{
    // An ordinary file stands where a folder is needed, so creating "file/sub" fails whatever
    // rights the user has.
    QFile blocker(dir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_THROW(clsRptPrintFile(dir.filePath(QStringLiteral("file/sub")), QStringLiteral("x")), std::runtime_error);
}

// Columns hold in a word processor whose spaces are wider than this font's
// (LibreOffice draws a run of spaces about 1.67 times as wide): left texts
// start at their place, amounts end at their right edge, and no line runs
// past the paper, whatever the rows hold.
TEST_F(RichTextTest, ColumnsHoldWhenTheReaderDrawsSpacesWider)
{
    const DeviceFont body{QStringLiteral("Arial"), 10.0f};
    const DeviceFont bold{QStringLiteral("Times New Roman"), 11.0f, true};
    const float amountEdge = 9000;
    struct Row {
        QString name, code, amount;
    };
    std::vector<Row> rows;
    // Lengths vary so that each row needs different padding. Row 10 is "Holder 10xxx", "  RD-470"
    // and "23400.00" (10 * 10 * 1234 = 123400, less 100000).
    for (int i = 0; i < 40; ++i)
        rows.push_back({QStringLiteral("Holder %1%2").arg(i).arg(QString(i % 7, u'x')),
                        QStringLiteral("  RD-%1").arg(100 + i * 37),  // leading spaces, as fixed-width fields have
                        QStringLiteral("%1.00").arg(QString::number(i * i * 1234 % 100000))});
    QString path;
    {
        clsRptPrintFile d(dir.path(), QStringLiteral("columns"));
        asPrintableArea(d);
        path = d.FilePath();
        float y = 0;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // Puts 25 rows on the first page and 15 on the second, so the columns are also checked
            // after a page break.
            if (i == 25) {
                d.NewPage();
                y = 0;
            }
            d.SetFont(body);
            print(d, 720, y, rows[i].name);
            d.SetFont(bold);
            print(d, 4320, y, rows[i].code);
            // The body font must be current again before TextWidth is asked: the amount starts at
            // its right edge less its width in that font.
            d.SetFont(body);
            print(d, amountEdge - d.TextWidth(rows[i].amount), y, rows[i].amount);
            y += 240;
        }
        d.EndDoc();
    }
    const RtfDocument doc = read(path);
    ASSERT_TRUE(doc.balanced);
    ASSERT_EQ(doc.pages.size(), 2u);
    // the reader's metrics: the device's, with every space 1.67 times as wide
    auto wideSpaces = [](const RtfRun& r, const QString& text) {
        const float spaces = float(text.count(u' '));
        const float plain = deviceWidth(r, text);
        return plain + spaces * 0.67f * deviceWidth(r, QStringLiteral(" "));
    };
    // The code's leading spaces must count at the device's width. Two spaces of 55 twips put the
    // ink at 4430; written as spaces, this reader would draw them 184 wide and miss by 74.
    const float codeLead = measureTextWidth(bold, QStringLiteral("  "));
    std::size_t next = 0;
    for (int page = 1; page <= 2; ++page) {
        for (const RtfLine& line : textLines(doc, page)) {
            ASSERT_LT(next, rows.size());
            const Row& want = rows[next++];
            SCOPED_TRACE(want.name.toStdString());
            std::map<QString, quillon_test::RtfPlaced> at;
            float rightmost = 0;
            for (const auto& p : layoutLine(line, wideSpaces)) {
                // Keyed without outer spaces, so a text is found whether or not padding clings to
                // it. Pieces of spaces share the empty key, but rightmost still takes in each of
                // them.
                at[p.text.trimmed()] = p;
                rightmost = std::max(rightmost, p.right);
            }
            // Checked first because at[] would add a missing text as an empty entry instead of
            // failing.
            ASSERT_TRUE(at.count(want.name) && at.count(want.code.trimmed()) && at.count(want.amount));
            EXPECT_NEAR(at[want.name].x, 720.0f, 1.0f);
            EXPECT_NEAR(at[want.code.trimmed()].x, 4320.0f + codeLead, 1.0f);
            EXPECT_NEAR(at[want.amount].right, amountEdge, 1.0f);
            EXPECT_LE(rightmost, float(doc.paperWidth));
        }
    }
    // Without this, rows missing at the end of the document would go unnoticed.
    EXPECT_EQ(next, rows.size());
}

// A word processor sets each line where the report put it: the paragraphs
// above a text line add up to its place on the page, whatever the fonts.
// Its own line height for a font is taller than the device's, so a height
// it chose itself would push the rows off the page.
TEST_F(RichTextTest, EveryLineStandsExactlyWhereTheReportPutIt)
{
    struct Placed {
        int page;
        float y;
        QString text;
        float size;
    };
    // Listed by page and downwards, the order in which they are read back. "close" starts 260
    // twips below "inch", less than that line's 16 points (320 twips), so a line's height must
    // follow the next text and not its own font.
    const std::vector<Placed> wanted = {
        {1, 0, QStringLiteral("top"), 10},  {1, 1440, QStringLiteral("inch"), 16}, {1, 1700, QStringLiteral("close"), 8},
        {1, 16000, QStringLiteral("foot"), 9}, {2, 1000, QStringLiteral("second"), 12}, {2, 15555, QStringLiteral("end"), 10},
    };
    QString path;
    {
        clsRptPrintFile d(dir.path(), QStringLiteral("exact"));
        path = d.FilePath();
        // The sheet's size comes first, as asPrintableArea derives the scale from it: 16838 - 720
        // = 16118 high. "foot" at 16000 then has only 118 twips left for its paragraph.
        d.SetWidth(11906);
        d.SetHeight(16838);
        asPrintableArea(d);
        int page = 1;
        for (const Placed& p : wanted) {
            if (p.page != page) {
                d.NewPage();
                page = p.page;
            }
            d.SetFont(DeviceFont{QStringLiteral("Times New Roman"), p.size});
            print(d, 720, p.y, p.text);
        }
        d.EndDoc();
    }
    const RtfDocument doc = read(path);
    ASSERT_TRUE(doc.balanced);
    EXPECT_EQ(doc.paperWidth, 11906);
    EXPECT_EQ(doc.paperHeight, 16838);
    ASSERT_EQ(doc.pages.size(), 2u);
    std::size_t next = 0;
    for (int page = 1; page <= 2; ++page) {
        float top = 0;
        for (const RtfLine& l : doc.pages[std::size_t(page - 1)]) {
            ASSERT_GT(l.exactHeight, 0) << "every paragraph has its exact height";
            if (!l.text().trimmed().isEmpty()) {
                ASSERT_LT(next, wanted.size());
                EXPECT_EQ(wanted[next].page, page);
                EXPECT_EQ(l.text().trimmed(), wanted[next].text);
                // top is the sum of the paragraphs above, empty ones included; this line's own
                // height is added only afterwards. The sum starts again at 0 on each page.
                EXPECT_NEAR(top, wanted[next].y, 1.0f) << wanted[next].text.toStdString();
                ++next;
            }
            top += float(l.exactHeight);
        }
        EXPECT_LE(top, 16838.0f - 720.0f) << "page " << page << " fits inside its margins";
    }
    EXPECT_EQ(next, wanted.size());
}
