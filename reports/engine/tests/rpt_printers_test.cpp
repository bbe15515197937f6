// The workstation's printers as the engine sees them.
#include <quillon/rpt_paper.h>
#include <quillon/rpt_printers.h>
#include <quillon/rpt_widgets.h>

#include <testsupport/qtapp.h>

#include <gtest/gtest.h>

#include <algorithm>

using namespace quillon;

TEST(RptPrinters, PdfPrinterAlwaysInstalled)
{
    kd::test::ensureApp();
    RptSystemPrinter p(std::make_shared<RptWidgetPlatform>());
    std::vector<std::string> names = p.InstalledPrinters();
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.back(), kRptPdfPrinterName);
    EXPECT_EQ(std::count(names.begin(), names.end(), std::string(kRptPdfPrinterName)), 1);
    EXPECT_FALSE(p.DeviceName().empty());

    p.SetDeviceName(kRptPdfPrinterName);
    // a PDF page takes every paper the engine knows
    EXPECT_EQ(p.Papers().size(), rptPaperSizes().size());
    const auto papers = p.Papers();
    auto a4 = std::find_if(papers.begin(), papers.end(), [](const RptPrinterPaper& x) { return x.code == 9; });
    ASSERT_NE(a4, papers.end());
    EXPECT_EQ(a4->width, 2100);
    EXPECT_EQ(a4->height, 2970);
}

TEST(RptPrinters, PageFollowsPaperAndOrientation)
{
    RptFixedPrinter p;
    p.SetPaperSize(5);  // legal
    EXPECT_FLOAT_EQ(p.Width(), 12240);
    EXPECT_FLOAT_EQ(p.Height(), 20160);
    p.SetScaleHeight(17280);
    EXPECT_FLOAT_EQ(p.ScaleHeight(), 17280);
    p.SetOrientation(2);
    EXPECT_FLOAT_EQ(p.Width(), 20160);
    EXPECT_FLOAT_EQ(p.Height(), 12240);
    // a new orientation or paper brings its own drawing area
    EXPECT_FLOAT_EQ(p.ScaleHeight(), 12240);
    p.SetScaleWidth(100);
    p.SetPaperSize(9);
    EXPECT_FLOAT_EQ(p.ScaleWidth(), 16838);
    // a paper number the engine does not know is drawn as A4
    p.SetOrientation(1);
    p.SetPaperSize(300);
    EXPECT_FLOAT_EQ(p.Width(), 11906);
}
