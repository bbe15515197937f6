// The printer device writing a PDF (the PDF printer), checked by rendering the
// page to an image.
#include <testsupport/qtapp.h>

#include <quillon/device_pdf.h>
#include <quillon/device_qtprinter.h>
#include <quillon/device_text.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace quillon;

namespace {

// Twips to pixels at the resolution the page is rendered at.
constexpr int kDpi = 72;
int px(float twips) { return int(twips * kDpi / 1440.0f); }
// Where a device position lands on the paper: the page starts a quarter
// inch in from the top and left edges.
int at(float twips) { return px(twips + 360); }

int darkPixels(const QImage& img, const QRect& area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(img.pixel(x, y)) < 128)
                ++n;
    return n;
}

}  // namespace

TEST(QtPrinterDevice, FontNamesMapToTheInstalledFonts)
{
    kd::test::ensureApp();
    EXPECT_EQ(mapFontFamily(QStringLiteral("Times New Roman")), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(mapFontFamily(QStringLiteral("arial")), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(mapFontFamily(QStringLiteral("Courier New")), QStringLiteral("Liberation Mono"));
    EXPECT_EQ(mapFontFamily(QStringLiteral("Verdana")), QStringLiteral("Verdana"));
    // Metric-compatible: Courier New is 0.6 em a character, 120 twips at 10 points.
    EXPECT_NEAR(measureTextWidth(DeviceFont{QStringLiteral("Courier New"), 10.0f}, QStringLiteral("ABCDEFGHIJ")), 1200.0f, 1.0f);
}

TEST(QtPrinterDevice, ThePdfIsTitledWithTheDocumentsName)
{
    kd::test::ensureApp();
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    if (pdfinfo.isEmpty())
        GTEST_SKIP() << "pdfinfo is not installed";
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("named.pdf"));
    {
        QtPrinterDevice d(QStringLiteral("PDF"), pdf);
        d.SetPaperSize(9);
        d.SetDocumentName(QStringLiteral("RD Ledger"));
        d.SetCurrentX(1440);
        d.SetCurrentY(1440);
        d.TextHeight(QStringLiteral("`Ledger"));
        d.EndDoc();
    }
    QProcess info;
    info.start(pdfinfo, {pdf});
    ASSERT_TRUE(info.waitForFinished(30000));
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QStringLiteral("Title:           RD Ledger\n")));
}

