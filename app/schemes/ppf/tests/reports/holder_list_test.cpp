// The PPF account holder list on its shipped layout: which accounts each
// choice lists and in what order, the numbering, addresses and balance totals
// of the groupings, and its parameter form driven headless.

#include "ppf_report_fixture.h"
#include "rd_report_test_support.h"

#include <ppf/rpt_holder_list.h>
#include <ppf/services.h>

#include <shell/agency_state.h>
#include <shell/forms.h>
#include <ui/rptparams.h>
#include <widgets/qdbcombo.h>

#include <QApplication>
#include <QCheckBox>
#include <QPointer>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kd::schemes::ppf::testing {
namespace {

using kd::schemes::rd::testing::billsCellTexts;

// Besides the common accounts: one transferred (branch 2), one matured, one
// prematured, one expired but extended and one expired only; two families;
// balances as their latest years stand; a joint holder and telephones.
class PPFHolderListTest : public PPFReportTest {
protected:
    void SetUp() override
    {
        PPFReportTest::SetUp();
        // An ASSERT that fails in the base SetUp only returns from that function, so this check
        // stops the inserts below from running against files that were not prepared.
        if (HasFatalFailure()) return;
        gdFinYearC = rptDmy("31/03/2025");
        addBranch(2, "Civil Lines");
        // The name goes into both name columns, so the two agree by default. The form test that
        // needs to tell them apart overwrites Fmly_NmPst afterwards.
        for (const auto& [sno, name] : {std::pair{7, "Kapoor House"}, {8, "Das Family"}})
            gdbAgent.execute("INSERT INTO FAMILY (Fmly_Sno, Fmly_Name, Fmly_NmPst) VALUES (?, ?, ?)",
                             dao::opt::FailOnError, {sno, std::string(name), std::string(name)});
        // Holders 2 and 3 are the namesakes. Putting them in one family and holder 4 in another
        // makes the family list differ from the subscriber list in its groups but not in its
        // order.
        gdbAgent.execute("UPDATE INDIVIDUAL SET Fmly_Sno = 7 WHERE Indv_Sno IN (2, 3)", dao::opt::FailOnError);
        gdbAgent.execute("UPDATE INDIVIDUAL SET Fmly_Sno = 8 WHERE Indv_Sno = 4", dao::opt::FailOnError);
        // Holder 2 owns three of the listed accounts, 1010, 1011 and 1018, so an address printed
        // per account shows up three times and one printed per family just once.
        gdbAgent.execute("UPDATE INDIVIDUAL SET Indv_Add1 = '5 Mall Road', Indv_Add2 = 'Shimla', Indv_PhnR = '2654321' "
                         "WHERE Indv_Sno = 2",
                         dao::opt::FailOnError);
        gdbAgent.execute(
            "UPDATE INDIVIDUAL SET Indv_Add1 = '9 Lake View', Indv_Mobil = '9811122233' WHERE Indv_Sno = 3",
            dao::opt::FailOnError);
        // The last argument is the account's state: 2 transferred, 3 matured, 4 prematured, 5
        // expired. Accounts 1018 and 1019 share state 5 on purpose, so that the extension set
        // below is what separates them.
        addAccount(15, 1, 4, "1015", "10/03/2015", "15/03/2015", 2);
        addAccount(16, 1, 4, "1016", "01/04/2008", "01/04/2008", 3);
        addAccount(17, 1, 3, "1017", "01/04/2010", "01/04/2010", 4);
        addAccount(18, 1, 2, "1018", "01/04/2005", "01/04/2005", 5);
        addAccount(19, 1, 4, "1019", "01/04/2006", "01/04/2006", 5);
        // 1015 becomes the sole listed account of branch 2, which leaves the second branch group
        // with one row and a balance of 3,000.
        gdbPos.execute("UPDATE PPF_Main SET Brnc_Sno = 2 WHERE PPF_Idno = 15", dao::opt::FailOnError);
        // The extension brings 1018 into the lists. 1019 gets none and so appears in no expected
        // list, not even that of its own holder's family.
        gdbPos.execute("UPDATE PPF_Main SET Ext_Type = 'Without Deposit', Noof_Extn = 1 WHERE PPF_Idno = 18",
                       dao::opt::FailOnError);
        // Forced closing balances, and one year still running whose interest is not yet counted.
        for (const auto& [id, balance] : std::vector<std::pair<int, std::string>>{
                 {10, "25000"}, {12, "1000"}, {15, "3000"}, {16, "0"}, {17, "0"}, {18, "150000"}})
            gdbPos.execute("INSERT INTO PPF_FinYr (PPF_Idno, FinYearB, FinYearE, Close_Bal, Is_ForzenCB) "
                           "VALUES (?, ?, ?, ?, True)",
                           dao::opt::FailOnError,
                           {id, rptDmy("01/04/2023"), rptDmy("31/03/2024"), *dao::Currency::parse(balance)});
        // The running year stores its parts instead of a closing balance. Its 800 of interest is
        // there to be left out: adding it would print 13,300.50 instead of 12,500.50.
        gdbPos.execute("INSERT INTO PPF_FinYr (PPF_Idno, FinYearB, FinYearE, Open_Bal, Depo_Amt, Depo_Int, "
                       "Is_ForzenCB) VALUES (11, ?, ?, ?, ?, ?, False)",
                       dao::opt::FailOnError,
                       {rptDmy("01/04/2024"), rptDmy("31/03/2025"), *dao::Currency::parse("10000"),
                        *dao::Currency::parse("2500.50"), *dao::Currency::parse("800")});
        // One row carries two joint names for account 10, so both must print from it, each on its
        // own line. Relation 3 is the one that prints as "Daughter".
        gdbPos.execute("INSERT INTO BH_Holder (BH_Srno, Scheme, Schm_Idno, BH_Name, BH_Relation, BH_Name_1, "
                       "BH_Relation_1) VALUES (1, 6, 10, 'Priya Kapoor', 3, 'Ritu Kapoor', 3)",
                       dao::opt::FailOnError);
    }

