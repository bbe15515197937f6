// One SCSS account from its opening to its extended maturity, headless: the
// pass, interest paid through the shared posting, the pass then fixed, the
// extension, interest paid across the first maturity and in the extension,
// each payment the interest due by hand at the shipped rates.
#include "scss_files_base.h"
#include "service_doubles.h"
#include "scss_pass_rows.h"

#include <scss/extension.h>
#include <scss/pass_update.h>
#include <scss/scss_rules.h>

#include <kd/data/rules_post_interest.h>

namespace kd::schemes::scss::testing {
namespace {

namespace rules = kd::data::rules;

class ScssLifeCycle : public ScssFiles {
protected:
    void SetUp() override
    {
        ScssFiles::SetUp();
        if (HasFatalFailure()) return;
        installSCSSInterestRules();
        kd::data::rules::sisDueMarking().provide(std::make_shared<kd::test::FakeDueMarking>([](std::uint8_t, const std::string&, dao::Date, dao::Date, bool, dao::Database&) {}));
    }
    void TearDown() override
    {
        kd::data::rules::sisDueMarking().clear();
        kd::data::rules::scssInterestRules().clear();
        ScssFiles::TearDown();
    }
    // "Int_Bal IntDate_Upto" of the account.
    static std::string interestState(std::int32_t id)
    {
        return data::curOf(column(id, "Int_Bal")).toString() + " " + scssStoredDate(id, "IntDate_Upto");
    }
    // The interest the account has earned by `day`, as the interest forms ask it.
    static dao::Currency dueOn(std::int32_t id, const char* day)
    {
        const SCSSTerm term{data::dateOf(column(id, "LstExtn_From")), data::dateOf(column(id, "Mat_Date"))};
        return GetSCSSIntDue(data::dateOf(column(id, "Pass_Date")), data::curOf(column(id, "SCSS_Amt")), scssDmy(day),
                             data::dateOf(column(id, "IntDate_Upto")), term)
            .value_or(dao::Currency());
    }
};

TEST_F(ScssLifeCycle, OpenPassPayExtendPayToTheExtendedMaturity)
{
    // Opened 10/02/2012 for 1,00,000, not passed.
    addScssRow({.id = 43001, .client = 5, .status = 0, .open = "10/02/2012", .pass = "", .mat = "09/02/2017"});
    SCSSPassUpdate(43001).SCSSPassUpdt(scssDmy("15/02/2012"), "L-1");
    EXPECT_EQ(scssPassed(43001), "1 15/02/2012 L-1 14/02/2017");

    // 46 days at 9 % to the first quarter end: 1134.25.
    EXPECT_EQ(dueOn(43001, "31/03/2012"), rs("1134"));
    const std::int32_t first = rules::SCSSIntApply(43001, scssDmy("31/03/2012"), rs("1134"), 0);
    EXPECT_EQ(interestState(43001), "0 31/03/2012");
    // Nineteen quarters of 2250 to 31/12/2016.
    EXPECT_EQ(dueOn(43001, "31/12/2016"), rs("42750"));
    rules::SCSSIntApply(43001, scssDmy("31/12/2016"), rs("42750"), 0);
    EXPECT_EQ(interestState(43001), "0 31/12/2016");
    EXPECT_EQ(SCSSPassUpdate(43001).deletePassRefusal(), data::kUnpassAfterInterest);

    // Extended before its maturity; the status stays Normal.
    EXPECT_EQ(SCSSExtend(43001, scssDmy("01/02/2017")), scssDmy("14/02/2020"));
    EXPECT_EQ(scssExtension(43001), "1 14/02/2020 3 14/02/2017 01/02/2017 14/02/2020");

    // Across the first maturity: 45 days at 9 % (1110), then 45 days of the
    // extension at 8.5 % (1048).
    EXPECT_EQ(dueOn(43001, "31/03/2017"), rs("2158"));
    rules::SCSSIntApply(43001, scssDmy("31/03/2017"), rs("2000"), 0);
    EXPECT_EQ(interestState(43001), "158 31/03/2017");
    // Eleven quarters of 2125 in the extension, the balance drawn with them.
    EXPECT_EQ(dueOn(43001, "31/12/2019"), rs("23375"));
    rules::SCSSIntApply(43001, scssDmy("31/12/2019"), rs("23533"), 0);
    EXPECT_EQ(interestState(43001), "0 31/12/2019");
    // The last 45 days to the extended maturity, and nothing after it.
    EXPECT_EQ(dueOn(43001, "14/02/2020"), rs("1048"));
    EXPECT_EQ(dueOn(43001, "30/06/2020"), rs("1048"));
    const std::int32_t last = rules::SCSSIntApply(43001, scssDmy("14/02/2020"), rs("1048"), 0);
    EXPECT_EQ(data::curOf(column(43001, "Int_Bal")), rs("0"));

    EXPECT_EQ(payments(), (std::vector<std::string>{
                              "1 43001 31/03/2012 1134", "2 43001 31/12/2016 42750",
                              "3 43001 31/03/2017 2000", "4 43001 31/12/2019 23533",
                              "5 43001 14/02/2020 1048"}));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 5);
    // Paid 1134 + 42750 + 2158 + 23375 + 1048 = 70465 in all, the two terms' interest.
    EXPECT_EQ(scssExtension(43001), "1 14/02/2020 3 14/02/2017 01/02/2017 14/02/2020");
}

TEST_F(ScssLifeCycle, UndoingTheLatestPaymentInTheExtensionPutsTheAccountBack)
{
    addScssRow({.id = 43002, .client = 5, .acntNo = "L-2"});
    rules::SCSSIntApply(43002, scssDmy("31/12/2016"), rs("43884"), 0);  // 1134 + 19 x 2250
    EXPECT_EQ(interestState(43002), "0 31/12/2016");
    SCSSExtend(43002, scssDmy("14/02/2017"));
    const std::int32_t id = rules::SCSSIntApply(43002, scssDmy("30/06/2017"), rs("4283"), 0);  // 1110 + 1048 + 2125
    EXPECT_EQ(interestState(43002), "0 30/06/2017");
    rules::SCSSIntUndo(43002, id);
    EXPECT_EQ(interestState(43002), "0 31/12/2016");
    EXPECT_EQ(dueOn(43002, "30/06/2017"), rs("4283"));
}

}  // namespace
}  // namespace kd::schemes::scss::testing
