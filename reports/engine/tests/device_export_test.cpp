// The export devices: a small two-page report written as HTML and as a
// spreadsheet file, each read back.
#include <testsupport/qtapp.h>

#include <quillon/device_export.h>
#include <quillon/device_text.h>

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>

#include <string>
#include <vector>

using namespace quillon;

namespace {

using Rows = std::vector<std::vector<std::string>>;

struct ExportTest : ::testing::Test {
    QTemporaryDir dir;
    void SetUp() override { kd::test::ensureApp(); }

    static void print(OutputDevice& d, float x, float y, const QString& text)
    {
        d.SetCurrentX(x);
        d.SetCurrentY(y);
        d.TextHeight(u'`' + text);
    }
    // An amount as the layout places it: its right edge at `right`.
    static void printRight(OutputDevice& d, float right, float y, const QString& text)
    {
        print(d, right - d.TextWidth(text), y, text);
    }
    // Deposits of June: a title, a heading, two rows with a place and an
    // amount, a rule; the total on page 2.
    static void printDeposits(OutputDevice& d)
    {
        d.SetWidth(11906);
        d.SetHeight(16838);
        d.SetFont(DeviceFont{QStringLiteral("Arial"), 14.0f, true});
        print(d, 2000, 0, QStringLiteral("Deposits of June"));
        d.SetFont(DeviceFont{QStringLiteral("Arial"), 10.0f});
        print(d, 500, 600, QStringLiteral("Name"));
        print(d, 5000, 600, QStringLiteral("Amount"));
        d.Line(linekind::Line, 500, 850, 6000, 0, 0);
        print(d, 500, 900, QStringLiteral("Anil Kapoor"));
        print(d, 3000, 900, QStringLiteral("Kanpur, UP"));
        printRight(d, 6500, 900, QStringLiteral("1,234.50"));
        print(d, 500, 1200, QStringLiteral("Zeba & <Khan>"));
        print(d, 3000, 1200, QStringLiteral("=SUM(A1)"));
        printRight(d, 6500, 1200, QStringLiteral("12,34,567.00"));
        d.Line(linekind::Box, 400, 500, 6200, 1000, 0x0000FF);
        d.NewPage();
        d.SetFont(DeviceFont{QStringLiteral("Arial"), 10.0f, true});
        print(d, 500, 300, QStringLiteral("Total"));
        printRight(d, 6500, 300, QStringLiteral("12,35,801.50"));
        d.EndDoc();
    }
    static QByteArray bytes(const QString& path)
    {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        return f.readAll();
    }
    // A CSV reader of the common rules: quoted fields, doubled quotes, CRLF rows.
    static Rows readCsv(const QString& text)
    {
        Rows rows;
        std::vector<std::string> row;
        QString field;
        bool quoted = false;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            if (quoted) {
                if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                    field += u'"';
                    ++i;
                } else if (c == u'"') {
                    quoted = false;
                } else {
                    field += c;
                }
            } else if (c == u'"') {
                quoted = true;
            } else if (c == u',') {
                row.push_back(field.toStdString());
                field.clear();
            } else if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
                row.push_back(field.toStdString());
                field.clear();
                rows.push_back(row);
                row.clear();
                ++i;
            } else {
                field += c;
            }
        }
        EXPECT_TRUE(field.isEmpty() && row.empty()) << "the last row ends with CRLF";
        return rows;
    }
};

TEST_F(ExportTest, TheSheetPutsEachLineInARowAndTextsOfOnePlaceInOneColumn)
{
    const QString path = dir.filePath(QStringLiteral("deposits.csv"));
    {
        clsRptSheetFile d(path);
        printDeposits(d);
    }
    const QByteArray raw = bytes(path);
    ASSERT_TRUE(raw.startsWith("\xEF\xBB\xBF")) << "UTF-8 with its mark";
    // Places 500, 2000, 3000, 5000 and the amounts' right edge 6500: five columns.
    EXPECT_EQ(readCsv(QString::fromUtf8(raw.mid(3))),
              (Rows{{"", "Deposits of June"},
                    {"Name", "", "", "Amount"},
                    {"Anil Kapoor", "", "Kanpur, UP", "", "1234.50"},
                    {"Zeba & <Khan>", "", "'=SUM(A1)", "", "1234567.00"},
                    {"Total", "", "", "", "1235801.50"}}));
    EXPECT_TRUE(raw.contains("Anil Kapoor,,\"Kanpur, UP\",,1234.50\r\n")) << raw.toStdString();
}

