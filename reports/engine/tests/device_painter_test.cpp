// The painter device drawn on an image: opaque texts hide what lies under
// their ink, but leave the rule of the row above whole.
#include <quillon/device_painter.h>
#include <quillon/device_text.h>
#include <testsupport/qtapp.h>

#include <gtest/gtest.h>

#include <QImage>
#include <QPaintEngine>
#include <QPainter>

using namespace quillon;

namespace {

struct ImageDevice : PainterDevice {
    void NewPage() override {}
    void EndDoc() override {}
    void KillDoc() override {}
    // as a paged device draws: runs of equal lines wait for the next drawing
    void batch() { setBatchLines(true); }
};

// Keeps what reaches the paint engine: each stroke with its pen.
class StrokeLog : public QPaintEngine {
public:
    struct Stroke {
        QLineF line;
        QList<qreal> dashes;
    };
    std::vector<Stroke> strokes;
    int backgroundFills = 0;
    QPen pen;
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& st) override
    {
        if (st.state() & DirtyPen)
            pen = st.pen();
    }
    void drawLines(const QLineF* lines, int n) override
    {
        for (int i = 0; i < n; ++i)
            strokes.push_back({lines[i], pen.style() == Qt::CustomDashLine ? pen.dashPattern() : QList<qreal>{}});
    }
    void drawRects(const QRectF*, int n) override { backgroundFills += n; }
    void drawPath(const QPainterPath&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawTextItem(const QPointF&, const QTextItem&) override {}
    Type type() const override { return User; }
};

class StrokeLogDevice : public QPaintDevice {
public:
    mutable StrokeLog engine;
    QPaintEngine* paintEngine() const override { return &engine; }
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return 10000;
        case PdmHeight: return 10000;
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 1440;
        case PdmDepth: return 32;
        default: return 1;
        }
    }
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