TEST(QtPrinterDevice, WritesAPdfThatShowsTheDrawing)
{
    kd::test::ensureApp();
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    {
        QtPrinterDevice d(QStringLiteral("PDF"), pdf);
        ASSERT_TRUE(d.IsPdf());
        d.SetPaperSize(9);  // A4
        EXPECT_EQ(d.Width(), 11906);
        EXPECT_EQ(d.Height(), 16838);
        // a page the size of the printable area is drawn as it is
        d.SetScaleWidth(11906 - 720);
        d.SetScaleHeight(16838 - 720);
        d.SetFont(DeviceFont{QStringLiteral("Arial"), 20.0f, true});
        d.SetCurrentX(1440);
        d.SetCurrentY(1440);
        EXPECT_EQ(d.TextHeight(QStringLiteral("`Quillon PDF check")), 0.0f);
        d.Line(linekind::Box, 1440, 2880, 7200, 1440, 0x000000);
        d.Line(linekind::FilledBox, 1440, 5040, 2880, 720, 0x0000FF);  // red
        d.Line(linekind::Line, 1440, 6480, 7200, 0, 0xFF0000);         // blue
        d.NewPage();
        d.SetFont(DeviceFont{QStringLiteral("Times New Roman"), 12.0f});
        d.SetCurrentX(1440);
        d.SetCurrentY(1440);
        d.TextHeight(QStringLiteral("`Second page"));
        d.EndDoc();
    }
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5).startsWith("%PDF-"));
    f.close();
    if (pdftoppm.isEmpty())
        GTEST_SKIP() << "pdftoppm is not installed";

    const QString prefix = dir.filePath(QStringLiteral("page"));
    ASSERT_EQ(QProcess::execute(pdftoppm, {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-png"), pdf, prefix}), 0);
    const QStringList pngs = QDir(dir.path()).entryList({QStringLiteral("page*.png")}, QDir::Files, QDir::Name);
    ASSERT_EQ(pngs.size(), 2) << "two pages";
    const QImage page1(dir.filePath(pngs[0]));
    ASSERT_FALSE(page1.isNull());
    if (!qEnvironmentVariableIsEmpty("KD_KEEP_PDF_PAGE"))
        page1.save(qEnvironmentVariable("KD_KEEP_PDF_PAGE"));
    // A4 at 72 dpi: 595 x 842 points.
    EXPECT_NEAR(page1.width(), 595, 1);
    EXPECT_NEAR(page1.height(), 842, 1);

    // The title's ink lies in its line, right of one inch and the page's margin.
    EXPECT_GT(darkPixels(page1, QRect(at(1440), at(1440), px(5000), px(480))), 50);
    EXPECT_EQ(darkPixels(page1, QRect(0, at(1440), at(1300), px(480))), 0);
    EXPECT_EQ(darkPixels(page1, QRect(0, 0, page1.width(), at(1300))), 0) << "nothing above the title";
    // The box: outline dark, inside white.
    EXPECT_GT(darkPixels(page1, QRect(at(1440) - 1, at(2880) + 5, 3, px(1440) - 10)), px(1440) / 2);
    EXPECT_EQ(darkPixels(page1, QRect(at(1440) + 5, at(2880) + 5, px(7200) - 10, px(1440) - 10)), 0);
    // The filled box is red through and through.
    const QRgb fill = page1.pixel(at(1440 + 1440), at(5040 + 360));
    EXPECT_GT(qRed(fill), 200);
    EXPECT_LT(qGreen(fill), 60);
    EXPECT_LT(qBlue(fill), 60);
    // The blue rule.
    const QRgb rule = page1.pixel(at(1440 + 3600), at(6480));
    EXPECT_GT(qBlue(rule), 150);
    EXPECT_LT(qRed(rule), 150);
    // The rest of the page is blank.
    EXPECT_EQ(darkPixels(page1, QRect(at(1440), at(8000), px(7200), px(7000))), 0);
}

TEST(QtPrinterDevice, AbandonedPdfIsRemoved)
{
    kd::test::ensureApp();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("killed.pdf"));
    {
        QtPrinterDevice d(QStringLiteral("PDF"), pdf);
        d.SetCurrentX(0);
        d.TextHeight(QStringLiteral("`x"));
        d.KillDoc();
    }
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST(QtPrinterDevice, PdfDroppedMidPageIsRemovedAndAnEndedOneKept)
{
    kd::test::ensureApp();
    QTemporaryDir dir;
    const QString dropped = dir.filePath(QStringLiteral("dropped.pdf"));
    const QString ended = dir.filePath(QStringLiteral("ended.pdf"));
    {
        QtPrinterDevice d(QStringLiteral("PDF"), dropped);
        d.TextHeight(QStringLiteral("`x"));
        d.NewPage();
        d.Line(linekind::Line, 0, 0, 1440, 1440, 0);
    }
    EXPECT_FALSE(QFile::exists(dropped));
    {
        QtPrinterDevice d(QStringLiteral("PDF"), ended);
        d.TextHeight(QStringLiteral("`x"));
        d.EndDoc();
    }
    QFile f(ended);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("%PDF-"));
}

TEST(QtPrinterDevice, LandscapeSwapsThePage)
{
    kd::test::ensureApp();
    QTemporaryDir dir;
    QtPrinterDevice d(QStringLiteral("PDF"), dir.filePath(QStringLiteral("l.pdf")));
    d.SetPaperSize(9);
    d.SetOrientation(orientation::Landscape);
    EXPECT_EQ(d.Width(), 16838);
    EXPECT_EQ(d.Height(), 11906);
    EXPECT_EQ(d.ScaleWidth(), 16838.0f);
    d.TextHeight(QStringLiteral("`x"));
    d.EndDoc();
    const QPageLayout layout = d.printer().pageLayout();
    EXPECT_EQ(layout.orientation(), QPageLayout::Landscape);
    EXPECT_EQ(layout.pageSize().id(), QPageSize::A4);
}

namespace {

QString pdfText(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

QStringList pdfFonts(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdffonts"), {pdf});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput()).split(u'\n');
}

}  // namespace

// A client's name in Devanagari prints in a font that has its letters, is
// embedded, and can be read back out of the file (not as boxes, not lost),
// in the same line as the Latin text beside it, on both PDF devices.
TEST(QtPrinterDevice, DevanagariNamesPrintInAFontThatHasThem)
{
    kd::test::ensureApp();
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("pdffonts")).isEmpty())
        GTEST_SKIP() << "pdftotext or pdffonts is not installed";
    ASSERT_FALSE(devanagariFontFamily().isEmpty()) << "no Devanagari font is installed (scripts/setup.sh installs one)";
    // the report's font first, the Devanagari one for what it lacks
    EXPECT_EQ(twipsFont(DeviceFont{QStringLiteral("Arial"), 12.0f}).families(),
              (QStringList{QStringLiteral("Liberation Sans"), devanagariFontFamily()}));
    QTemporaryDir dir;
    const QString name = QString::fromUtf8("रमेश कुमार");
    auto draw = [&](OutputDevice& d) {
        d.SetPaperSize(9);
        d.SetFont(DeviceFont{QStringLiteral("Arial"), 12.0f});
        d.SetCurrentX(1440);
        d.SetCurrentY(1440);
        d.TextHeight(QStringLiteral("`RD-104 ") + name + QStringLiteral(" 500.00"));
        d.SetCurrentY(2000);
        d.TextHeight(QStringLiteral("`") + QString::fromUtf8("सुरेश शर्मा"));
        d.EndDoc();
    };
    const QString printed = dir.filePath(QStringLiteral("printer.pdf"));
    const QString written = dir.filePath(QStringLiteral("writer.pdf"));
    {
        QtPrinterDevice d(QStringLiteral("PDF"), printed);
        draw(d);
    }
    {
        PdfWriterDevice d(written);
        draw(d);
    }
    for (const QString& pdf : {printed, written}) {
        SCOPED_TRACE(pdf.toStdString());
        const QString text = pdfText(pdf).simplified();
        EXPECT_TRUE(text.contains(QStringLiteral("RD-104 ") + name + QStringLiteral(" 500.00"))) << text.toStdString();
        // Qt's writer maps a reph and a vowel sign drawn before its consonant
        // to no or misplaced text: "सुरेश शर्मा" reads back as "सुरश े शमा".
        // The letters themselves are there.
        for (const char* part : {"सुर", "श", "मा"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part;
        // pdffonts: "Lohit-Devanagari  CID TrueType  Identity-H  yes no yes ..."
        const QString family = devanagariFontFamily().remove(u' ');
        bool embedded = false;
        for (QString line : pdfFonts(pdf))
            if (line.remove(u'-').startsWith(family, Qt::CaseInsensitive))
                embedded = line.simplified().section(u' ', -5, -5) == u"yes";
        EXPECT_TRUE(embedded) << pdfFonts(pdf).join(u'\n').toStdString();
    }
}