TEST_F(ExportTest, TheHtmlKeepsEachPageWithItsTextsWhereTheyPrint)
{
    const QString path = dir.filePath(QStringLiteral("deposits.html"));
    {
        clsRptHtmlFile d(path);
        d.SetDocumentName(QStringLiteral("Deposits & Co"));
        printDeposits(d);
    }
    const QString html = QString::fromUtf8(bytes(path));
    ASSERT_TRUE(html.startsWith(QLatin1String("<!DOCTYPE html>")));
    EXPECT_TRUE(html.contains(QLatin1String("<title>Deposits &amp; Co</title>")));
    EXPECT_EQ(html.count(QLatin1String("<div class=\"page\" style=\"width:595.30pt;height:841.90pt\">")), 2);

    // Each text at its place from the printable corner (360 twips in), in points.
    struct Placed {
        int page;
        std::string left, top, text;
        bool right;
    };
    std::vector<Placed> placed;
    int page = 0;
    static const QRegularExpression span(QStringLiteral("<div class=\"page\"|<span style=\"left:([0-9.]+)pt;top:([0-9.]+)pt;"
                                                        "([^\"]*)\">([^<]*)</span>"));
    for (auto m = span.globalMatch(html); m.hasNext();) {
        const auto one = m.next();
        if (one.captured(1).isEmpty()) {
            ++page;
            continue;
        }
        placed.push_back({page, one.captured(1).toStdString(), one.captured(2).toStdString(),
                          one.captured(4).toStdString(), one.captured(3).contains(QLatin1String("text-align:right"))});
    }
    ASSERT_EQ(placed.size(), 11u);
    EXPECT_EQ(placed[3].text, "Anil Kapoor");
    EXPECT_EQ(placed[3].left, "43.00");  // (360 + 500) / 20
    EXPECT_EQ(placed[3].top, "63.00");   // (360 + 900) / 20
    EXPECT_FALSE(placed[3].right);
    EXPECT_EQ(placed[6].text, "Zeba &amp; &lt;Khan&gt;");
    EXPECT_EQ(placed[10].page, 2);
    EXPECT_EQ(placed[10].text, "12,35,801.50");
    EXPECT_TRUE(placed[10].right) << "an amount holds its right edge";
    EXPECT_TRUE(html.contains(QLatin1String("<line x1=\"43\" y1=\"60.5\" x2=\"343\" y2=\"60.5\" stroke=\"#000000\"")))
        << html.toStdString();
    EXPECT_TRUE(html.contains(QLatin1String("<rect x=\"38\" y=\"43\" width=\"310\" height=\"50\" fill=\"none\" "
                                            "stroke=\"#ff0000\"")));

    // A browser's reading of it: every text there, in order.
    QTextDocument doc;
    doc.setHtml(html);
    const QString plain = doc.toPlainText();
    QString last;
    qsizetype at = 0;
    for (const char* t : {"Deposits of June", "Name", "Amount", "Anil Kapoor", "Kanpur, UP", "1,234.50",
                          "Zeba & <Khan>", "=SUM(A1)", "12,34,567.00", "Total", "12,35,801.50"}) {
        const qsizetype found = plain.indexOf(QString::fromUtf8(t), at);
        ASSERT_GE(found, 0) << t << " after " << last.toStdString() << " in " << plain.toStdString();
        at = found;
        last = QString::fromUtf8(t);
    }
}

TEST_F(ExportTest, AStoppedRunKeepsThePagesPrintedSoFar)
{
    const QString path = dir.filePath(QStringLiteral("stopped.csv"));
    {
        clsRptSheetFile d(path);
        d.SetFont(DeviceFont{QStringLiteral("Arial"), 10.0f});
        print(d, 500, 300, QStringLiteral("First page"));
        d.NewPage();
        d.KillDoc();
    }
    EXPECT_EQ(readCsv(QString::fromUtf8(bytes(path).mid(3))), (Rows{{"First page"}}));
}

}  // namespace
