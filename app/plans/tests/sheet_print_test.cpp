// The scheme-feature sheet class: its inputs, refusals and common fields,
// and each scheme's page printed on its shipped layout.
#include "sheet_fixture.h"

#include <plans/pr_schm_features.h>

#include <reporttest/golden_pages.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kd::plans::testing {
namespace {

using Row = dao::RowValues;

class SheetPrintTest : public SheetFiles {
protected:
    void SetUp() override
    {
        SheetFiles::SetUp();
        if (HasFatalFailure()) return;
        gsAgntName = "Ramesh Sharma";
        gsAgntAdd1 = "14 Civil Lines";
        gsAgntAdd2 = "Kanpur";
    }
    static void storeRates()
    {
        // The certificates' tables as shipped.
        for (const char* t : {"NSCInterestRates", "NSCPremature", "KVPInterestRates", "KVPPremature"})
            shipped(t);
        rate("PPFIntCommRates", Row{{"Date_wef", shDmy("01/04/2010")}, {"PPF_IntRate", 8.0}});
        rate("RDIntRates", Row{{"Date_wef", shDmy("01/04/2010")},
                               {"RD_INTRATES", 7.5},
                               {"RD_AmountPayable", 730.50},
                               {"RD_RebateInterest", 1.0},
                               {"RD_RebateInterest1", 4.0},
                               {"RD_WInterest", 9.5}});
        for (int m = 12; m <= 36; m += 3)
            rate("RD_RetAmtDeath", Row{{"Date_EFROM", shDmy("01/04/2010")},
                                       {"Month", m},
                                       {"Amount_Payable", shMoney(std::to_string(m * 10 + m / 3).c_str())}});
        rate("MIS_InterestRates", Row{{"Date_efrom", shDmy("01/04/2010")}, {"Int_Rate", 8.0}});
        rate("SCSS_InterestRates", Row{{"Date_efrom", shDmy("01/04/2010")}, {"Int_Rate", 9.0}});
    }
    static std::shared_ptr<clsPrSchmFeatures> sheet(std::uint8_t scheme, const char* amount, const char* on = "15/06/2010")
    {
        auto r = std::make_shared<clsPrSchmFeatures>();
        r->GetSchm = scheme;
        r->GetDate = shDmy(on);
        r->GetAmount = shMoney(amount);
        r->GetSuggestionNo = 41;
        r->GetSuggestionDate = shDmy("20/06/2024");
        r->GetCustomerName = "Sunita Rao";
        r->GetNoOfYear = scheme == 2 ? 6 : 0;
        return r;
    }
    static std::string field(clsPrSchmFeatures& r, const std::string& text)
    {
        const dao::Variant v = r.GetFldValue(text);
        return v.type() == dao::VarType::Date ? v.toDate().toDmy() : v.toString();
    }
};

TEST_F(SheetPrintTest, EachSchemeIsPrintedOnItsOwnLayout)
{
    storeRates();
    struct Case {
        std::uint8_t scheme;
        const char* amount;
        std::int16_t report;
        const char* golden;
    };
    for (const Case& c : std::vector<Case>{{2, "10000", 1267, "sheet_nsc_1267"},
                                           {3, "5000", 1268, "sheet_kvp_1268"},
                                           {6, "70000", 1269, "sheet_ppf_1269"},
                                           {8, "100000", 1271, "sheet_mis_1271"},
                                           {5, "500", 1272, "sheet_rd_1272"},
                                           {11, "150000", 1465, "sheet_scss_1465"}}) {
        SCOPED_TRACE(c.golden);
        auto r = sheet(c.scheme, c.amount, c.scheme == 3 ? "01/08/2019" : "15/06/2010");
        kd::reporttest::ReportLayouts layouts;
        const auto pages = kd::reporttest::printPages(layouts, r);
        EXPECT_EQ(r->oRptID()->nRptID, c.report);
        EXPECT_EQ(clsPrSchmFeatures::reportOf(c.scheme), c.report);
        ASSERT_EQ(pages.size(), 1u);
        kd::reporttest::expectGoldenPages(KD_PLANS_GOLDEN_DIR, c.golden, pages);
    }
    EXPECT_EQ(clsPrSchmFeatures::reportOf(7), 1270);
}

TEST_F(SheetPrintTest, CommonFieldsAnyCaseAndIndianAmounts)
{
    storeRates();
    auto r = sheet(11, "150000");
    ASSERT_TRUE(r->Load());
    EXPECT_EQ(field(*r, "DENOAMT"), "1,50,000.00");
    EXPECT_EQ(field(*r, "  denoamt2 "), "1,50,000.00");
    EXPECT_EQ(field(*r, "CUSTOMERNAME"), "SUNITA RAO");
    EXPECT_EQ(field(*r, "ONDATE"), "15/06/2010");
    EXPECT_EQ(field(*r, "SUGGESTIONDATE"), "20/06/2024");
    EXPECT_EQ(field(*r, "SUGGESTIONNO"), "41");
    EXPECT_EQ(field(*r, "scssintamt"), "3,375.00");
    EXPECT_EQ(field(*r, "DateAfterRange12Years"), "15/06/2011 And 15/06/2012");
    EXPECT_EQ(field(*r, "NOSUCHFIELD"), "");
    // Fields of another scheme are blank, not left from an earlier sheet.
    EXPECT_EQ(field(*r, "MISINTAMT"), "");
}

TEST_F(SheetPrintTest, ASchemeWithoutASheetShowsNoEntryFound)
{
    storeRates();
    auto r = sheet(1, "1000");
    answers.ok();
    kd::reporttest::ReportLayouts layouts;
    EXPECT_TRUE(kd::reporttest::printPages(layouts, r).empty());
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "No Entry Found");
    EXPECT_EQ(answers.last().title, "VELTRA");
    answers.clear();
}

