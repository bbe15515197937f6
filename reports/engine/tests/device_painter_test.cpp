// The painter device drawn on an image: opaque texts hide what lies under
// their ink, but leave the rule of the row above whole.
#include <quillon/device_painter.h>
#include <quillon/device_text.h>
#include <testsupport/qtapp.h>

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

using namespace quillon;

namespace {

struct ImageDevice : PainterDevice {
    void NewPage() override {}
    void EndDoc() override {}
    void KillDoc() override {}
};

// Five image pixels per screen pixel: a rule of one screen pixel is five rows.
constexpr qreal kPxPerTwip = 1.0 / 3.0;

struct PainterImage {
    QImage image{1200, 500, QImage::Format_RGB32};
    ImageDevice d;
    QPainter painter;
    PainterImage()
    {
        image.fill(Qt::white);
        painter.begin(&image);
        d.SetWidth(3600);
        d.SetHeight(1500);
        d.SetScaleWidth(3600);
        d.SetScaleHeight(1500);
        d.SetPainter(&painter, QTransform::fromScale(kPxPerTwip, kPxPerTwip));
    }
    void text(float x, float y, const QString& t, bool opaque)
    {
        d.SetFontTransparent(!opaque);
        d.SetCurrentX(x);
        d.SetCurrentY(y);
        d.TextHeight(u'`' + t);
    }
    const QImage& done()
    {
        painter.end();
        return image;
    }
    static int grey(const QImage& img, qreal xTwips, qreal yTwips)
    {
        return qGray(img.pixel(int(xTwips * kPxPerTwip), int(yTwips * kPxPerTwip)));
    }
};

}  // namespace

TEST(PainterDevice, OpaqueTextLeavesTheRuleAboveWhole)
{
    kd::test::ensureApp();
    const DeviceFont font{QStringLiteral("Times New Roman"), 12.0f};
    const float ruleY = 600;
    struct Case {
        const char* name;
        float textTop;  // the text's top against the rule
    } cases[] = {
        {"same row as the rule", ruleY},
        {"top just under the rule's middle", ruleY + 5},
        {"centred in a field lower than the font", ruleY - 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PainterImage p;
        p.d.SetFont(font);
        p.d.Line(linekind::Line, 150, ruleY, 3300, 0, 0);
        p.text(600, c.textTop, QStringLiteral("1,23,456.00 Total"), true);
        const QImage& img = p.done();
        const float width = measureTextWidth(font, QStringLiteral("1,23,456.00 Total"));
        // The rule is 15 twips (one screen pixel) thick: every image row of it,
        // across the text, is as dark as beside the text.
        for (float y = ruleY - 6; y <= ruleY + 4; y += 3) {
            const int beside = PainterImage::grey(img, 300, y);
            ASSERT_LT(beside, 100) << "the rule is drawn at " << y;
            for (float x = 610; x < 600 + width - 10; x += 6)
                EXPECT_LE(PainterImage::grey(img, x, y), beside + 20) << "x " << x << " y " << y;
        }
    }
}

TEST(PainterDevice, OpaqueTextHidesWhatLiesUnderItsInk)
{
    kd::test::ensureApp();
    const DeviceFont font{QStringLiteral("Arial"), 10.0f};
    for (bool opaque : {true, false}) {
        SCOPED_TRACE(opaque ? "opaque" : "transparent");
        PainterImage p;
        p.d.SetFont(font);
        // a grey band through the middle of the text's line
        p.d.Line(linekind::FilledBox, 300, 700, 3000, 200, 0x808080);
        // spaces: background only, no ink to mistake for it
        p.text(600, 650, QStringLiteral("          "), opaque);
        p.d.Line(linekind::Line, 150, 400, 3300, 0, 0);  // drawn after: opaque mode is over
        p.text(600, 1100, QStringLiteral("x"), false);
        const QImage& img = p.done();
        const float width = measureTextWidth(font, QStringLiteral("          "));
        const int under = PainterImage::grey(img, 600 + width / 2, 800);
        EXPECT_EQ(PainterImage::grey(img, 2800, 800), 128) << "beside the text the band stays";
        if (opaque)
            EXPECT_EQ(under, 255);
        else
            EXPECT_EQ(under, 128);
        EXPECT_LT(PainterImage::grey(img, 2800, 400), 100);
    }
}