TEST(PainterDevice, CellsOfOneLineKeepTheRuleAboveAndWhatIsDrawnAfterIsWhole)
{
    kd::test::ensureApp();
    const DeviceFont font{QStringLiteral("Times New Roman"), 12.0f};
    const float ruleY = 600;
    PainterImage p;
    p.d.SetFont(font);
    p.d.Line(linekind::Line, 150, ruleY, 3300, 0, 0);
    p.text(600, ruleY, QStringLiteral("1,23,456.00"), true);
    p.text(1800, ruleY, QStringLiteral("7,890.00"), true);
    // Drawn after the cells, across their line and far above and below it.
    p.d.Line(linekind::Line, 3000, 100, 0, 1300, 0);
    p.d.Line(linekind::Line, 150, 1300, 2700, 0, 0);
    const QImage& img = p.done();
    const int beside = PainterImage::grey(img, 300, ruleY);
    ASSERT_LT(beside, 100);
    for (float x : {620.0f, 900.0f, 1820.0f, 2100.0f})
        EXPECT_LE(PainterImage::grey(img, x, ruleY), beside + 20) << "the rule under the cell at " << x;
    for (float y : {150.0f, 400.0f, 1000.0f, 1350.0f})
        EXPECT_LT(PainterImage::grey(img, 3000, y), 100) << "the upright at " << y;
    for (float x : {300.0f, 1500.0f, 2800.0f})
        EXPECT_LT(PainterImage::grey(img, x, 1300), 100) << "the lower rule at " << x;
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

// A dotted rule comes as one line a dot; a paged device strokes the run once,
// dashed as the dots were, and a run ends where the steps or the colour change.
TEST(PainterDevice, RunOfEqualLinesIsOneDashedStroke)
{
    kd::test::ensureApp();
    StrokeLogDevice surface;
    QPainter painter(&surface);
    ImageDevice d;
    d.SetWidth(10000);
    d.SetHeight(10000);
    d.SetScaleWidth(10000);
    d.SetScaleHeight(10000);
    d.SetPainter(&painter, QTransform());
    d.batch();
    for (int k = 0; k < 10; ++k)  // dots 30 long, 60 apart
        d.Line(linekind::Line, 60.0f * k, 500, 30, 0, 0);
    d.Line(linekind::Line, 2000, 900, 30, 0, 0xFF0000);  // another colour: a run of its own
    d.Line(linekind::Line, 2100, 900, 30, 0, 0xFF0000);
    d.Line(linekind::Line, 2150, 900, 30, 0, 0xFF0000);  // the step changes: the run ends
    d.SetCurrentX(0);
    d.SetCurrentY(2000);
    d.TextHeight(QStringLiteral("`after"));  // draws what waits first
    painter.end();
    const auto& s = surface.engine.strokes;
    ASSERT_EQ(s.size(), 3u);
    const qreal pen = 15;  // one pixel of the default measure
    EXPECT_EQ(s[0].line, QLineF(0, 500, 570, 500));
    EXPECT_EQ(s[0].dashes, (QList<qreal>{30 / pen, 30 / pen}));
    EXPECT_EQ(s[1].line, QLineF(2000, 900, 2130, 900));
    EXPECT_EQ(s[1].dashes, (QList<qreal>{30 / pen, 70 / pen}));
    EXPECT_EQ(s[2].line, QLineF(2150, 900, 2180, 900));
    EXPECT_TRUE(s[2].dashes.isEmpty());
}

// The run drawn as one stroke covers the page as the single dots did.
TEST(PainterDevice, DashedRunLooksLikeItsDots)
{
    kd::test::ensureApp();
    QImage images[2];
    for (int batched = 0; batched < 2; ++batched) {
        PainterImage p;
        if (batched)
            p.d.batch();
        for (int k = 0; k < 40; ++k)
            p.d.Line(linekind::Line, 150 + 60.0f * k, 600, 30, 0, 0);
        p.d.SetCurrentX(0);
        p.d.SetCurrentY(1200);
        p.d.TextHeight(QStringLiteral("`x"));
        images[batched] = p.done();
    }
    int darkDots = 0;
    for (int x = 0; x < images[0].width(); ++x)
        for (int y = 180; y < 220; ++y) {
            const int a = qGray(images[0].pixel(x, y)), b = qGray(images[1].pixel(x, y));
            EXPECT_NEAR(a, b, 40) << x << "," << y;
            darkDots += a < 128;
        }
    EXPECT_GT(darkDots, 40 * 5);  // each dot is ten pixels long and five high
}

// The white background of an opaque text is only laid where something is
// drawn under it; there it hides an earlier text as it hides a rule.
TEST(PainterDevice, OpaqueBackgroundOnlyOverWhatIsDrawn)
{
    kd::test::ensureApp();
    const DeviceFont font{QStringLiteral("Arial"), 10.0f};
    struct Case {
        const char* name;
        float earlierX;  // where "WWWW" went before; -1: nothing drawn
        float ruleY;     // a rule across the page drawn before; -1: none
        bool laid;
    } cases[] = {
        {"nothing under it", -1, -1, false},
        {"an earlier text under it", 600, -1, true},
        {"an earlier text beside it", 2400, -1, false},
        // the row's own rule runs above the ink: kept to the ink, the white would cover nothing
        {"the rule of the row above", -1, 650, false},
        {"a rule through the ink", -1, 760, true},
        {"the rule above and an earlier text under it", 600, 650, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StrokeLogDevice surface;
        QPainter painter(&surface);
        ImageDevice d;
        d.SetWidth(10000);
        d.SetHeight(10000);
        d.SetScaleWidth(10000);
        d.SetScaleHeight(10000);
        d.SetPainter(&painter, QTransform());
        d.SetFont(font);
        d.SetFontTransparent(false);
        if (c.ruleY >= 0)
            d.Line(linekind::Line, 150, c.ruleY, 9000, 0, 0);
        if (c.earlierX >= 0) {
            d.SetCurrentX(c.earlierX);
            d.SetCurrentY(650);
            d.TextHeight(QStringLiteral("`WWWW"));
        }
        d.SetCurrentX(600);
        d.SetCurrentY(650);
        d.TextHeight(QStringLiteral("`      "));
        painter.end();
        EXPECT_EQ(surface.engine.backgroundFills, c.laid ? 1 : 0);
    }
    // on an image: the opaque spaces wipe out the earlier text's ink
    PainterImage p;
    p.d.SetFont(font);
    p.text(600, 650, QStringLiteral("WWWW"), false);
    const float width = measureTextWidth(font, QStringLiteral("WWWW"));
    p.text(600, 650, QStringLiteral("                    "), true);
    const QImage& img = p.done();
    for (float x = 600; x < 600 + width; x += 6)
        for (float y = 650; y < 850; y += 6)
            EXPECT_EQ(PainterImage::grey(img, x, y), 255) << x << "," << y;
}

// The cells of a printed line sit close, padded with spaces: a cell's
// background is laid only where the ink of one before it can reach.
TEST(PainterDevice, BackgroundOnlyWhereAnEarlierCellsInkReaches)
{
    kd::test::ensureApp();
    const DeviceFont font{QStringLiteral("Arial"), 10.0f};
    const QString cell = QStringLiteral("      ");
    const float cellWidth = measureTextWidth(font, cell);
    struct Case {
        const char* name;
        QString earlier;
        float earlierX;
        bool laid;
    } cases[] = {
        {"the trailing spaces of the cell before run under it", QStringLiteral("WW") + QString(40, u' '), 0, false},
        {"the leading spaces of a cell run under it", QString(30, u' ') + QStringLiteral("WW"), 600, false},
        {"a text of spaces under it", QString(20, u' '), 400, false},
        {"a cell just clear of its advance", QStringLiteral("WWWW"), 600 + cellWidth + 60, false},
        {"a cell starting inside it", QStringLiteral("WWWW"), 600 + cellWidth - 60, true},
        {"a cell ending inside it", QStringLiteral("WWWW"), 640 - measureTextWidth(font, QStringLiteral("WWWW")),
         true},
        {"ink among the spaces of a cell", QStringLiteral("    W") + QString(30, u' '), 500, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StrokeLogDevice surface;
        QPainter painter(&surface);
        ImageDevice d;
        d.SetWidth(10000);
        d.SetHeight(10000);
        d.SetScaleWidth(10000);
        d.SetScaleHeight(10000);
        d.SetPainter(&painter, QTransform());
        d.SetFont(font);
        d.SetFontTransparent(false);
        d.SetCurrentX(c.earlierX);
        d.SetCurrentY(650);
        d.TextHeight(u'`' + c.earlier);
        d.SetCurrentX(600);
        d.SetCurrentY(650);
        d.TextHeight(u'`' + cell);
        painter.end();
        EXPECT_EQ(surface.engine.backgroundFills, c.laid ? 1 : 0);
    }
}

// The engine hands a text over without its print mark; the page must come out
// as the marked call draws it: an opaque text over a rule, and the second
// line of a two-line text.
TEST(PainterDevice, PrintTextDrawsWhatTheMarkedTextDraws)
{
    kd::test::ensureApp();
    const DeviceFont font{QStringLiteral("Times New Roman"), 12.0f};
    const QString text = QStringLiteral("1,23,456.00 Total\r\nsecond line");
    enum class How { RuleOnly, Marked, Plain };
    auto draw = [&](How how) {
        PainterImage p;
        p.d.SetFont(font);
        p.d.Line(linekind::Line, 150, 600, 3300, 0, 0);
        p.d.SetFontTransparent(false);
        p.d.SetCurrentX(600);
        p.d.SetCurrentY(600);
        if (how == How::Marked)
            p.d.TextHeight(u'`' + text);
        else if (how == How::Plain)
            p.d.PrintText(text);
        return p.done().copy();
    };
    const QImage plain = draw(How::Plain);
    EXPECT_EQ(plain, draw(How::Marked));
    EXPECT_NE(plain, draw(How::RuleOnly)) << "the text is drawn";
    // The second line lies a line below the first: ink there.
    bool inkBelow = false;
    for (float x = 610; x < 1400 && !inkBelow; x += 5)
        for (float y = 600 + 300; y < 600 + 520 && !inkBelow; y += 5)
            inkBelow = PainterImage::grey(plain, x, y) < 128;
    EXPECT_TRUE(inkBelow);
}
