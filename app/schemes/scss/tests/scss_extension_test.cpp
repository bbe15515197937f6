// Extending an SCSS account: the extension dates around a maturity of
// 14/02/2017 (the new maturity exactly three years on), one extension only,
// an account not passed, transferred or closed refused, each refusal writing
// nothing; the interest due across the first maturity into the extension.
#include "scss_files_base.h"
#include "scss_pass_rows.h"

#include <scss/extension.h>
#include <scss/scss_rules.h>

#include <dao/error.h>

namespace kd::schemes::scss::testing {
namespace {

class ScssExtension : public ScssFiles {
protected:
    void SetUp() override
    {
        ScssFiles::SetUp();
        if (HasFatalFailure()) return;
        // Passed 15/02/2012, due 14/02/2017.
        addScssRow({.id = 42001, .client = 5, .acntNo = "E-1"});
    }
    static std::string refusal(std::int32_t id, const char* day)
    {
        return SCSSExtensionRefusal(id, *day ? scssDmy(day) : dao::Date());
    }
};

TEST_F(ScssExtension, TheExtensionDateLiesWithinAYearOfTheMaturity)
{
    const struct {
        const char* day;  // "": none typed
        std::string why;
    } cases[] = {
        {"14/02/2018", ""},  // 365 days after the maturity
        {"15/02/2018", kExtensionExpired},
        {"14/02/2017", ""},  // on the maturity date
        {"01/01/2017", ""},  // before it
        {"15/02/2016", ""},  // 365 days before it
        {"14/02/2016", "This account matures on 14/02/2017: it can be extended from 15/02/2016 on."},
        {"", kExtensionInvalidDate},
    };
    const std::vector<std::string> before = scssPassFiles();
    for (const auto& c : cases) EXPECT_EQ(refusal(42001, c.day), c.why) << c.day;
    EXPECT_EQ(scssPassFiles(), before);
}

TEST_F(ScssExtension, TheNewMaturityIsExactlyThreeYearsAfterTheFirst)
{
    addScssRow({.id = 42002, .client = 5, .acntNo = "E-2", .pass = "01/03/2011", .mat = "29/02/2016"});
    addScssRow({.id = 42003, .client = 5, .acntNo = "E-3", .pass = "01/03/2012", .mat = "28/02/2017"});
    const struct {
        std::int32_t id;
        const char* day;
        std::string row;  // Status Mat_Date Extn_Yrs LstExtn_From ExtOn_Date ExtMat_Date
    } cases[] = {
        {42001, "14/02/2018", "1 14/02/2020 3 14/02/2017 14/02/2018 14/02/2020"},
        {42002, "01/03/2016", "1 28/02/2019 3 29/02/2016 01/03/2016 28/02/2019"},
        {42003, "01/01/2017", "1 28/02/2020 3 28/02/2017 01/01/2017 28/02/2020"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(scssExtension(c.id), "1 " + scssStoredDate(c.id, "Mat_Date") + " 0 - - -");
        const dao::Date extended = SCSSExtend(c.id, scssDmy(c.day));
        EXPECT_EQ(extended.toDmy(), c.row.substr(2, 10)) << c.id;
        EXPECT_EQ(scssExtension(c.id), c.row) << c.id;
    }
    // Nothing else of the account moves.
    EXPECT_EQ(scssPassed(42001), "1 15/02/2012 E-1 14/02/2020");
    EXPECT_EQ(column(42001, "SCSS_Amt").toCurrency(), rs("100000"));
    EXPECT_EQ(column(42001, "Mat_Amt").toCurrency(), rs("100000"));
}

TEST_F(ScssExtension, ASecondExtensionIsRefused)
{
    SCSSExtend(42001, scssDmy("01/02/2017"));
    const std::vector<std::string> before = scssPassFiles();
    // Within a year of the new maturity too.
    for (const char* day : {"01/03/2017", "01/02/2020"}) {
        EXPECT_EQ(refusal(42001, day), kExtensionOnce) << day;
        EXPECT_THROW(SCSSExtend(42001, scssDmy(day)), SCSSExtensionRefused) << day;
    }
    EXPECT_EQ(scssPassFiles(), before);
    EXPECT_EQ(scssExtension(42001), "1 14/02/2020 3 14/02/2017 01/02/2017 14/02/2020");
}

TEST_F(ScssExtension, OnlyAPassedAccountStillOpenIsExtended)
{
    const struct {
        int status;
        std::string why;
    } cases[] = {
        {0, "A/c is Not Passed...it cannot be extended"},  {2, "A/c is Transferred...it cannot be extended"},
        {3, "A/c is Matured...it cannot be extended"},     {4, "A/c is Prematured...it cannot be extended"},
        {5, "A/c is Expired...it cannot be extended"},
    };
    std::int32_t id = 42010;
    for (const auto& c : cases)
        addScssRow({.id = ++id, .client = 5, .acntNo = "X-" + std::to_string(id), .status = c.status});
    const std::vector<std::string> before = scssPassFiles();
    id = 42010;
    for (const auto& c : cases) {
        ++id;
        EXPECT_EQ(refusal(id, "01/02/2017"), c.why) << c.status;
        try {
            SCSSExtend(id, scssDmy("01/02/2017"));
            ADD_FAILURE() << c.status << " extended";
        } catch (const SCSSExtensionRefused& e) {
            EXPECT_EQ(std::string(e.what()), c.why);
        }
    }
    EXPECT_EQ(scssPassFiles(), before);
    EXPECT_THROW(SCSSExtensionRefusal(49999, scssDmy("01/02/2017")), dao::Error);
    EXPECT_THROW(SCSSExtend(49999, scssDmy("01/02/2017")), dao::Error);
}

TEST_F(ScssExtension, AnExtensionInsideTheCallersTransactionGoesWithItsRollback)
{
    const std::vector<std::string> before = scssPassFiles();
    dao::Workspace ws = gdbPos.workspace();
    ws.beginTrans();
    SCSSExtend(42001, scssDmy("01/02/2017"));
    ws.rollback();
    EXPECT_EQ(scssPassFiles(), before);
}

// The shipped rates: 9.0 % from 01/12/2011, 9.3 % from 01/04/2012, 8.5 % from
// 01/10/2016, 8.4 % from 01/04/2017.
TEST_F(ScssExtension, InterestRunsAcrossTheFirstMaturityToTheExtendedOne)
{
    // Started 15/02/2012 at 9 %, first due 14/02/2017; extended to 14/02/2020
    // at the 8.5 % in force on 14/02/2017. A quarter of the extension is
    // 2125; its first broken period (15/02/2017-31/03/2017) and its last
    // (01/01/2020-14/02/2020) are 45 days each: 1047.95, 1048. The first
    // term's last broken period (01/01/2017-14/02/2017) is 45 days at 9 %:
    // 1109.59, 1110.
    const SCSSTerm extended{scssDmy("14/02/2017"), scssDmy("14/02/2020")};
    const SCSSTerm never{dao::Date(), scssDmy("14/02/2017")};
    const struct {
        const SCSSTerm* term;
        const char* upTo;
        const char* paid;  // "": none
        const char* due;   // "empty": nothing due yet
    } cases[] = {
        {&never, "01/01/2020", "", "44994"},  // an account never extended stops at its term
        {&extended, "14/02/2017", "31/12/2016", "1110"},
        {&extended, "15/03/2017", "31/12/2016", "1110"},  // the extension's first quarter not yet ended
        {&extended, "31/03/2017", "31/12/2016", "2158"},
        {&extended, "31/03/2017", "14/02/2017", "1048"},  // paid up to the first maturity
        {&extended, "30/06/2017", "31/03/2017", "2125"},
        {&extended, "31/12/2019", "31/03/2017", "23375"},  // eleven quarters
        {&extended, "01/06/2020", "31/12/2019", "1048"},   // to the extended maturity, no further
        {&extended, "01/06/2020", "14/02/2020", "0"},
        {&extended, "10/01/2017", "31/12/2016", "0"},
        {&extended, "30/06/2017", "30/09/2017", "empty"},  // paid ahead of the date asked
        // The whole of both terms: 44994, then 1048 + 23375 + 1048.
        {&extended, "15/02/2020", "", "70465"},
    };
    for (const auto& c : cases) {
        const dao::Date paid = *c.paid ? scssDmy(c.paid) : dao::Date();
        const std::optional<dao::Currency> due =
            GetSCSSIntDue(scssDmy("15/02/2012"), rs("100000"), scssDmy(c.upTo), paid, *c.term);
        EXPECT_EQ(due ? due->toString() : "empty", std::string(c.due) == "empty" ? "empty" : rs(c.due).toString())
            << c.upTo << " paid " << c.paid;
    }
}

TEST_F(ScssExtension, TheExtensionEarnsTheRateOfTheFirstMaturityDate)
{
    // Started 01/04/2012 at 9.3 %, first due 31/03/2017 under 8.5 %; the
    // extension begins on 01/04/2017, when 8.4 % came in, and still earns
    // 8.5 %: its first broken period is the 91 days to 30/06/2017,
    // 100000 x 8.5 x 91 / 36500 = 2119.18.
    const SCSSTerm term{scssDmy("31/03/2017"), scssDmy("31/03/2020")};
    EXPECT_EQ(GetSCSSIntDue(scssDmy("01/04/2012"), rs("100000"), scssDmy("30/06/2017"), scssDmy("31/03/2017"), term),
              rs("2119"));
    // Then 8.5 % quarters: 2125.
    EXPECT_EQ(GetSCSSIntDue(scssDmy("01/04/2012"), rs("100000"), scssDmy("30/09/2017"), scssDmy("30/06/2017"), term),
              rs("2125"));
}

}  // namespace
}  // namespace kd::schemes::scss::testing
