// The NSC/KVP matured and due maturity detail on its shipped layout (1107):
// which purchases each list takes, what its date range and amounts refer to,
// the orders, the family headings, the tokens and the totals of each copy;
// and the parameter form's modes 1 and 4 printing it.

#include "nk_report_fixture.h"

#include <nsckvp/rpt_prematurity.h>
#include <nsckvp/rpt_subscription.h>

#include <ui/rptfields.h>
#include <ui/rptparams.h>

#include <QAbstractButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace kd::schemes::nsckvp::testing {
namespace {

class NkPreMatDetailTest : public NkReportTest {
protected:
    void SetUp() override
    {
        NkReportTest::SetUp();
        if (HasFatalFailure()) return;
        gbGroupMode = true;
        // Running in family 5 (Zeba), and paid at maturity in family 5 (Anil)
        // with a registration number after family 7's R4.
        addPurchase({107, 1, 3, 2, 2, 2, "R8", "2000", "01/03/2020", 1, "01/03/2025", "2898", "", ""});
        addPurchase({108, 1, 2, 2, 3, 2, "R9", "6000", "01/01/2014", 6, "01/05/2022", "12000", "10/01/2024", "12000"});
    }

    static std::shared_ptr<clsPrNKIPreMatDetail> report(std::uint8_t nRpt,
                                                        const std::function<void(clsPrNKIPreMatDetail&)>& set = {})
    {
        auto r = std::make_shared<clsPrNKIPreMatDetail>();
        r->nRpt = nRpt;
        if (set) set(*r);
        return r;
    }
    // The cells of the purchase line with registration number `regNo`: from
    // the holder's name to the branch.
    static std::vector<std::string> purchaseLine(const std::vector<std::string>& t, const std::string& regNo)
    {
        for (std::size_t i = 0; i < t.size(); ++i)
            if (t[i] == regNo && i >= 3 && i + 7 < t.size())
                return std::vector<std::string>(t.begin() + static_cast<long>(i) - 2, t.begin() + static_cast<long>(i) + 8);
        return {};
    }
    // The report footer's figures, once per copy: count, deposited, paid or due.
    static std::vector<std::string> footers(const std::vector<std::string>& t)
    {
        std::vector<std::string> out;
        for (std::size_t i = 0; i + 4 < t.size(); ++i)
            if (t[i] == "Certificates Listed :") out.push_back(t[i + 1] + " | " + t[i + 3] + " | " + t[i + 4]);
        return out;
    }
    std::vector<std::string> listed(const std::shared_ptr<clsPrNKIPreMatDetail>& r)
    {
        return regNos(texts(kd::reporttest::printPages(layouts_, r)));
    }
};

TEST_F(NkPreMatDetailTest, MaturedListsPaidOutWithThePaymentMade)
{
    const auto pages = kd::reporttest::printPages(layouts_, report(NkRptMode::Matured));
    kd::reporttest::expectGoldenPages(KD_NSCKVP_REPORT_GOLDEN_DIR, "nk_matured_detail_individual", pages);
    const auto t = texts(pages);
    EXPECT_EQ(countOf(t, "MATURED A/C DETAIL"), 1);
    EXPECT_EQ(countOf(t, "Paid On"), 1);
    EXPECT_EQ(countOf(t, "Amount Paid"), 1);
    // Paid early (3) and at maturity (6), by the holder's name with post; the running and transferred stay out.
    EXPECT_EQ(regNos(t), (std::vector<std::string>{"R4", "R3", "R9"}));
    // holder, certificate, reg. no., certificate numbers, issued, deposit, status, paid on, paid, branch
    EXPECT_EQ(purchaseLine(t, "R4"), (std::vector<std::string>{"Bela Rao", "IVP", "R4", "ab101-2", "20/06/2023",
                                                               "1,000.00", "Pre-Matured", "20/06/2024", "1,050.00",
                                                               "Mall Road"}));
    EXPECT_EQ(purchaseLine(t, "R3"), (std::vector<std::string>{"Zeba Kapoor", "NSC", "R3", "1001-2, 1004", "01/04/2018",
                                                               "3,000.00", "Matured", "05/04/2023", "4,407.00",
                                                               "Mall Road"}));
    EXPECT_EQ(purchaseLine(t, "R9"), (std::vector<std::string>{"Anil Kapoor", "KVP", "R9", "", "01/01/2014",
                                                               "6,000.00", "Matured", "10/01/2024", "12,000.00",
                                                               "Civil Lines"}));
    // Residence and office telephones together.
    EXPECT_EQ(countOf(t, "2223333  2225555"), 1);
    EXPECT_EQ(countOf(t, "2223333  2224444"), 1);
    EXPECT_EQ(footers(t), (std::vector<std::string>{"3 | 10,000.00 | 17,457.00"}));
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(NkPreMatDetailTest, DueMaturityListsRunningWithTheirMaturity)
{
    const auto pages = kd::reporttest::printPages(layouts_, report(NkRptMode::DueMaturity));
    kd::reporttest::expectGoldenPages(KD_NSCKVP_REPORT_GOLDEN_DIR, "nk_due_maturity_individual", pages);
    const auto t = texts(pages);
    EXPECT_EQ(countOf(t, "DUE MATURITY DETAIL"), 1);
    EXPECT_EQ(countOf(t, "Matures On"), 1);
    // Only the running (1): the transferred R2 and the other agency's R5 stay out.
    EXPECT_EQ(regNos(t), (std::vector<std::string>{"R8", "R1", "R6", "R7"}));
    EXPECT_EQ(purchaseLine(t, "R1"), (std::vector<std::string>{"Anil Kapoor", "NSC", "R1", "1001-5", "10/01/2023",
                                                               "10,000.00", "Continue", "10/01/2028", "14,490.00",
                                                               "Mall Road"}));
    EXPECT_EQ(purchaseLine(t, "R7"), (std::vector<std::string>{"Chetan Das", "NSC", "R7", "N40001", "10/10/2024",
                                                               "500.00", "Continue", "10/10/2029", "724.50",
                                                               "Mall Road"}));
    EXPECT_EQ(footers(t), (std::vector<std::string>{"4 | 16,500.00 | 26,112.50"}));
}

TEST_F(NkPreMatDetailTest, FamilyWiseAHeadingPerFamilyByNumber)
{
    const auto pages = kd::reporttest::printPages(layouts_, report(NkRptMode::Matured, [](clsPrNKIPreMatDetail& r) {
                                                      r.bFmlyWise = true;
                                                  }));
    kd::reporttest::expectGoldenPages(KD_NSCKVP_REPORT_GOLDEN_DIR, "nk_matured_detail_family", pages);
    const auto t = texts(pages);
    // Families 5 and 7 are both KAPOOR: a heading each, family 5's purchases together.
    EXPECT_EQ(countOf(t, "Family : KAPOOR"), 2);
    EXPECT_EQ(regNos(t), (std::vector<std::string>{"R3", "R9", "R4"}));
    EXPECT_EQ(footers(t), (std::vector<std::string>{"3 | 10,000.00 | 17,457.00"}));
}

TEST_F(NkPreMatDetailTest, TheRestrictionsAndOrders)
{
    struct Case {
        const char* what;
        std::uint8_t nRpt;
        bool group;
        std::function<void(clsPrNKIPreMatDetail&)> set;
        std::vector<std::string> listed;
        std::vector<std::string> headings;  // family mode: "Family : " headings in order
    };
    using R = clsPrNKIPreMatDetail;
    const std::vector<Case> cases = {
        // The range is on the maturity date while running...
        {"maturing 2028 to 2029", 4, true, [](R& r) {
             r.dDateStart = rptDmy("01/01/2028");
             r.dDateUpto = rptDmy("31/12/2029");
         }, {"R1", "R7"}, {}},
        {"maturing upto 2028, open below", 4, true, [](R& r) { r.dDateUpto = rptDmy("31/12/2028"); }, {"R8", "R1"}, {}},
        {"maturing from the day of R6", 4, true, [](R& r) { r.dDateStart = rptDmy("05/08/2033"); }, {"R6"}, {}},
        // ... and on the day paid once paid out: R9 matured in 2022 but was paid in 2024.
        {"paid upto 2023", 1, true, [](R& r) { r.dDateUpto = rptDmy("31/12/2023"); }, {"R3"}, {}},
        {"paid from 2024", 1, true, [](R& r) { r.dDateStart = rptDmy("01/01/2024"); }, {"R4", "R9"}, {}},
        {"one holder", 4, true, [](R& r) { r.nIndv = 6; }, {"R6", "R7"}, {}},
        {"one family", 4, true, [](R& r) { r.nFmly = 5; }, {"R8", "R1"}, {}},
        {"IVP", 1, true, [](R& r) { r.nCerName = 4; }, {"R4"}, {}},
        {"KVP", 4, true, [](R& r) { r.nCerName = 3; }, {"R6"}, {}},
        {"0 and less restrict nothing", 4, true, [](R& r) {
             r.nIndv = -1;
             r.nFmly = 0;
             r.nCerName = -1;
         }, {"R8", "R1", "R6", "R7"}, {}},
        {"outside a group", 4, false, {}, {"R8", "R1", "R5", "R6", "R7"}, {}},
        {"any mode but 1 lists the running", 0, true, {}, {"R8", "R1", "R6", "R7"}, {}},
        {"by registration number", 4, true, [](R& r) { r.nOrderBy = 1; }, {"R1", "R6", "R7", "R8"}, {}},
        {"by maturity date", 4, true, [](R& r) { r.nOrderBy = 2; }, {"R8", "R1", "R7", "R6"}, {}},
        {"by the day paid", 1, true, [](R& r) { r.nOrderBy = 2; }, {"R3", "R9", "R4"}, {}},
        // Family mode leaves out holders without a stored family.
        {"family mode, running", 4, true, [](R& r) { r.bFmlyWise = true; }, {"R1", "R8"}, {"Family : KAPOOR"}},
        // Registration number first: one family's purchases need not be together.
        {"family mode by registration number", 1, true, [](R& r) {
             r.bFmlyWise = true;
             r.nOrderBy = 1;
         }, {"R3", "R4", "R9"}, {"Family : KAPOOR", "Family : KAPOOR", "Family : KAPOOR"}},
    };
    for (const Case& c : cases) {
        gbGroupMode = c.group;
        auto r = report(c.nRpt, c.set);
        const auto t = texts(kd::reporttest::printPages(layouts_, r));
        EXPECT_EQ(regNos(t), c.listed) << c.what;
        std::vector<std::string> headings;
        for (const std::string& s : t)
            if (s.rfind("Family : ", 0) == 0) headings.push_back(s);
        EXPECT_EQ(headings, c.headings) << c.what;
    }
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(NkPreMatDetailTest, NothingToListSaysNoEntryFound)
{
    answers.ok();
    const auto t = texts(kd::reporttest::printPages(layouts_, report(NkRptMode::Matured, [](clsPrNKIPreMatDetail& r) {
                                                        r.nIndv = 6;  // Chetan has nothing paid out
                                                    })));
    EXPECT_TRUE(t.empty());
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "No Entry Found");
    EXPECT_EQ(answers.last().title, "VELTRA");
    EXPECT_EQ(answers.last().style, widgets::msgbox::Critical | widgets::msgbox::OKOnly);
    answers.clear();
}

TEST_F(NkPreMatDetailTest, TwoCopiesGiveTheSameTotals)
{
    auto r = report(NkRptMode::DueMaturity);
    r->oRptPrintParams()->iCopies = 2;
    const auto t = texts(kd::reporttest::printPages(layouts_, r));
    EXPECT_EQ(footers(t), (std::vector<std::string>{"4 | 16,500.00 | 26,112.50", "4 | 16,500.00 | 26,112.50"}));
    // Each copy numbers its purchases from 1 again: "4" is the last number and the count of each.
    EXPECT_EQ(countOf(t, "1"), 2);
    EXPECT_EQ(countOf(t, "4"), 4);
    // A second run of the same object starts again too.
    EXPECT_EQ(footers(texts(kd::reporttest::printPages(layouts_, r))),
              (std::vector<std::string>{"4 | 16,500.00 | 26,112.50", "4 | 16,500.00 | 26,112.50"}));
}

TEST_F(NkPreMatDetailTest, TokensOfARowAndTheSumsSoFar)
{
    auto r = report(NkRptMode::Matured);
    ASSERT_TRUE(r->Load());
    std::string c1, c2, c3;
    r->InitPrint(c1, c2, c3);
    std::int32_t serial = 1;
    r->MoveFirst(serial);
    // R4: an IVP paid out early, of family 7.
    EXPECT_EQ(r->Token("RegNo").toString(), "R4");
    EXPECT_EQ(r->Token("CERTIFICATENAME").toString(), "IVP");
    EXPECT_EQ(r->Token("TYPE").toString(), "IVP");
    EXPECT_EQ(r->Token("A/C-Holder").toString(), "Bela Rao");
    EXPECT_EQ(r->Token("CERIFICATE/").toString(), "ab101-2");
    EXPECT_EQ(r->Token("ACCOUNT").toString(), "ab101-2");
    EXPECT_EQ(r->Token("START_DATE").toDate(), dao::Date::fromYmd(2023, 6, 20));
    EXPECT_EQ(r->Token("MATURITY_DATE").toDate(), dao::Date::fromYmd(2024, 6, 20));
    EXPECT_EQ(r->Token("PHONE").toString(), "  ");
    EXPECT_EQ(r->Token("GRPNAME").toString(), "");  // not family mode
    EXPECT_EQ(r->Token("SNO").toLong(), 1);
    EXPECT_EQ(r->Token("NKICOUNT").toLong(), 1);
    EXPECT_EQ(r->Token("TOTDENO").toString(), "1,000.00");
    EXPECT_EQ(r->Token("TOTMATAMT").toString(), "1,050.00");
    EXPECT_EQ(r->Token("AgentName").toString(), "Sharma Savings Agency");
    EXPECT_EQ(r->Token("RPTDATE").toDate(), dao::Date::fromYmd(2024, 11, 20));
    EXPECT_EQ(r->Token("NOSUCHTOKEN").toString(), "");
    r->MoveNext(serial);
    // R3: an NSC paid at maturity; the sums so far take it in.
    EXPECT_EQ(r->Token("REGNO").toString(), "R3");
    EXPECT_EQ(r->Token("TYPE").toString(), "NSC");
    EXPECT_EQ(r->Token("STATUS").toString(), "Matured");
    EXPECT_EQ(r->Token("SNO").toLong(), 2);
    EXPECT_EQ(r->Token("NKICOUNT").toLong(), 2);
    EXPECT_EQ(r->Token("TOTDENO").toString(), "4,000.00");
    EXPECT_EQ(r->Token("TOTMATAMT").toString(), "5,457.00");
    r->MoveNext(serial);
    EXPECT_EQ(r->Token("TYPE").toString(), "KVP");
    r->EndPrint(false);
    r->Unload(false);
    EXPECT_EQ(r->oRptID()->nRptID, 1107);
    EXPECT_TRUE(r->IsCompatibleRptID(1107));
    EXPECT_FALSE(r->IsCompatibleRptID(1102));
}

TEST_F(NkPreMatDetailTest, FamilyHeadingOfAHolderInAFamily)
{
    auto r = report(NkRptMode::DueMaturity, [](clsPrNKIPreMatDetail& p) { p.bFmlyWise = true; });
    ASSERT_TRUE(r->Load());
    std::string c1, c2, c3;
    r->InitPrint(c1, c2, c3);
    std::int32_t serial = 1;
    r->MoveFirst(serial);
    EXPECT_EQ(r->Token("GRPNAME").toString(), "Family : KAPOOR");
    EXPECT_EQ(r->GetGroupKey(1).toLong(), 5);  // the family's number, not its name
    r->EndPrint(false);
    r->Unload(false);
}

TEST_F(NkPreMatDetailTest, TheLayoutListsExactlyWhatTheClassAnswers)
{
    const clsPrNKIPreMatDetail report;
    std::set<std::string> answered;
    for (const quillon::RptDescToken& t : report.Description().tokens) answered.insert(dao::upper(t.token));
    std::set<std::string> listed;
    dao::Recordset r = layouts_.main()->oReportDb().openRecordset(
        "SELECT Fld_Text FROM RptFieldList WHERE Rpt_ID = 1107", dao::RecordsetType::Snapshot, dao::opt::None);
    for (; !r.eof(); r.moveNext()) listed.insert(dao::upper(r.value("Fld_Text").toString()));
    r.close();
    ASSERT_FALSE(listed.empty());
    for (const std::string& t : answered) EXPECT_TRUE(listed.count(t)) << "1107 does not list " << t;
    for (const std::string& t : listed) {
        dao::Variant common;
        const bool frame = t == "RPTDATE" || t == "RECNO" || ui::modComnNscL::GetCommonRptField(t, common);
        EXPECT_TRUE(frame || answered.count(t)) << "1107 lists " << t << " that nothing answers";
    }
}

// Reports > NSC / KVP > Matured A/c Detail (1) and Due Maturity Detail (4):
// Ok prints this report with the form's choices.
TEST_F(NkPreMatDetailTest, TheFormsModesPrintThisReport)
{
    struct Case {
        std::uint8_t mode;
        const char* order;  // nullptr: the form offers none
        std::uint8_t nOrderBy;
        std::vector<std::string> listed;
    };
    for (const Case& c : {Case{1, nullptr, 0, {"R4", "R3", "R9"}}, Case{4, "Reg.No. wise", 1, {"R1", "R6", "R7", "R8"}}}) {
        auto engine = std::make_shared<kd::schemes::rd::testing::RdFormEngine>();
        auto form = kd::schemes::rd::testing::openShownRptForm(
            subscriptionFormDesc(c.mode), [&c](ui::RptRequest& r) { startSubscriptionReport(c.mode, r); }, engine);
        ASSERT_TRUE(form);
        if (c.order) form->option("optOrderBy", c.order)->click();
        form->cmdOk->click();
        EXPECT_EQ(answers.count(), 0u) << int(c.mode);
        ASSERT_EQ(engine->printed.size(), 1u) << int(c.mode);
        EXPECT_EQ(engine->ids[0].nRptID, 1107);
        auto printed = std::dynamic_pointer_cast<clsPrNKIPreMatDetail>(engine->printed[0]);
        ASSERT_TRUE(printed) << int(c.mode);
        EXPECT_EQ(printed->nRpt, c.mode);
        EXPECT_EQ(printed->nOrderBy, c.nOrderBy);
        EXPECT_FALSE(printed->bFmlyWise);
        EXPECT_EQ(printed->nIndv, 0);
        EXPECT_TRUE(printed->dDateStart.isZero());
        EXPECT_EQ(listed(printed), c.listed) << int(c.mode);
    }
}

}  // namespace
}  // namespace kd::schemes::nsckvp::testing
