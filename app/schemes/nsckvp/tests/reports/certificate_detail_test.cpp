// The NSC/KVP certificate detail on its shipped layout (1103): which
// purchases each list takes, what its date range and amounts refer to, the
// orders and family headings (by family number, holders without a stored
// family too), the tokens, the running count and totals of each copy; and
// the print choice of the purchase-list form's modes 1 and 4 that prints it.

#include "nk_report_fixture.h"

#include <nsckvp/rpt_certificate_detail.h>
#include <nsckvp/rpt_prematurity.h>
#include <nsckvp/rpt_subscription.h>
#include <nsckvp/services.h>

#include <shell/forms.h>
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

class NkCertificateDetailTest : public NkReportTest {
protected:
    void SetUp() override
    {
        NkReportTest::SetUp();
        if (HasFatalFailure()) return;
        gbGroupMode = true;
        // Running for Bela (family 7), at a branch not stored, without certificates.
        addPurchase({107, 1, 4, 99, 2, 2, "R8", "1500", "01/06/2020", 1, "01/06/2026", "2200", "", ""});
        // Paid at maturity to Chetan (no stored family), a fortnight after it, no branch.
        addPurchase({108, 1, 6, 1, 3, 2, "R9", "2000", "01/01/2015", 6, "01/09/2023", "4000", "15/09/2023", "4000"});
        gdbPos.execute("UPDATE NscKvpTransaction SET Brnc_Sno = NULL WHERE Trans_Sno = 108");
    }

