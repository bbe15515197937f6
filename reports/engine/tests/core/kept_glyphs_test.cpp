// Texts drawn from kept glyphs must make the PDF the painter's own shaping
// makes, byte for byte, and a text the glyphs cannot stand for is shaped.
#include <quillon/device.h>
#include <quillon/device_text.h>
#include <quillon/kept_glyphs.h>

#include "pdf_bytes.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <functional>

using namespace quillon;
using namespace quillon_test;

namespace {

struct Font {
    DeviceFont key;
    QFont font;
};

std::vector<Font> testFonts()
{
    DeviceFont bold{QStringLiteral("Arial"), 12.0f};
    bold.Bold = true;
    DeviceFont underlined{QStringLiteral("Arial"), 10.0f};
    underlined.Underline = true;
    std::vector<Font> fonts;
    for (const DeviceFont& k : {DeviceFont{QStringLiteral("Arial"), 10.0f}, bold,
                                DeviceFont{QStringLiteral("Courier New"), 9.0f}, underlined})
        fonts.push_back({k, twipsFont(k)});
    return fonts;
}

using DrawText = std::function<void(QPainter&, int font, const QPointF&, const QString&)>;

// Pages of texts as a report draws them, each through `draw`: repeated
// dates, amounts and names, a joined pair ("fi"), spaces, a tab, a break,
// another script, an empty text, opaque and transparent backgrounds, places
// between the 1/64 steps, one left of the page, colours and an underline.
QByteArray drawnPdf(const QString& path, const DrawText& draw)
{
    const std::vector<Font> fonts = testFonts();
    const QStringList texts = {
        QStringLiteral("Balance of the account"), QStringLiteral("01/04/2025"), QStringLiteral("5,00,000.00"),
        QStringLiteral("fifty office fees"),      QStringLiteral("  Rs.  "),    QStringLiteral("A"),
        QStringLiteral("Tab\there"),              QStringLiteral("रमेश शर्मा"),
        QStringLiteral("Rs. 500 रमेश"),           QStringLiteral(""),
        QStringLiteral("Page 1 of 3"),            QStringLiteral("WAVE To ffi"),
    };
    {
        QPdfWriter pdf(path);
        pdf.setResolution(1200);
        pdf.setCreator(QStringLiteral("Quillon"));
        QPainter p(&pdf);
        for (int page = 0; page < 3; ++page) {
            if (page > 0)
                pdf.newPage();
            p.setWorldTransform(QTransform::fromScale(1200.0 / 1440, 1200.0 / 1440));
            p.setRenderHint(QPainter::Antialiasing, true);
            for (int i = 0; i < 240; ++i) {
                const int f = (i / 5) % int(fonts.size());
                p.setFont(fonts[std::size_t(f)].font);
                p.setPen(i % 11 == 0 ? QColor(0, 0, 255) : QColor(0, 0, 0));
                p.setBackgroundMode(i % 3 == 0 ? Qt::OpaqueMode : Qt::TransparentMode);
                const QPointF at(i % 17 == 0 ? -40.0 : 100.37 + (i % 8) * 1234.21, 300.53 + (i / 8) * 211.7);
                draw(p, f, at, texts[(i * 7 + page) % texts.size()]);
            }
            // More texts of one font than are kept for it.
            p.setFont(fonts[0].font);
            p.setBackgroundMode(page == 1 ? Qt::OpaqueMode : Qt::TransparentMode);
            for (int i = 0; i < 4500; ++i)
                draw(p, 0, QPointF(200 + (i % 30) * 500.5, 6900 + (i / 30) * 60.25),
                     QString::number(page * 4500 + i) + QStringLiteral(".00"));
        }
    }
    return pdfBytesWithoutDates(path);
}

TEST(KeptGlyphs, ThePdfIsTheOneTheShapingMakes)
{
    QTemporaryDir dir;
    const QByteArray shaped = drawnPdf(dir.filePath(QStringLiteral("shaped.pdf")),
                                       [](QPainter& p, int, const QPointF& at, const QString& text) {
                                           p.drawText(at, text);
                                       });
    KeptGlyphs kept;
    const QByteArray fromKept = drawnPdf(dir.filePath(QStringLiteral("kept.pdf")),
                                         [&](QPainter& p, int font, const QPointF& at, const QString& text) {
                                             kept.setFont(font);
                                             kept.drawText(p, at, text);
                                         });
    ASSERT_TRUE(shaped.startsWith("%PDF-"));
    EXPECT_EQ(pdfPageCount(shaped), 3);
    EXPECT_EQ(shaped.size(), fromKept.size());
    EXPECT_TRUE(shaped == fromKept) << "texts drawn from kept glyphs differ from the shaped ones";

    // The glyphs were kept, for the ASCII texts only, and never past the bound.
    EXPECT_GT(kept.kept(1), 0);
    EXPECT_LE(kept.kept(1), 12);
    EXPECT_GT(kept.kept(0), 1000);
    EXPECT_LE(kept.kept(0), 8192);
    EXPECT_EQ(kept.kept(3), 0) << "an underlined font is shaped each time";
}

// A painter whose font is not known, or one that is not a PDF's, is left to
// its own shaping.
TEST(KeptGlyphs, NothingIsKeptWhereTheFontOrTheEngineIsNotKnown)
{
    const QFont font = twipsFont(DeviceFont{QStringLiteral("Arial"), 10.0f});
    QTemporaryDir dir;
    QPdfWriter pdf(dir.filePath(QStringLiteral("unknown.pdf")));
    KeptGlyphs onPdf;
    {
        QPainter p(&pdf);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setFont(font);
        onPdf.drawText(p, QPointF(100, 100), QStringLiteral("01/04/2025"));
        onPdf.setFont(0);
        onPdf.drawText(p, QPointF(100, 300), QStringLiteral("01/04/2025"));
    }
    EXPECT_EQ(onPdf.kept(0), 1);

    QImage image(400, 100, QImage::Format_ARGB32);
    image.fill(Qt::white);
    KeptGlyphs onImage;
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setFont(font);
        onImage.setFont(0);
        onImage.drawText(p, QPointF(10, 50), QStringLiteral("01/04/2025"));
    }
    EXPECT_EQ(onImage.kept(0), 0);
    EXPECT_NE(image.pixel(12, 45), 0u);
}

}  // namespace
