// The time-deposit sheet printed on its layout at the published rates.
#include "sheet_fixture.h"

#include <plans/pr_schm_features.h>

#include <kd/data/rates_source.h>

#include <reporttest/golden_pages.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kd::plans::testing {
namespace {

// Fixes the agent's details, the customer and the suggestion's number and date, so that the
// printed page does not change from run to run and can be compared with the stored one.
class TdSheetPrint : public SheetFiles {
protected:
    void SetUp() override
    {
        SheetFiles::SetUp();
        // A fatal failure in the base SetUp returns only from that function; without this check
        // the rows would be added to a database that may not be there.
        if (HasFatalFailure()) return;
        gsAgntName = "Ramesh Sharma";
        gsAgntAdd1 = "14 Civil Lines";
        gsAgntAdd2 = "Kanpur";
        for (const char* t : {"FD_InterestRates", "SB_IntRates"}) {
            std::string path = KD_PLANS_SHIPPED_RATES;
            path.append("/").append(t).append(".csv");
            data::rates::addRatesSourceRows(gdbRates, data::rates::readRatesSource(path));
        }
    }
    static std::shared_ptr<clsPrSchmFeatures> tdSheet(const char* on, const char* amount, int years)
    {
        auto r = std::make_shared<clsPrSchmFeatures>();
        r->GetSchm = 7;
        r->GetDate = shDmy(on);
        r->GetAmount = shMoney(amount);
        r->GetDuration = static_cast<std::uint8_t>(years);
        r->GetSuggestionNo = 42;
        r->GetSuggestionDate = shDmy("20/06/2024");
        r->GetCustomerName = "Sunita Rao";
        return r;
    }
};

TEST_F(TdSheetPrint, FiveYearPlanPrintsOnItsLayout)
{
    auto r = tdSheet("15/06/2013", "100000", 5);
    kd::reporttest::ReportLayouts layouts;
    const auto pages = kd::reporttest::printPages(layouts, r);
    EXPECT_EQ(r->oRptID()->nRptID, 1270);
    ASSERT_EQ(pages.size(), 1u);
    kd::reporttest::expectGoldenPages(KD_PLANS_GOLDEN_DIR, "sheet_td_1270", pages);
}

// The form keeps one sheet object for all its prints, so the same object is loaded twice here,
// with only date, amount and term changed between.
TEST_F(TdSheetPrint, EachLoadIsWorkedOutAfresh)
{
    // A five-year plan, then a one-year one: no line of the first survives.
    auto r = tdSheet("15/06/2013", "100000", 5);
    ASSERT_TRUE(r->Load());
    EXPECT_EQ(r->figures().rows.size(), 6U);
    r->GetDate = shDmy("01/04/2012");
    r->GetAmount = shMoney("10000");
    r->GetDuration = 1;
    ASSERT_TRUE(r->Load());
    ASSERT_EQ(r->figures().rows.size(), 2U);
    EXPECT_EQ(r->GetFldValue("FDTOTRETURN").toString(), "792.52 + 10000 + 0 = 10792.52");
    // The field is asked for in lower case and still found. The rate reads 8.2 while the 792.52
    // above is earned at 7.7, because the plan passes over a rate that starts on the deposit's own
    // day.
    EXPECT_EQ(r->GetFldValue("intrate").toString(), "8.2 %  Quarterly Compounded ");
}

}  // namespace
}  // namespace kd::plans::testing
