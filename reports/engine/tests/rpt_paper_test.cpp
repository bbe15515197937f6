// The paper table: stored paper numbers against Qt's page sizes.
#include <quillon/device.h>
#include <quillon/rpt_paper.h>

#include <gtest/gtest.h>

#include <QSizeF>

#include <set>

using namespace quillon;

TEST(RptPaper, TableAgreesWithQtSizes)
{
    std::set<int> seen;
    for (const RptPaperSize& p : rptPaperSizes()) {
        EXPECT_TRUE(seen.insert(p.code).second) << "paper number twice: " << p.code;
        QPageSize qs = rptPageSizeForPaperNumber(p.code);
        QSizeF pt = qs.size(QPageSize::Point);
        // within 3 points (about a millimetre) of the stored size
        EXPECT_NEAR(pt.width() * 20, p.widthTwips(), 60) << p.name;
        EXPECT_NEAR(pt.height() * 20, p.heightTwips(), 60) << p.name;
    }
}

TEST(RptPaper, NumbersAreThePlatformPaperNumbers)
{
    // Qt knows the original platform's paper numbers too. Where Qt reads a
    // number differently we keep the original platform's size: 12 (B4, ours
    // 250 x 353 mm, Qt's JIS B4) and 24-26 (ANSI C/D/E sheets, Qt's
    // architectural sizes).
    const std::set<int> differs = {12, 24, 25, 26};
    for (const RptPaperSize& p : rptPaperSizes()) {
        QPageSize::PageSizeId qtId = QPageSize::id(p.code);
        if (qtId == QPageSize::Custom || differs.count(p.code))
            continue;
        QSizeF a = QPageSize(qtId).size(QPageSize::Millimeter);
        EXPECT_NEAR(a.width() * 10, p.widthTenthMm(), 15) << p.code << " " << p.name;
        EXPECT_NEAR(a.height() * 10, p.heightTenthMm(), 15) << p.code << " " << p.name;
    }
}

TEST(RptPaper, KnownPapers)
{
    struct Case {
        int code;
        QPageSize::PageSizeId id;
        int w, h;
    } cases[] = {
        {9, QPageSize::A4, 11906, 16838},
        {1, QPageSize::Letter, 12240, 15840},
        {5, QPageSize::Legal, 12240, 20160},
        {8, QPageSize::A3, 16838, 23811},
        {40, QPageSize::FanFoldGerman, 12240, 17280},  // twelve-inch continuous
    };
    for (const Case& c : cases) {
        const RptPaperSize* p = rptPaperByCode(c.code);
        ASSERT_NE(p, nullptr) << c.code;
        EXPECT_EQ(p->id, c.id);
        EXPECT_EQ(p->widthTwips(), c.w);
        EXPECT_EQ(p->heightTwips(), c.h);
        EXPECT_EQ(rptPageSizeForPaperNumber(c.code).id(), c.id);
    }
    EXPECT_EQ(rptPaperByCode(17), nullptr);
    EXPECT_EQ(rptPaperByCode(256), nullptr);
}

TEST(RptPaper, CustomAndUnknownNumbers)
{
    QPageSize custom = rptPageSizeForPaperNumber(kRptPaperCustom, 14400, 8640);  // 10 x 6 in
    EXPECT_NEAR(custom.size(QPageSize::Inch).width(), 10.0, 0.01);
    EXPECT_NEAR(custom.size(QPageSize::Inch).height(), 6.0, 0.01);
    EXPECT_EQ(rptPageSizeForPaperNumber(999).id(), QPageSize::A4);
    EXPECT_EQ(rptTenthMmToTwips(2100), 11906);
    EXPECT_EQ(rptTenthMmToTwips(2970), 16838);
}

