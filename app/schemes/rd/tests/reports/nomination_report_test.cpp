// The nomination details of one account on their shipped layout: which
// nominees print, the period and whether it is still in force.

#include "rd_report_test_support.h"
#include "rd_fixture.h"

#include <rd/rpt_nomination.h>

#include <reporttest/golden_pages.h>

#include <dao/clock.h>

#include <QFile>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kd::schemes::rd::testing {
namespace {

class NominationReportTest : public RdTest {
protected:
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2024, 6, 3, 10, 0, 0)};

    void SetUp() override
    {
        RdTest::SetUp();
        if (HasFatalFailure()) return;
        gdbAgent.execute("INSERT INTO INDIVIDUAL (Indv_Sno, Indv_Name, Indv_NmPst, Indv_Add1, Indv_Add2) "
                         "VALUES (2, 'Anil Kapoor', 'Anil Kapoor', '12 Park Street', 'Dehradun')");
        account(40, 1, "7040");
        account(41, 1, "7041");
        account(42, 2, "7042");  // another agency of the group
        // account, number, name, relation, from, upto
        nominee(40, 1, dao::Variant(std::string("Sunita Kapoor")), 3, ymd(2022, 4, 1), dao::Variant(dao::NullT{}));
        nominee(40, 2, dao::Variant(std::string("Ravi Kapoor")), 2, ymd(2022, 4, 1), ymd(2023, 5, 1));
        nominee(40, 3, dao::Variant(std::string("Meena Kapoor")), 2, ymd(2023, 5, 2), dao::Date());
        nominee(40, 4, dao::Variant(dao::NullT{}), 2, ymd(2023, 5, 2), dao::Variant(dao::NullT{}));
        nominee(41, 5, dao::Variant(std::string("")), 1, ymd(2022, 4, 1), dao::Variant(dao::NullT{}));
        nominee(42, 6, dao::Variant(std::string("Kiran")), 1, ymd(2022, 4, 1), dao::Variant(dao::NullT{}));
        gbGroupMode = true;
    }
    static void account(int rdId, int agent, const std::string& acnt)
    {
        gdbPos.execute("INSERT INTO RD_Main (Agnt_Sno, Indv_Sno, Brnc_Sno, RD_IdNo, Acnt_No, Card_No, Deno_Amt, Status, "
                       "Acnt_Type, Pass_Date) VALUES (?, 2, 1, ?, ?, ?, 500, 1, 1, ?)",
                       dao::opt::None, {agent, rdId, acnt, "C" + acnt.substr(2), ymd(2022, 4, 1)});
    }
    static void nominee(int rdId, int sno, const dao::Variant& name, int relation, dao::Date from, const dao::Variant& upto)
    {
        gdbPos.execute("INSERT INTO Nominee (Schm_Idno, Scheme, Nomi_Sno, Nomi_Name, Nomi_Relation, Nomi_Add1, "
                       "Nomi_Dob, Nomi_From, Nomi_Upto) VALUES (?, 5, ?, ?, ?, '12 Park Street', ?, ?, ?)",
                       dao::opt::None, {rdId, sno, name, relation, ymd(1990, 1, 1), from, upto});
    }
    std::shared_ptr<clsPrRDNomination> report(std::int32_t rdId)
    {
        auto r = std::make_shared<clsPrRDNomination>();
        r->GetIndvCode = 2;
        r->GetTransno = rdId;
        return r;
    }
    kd::reporttest::ReportLayouts layouts_;
};

TEST_F(NominationReportTest, EveryNamedNomineeWithItsPeriod)
{
    const auto pages = kd::reporttest::printPages(layouts_, report(40));
    kd::reporttest::expectGoldenPages(KD_RD_REPORT_GOLDEN_DIR, "rd_nomination", pages);
    const auto texts = billsCellTexts(pages);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Yes"), 2);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "No"), 1);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Till Date"), 2);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "01/04/2022  To  "), 2);
}

TEST_F(NominationReportTest, WhichAccountsPrint)
{
    struct Case {
        std::int32_t rdId;
        bool prints;
    };
    // A nominee named "" prints; another agency's account of the group does not.
    for (const Case& c : {Case{41, true}, Case{42, false}, Case{99, false}}) {
        answers.clear();
        answers.ok();
        const auto pages = kd::reporttest::printPages(layouts_, report(c.rdId));
        EXPECT_EQ(!pages.empty(), c.prints) << c.rdId;
        EXPECT_EQ(answers.count(), c.prints ? 0u : 1u) << c.rdId;
    }
}

TEST_F(NominationReportTest, PrintsToPdf)
{
    const std::string pdf = kd::reporttest::printToPdf(layouts_, report(40), layouts_.folder(), "rd_nomination_1151");
    ASSERT_FALSE(pdf.empty());
    EXPECT_EQ(kd::reporttest::pdfPageCount(pdf), 1);
}

}  // namespace
}  // namespace kd::schemes::rd::testing