TEST_F(SheetPrintTest, AMissingRateNeverPrintsTheSheetBefore)
{
    storeRates();
    auto r = sheet(8, "100000");
    ASSERT_TRUE(r->Load());
    EXPECT_EQ(field(*r, "MISINTAMT"), "667.00");
    EXPECT_EQ(field(*r, "YIELDIRRBASIS"), "8.79");
    r->Unload(false);

    // The same instance, a date before any MIS rate: refused, nothing kept.
    r->GetDate = shDmy("31/03/2010");
    answers.ok();
    EXPECT_FALSE(r->Load());
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "No MIS interest rate is in force on 31/03/2010.");
    answers.clear();
    EXPECT_EQ(field(*r, "MISINTAMT"), "");
    EXPECT_EQ(field(*r, "INTRATE"), "");

    // SCSS without a rate is refused the same way, not failed.
    auto s = sheet(11, "100000", "01/01/2010");
    answers.ok();
    kd::reporttest::ReportLayouts layouts;
    EXPECT_TRUE(kd::reporttest::printPages(layouts, s).empty());
    EXPECT_EQ(answers.last().text, "No SCSS interest rate is in force on 01/01/2010.");
    answers.clear();
}

TEST_F(SheetPrintTest, TheYieldDoesNotWaitForTheTotal)
{
    storeRates();
    auto r = sheet(8, "100000");
    ASSERT_TRUE(r->Load());
    // Asked first, the yield is that of the sheet's own total (5% bonus included).
    EXPECT_EQ(field(*r, "YIELDIRRBASIS"), "8.79");
    EXPECT_EQ(field(*r, "MISTOTEARN"), "165755.22");
}

TEST_F(SheetPrintTest, RdSheetWithoutADeathTablePrintsSayingSo)
{
    storeRates();
    rate("RDIntRates", Row{{"Date_wef", shDmy("01/04/2005")}, {"RD_INTRATES", 7.5}, {"RD_AmountPayable", 728.90}});
    auto r = sheet(5, "100", "01/06/2005");
    kd::reporttest::ReportLayouts layouts;
    const auto pages = kd::reporttest::printPages(layouts, r);
    ASSERT_EQ(pages.size(), 1u);
    bool noted = false;
    for (const std::string& line : pages[0]) noted = noted || line.find("Amounts returned on death are not known for 01/06/2005.") != std::string::npos;
    EXPECT_TRUE(noted);
    EXPECT_EQ(field(*r, "RDMATAMT"), "7,289.00");
}

}  // namespace
}  // namespace kd::plans::testing