// The page stands a quarter inch (18 pt) in from every edge of the paper
// whatever the printer: its unprintable edge lies inside that, not before
// it, unless it is wider.
TEST(RptPaper, PageMarginsTakeThePrintersEdgeInOnce)
{
    struct Case {
        QMarginsF unprintable;
        QMarginsF margins;
    };
    const Case cases[] = {
        {QMarginsF(0, 0, 0, 0), QMarginsF(18, 18, 18, 18)},            // a PDF
        {QMarginsF(12.5, 12.5, 12.5, 12.5), QMarginsF(18, 18, 18, 18)},  // a laser printer
        {QMarginsF(25, 30, 10, 40), QMarginsF(25, 30, 18, 40)},          // edges wider than the page's
        {QMarginsF(-1, -1, -1, -1), QMarginsF(18, 18, 18, 18)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(quillon::rptPageMargins(c.unprintable), c.margins) << c.unprintable.left();
}

TEST(RptPaper, PageLayoutDrawsFromTheMarginsCorner)
{
    struct Case {
        int orientation;
        QMarginsF unprintable;
        QRectF paint;  // points
    };
    const Case cases[] = {
        {quillon::orientation::Portrait, {}, QRectF(18, 18, 595.28 - 36, 841.89 - 36)},
        {quillon::orientation::Landscape, {}, QRectF(18, 18, 841.89 - 36, 595.28 - 36)},
        {quillon::orientation::Portrait, QMarginsF(12, 12, 24, 12), QRectF(18, 18, 595.28 - 42, 841.89 - 36)},
    };
    for (const Case& c : cases) {
        const bool land = c.orientation == quillon::orientation::Landscape;
        const QPageLayout layout =
            quillon::rptPageLayout(9, c.orientation, land ? 16838 : 11906, land ? 11906 : 16838, c.unprintable);
        EXPECT_EQ(layout.mode(), QPageLayout::StandardMode);
        EXPECT_EQ(layout.pageSize().id(), QPageSize::A4);
        const QRectF paint = layout.paintRect(QPageLayout::Point);
        EXPECT_NEAR(paint.left(), c.paint.left(), 0.01) << c.orientation;
        EXPECT_NEAR(paint.top(), c.paint.top(), 0.01) << c.orientation;
        EXPECT_NEAR(paint.width(), c.paint.width(), 0.5) << c.orientation;
        EXPECT_NEAR(paint.height(), c.paint.height(), 0.5) << c.orientation;
    }
}

// A layout fills the sheet it was drawn for; printed, that page is the
// printable area, the same factor both ways. Worked by hand for A4 and
// Letter; every paper in either orientation then fits inside its sheet.
TEST(RptPaper, TheLayoutsSheetFillsThePrintableArea)
{
    struct Case {
        int paper, orientation;
        double fit;
    };
    const Case cases[] = {
        {9, quillon::orientation::Portrait, 11186.0 / 11906.0},   // the width is the tighter
        {9, quillon::orientation::Landscape, 11186.0 / 11906.0},  // the height is
        {1, quillon::orientation::Portrait, 11520.0 / 12240.0},
        {1, quillon::orientation::Landscape, 11520.0 / 12240.0},
    };
    for (const Case& c : cases) {
        const quillon::RptSheetPlacement at = quillon::rptSheetPlacement(c.paper, c.orientation);
        EXPECT_NEAR(at.fit, c.fit, 1e-9) << c.paper << " " << c.orientation;
        EXPECT_EQ(at.left, 360);
        EXPECT_EQ(at.top, 360);
    }
    // a page no larger than the printable area is drawn as it is
    EXPECT_EQ(quillon::rptPageFit(11906, 16838, 11000, 16000), 1.0);
    for (const auto& p : quillon::rptPaperSizes())
        for (int o : {quillon::orientation::Portrait, quillon::orientation::Landscape}) {
            SCOPED_TRACE(std::string(p.name) + (o == quillon::orientation::Landscape ? " landscape" : ""));
            const bool land = o == quillon::orientation::Landscape;
            const double w = land ? p.heightTw : p.widthTw, h = land ? p.widthTw : p.heightTw;
            const quillon::RptSheetPlacement at = quillon::rptSheetPlacement(p.code, o);
            EXPECT_LE(at.left + w * at.fit, w - 360 + 1e-6);
            EXPECT_LE(at.top + h * at.fit, h - 360 + 1e-6);
            EXPECT_GT(at.fit, 0.86);  // the narrowest, an envelope 3 5/8 in wide, keeps 4500 / 5220
        }
}