    // Sets just the grouping flag that matches the mode, and leaves the other choices at the
    // report's own defaults. A mode spelt differently from these three would set no grouping at
    // all.
    static std::shared_ptr<clsPrPPFAccount> report(const char* mode = "subscriber")
    {
        auto r = std::make_shared<clsPrPPFAccount>();
        r->bIndvWise = std::string(mode) == "subscriber";
        r->bFmlyWise = std::string(mode) == "family";
        r->bBrncWise = std::string(mode) == "branch";
        return r;
    }

    // The rows the pages print as "<number> <account>": the number (x 720) and
    // the account (x 4220) on one line.
    static std::vector<std::string> rowsPrinted(const kd::reporttest::PageLines& pages)
    {
        std::vector<std::string> out;
        for (const auto& page : pages) {
            for (const std::string& line : page) {
                const auto blank = line.find(' ');
                // A page line reads "x,y text", and rfind with position 0 is a prefix test. The
                // "10" test keeps account numbers and drops headings in the same column. A line
                // without a blank is skipped too: npos + 1 wraps to 0, and the text there starts
                // with "42".
                if (line.rfind("4220,", 0) != 0 || line.compare(blank + 1, 2, "10") != 0) continue;
                // For "4220,3100 1018" the blank is at 9, so the substring from 5 of length 4
                // gives "3100".
                const std::string y = line.substr(5, blank - 5);
                std::string recNo;
                // The blank after y makes the match exact, so y 310 does not pick up a number
                // printed at 3100. Without a match the number stays empty and the row comes out as
                // " 1018", which fails the comparison rather than hiding the gap.
                for (const std::string& other : page)
                    if (other.rfind("720," + y + " ", 0) == 0) recNo = other.substr(other.find(' ') + 1);
                out.push_back(recNo + " " + line.substr(blank + 1));
            }
        }
        return out;
    }
    static std::vector<std::string> accounts(const kd::reporttest::PageLines& pages)
    {
        std::vector<std::string> out;
        // Cuts at the first blank, so the account survives even where the row number in front of
        // it is empty.
        for (const std::string& r : rowsPrinted(pages)) out.push_back(r.substr(r.find(' ') + 1));
        return out;
    }
};

TEST_F(PPFHolderListTest, SubscriberWiseListsEveryStateAndTheExtendedWithBalancesAndHolders)
{
    // Group mode limits the list to the open agency. Without it account 1014 of another agency
    // would join the list and shift the numbers after it.
    gbGroupMode = true;
    const auto pages = kd::reporttest::printPages(layouts_, report());
    kd::reporttest::expectGoldenPages(KD_PPF_REPORT_GOLDEN_DIR, "ppf_holder_list_subscriber", pages);
    // By name (namesakes together), then pass date: numbered through the list.
    EXPECT_EQ(rowsPrinted(pages),
              (std::vector<std::string>{"1 1018", "2 1017", "3 1010", "4 1011", "5 1012", "6 1016", "7 1015"}));
    // The golden file pins the whole page. The counts from here on state the figures that matter,
    // so a regenerated golden file cannot quietly change them.
    const auto texts = billsCellTexts(pages);
    EXPECT_EQ(countOf(texts, "PPF Accounts List"), 1);
    EXPECT_EQ(countOf(texts, "Date : 03/06/2024"), 1);
    // A running year's balance leaves its interest out: 10,000.00 + 2,500.50.
    EXPECT_EQ(countOf(texts, "12,500.50"), 1);
    // Amounts are grouped the Indian way, in lakhs: 150000 prints as 1,50,000.00.
    EXPECT_EQ(countOf(texts, "1,50,000.00"), 1);
    // One group: its footer's running total is the grand total again.
    EXPECT_EQ(countOf(texts, "1,91,500.50"), 2);
    EXPECT_EQ(countOf(texts, "Transferred"), 1);
    EXPECT_EQ(countOf(texts, "Prematured"), 1);
    EXPECT_EQ(countOf(texts, "Joint Hldr :Daughter : Priya Kapoor"), 1);
    EXPECT_EQ(countOf(texts, "Joint Hldr :Daughter : Ritu Kapoor"), 1);
    // Every account of the holder shows the address and telephones.
    EXPECT_EQ(countOf(texts, "5 Mall Road"), 3);
    EXPECT_EQ(countOf(texts, "2654321"), 3);
    EXPECT_EQ(countOf(texts, "9811122233"), 2);
}

TEST_F(PPFHolderListTest, WhatEachChoiceLists)
{
    // The defaults are the widest choice, so each case names just what it narrows; -1 and an empty
    // date mean no limit. Designated initializers must follow the order of declaration, so a new
    // field has to be placed with the cases in mind.
    struct Case {
        const char* what;
        bool matured = true, running = true, transferred = true, extended = true;
        bool group = true;
        const char* mode = "subscriber";
        std::int32_t indv = -1, fmly = -1, brnch = -1;
        const char* from = "";
        const char* upto = "";
        std::vector<std::string> listed;  // none: "No Entry Found"
    };
    // The not passed account 1013 shows up when matured, running and transferred are all off,
    // whether or not extended is on. Turning on any of those three replaces it with accounts in
    // the chosen states. In the date case 1017 lies exactly on the lower end, 01/04/2010, and must
    // stay, while 1018 and 1016 are older and drop out.
    const std::vector<Case> cases = {
        {.what = "no state: not passed only", .matured = false, .running = false, .transferred = false,
         .extended = false, .listed = {"1013"}},
        {.what = "extended only adds to not passed", .matured = false, .running = false, .transferred = false,
         .listed = {"1018", "1013"}},
        {.what = "matured: 3 and 4", .running = false, .transferred = false, .extended = false,
         .listed = {"1017", "1016"}},
        {.what = "running and transferred", .matured = false, .extended = false,
         .listed = {"1010", "1011", "1012", "1015"}},
        {.what = "outside a group every agency", .group = false,
         .listed = {"1018", "1017", "1010", "1011", "1012", "1014", "1016", "1015"}},
        {.what = "one holder's accounts", .indv = 2, .listed = {"1018", "1010", "1011"}},
        {.what = "the namesake's apart", .indv = 3, .listed = {"1017", "1012"}},
        {.what = "one family", .mode = "family", .fmly = 8, .listed = {"1016", "1015"}},
        {.what = "one branch", .mode = "branch", .brnch = 2, .listed = {"1015"}},
        {.what = "pass dates, both ends in", .from = "01/04/2010", .upto = "20/07/2023",
         .listed = {"1017", "1010", "1011", "1015"}},
        {.what = "from a date on", .from = "01/06/2024", .listed = {"1012"}},
        {.what = "another agency's holder", .indv = 5, .listed = {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The mode is a global, so each case sets it afresh instead of inheriting it from the case
        // before.
        gbGroupMode = c.group;
        // The message appears while the pages are being made, so its reply has to be ready
        // beforehand. Clearing first makes the count below belong to this case alone.
        answers.clear();
        answers.ok();
        auto r = report(c.mode);
        r->bMatured = c.matured;
        r->bContinue = c.running;
        r->bTransfer = c.transferred;
        r->bExtended = c.extended;
        r->nIndv = c.indv;
        r->nFmly = c.fmly;
        r->nBrnch = c.brnch;
        // An empty text leaves the report's date zero, which is its "no limit" value.
        if (*c.from) r->dDateFrom = rptDmy(c.from);
        if (*c.upto) r->dDateUpto = rptDmy(c.upto);
        EXPECT_EQ(accounts(kd::reporttest::printPages(layouts_, r)), c.listed);
        if (c.listed.empty()) {
            ASSERT_EQ(answers.count(), 1u);
            EXPECT_EQ(answers.last().text, "No Entry Found");
        } else {
            // A list with rows must raise no message; otherwise a stray one would go unnoticed,
            // because its reply is already waiting.
            EXPECT_EQ(answers.count(), 0u);
        }
    }
}

TEST_F(PPFHolderListTest, FamilyWiseNumbersEachFamilyAfreshAndPrintsItsAddressOnce)
{
    gbGroupMode = true;
    const auto pages = kd::reporttest::printPages(layouts_, report("family"));
    kd::reporttest::expectGoldenPages(KD_PPF_REPORT_GOLDEN_DIR, "ppf_holder_list_family", pages);
    // The order is the same as in the subscriber list. The second family's first account, 1016,
    // takes number 1 again instead of 6.
    EXPECT_EQ(rowsPrinted(pages),
              (std::vector<std::string>{"1 1018", "2 1017", "3 1010", "4 1011", "5 1012", "1 1016", "2 1015"}));
    const auto texts = billsCellTexts(pages);
    EXPECT_EQ(countOf(texts, "Family : Kapoor House"), 1);
    EXPECT_EQ(countOf(texts, "Family : Das Family"), 1);
    // The address comes from the family's first row, 1018 of holder 2. Holder 3's rows in the same
    // family print none, although the address differs.
    EXPECT_EQ(countOf(texts, "5 Mall Road"), 1);
    EXPECT_EQ(countOf(texts, "9 Lake View"), 0);  // the namesake's account is not the family's first
    // The first family's footer has its own balances so far; the second's and the report's all of them.
    EXPECT_EQ(countOf(texts, "1,88,500.50"), 1);
    EXPECT_EQ(countOf(texts, "1,91,500.50"), 2);
}

// Each telephone prints under its own caption, on the caption line under
// the account's, clear of Status and Balance; a long address line wraps
// within its room, short of the next line's place.
TEST_F(PPFHolderListTest, TelephonesUnderTheirOwnCaptionsAddressesWithinTheirRoom)
{
    // Three different numbers, so that a value under the wrong caption is noticed, and an address
    // too long for one line.
    gdbAgent.execute("UPDATE INDIVIDUAL SET Indv_PhnO = '2650000', Indv_Mobil = '9800012345', "
                     "Indv_Add1 = 'Flat 4 Kapoor Niwas Lower Bazaar' WHERE Indv_Sno = 2",
                     dao::opt::FailOnError);
    const auto pages = kd::reporttest::printPages(layouts_, report());
    const auto& p = pages.at(0);
    // Where a text prints: "x,y".
    const auto at = [&p](const std::string& text) {
        // Compares the whole text after the coordinates and takes the first hit on the page. A
        // text that is not printed gives an empty string, hence the ASSERTs on caption and value
        // before their positions are compared.
        for (const std::string& l : p)
            if (l.substr(l.find(' ') + 1) == text) return l.substr(0, l.find(' '));
        return std::string();
    };
    const auto x = [](const std::string& xy) { return xy.substr(0, xy.find(',')); };
    const struct {
        const char* caption;
        const char* value;
    } columns[] = {{"Phone (R)", "2654321"}, {"Phone (O)", "2650000"}, {"Mobile", "9800012345"}};
    for (const auto& c : columns) {
        SCOPED_TRACE(c.caption);
        ASSERT_NE(at(c.caption), "");
        ASSERT_NE(at(c.value), "");
        EXPECT_EQ(x(at(c.value)), x(at(c.caption)));
        // The caption on the line under "Status", not on its line.
        EXPECT_NE(at(c.caption).substr(at(c.caption).find(',')), at("Status").substr(at("Status").find(',')));
    }
    // The long first line wraps within its 1600 twips: it stopped at the next line's 2920.
    EXPECT_EQ(at("Flat 4 Kapoor"), "1220,1320");
    // Each wrapped piece keeps x 1220 and moves down by 200. The room ends at 1220 + 1600 = 2820,
    // which is 100 short of the next line's 2920.
    EXPECT_EQ(at("Niwas Lower"), "1220,1520");
    EXPECT_EQ(at("Bazaar"), "1220,1720");
    EXPECT_EQ(kd::reporttest::firstCrowding(pages, 80, 11200), "");
}

TEST_F(PPFHolderListTest, BranchWiseNumbersThroughTheListAndTotalsAreTheSameOnEveryCopy)
{
    gbGroupMode = true;
    auto r = report("branch");
    r->bPrintAdd = false;
    // Two copies show whether the totals start over. If they ran on, the second copy's grand total
    // would be 3,83,001.00 and the counts below would come out short.
    r->oRptPrintParams()->iCopies = 2;
    const auto pages = kd::reporttest::printPages(layouts_, r);
    // 1015 is in the second branch yet carries number 7: unlike families, branches do not restart
    // the numbering.
    const std::vector<std::string> copy = {"1 1018", "2 1017", "3 1010", "4 1011", "5 1012", "6 1016", "7 1015"};
    std::vector<std::string> both = copy;
    both.insert(both.end(), copy.begin(), copy.end());
    EXPECT_EQ(rowsPrinted(pages), both);
    const auto texts = billsCellTexts(pages);
    EXPECT_EQ(countOf(texts, "Branch : Mall Road"), 2);
    EXPECT_EQ(countOf(texts, "Branch : Civil Lines"), 2);
    EXPECT_EQ(countOf(texts, "1,88,500.50"), 2);  // the first branch's footer, each copy
    // Two per copy: the second branch's footer, which runs on from the first, and the grand total.
    EXPECT_EQ(countOf(texts, "1,91,500.50"), 4);
    // With addresses switched off holder 2's address must vanish, while the branch heading "Mall
    // Road" stays.
    EXPECT_EQ(countOf(texts, "5 Mall Road"), 0);
}

TEST_F(PPFHolderListTest, PrintsToPdf)
{
    const std::string pdf = kd::reporttest::printToPdf(layouts_, report("family"), layouts_.folder(),
                                                       "ppf_holder_list_1202");
    ASSERT_FALSE(pdf.empty());
    // The seven rows and both family groups fit on a single page.
    EXPECT_EQ(kd::reporttest::pdfPageCount(pdf), 1);
}

class PPFHolderListFormTest : public PPFHolderListTest {
protected:
    void TearDown() override
    {
        // The form goes first, while the files and settings of the base fixture that it was opened
        // on are still in place.
        form.reset();
        PPFHolderListTest::TearDown();
    }
    void open() {
        // The form gets the recording engine, so pressing OK leaves the report, its ids and its
        // print parameters in the engine's lists for the tests to read.
        form = kd::schemes::rd::testing::openShownRptForm(ppfAccountFormDesc(), startPPFAccount, engine);
    }
    // The cast is unchecked: the name must be that of a check box on the form.
    QCheckBox* box(const char* name) const { return static_cast<QCheckBox*>(form->control(name)); }
    std::shared_ptr<clsPrPPFAccount> printed(std::size_t i) const
    {
        // at() throws when nothing was printed at that index, and the cast gives null for another
        // kind of report. The tests therefore assert the number of prints before they read one.
        return std::dynamic_pointer_cast<clsPrPPFAccount>(engine->printed.at(i));
    }

    std::shared_ptr<kd::schemes::rd::testing::RdFormEngine> engine =
        std::make_shared<kd::schemes::rd::testing::RdFormEngine>();
    std::unique_ptr<ui::frmRptParams> form;
};

TEST_F(PPFHolderListFormTest, OpensSubscriberWiseWithEveryStateAndOkPrintsEverything)
{
    open();
    EXPECT_EQ(form->windowTitle().toStdString(), "PPF Account");
    // The option is looked up by its key, which is spelt "Subcriber Wise". The text on screen is
    // separate, so correcting the key here would look for an option that does not exist.
    EXPECT_TRUE(form->option("optGrpOrder", "Subcriber Wise")->isChecked());
    EXPECT_EQ(form->option("optGrpOrder", "Subcriber Wise")->text(), QString("Subscriber Wise"));  // spelt right on screen
    EXPECT_TRUE(form->offered("qdbSubscriber"));
    EXPECT_FALSE(form->offered("qdbFamily"));
    EXPECT_FALSE(form->offered("qdbBranch"));
    for (const char* name : {"chkMatured", "chkContinue", "chkTrans", "chkExtend", "chkAdd"})
        EXPECT_TRUE(box(name)->isChecked()) << name;
    form->cmdOk->click();
    ASSERT_EQ(engine->printed.size(), 1u);
    EXPECT_EQ(engine->ids.at(0).nRptID, 1202);
    EXPECT_TRUE(engine->params.at(0).bPrintToScreen);
    const auto r = printed(0);
    EXPECT_TRUE(r->bIndvWise && !r->bFmlyWise && !r->bBrncWise);
    // With no picker used the report receives -1 for holder, family and branch, the same "no
    // limit" value the list cases start from.
    EXPECT_EQ(r->nIndv, -1);
    EXPECT_EQ(r->nFmly, -1);
    EXPECT_EQ(r->nBrnch, -1);
    EXPECT_TRUE(r->dDateFrom.isZero() && r->dDateUpto.isZero());
    EXPECT_TRUE(r->bMatured && r->bContinue && r->bTransfer && r->bExtended && r->bPrintAdd);
    EXPECT_TRUE(form->isVisible());  // open for the next print
}

TEST_F(PPFHolderListFormTest, OnlyThePickerOfTheChosenOptionNarrowsAndTheBoxesReachTheList)
{
    // The names with post sort the other way round.
    gdbAgent.execute("UPDATE FAMILY SET Fmly_NmPst = 'Zz Post' WHERE Fmly_Sno = 8", dao::opt::FailOnError);
    gdbAgent.execute("UPDATE FAMILY SET Fmly_NmPst = 'Aa Post' WHERE Fmly_Sno = 7", dao::opt::FailOnError);
    open();
    // The branch has to be picked while its option is chosen. Going back to the subscribers then
    // hides a picker that still holds a value, which is the state under test.
    form->option("optGrpOrder", "Branch Wise")->click();
    kd::schemes::rd::testing::formCombo(*form, "qdbBranch")->setValue(dao::Variant(2));
    form->option("optGrpOrder", "Subcriber Wise")->click();
    for (const char* name : {"chkMatured", "chkTrans", "chkAdd"}) box(name)->setChecked(false);
    form->cmdOk->click();
    ASSERT_EQ(engine->printed.size(), 1u);
    auto r = printed(0);
    EXPECT_EQ(r->nBrnch, -1);  // the branch picked before is hidden: it does not narrow
    EXPECT_FALSE(r->bMatured || r->bTransfer || r->bPrintAdd);
    EXPECT_TRUE(r->bContinue && r->bExtended);

    form->option("optGrpOrder", "Family Wise")->click();
    // Families by their own names in name order, not by the name with post.
    auto* family = kd::schemes::rd::testing::formCombo(*form, "qdbFamily");
    // By name Das comes before Kapoor; by the name with post "Aa" would put Kapoor first. The
    // order thus tells which column the picker uses.
    std::vector<std::string> shown;
    for (const auto& row : family->rows()) shown.push_back(row.name.toStdString());
    EXPECT_EQ(shown, (std::vector<std::string>{"Das Family", "Kapoor House"}));
    family->setValue(dao::Variant(8));
    EXPECT_EQ(family->text().toStdString(), "Das Family");
    form->cmdOk->click();
    // The engine keeps earlier prints, so the second one is at index 1. It also shows that the
    // form can print again with changed choices.
    ASSERT_EQ(engine->printed.size(), 2u);
    r = printed(1);
    EXPECT_TRUE(r->bFmlyWise && !r->bIndvWise);
    EXPECT_EQ(r->nFmly, 8);
    EXPECT_EQ(r->nIndv, -1);
}

TEST_F(PPFHolderListFormTest, TheMenuNameOpensAFormEachTime)
{
    registerForms();
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(shell::openForm("frmPrPPFAccount", {}));
    std::vector<QPointer<ui::frmRptParams>> opened;
    // openForm returns no pointer to the window, so the forms are found among the application's
    // top-level widgets by class and object name.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<ui::frmRptParams*>(w); f && f->objectName() == "frmPrPPFAccount")
            opened.emplace_back(f);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0]->windowTitle().toStdString(), "PPF Account");
    EXPECT_EQ(opened[0]->desc().reportId, 1202);
    // These forms are not held by the fixture's own pointer, so TearDown would leave them open.
    // QPointer turns null if a form has already gone, and deleting null does nothing.
    for (const QPointer<ui::frmRptParams>& f : opened) delete f.data();
}

}  // namespace
}  // namespace kd::schemes::ppf::testing
