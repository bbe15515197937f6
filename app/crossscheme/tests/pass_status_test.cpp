// The accounts-due-to-pass list (1286) and its options: only accounts not
// yet passed, every filter together, a client without a family row kept,
// the headings and blank columns of one client or branch, numbers and
// totals afresh in every copy, and two runs at once each with its own rows.
#include "pass_status_files.h"

#include <crossscheme/pr_pass_status.h>
#include <crossscheme/rpt_pass_status.h>

#include <reporttest/golden_pages.h>

#include <QApplication>
#include <QPointer>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace kd::crossscheme {
namespace {

using Lines = std::vector<std::string>;

// "name scheme amount" of every row the report lists, in its order.
Lines passListed(clsPrPassStatus& r)
{
    Lines out;
    // A refused load returns before InitPrint, so EndPrint and Unload run only for a report that
    // did load. The message it raised stays in `answers` for the caller to check and clear.
    if (!r.Load()) return {"(nothing)"};
    std::string c1, c2, c3;
    r.InitPrint(c1, c2, c3);
    // One counter goes to MoveFirst and to the MoveNext calls; the number compared is the one the
    // report answers for SRNO, not this variable.
    std::int32_t serial = 0;
    r.MoveFirst(serial);
    while (!r.tblSource()->Eof()) {
        out.push_back(r.Token("SRNO").toString() + " " + r.Value("Indv_Name").toString() + " " +
                      r.Token("SCHEME").toString() + " " + r.Token("STARTAMT").toString());
        r.MoveNext(serial);
    }
    // Both closing calls run before the rows are returned, so a test may list the same report
    // object a second time.
    r.EndPrint(false);
    r.Unload(false);
    return out;
}

// The base TearDown fails a test for any message still in `answers`, so a test that provokes one
// must look at it and then clear it.
class PassStatus : public testing::PassStatusFiles {
protected:
    // Callers set exactly one of the three flags. All five schemes start ticked and the client,
    // family and branch filters keep the class's own defaults, so a test changes only what it is
    // about.
    static std::shared_ptr<clsPrPassStatus> report(bool family, bool client, bool branch)
    {
        auto r = std::make_shared<clsPrPassStatus>();
        r->bPPF = r->bRD = r->bFD = r->bMIS = r->bSCSS = true;
        r->bFmlyWise = family;
        r->bIndvWise = client;
        r->bBrncWise = branch;
        return r;
    }
    static Lines texts(const kd::reporttest::PageLines& pages) { return kd::reporttest::pageCellTexts(pages); }
    // Compares whole cells, never parts: "Family Name: Rao" does not count as "Name". The checks
    // that a column heading is gone rely on this.
    static bool has(const Lines& t, const std::string& text) { return std::find(t.begin(), t.end(), text) != t.end(); }
};

TEST_F(PassStatus, OnlyAccountsNotPassedUnderEveryFilterTogether)
{
    accounts();
    struct Case {
        const char* what;
        bool family, client, branch;
        int indv, fmly, brnc;
        Lines expected;
    };
    // A zero in indv, fmly or brnc leaves that filter off: the first case has all three at 0 and
    // lists all four due accounts. Filters combine, so client 72, who belongs to family 8, asked
    // for together with family 7 gives no row.
    const std::vector<Case> cases{
        {"subscriber-wise, all clients, by name",
         false, true, false, 0, 0, 0,
         {"1 Anil Kapoor PPF 500.00", "2 Anil Kapoor SCSS 15,000.00", "3 Mohan Das RD 250.00",
          "4 Sunita Rao RD 1,000.00"}},
        {"family-wise: the client without a family row first, under a blank family",
         true, false, false, 0, 0, 0,
         {"1 Mohan Das RD 250.00", "2 Anil Kapoor PPF 500.00", "3 Anil Kapoor SCSS 15,000.00",
          "4 Sunita Rao RD 1,000.00"}},
        {"branch-wise by branch number", false, false, true, 0, 0, 0,
         {"1 Anil Kapoor PPF 500.00", "2 Mohan Das RD 250.00", "3 Anil Kapoor SCSS 15,000.00",
          "4 Sunita Rao RD 1,000.00"}},
        {"one branch", false, false, true, 0, 0, 2, {"1 Anil Kapoor SCSS 15,000.00", "2 Sunita Rao RD 1,000.00"}},
        {"family and client that agree", false, true, false, 71, 7, 0,
         {"1 Anil Kapoor PPF 500.00", "2 Anil Kapoor SCSS 15,000.00"}},
        {"family and client that do not agree", false, true, false, 72, 7, 0, {"(nothing)"}},
        {"a filter of another arrangement still holds", true, false, false, 0, 0, 1,
         {"1 Mohan Das RD 250.00", "2 Anil Kapoor PPF 500.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new report for each case, so no filter is carried over from the one before.
        auto r = report(c.family, c.client, c.branch);
        r->nIndv = c.indv;
        r->nFmly = c.fmly;
        r->nBrnc = c.brnc;
        EXPECT_EQ(passListed(*r), c.expected);
        // An empty result must also have raised exactly one message. Clearing it lets a later case
        // count from zero again.
        if (c.expected == Lines{"(nothing)"}) {
            ASSERT_EQ(answers.count(), 1u);
            EXPECT_EQ(answers.last().text, "No Entry Found");
            answers.clear();
        }
    }
}

TEST_F(PassStatus, OnlyTheTickedSchemesAndInAGroupOnlyTheAgencysAccounts)
{
    accounts();
    // Same client and scheme as account 20 but agency 2, so only the amount, 300 against 1,000,
    // tells the two rows apart.
    account("RD_Main", "RD_IdNo", "Indv_Sno", "Deno_Amt", "Status", 22, 72, "300", 0, 1, "03/04/2020", "", 2);
    auto r = report(false, true, false);
    r->bPPF = r->bSCSS = false;
    EXPECT_EQ(passListed(*r), (Lines{"1 Mohan Das RD 250.00", "2 Sunita Rao RD 1,000.00", "3 Sunita Rao RD 300.00"}));
    // Outside group mode both agencies' accounts were listed; now only account 22 is left and it
    // is numbered 1. The same report object is loaded again, so rows of its first run would show
    // here. TearDown puts both globals back.
    gbGroupMode = true;
    gnAgntSno = 2;
    EXPECT_EQ(passListed(*r), (Lines{"1 Sunita Rao RD 300.00"}));
}

TEST_F(PassStatus, NothingTickedOrNothingDueSaysNoEntryFound)
{
    accounts();
    auto none = report(false, true, false);
    none->bPPF = none->bRD = none->bFD = none->bMIS = none->bSCSS = false;
    EXPECT_FALSE(none->Load());
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "No Entry Found");
    answers.clear();
    auto passed = report(false, true, false);
    // Each of the three accounts left fails in its own way: TD 30 has status 0 but a pass date, TD
    // 31 has status 1 and a pass date, MIS 40 has status 1 and no date. An account is due only
    // with status 0 and no pass date.
    passed->bPPF = passed->bRD = passed->bSCSS = false;  // TD and MIS: none due
    EXPECT_FALSE(passed->Load());
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "No Entry Found");
    answers.clear();
}

TEST_F(PassStatus, AFailedGatheringIsToldAndLeavesNoRows)
{
    accounts();
    // SCSS is still ticked, so the gathering needs the missing table. Load must turn that failure
    // into a message and a false result, not let it escape to the caller.
    gdbPos.execute("DROP TABLE SCSS_Main", dao::opt::FailOnError);
    auto r = report(false, true, false);
    EXPECT_FALSE(r->Load());
    ASSERT_EQ(answers.count(), 1u);
    // Searching backwards from position 0 can match only at the start, so this fixes the opening
    // sentence and leaves the text after it free.
    EXPECT_EQ(answers.last().text.rfind("The list of accounts due to pass could not be made.", 0), 0u)
        << answers.last().text;
    answers.clear();
}

TEST_F(PassStatus, FamilyWisePagesNumberAndTotalEveryCopyAlike)
{
    accounts();
    auto r = report(true, false, false);
    r->oRptPrintParams()->iCopies = 2;
    kd::reporttest::ReportLayouts layouts;
    const auto pages = kd::reporttest::printPages(layouts, r);
    kd::reporttest::expectGoldenPages(KD_CROSSSCHEME_GOLDEN_DIR, "pass_status_family", pages);
    // Each copy fits one page, so pages[0] is the first copy and pages[1] the second.
    ASSERT_EQ(pages.size(), 2u);
    const Lines first = texts({pages[0]}), second = texts({pages[1]});
    // Serials or totals running on would differ here: the second copy would start at 5 and end
    // with 33,500.00 instead of 16,750.00.
    EXPECT_EQ(second, first);
    EXPECT_TRUE(has(first, "Report Date: 10/05/2020"));
    // The blank family is Mohan Das's: family 9 has no row, so nothing follows the colon and its
    // space.
    EXPECT_TRUE(has(first, "Family Name: "));
    EXPECT_TRUE(has(first, "Family Name: Kapoor"));
    EXPECT_TRUE(has(first, "Family Name: Rao"));
    EXPECT_TRUE(has(first, "Name"));
    EXPECT_TRUE(has(first, "Branch Name"));
    // Kapoor's total, then the grand total of the copy.
    EXPECT_TRUE(has(first, "15,500.00"));
    // Kapoor's 500 + 15,000 makes 15,500; Rao's 1,000 and Mohan Das's 250 bring it to 16,750.
    EXPECT_TRUE(has(first, "16,750.00"));
    EXPECT_TRUE(has(second, "4"));
    EXPECT_FALSE(has(second, "5"));
}

TEST_F(PassStatus, OneClientOrOneBranchHeadsTheListAndBlanksItsColumn)
{
    accounts();
    auto client = report(false, true, false);
    client->nIndv = 71;
    kd::reporttest::ReportLayouts layouts;
    const Lines c = texts(kd::reporttest::printPages(layouts, client));
    // The name moves into the heading, so neither the column's caption nor the name as a cell of
    // its own may remain; the branch column stays.
    EXPECT_TRUE(has(c, "Individual Name : Anil Kapoor"));
    EXPECT_FALSE(has(c, "Name"));
    EXPECT_FALSE(has(c, "Anil Kapoor"));
    EXPECT_TRUE(has(c, "Branch Name"));
    EXPECT_TRUE(has(c, "Civil Lines"));

    auto branch = report(false, false, true);
    branch->nBrnc = 1;
    const auto pages = kd::reporttest::printPages(layouts, branch);
    kd::reporttest::expectGoldenPages(KD_CROSSSCHEME_GOLDEN_DIR, "pass_status_branch", pages);
    const Lines b = texts(pages);
    EXPECT_TRUE(has(b, "Branch Name: Mall Road"));
    EXPECT_FALSE(has(b, "Branch Name"));
    EXPECT_FALSE(has(b, "Mall Road"));
    EXPECT_TRUE(has(b, "Mohan Das"));
    // Mall Road's due accounts are PPF 500 and RD 250.
    EXPECT_TRUE(has(b, "750.00"));
}

TEST_F(PassStatus, TwoRunsAtOnceKeepTheirOwnRows)
{
    accounts();
    auto kapoor = report(false, true, false);
    kapoor->nFmly = 7;
    auto rao = report(false, true, false);
    rao->nIndv = 72;
    // Both reports load before either is read. Were the rows kept in one shared place, the second
    // Load would disturb the first report's list.
    ASSERT_TRUE(kapoor->Load());
    ASSERT_TRUE(rao->Load());
    std::string c1, c2, c3;
    kapoor->InitPrint(c1, c2, c3);
    rao->InitPrint(c1, c2, c3);
    std::int32_t serial = 0;
    Lines names;
    kapoor->MoveFirst(serial);
    while (!kapoor->tblSource()->Eof()) {
        names.push_back(kapoor->Value("Indv_Name").toString() + " " + kapoor->Token("SCHEME").toString());
        kapoor->MoveNext(serial);
    }
    EXPECT_EQ(names, (Lines{"Anil Kapoor PPF", "Anil Kapoor SCSS"}));
    // Read only after the other report has reached its end, which must not have moved this one.
    // Client 72 has a single due account, RD 20, because TD 31 and MIS 40 have status 1.
    rao->MoveFirst(serial);
    ASSERT_FALSE(rao->tblSource()->Eof());
    EXPECT_EQ(rao->Value("Indv_Name").toString(), "Sunita Rao");
    rao->MoveNext(serial);
    EXPECT_TRUE(rao->tblSource()->Eof());
    kapoor->EndPrint(false);
    rao->EndPrint(false);
    kapoor->Unload(false);
    rao->Unload(false);
}

// ---- the options form ------------------------------------------------------

class PassStatusForm : public testing::PassStatusFiles {
protected:
    std::shared_ptr<ui::testing::RecordingRptEngine> engine = std::make_shared<ui::testing::RecordingRptEngine>();
    // Becomes null by itself if the form is destroyed earlier, so TearDown cannot delete it twice.
    QPointer<ui::frmRptParams> form;