    static std::shared_ptr<clsPrNKICertificateDetl> report(std::uint8_t nRpt,
                                                           const std::function<void(clsPrNKICertificateDetl&)>& set = {})
    {
        auto r = std::make_shared<clsPrNKICertificateDetl>();
        r->nRpt = nRpt;
        if (set) set(*r);
        return r;
    }
    // The cells of the purchase line with registration number `regNo`: from
    // the holder's name to the branch.
    static std::vector<std::string> lineOf(const std::vector<std::string>& t, const std::string& regNo)
    {
        for (std::size_t i = 2; i + 8 <= t.size(); ++i)
            if (t[i] == regNo)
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
    static std::vector<std::string> headings(const std::vector<std::string>& t)
    {
        std::vector<std::string> out;
        for (const std::string& s : t)
            if (s.rfind("Family : ", 0) == 0) out.push_back(s);
        return out;
    }
    std::vector<std::string> listed(const std::shared_ptr<clsPrNKICertificateDetl>& r)
    {
        return regNos(texts(kd::reporttest::printPages(layouts_, r)));
    }
};

TEST_F(NkCertificateDetailTest, RunningListsStatusOneWithTheMaturityDue)
{
    const auto pages = kd::reporttest::printPages(layouts_, report(NkRptMode::DueMaturity));
    kd::reporttest::expectGoldenPages(KD_NSCKVP_REPORT_GOLDEN_DIR, "nk_certificate_running_individual", pages);
    const auto t = texts(pages);
    EXPECT_EQ(countOf(t, "RUNNING CERTIFICATES"), 1);
    EXPECT_EQ(countOf(t, "Matures On"), 1);
    EXPECT_EQ(countOf(t, "Maturity Amt."), 1);
    // By the holder's name with post, then the maturity date: Chetan's R7 (2029) before R6 (2033).
    // The transferred R2, the paid-out and the other agency's R5 stay out.
    EXPECT_EQ(regNos(t), (std::vector<std::string>{"R8", "R1", "R7", "R6"}));
    // holder, certificate, reg. no., certificate numbers, issued, deposit, status, matures, due, branch
    EXPECT_EQ(lineOf(t, "R1"), (std::vector<std::string>{"Anil Kapoor", "NSC", "R1", "1001-5", "10/01/2023",
                                                             "10,000.00", "Continue", "10/01/2028", "14,490.00",
                                                             "Mall Road"}));
    // R6 has no certificates stored.
    EXPECT_EQ(lineOf(t, "R6"), (std::vector<std::string>{"Chetan Das", "KVP", "R6", "", "05/05/2024", "4,000.00",
                                                         "Continue", "05/08/2033", "8,000.00", "Civil Lines"}));
    // A branch not stored has no name.
    EXPECT_EQ(lineOf(t, "R8"), (std::vector<std::string>{"Bela Rao", "NSC", "R8", "", "01/06/2020", "1,500.00",
                                                         "Continue", "01/06/2026", "2,200.00", ""}));
    // No address lines: the holders' streets never print.
    EXPECT_EQ(countOf(t, "12 Park Street"), 0);
    EXPECT_EQ(footers(t), (std::vector<std::string>{"4 | 16,000.00 | 25,414.50"}));
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(NkCertificateDetailTest, PaidOutFamilyWiseByFamilyNumber)
{
    const auto pages = kd::reporttest::printPages(layouts_, report(NkRptMode::Matured, [](clsPrNKICertificateDetl& r) {
                                                      r.bFmlyWise = true;
                                                  }));
    kd::reporttest::expectGoldenPages(KD_NSCKVP_REPORT_GOLDEN_DIR, "nk_certificate_paid_family", pages);
    const auto t = texts(pages);
    EXPECT_EQ(countOf(t, "CERTIFICATES PAID OUT"), 1);
    EXPECT_EQ(countOf(t, "Paid On"), 1);
    EXPECT_EQ(countOf(t, "Amount Paid"), 1);
    // Chetan's family 0 has no stored family and still comes first, then
    // the two KAPOOR families 5 and 7 apart.
    EXPECT_EQ(regNos(t), (std::vector<std::string>{"R9", "R3", "R4"}));
    EXPECT_EQ(headings(t), (std::vector<std::string>{"Family : ", "Family : KAPOOR", "Family : KAPOOR"}));
    // Paid on the day paid with the amount paid, not the maturity's.
    EXPECT_EQ(lineOf(t, "R4"), (std::vector<std::string>{"Bela Rao", "IVP", "R4", "ab101-2", "20/06/2023",
                                                             "1,000.00", "Pre-Matured", "20/06/2024", "1,050.00",
                                                             "Mall Road"}));
    // No branch: the cell stays blank.
    EXPECT_EQ(lineOf(t, "R9"), (std::vector<std::string>{"Chetan Das", "KVP", "R9", "", "01/01/2015", "2,000.00",
                                                         "Matured", "15/09/2023", "4,000.00", ""}));
    // One count and one pair of totals for the whole list.
    EXPECT_EQ(footers(t), (std::vector<std::string>{"3 | 6,000.00 | 9,457.00"}));
}

TEST_F(NkCertificateDetailTest, TheRestrictionsAndOrders)
{
    struct Case {
        const char* what;
        std::uint8_t nRpt;
        bool group;
        std::function<void(clsPrNKICertificateDetl&)> set;
        std::vector<std::string> listed;
    };
    using R = clsPrNKICertificateDetl;
    const std::vector<Case> cases = {
        {"running, maturing 2028 to 2029", 4, true, [](R& r) {
             r.dDateStart = rptDmy("01/01/2028");
             r.dDateUpto = rptDmy("31/12/2029");
         }, {"R1", "R7"}},
        {"running, maturing upto 2028, open below", 4, true, [](R& r) { r.dDateUpto = rptDmy("31/12/2028"); },
         {"R8", "R1"}},
        // Paid out, the range is on the day paid: R9 matured on 01/09/2023.
        {"paid 10 to 30 September 2023", 1, true, [](R& r) {
             r.dDateStart = rptDmy("10/09/2023");
             r.dDateUpto = rptDmy("30/09/2023");
         }, {"R9"}},
        {"paid from 2024", 1, true, [](R& r) { r.dDateStart = rptDmy("01/01/2024"); }, {"R4"}},
        {"paid upto September 2023", 1, true, [](R& r) { r.dDateUpto = rptDmy("30/09/2023"); }, {"R3", "R9"}},
        {"one holder", 4, true, [](R& r) { r.nIndv = 6; }, {"R7", "R6"}},
        {"one family, running", 4, true, [](R& r) { r.nFmly = 5; }, {"R1"}},
        {"one family, paid out", 1, true, [](R& r) { r.nFmly = 7; }, {"R4"}},
        {"KVP running", 4, true, [](R& r) { r.nCerName = 3; }, {"R6"}},
        {"KVP paid out", 1, true, [](R& r) { r.nCerName = 3; }, {"R9"}},
        {"IVP paid out", 1, true, [](R& r) { r.nCerName = 4; }, {"R4"}},
        {"0 and less restrict nothing", 4, true, [](R& r) {
             r.nIndv = -1;
             r.nFmly = 0;
             r.nCerName = -1;
         }, {"R8", "R1", "R7", "R6"}},
        // Outside an agency group the other agency's R5 (Chetan, 2029) is listed.
        {"outside a group", 4, false, {}, {"R8", "R1", "R5", "R7", "R6"}},
        {"any nRpt but 1 lists the running", 0, true, {}, {"R8", "R1", "R7", "R6"}},
        {"family mode, running: by family number, then maturity", 4, true, [](R& r) { r.bFmlyWise = true; },
         {"R7", "R6", "R1", "R8"}},
    };
    for (const Case& c : cases) {
        gbGroupMode = c.group;
        EXPECT_EQ(listed(report(c.nRpt, c.set)), c.listed) << c.what;
    }
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(NkCertificateDetailTest, NothingToListSaysNoEntryFound)
{
    answers.ok();
    const auto t = texts(kd::reporttest::printPages(layouts_, report(NkRptMode::Matured, [](clsPrNKICertificateDetl& r) {
                                                        r.nFmly = 5;
                                                        r.dDateStart = rptDmy("01/01/2024");
                                                    })));
    EXPECT_TRUE(t.empty());
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "No Entry Found");
    answers.clear();
}

TEST_F(NkCertificateDetailTest, TwoCopiesGiveTheSameTotals)
{
    auto r = report(NkRptMode::DueMaturity, [](clsPrNKICertificateDetl& p) { p.bFmlyWise = true; });
    r->oRptPrintParams()->iCopies = 2;
    const auto t = texts(kd::reporttest::printPages(layouts_, r));
    EXPECT_EQ(footers(t), (std::vector<std::string>{"4 | 16,000.00 | 25,414.50", "4 | 16,000.00 | 25,414.50"}));
    // A second run of the same object starts again too.
    EXPECT_EQ(footers(texts(kd::reporttest::printPages(layouts_, r))),
              (std::vector<std::string>{"4 | 16,000.00 | 25,414.50", "4 | 16,000.00 | 25,414.50"}));
}

TEST_F(NkCertificateDetailTest, TokensAndSumsSoFarAcrossFamilies)
{
    auto r = report(NkRptMode::DueMaturity, [](clsPrNKICertificateDetl& p) { p.bFmlyWise = true; });
    ASSERT_TRUE(r->Load());
    std::string c1, c2, c3;
    r->InitPrint(c1, c2, c3);
    std::int32_t serial = 1;
    r->MoveFirst(serial);
    // R7: Chetan, whose family 0 is not stored: a heading without a name.
    EXPECT_EQ(r->Token("REGNO").toString(), "R7");
    EXPECT_EQ(r->GetGroupKey(1).toLong(), 0);
    EXPECT_EQ(r->Token("GRPNAME").toString(), "Family : ");
    EXPECT_EQ(r->Token("CERIFICATE/").toString(), "N40001");
    EXPECT_EQ(r->Token("ACCOUNT").toString(), "N40001");
    EXPECT_EQ(r->Token("TYPE").toString(), "NSC");
    EXPECT_EQ(r->Token("MATURITY_DATE").toDate(), dao::Date::fromYmd(2029, 10, 10));
    EXPECT_EQ(r->Token("MaturityAmount").toString(), "724.50");
    EXPECT_EQ(r->Token("NKICOUNT").toLong(), 1);
    r->MoveNext(serial);  // R6
    r->MoveNext(serial);
    // R1, family 5: the count and sums go on from the family before.
    EXPECT_EQ(r->Token("REGNO").toString(), "R1");
    EXPECT_EQ(r->GetGroupKey(1).toLong(), 5);
    EXPECT_EQ(r->Token("GRPNAME").toString(), "Family : KAPOOR");
    EXPECT_EQ(r->Token("SNO").toLong(), 3);
    EXPECT_EQ(r->Token("NKICOUNT").toLong(), 3);
    EXPECT_EQ(r->Token("TOTDENO").toString(), "14,500.00");
    EXPECT_EQ(r->Token("TOTMATAMT").toString(), "23,214.50");
    r->MoveNext(serial);
    // R8: a branch not stored has no name.
    EXPECT_EQ(r->Token("REGNO").toString(), "R8");
    EXPECT_EQ(r->Token("TYPE").toString(), "NSC");
    EXPECT_EQ(r->Token("CERTIFICATENAME").toString(), "NSC");
    EXPECT_EQ(r->Token("BRANCHNAME").toString(), "");
    EXPECT_EQ(r->Token("CERIFICATE/").toString(), "");
    EXPECT_EQ(r->Token("A/C-Holder").toString(), "Bela Rao");
    EXPECT_EQ(r->Token("STATUS").toString(), "Continue");
    EXPECT_EQ(r->Token("START_DATE").toDate(), dao::Date::fromYmd(2020, 6, 1));
    EXPECT_EQ(r->Token("DENOMINATION").toString(), "1,500.00");
    EXPECT_EQ(r->Token("RPTDATE").toDate(), dao::Date::fromYmd(2024, 11, 20));
    EXPECT_EQ(r->Token("AgentName").toString(), "Sharma Savings Agency");
    EXPECT_EQ(r->Token("NOSUCHTOKEN").toString(), "");
    r->EndPrint(false);
    r->Unload(false);
    EXPECT_EQ(r->oRptID()->nRptID, 1103);
    EXPECT_TRUE(r->IsCompatibleRptID(1103));
    EXPECT_FALSE(r->IsCompatibleRptID(1107));
}

TEST_F(NkCertificateDetailTest, PaidOutTokensIvpAndAPurchaseWithoutBranch)
{
    auto r = report(NkRptMode::Matured);
    ASSERT_TRUE(r->Load());
    std::string c1, c2, c3;
    r->InitPrint(c1, c2, c3);
    std::int32_t serial = 1;
    r->MoveFirst(serial);
    // R4: an IVP under its own short type, paid early.
    EXPECT_EQ(r->Token("REGNO").toString(), "R4");
    EXPECT_EQ(r->Token("TYPE").toString(), "IVP");
    EXPECT_EQ(r->Token("STATUS").toString(), "Pre-Matured");
    EXPECT_EQ(r->Token("TOTMATAMT").toString(), "1,050.00");
    r->MoveNext(serial);
    EXPECT_EQ(r->Token("REGNO").toString(), "R3");
    r->MoveNext(serial);
    EXPECT_EQ(r->Token("REGNO").toString(), "R9");
    EXPECT_EQ(r->Token("TYPE").toString(), "KVP");
    EXPECT_EQ(r->Token("TOTDENO").toString(), "6,000.00");
    EXPECT_EQ(r->Token("TOTMATAMT").toString(), "9,457.00");
    EXPECT_EQ(r->Token("BRANCHNAME").toString(), "");
    EXPECT_EQ(r->Token("STATUS").toString(), "Matured");
    EXPECT_EQ(r->Token("MATURITY_DATE").toDate(), dao::Date::fromYmd(2023, 9, 15));
    EXPECT_EQ(r->Token("GRPNAME").toString(), "");  // not family mode
    EXPECT_EQ(r->GetGroupKey(1).toString(), "");
    r->EndPrint(false);
    r->Unload(false);
}

TEST_F(NkCertificateDetailTest, TheLayoutListsExactlyWhatTheClassAnswers)
{
    const clsPrNKICertificateDetl report;
    std::set<std::string> answered;
    for (const quillon::RptDescToken& t : report.Description().tokens) answered.insert(dao::upper(t.token));
    std::set<std::string> listed;
    dao::Recordset r = layouts_.main()->oReportDb().openRecordset(
        "SELECT Fld_Text FROM RptFieldList WHERE Rpt_ID = 1103", dao::RecordsetType::Snapshot, dao::opt::None);
    for (; !r.eof(); r.moveNext()) listed.insert(dao::upper(r.value("Fld_Text").toString()));
    r.close();
    ASSERT_FALSE(listed.empty());
    for (const std::string& t : answered) EXPECT_TRUE(listed.count(t)) << "1103 does not list " << t;
    for (const std::string& t : listed) {
        dao::Variant common;
        const bool frame = t == "RPTDATE" || t == "RECNO" || ui::modComnNscL::GetCommonRptField(t, common);
        EXPECT_TRUE(frame || answered.count(t)) << "1103 lists " << t << " that nothing answers";
    }
}

// Reports > NSC / KVP > Matured A/c Detail (1) and Due Maturity Detail (4):
// "Print : Certificate Detail" prints this report on 1103 with the form's
// choices; the holder detail's order is then not offered.
TEST_F(NkCertificateDetailTest, TheFormsPrintChoicePrintsThisReport)
{
    struct Case {
        std::uint8_t mode;
        bool family;
        std::vector<std::string> listed;
    };
    for (const Case& c : {Case{1, false, {"R4", "R3", "R9"}}, Case{4, true, {"R7", "R6", "R1", "R8"}}}) {
        auto engine = std::make_shared<kd::schemes::rd::testing::RdFormEngine>();
        auto form = kd::schemes::rd::testing::openShownRptForm(
            maturityListFormDesc(c.mode), [&c](ui::RptRequest& r) { startMaturityListReport(c.mode, r); }, engine);
        ASSERT_TRUE(form);
        if (c.mode == NkRptMode::DueMaturity) {
            ASSERT_TRUE(form->option("optOrderBy", "Reg.No. wise"));
            EXPECT_TRUE(form->option("optOrderBy", "Reg.No. wise")->isVisibleTo(form.get()));
        }
        if (c.family) form->option("optWise", "Family Wise")->click();
        form->option(kNkPrintAs, kNkPrintCertificateDetail)->click();
        if (c.mode == NkRptMode::DueMaturity) {
            EXPECT_FALSE(form->option("optOrderBy", "Reg.No. wise")->isVisibleTo(form.get()));
        }
        form->cmdOk->click();
        EXPECT_EQ(answers.count(), 0u) << int(c.mode);
        ASSERT_EQ(engine->printed.size(), 1u) << int(c.mode);
        EXPECT_EQ(engine->ids[0].nRptID, 1103);
        auto printed = std::dynamic_pointer_cast<clsPrNKICertificateDetl>(engine->printed[0]);
        ASSERT_TRUE(printed) << int(c.mode);
        EXPECT_EQ(printed->nRpt, c.mode);
        EXPECT_EQ(printed->bFmlyWise, c.family);
        EXPECT_EQ(printed->nIndv, 0);
        EXPECT_TRUE(printed->dDateStart.isZero());
        EXPECT_EQ(listed(printed), c.listed) << int(c.mode);
    }
}

TEST_F(NkCertificateDetailTest, HolderDetailStaysTheFormsFirstChoice)
{
    auto engine = std::make_shared<kd::schemes::rd::testing::RdFormEngine>();
    auto form = kd::schemes::rd::testing::openShownRptForm(
        maturityListFormDesc(NkRptMode::DueMaturity),
        [](ui::RptRequest& r) { startMaturityListReport(NkRptMode::DueMaturity, r); }, engine);
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->option(kNkPrintAs, kNkPrintHolderDetail)->isChecked());
    form->option("optOrderBy", "Reg.No. wise")->click();
    form->cmdOk->click();
    ASSERT_EQ(engine->printed.size(), 1u);
    EXPECT_EQ(engine->ids[0].nRptID, 1107);
    auto printed = std::dynamic_pointer_cast<clsPrNKIPreMatDetail>(engine->printed[0]);
    ASSERT_TRUE(printed);
    EXPECT_EQ(printed->nOrderBy, 1);
    form->option(kNkPrintAs, kNkPrintCertificateDetail)->click();
    form->cmdOk->click();
    ASSERT_EQ(engine->printed.size(), 2u);
    EXPECT_EQ(engine->ids[1].nRptID, 1103);
}

TEST_F(NkCertificateDetailTest, TheReportsMenuOffersItInModesOneAndFour)
{
    registerForms();
    for (int mode : {0, 1, 2, 4}) {
        ASSERT_TRUE(shell::openForm("frmPrNKISubscription", {"Menu", {dao::Variant(mode)}}));
        const auto shown = kd::schemes::rd::testing::shownRptForms();
        ASSERT_EQ(shown.size(), 1u) << mode;
        const bool offered = shown[0]->option(kNkPrintAs, kNkPrintCertificateDetail) != nullptr;
        EXPECT_EQ(offered, mode == 1 || mode == 4) << mode;
        delete shown[0];
    }
}

}  // namespace
}  // namespace kd::schemes::nsckvp::testing