    void TearDown() override
    {
        // The form goes first, while the databases and hooks that the base TearDown closes and
        // resets are still in place.
        if (form) delete form.data();
        PassStatusFiles::TearDown();
    }
    ui::frmRptParams& open()
    {
        form = new ui::frmRptParams(prPassStatusFormDesc(), [](ui::RptRequest& r) { startPrPassStatus(r); }, engine);
        form->show();
        QApplication::processEvents();
        return *form;
    }
    std::shared_ptr<clsPrPassStatus> printed(std::size_t i) const
    {
        // Gives null both for an index past the end and for a report of another class, so callers
        // assert on it before use.
        return i < engine->printed.size() ? std::dynamic_pointer_cast<clsPrPassStatus>(engine->printed[i]) : nullptr;
    }
};

TEST_F(PassStatusForm, OpensBranchWiseWithEverySchemeTicked)
{
    auto& f = open();
    EXPECT_EQ(f.windowTitle().toStdString(), "A/c(s) Due to Pass");
    EXPECT_EQ(f.values().text(passstatus::Arrangement), "Branch Wise");
    EXPECT_TRUE(f.offered(passstatus::Branch));
    EXPECT_FALSE(f.offered(passstatus::Family));
    EXPECT_FALSE(f.offered(passstatus::Subscriber));
    for (const char* s : {passstatus::SCSS, passstatus::RD, passstatus::PPF, passstatus::FD, passstatus::MIS})
        EXPECT_TRUE(f.values().checked(s)) << s;
}

TEST_F(PassStatusForm, OkHandsTheChoicesAndOnlyTheSeenPickerCounts)
{
    accounts();
    auto& f = open();
    f.setParamValue(passstatus::Arrangement, std::string(passstatus::FamilyWise));
    // The family is set after the arrangement, since the branch-wise form that opens does not
    // offer this picker.
    f.setParamValue(passstatus::Family, 7);
    f.setParamValue(passstatus::MIS, false);
    f.cmdOk_Click();
    ASSERT_EQ(engine->printed.size(), 1u);
    auto first = printed(0);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->bFmlyWise);
    EXPECT_FALSE(first->bBrncWise);
    EXPECT_FALSE(first->bIndvWise);
    EXPECT_EQ(first->nFmly, 7);
    EXPECT_FALSE(first->bMIS);
    EXPECT_TRUE(first->bRD && first->bFD && first->bPPF && first->bSCSS);
    EXPECT_EQ(engine->ids.back().nRptID, 1286);
    // Back to branch-wise: the family chosen no longer restricts the list.
    f.setParamValue(passstatus::Arrangement, std::string(passstatus::BranchWise));
    f.cmdOk_Click();
    ASSERT_EQ(engine->printed.size(), 2u);
    auto second = printed(1);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->bBrncWise);
    EXPECT_LE(second->nFmly, 0);
    // All four due accounts, not just family 7's two. MIS is still unticked from before, which
    // changes nothing as MIS 40 is not due.
    EXPECT_EQ(passListed(*second).size(), 4u);
    // Each OK makes a new report object, so a later choice cannot alter one already handed to the
    // engine.
    EXPECT_NE(first, second);
}

TEST_F(PassStatusForm, NoSchemeTickedIsRefusedAndNothingPrints)
{
    auto& f = open();
    for (const char* s : {passstatus::SCSS, passstatus::RD, passstatus::PPF, passstatus::FD, passstatus::MIS})
        f.setParamValue(s, false);
    f.cmdOk_Click();
    // The form refuses before the engine is reached, and with its own wording, not the "No Entry
    // Found" that Load gives when no scheme is ticked.
    EXPECT_TRUE(engine->printed.empty());
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Tick at least one scheme: SCSS, RD, PPF, FD or MIS.");
    answers.clear();
}

}  // namespace
}  // namespace kd::crossscheme
