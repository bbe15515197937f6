// The accounts summary: its work table by status group, the window over it
// (status boxes, column filters, the count) and its printouts 1252 / 1253.
#include "../../schemes/sb/tests/agency_files.h"
#include "../../ui/tests/recording_rpt_engine.h"

#include <crossscheme/acnt_smry.h>
#include <crossscheme/acnt_smry_form.h>
#include <crossscheme/rpt_acnt_smry.h>

#include <kd/data/agency_file.h>
#include <kd/data/common_file.h>
#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <ui/grid_popups.h>
#include <ui/rptparams.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <dao/clock.h>
#include <reporttest/golden_pages.h>
#include <testsupport/qtapp.h>

#include <QAbstractButton>
#include <QImage>
#include <QTemporaryDir>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace kd::crossscheme {
namespace {

using Lines = std::vector<std::string>;

// The fixture works on the global databases that WithAgency opens and writes account rows straight
// into the scheme tables, so a test controls the stored statuses and balances exactly. The
// expected figures in the tests come from the fixed amounts in the helpers below; changing one of
// them changes totals, net balances and printed pages further down.
class AcntSmry : public kd::schemes::testing::WithAgency<> {
protected:
    // Answers message boxes in place of a user and remembers their texts. A test that expects a
    // message must check it and then call clear, or TearDown reports it.
    widgets::ScriptedAnswers answers;
    // Taken when the fixture is constructed, before SetUp puts its own name into the global.
    std::string savedName_ = gsAgntName;

    void SetUp() override
    {
        WithAgency::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so without this test
        // the lines below would go on with a database that may not be open.
        if (HasFatalFailure()) return;
        gsAgntName = "Verma Savings Agency";
        gbGroupMode = false;
        // Several tests insert families and the window has a family picker, so the table has to
        // exist before either is used.
        data::modLic2Cret::CreateTblFAMILY(gdbAgent);
        // Qt needs its application object before the first widget is made.
        kd::test::ensureApp();
    }
    // Puts back the globals that SetUp and the tests changed, then lets the base class finish
    // last, as it did its work first.
    void TearDown() override
    {
        gsAgntName = savedName_;
        gbGroupMode = false;
        // The print services are shared by the whole process; left in place, a later test would
        // print into this test's recording engine.
        ui::rptParamServices().clear();
        for (const auto& m : answers.messages()) ADD_FAILURE() << "message not looked at: " << m.text;
        WithAgency::TearDown();
    }

    // A certificate carries two pairs of date and amount. Maturity is fixed at 10/04/2020 with
    // 1500, while paidOn and paid tell when and for how much it was encashed. Which pair the
    // summary shows depends on the status, so the two are kept different on purpose of the checks.
    static void nsc(int id, int status, const std::string& reg, int agent = 3,
                    const char* paidOn = "01/01/2018", const char* paid = "1200")
    {
        insertRowOf("NSCKVPTransaction", {{"Trans_Sno", id},
                                          {"NK_Type", 2},
                                          {"Indv_Sno", 11},
                                          {"NK_RegNo", reg},
                                          {"NK_Date", dmy("10/04/2015")},
                                          {"NK_Amount", rs("1000")},
                                          {"NK_Status", status},
                                          {"NK_MaturityDate", dmy("10/04/2020")},
                                          {"NK_MaturityAmount", rs("1500")},
                                          {"NK_PrematDate", dmy(paidOn)},
                                          {"NK_PrematAmt", rs(paid)},
                                          {"Agnt_Sno", agent}});
    }
    // The loan balance of such an account is 100 withdrawn plus 5 interest, 105. With a regular
    // balance of 6000 the net balance is 5,895.
    static void rd(int id, int client, const std::string& acnt, const std::string& deno, int status = 1, int agent = 3)
    {
        insertRowOf("RD_Main", {{"RD_IdNo", id}, {"Indv_Sno", client}, {"Acnt_No", acnt},
                                {"Pass_Date", dmy("05/05/2016")}, {"Deno_Amt", rs(deno)}, {"Status", status},
                                {"Mat_Date", dmy("05/05/2021")}, {"Mat_Amt", rs("36000")},
                                {"Regular_Bal", rs("6000")}, {"Wdrl_Bal", rs("100")}, {"WdInt_Bal", rs("5")},
                                {"Agnt_Sno", agent}});
    }
    // The balance is 5000 plus 300 interest, 5300. An open account matures at 5000 plus 2000,
    // 7000, whereas a closed one shows the 5400 paid out.
    static void td(int id, int status)
    {
        insertRowOf("FD_Main", {{"FD_IdNo", id}, {"Indv_Sno", 11}, {"Acnt_No", "T" + std::to_string(id)},
                                {"Pass_Date", dmy("01/07/2017")}, {"FD_Amt", rs("5000")}, {"Status", status},
                                {"Wdrl_Date", dmy("01/07/2018")}, {"Wdrl_Amt", rs("5400")},
                                {"Mat_IntBal", rs("2000")}, {"Int_Bal", rs("300")}, {"Agnt_Sno", 3}});
    }
    // The account number gets a letter in front, as in M1, so the tests also cover numbers that
    // are not purely digits. With no interest balance, the account's balance equals its amount.
    static void mis(int id, int client, const std::string& amount)
    {
        insertRowOf("MIS_Main", {{"MIS_IdNo", id}, {"Indv_Sno", client}, {"Acnt_No", "M" + std::to_string(id)},
                                 {"Pass_Date", dmy("01/08/2016")}, {"MIS_Amt", rs(amount)}, {"Status", 1},
                                 {"Mat_Date", dmy("01/08/2021")}, {"Mat_Amt", rs(amount)}, {"Int_Bal", rs("0")},
                                 {"Agnt_Sno", 3}});
    }
    // The rate takes effect in 2012, before the accounts of mis() start in 2016. On 1,00,000 it
    // gives 8,000 a year, or 666.67 a month.
    static void misRate()
    {
        gdbRates.execute("INSERT INTO MIS_InterestRates (Date_efrom, Int_Rate) VALUES (?, 8)", dao::opt::FailOnError,
                         {dmy("01/04/2012")});
    }
    // Two clients: Anand with RD 500 and 700 and an MIS of 1,00,000 at 8 %; Bala with a TD alone.
    void twoClients()
    {
        addClient(11, {}, "Anand");
        addClient(12, {}, "Bala");
        misRate();
        // Account 20 is entered before account 3, so neither the order of entry nor a comparison
        // as text, where "20" comes before "3", gives the order the window has to show.
        rd(1, 11, "20", "500");
        rd(2, 11, "3", "700");
        mis(1, 11, "100000");
        // Written out because td() belongs to client 11 and sets a withdrawal date, while this
        // open account has none.
        insertRowOf("FD_Main", {{"FD_IdNo", 9}, {"Indv_Sno", 12}, {"Acnt_No", "9"}, {"Pass_Date", dmy("01/07/2017")},
                                {"FD_Amt", rs("5000")}, {"Status", 1}, {"Wdrl_Date", dao::Null},
                                {"Mat_IntBal", rs("2000")}, {"Int_Bal", rs("300")}, {"Agnt_Sno", 3}});
    }

    // Gives each row of a work table as one line with its values separated by blanks, a null as
    // "-" and a date as day/month/year. Sorting by scheme and id makes the result independent of
    // the order in which the groups were added.
    static Lines tableRows(const std::string& table)
    {
        Lines out;
        dao::Recordset r = gdbPos.openRecordset(
            "SELECT Scheme, Schm_Idno, Acnt_No, Status, Mat_Date, Mat_Amt, Acnt_Bal, Loan_Bal FROM " +
                dao::bracketName(table) + " ORDER BY Scheme, Schm_Idno",
            dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
        for (; !r.eof(); r.moveNext()) {
            std::string line;
            for (const char* c : {"Scheme", "Schm_Idno", "Acnt_No", "Status", "Mat_Date", "Mat_Amt", "Acnt_Bal",
                                  "Loan_Bal"}) {
                const dao::Variant v = r.value(c);
                line += (line.empty() ? "" : " ") +
                        (v.isNull() ? std::string("-") : v.isDate() ? v.toDate().toDmy() : v.toString());
            }
            out.push_back(line);
        }
        return out;
    }

    // Replaces the printing engine with one that records what it is given, so pressing Print
    // produces no output and the test can examine the report object. It has to be in place before
    // the print button is pressed.
    std::shared_ptr<ui::testing::RecordingRptEngine> useEngine()
    {
        auto engine = std::make_shared<ui::testing::RecordingRptEngine>();
        ui::rptParamServices().provide(std::make_shared<ui::GivenRptParamServices>(engine));
        return engine;
    }
    // The assertion leaves this helper alone, so after a missing button the test itself carries
    // on. Events are processed so that work queued by the click is done before the next check.
    static void press(ui::BrowseWindow& w, const std::string& name)
    {
        QPushButton* b = w.button(name);
        ASSERT_NE(b, nullptr) << name;
        b->click();
        QApplication::processEvents();
    }
    // A click toggles the box: the same call made twice leaves it as it was.
    static void tick(ui::BrowseWindow& w, const char* name)
    {
        auto* box = w.findChild<QAbstractButton*>(name);
        ASSERT_NE(box, nullptr) << name;
        box->click();
        QApplication::processEvents();
    }
    static Lines texts(const kd::reporttest::PageLines& pages) { return kd::reporttest::pageTexts(pages); }
    // Tells whether a window has dropped its work table, by looking for the exact name among the
    // tables of gdbPos.
    static bool tableThere(const std::string& name)
    {
        for (const auto& d : gdbPos.tableDefs())
            if (d.name() == name) return true;
        return false;
    }
    // Compares whole lines, so a text that is merely part of a printed line does not count.
    static bool has(const Lines& t, const std::string& s) { return std::find(t.begin(), t.end(), s) != t.end(); }
};

// Adds the three groups to one work table, then takes them away again, comparing the complete
// contents at each stage so that a stray or doubled row shows up.
TEST_F(AcntSmry, EachGroupGathersItsAccountsAndGoesAgain)
{
    nsc(1, 1, "NSC001");
    nsc(2, 3, "NSC002");  // encashed before maturity
    nsc(3, 6, "NSC003", 3, "25/04/2020", "1510");  // encashed after maturity
    nsc(4, 2, "NSC004");  // transferred
    td(1, 1);
    td(2, 5);
    rd(1, 11, "20", "500", 1);
    // The same status 5 means matured for the TD above but puts an RD in no group, so this account
    // must stay out of every expected list.
    rd(2, 11, "21", "500", 5);  // in no group
    data::WorkTable table(gdbPos, data::kRptWorkTablePrefix, acntSmryDesc());
    addAcntSmryGroup(gdbPos, table.name(), AcntSmryGroup::Continuing, std::nullopt);
    // Each line reads scheme, id, account number, status, maturity date, maturity amount, balance
    // and loan. For the RD the loan is 100 + 5 = 105; for the TD the amounts are 5000 + 2000 =
    // 7000 and 5000 + 300 = 5300.
    const Lines continuing{"2 1 NSC001 1 10/04/2020 1500 1000 0", "5 1 20 1 05/05/2021 36000 6000 105",
                           "7 1 T1 1 01/07/2018 7000 5300 0"};
    EXPECT_EQ(tableRows(table.name()), continuing);
    addAcntSmryGroup(gdbPos, table.name(), AcntSmryGroup::Matured, std::nullopt);
    addAcntSmryGroup(gdbPos, table.name(), AcntSmryGroup::Transferred, std::nullopt);
    // Certificates that are no longer continuing get account number 0, and their status is
    // translated: a stored 3 is listed as 4 and a stored 6 as 3. The encashed ones show the date
    // and amount paid, the transferred one its maturity.
    EXPECT_EQ(tableRows(table.name()),
              (Lines{"2 1 NSC001 1 10/04/2020 1500 1000 0", "2 2 0 4 01/01/2018 1200 1000 0",
                     "2 3 0 3 25/04/2020 1510 1000 0", "2 4 0 2 10/04/2020 1500 1000 0",
                     "5 1 20 1 05/05/2021 36000 6000 105", "7 1 T1 1 01/07/2018 7000 5300 0",
                     "7 2 T2 5 01/07/2018 5400 5300 0"}));
    // Taking out two groups must leave the rows of the third exactly as they were before.
    removeAcntSmryGroup(gdbPos, table.name(), AcntSmryGroup::Matured);
    removeAcntSmryGroup(gdbPos, table.name(), AcntSmryGroup::Transferred);
    EXPECT_EQ(tableRows(table.name()), continuing);
    // Removing a group and adding it again must not leave old rows behind, which would show here
    // as duplicates.
    removeAcntSmryGroup(gdbPos, table.name(), AcntSmryGroup::Continuing);
    addAcntSmryGroup(gdbPos, table.name(), AcntSmryGroup::Continuing, std::nullopt);
    EXPECT_EQ(tableRows(table.name()), continuing);
}

// Two accounts differ in their agency alone. The agency is handed over as an argument, so the
// filter works although gbGroupMode is off in this fixture.
TEST_F(AcntSmry, AnAgencyGroupsMemberSeesItsOwnAccountsAlone)
{
    rd(1, 11, "20", "500", 1, 3);
    rd(2, 11, "21", "500", 1, 4);
    data::WorkTable table(gdbPos, data::kRptWorkTablePrefix, acntSmryDesc());
    addAcntSmryGroup(gdbPos, table.name(), AcntSmryGroup::Continuing, std::int16_t{4});
    EXPECT_EQ(tableRows(table.name()), (Lines{"5 2 21 1 05/05/2021 36000 6000 105"}));
}

TEST_F(AcntSmry, ReportNameAndPeriodByTheWindowsChoices)
{
    // c, m and t stand for the continuing, matured and transferred groups.
    struct Case {
        bool c, m, t;
        const char* name;
    };
    // The eight cases are all combinations of the three boxes. With none ticked the title is
    // empty.
    for (const Case& k : {Case{true, true, true, "All Account Summary"},
                          Case{true, true, false, "Matured & Continue A/c Summary"},
                          Case{true, false, true, "Continue & Transferred A/c Summary"},
                          Case{false, true, true, "Matured & Transferred A/c Summary"},
                          Case{true, false, false, "Continue A/c Summary"},
                          Case{false, false, true, "Transferred A/c Summary"},
                          Case{false, true, false, "Matured A/c Summary"}, Case{false, false, false, ""}})
        EXPECT_EQ(acntSmryRptName(k.c, k.m, k.t), k.name);
    EXPECT_EQ(acntSmryDateRange(dmy("01/04/2016"), dmy("31/03/2017")), "From : 01/04/2016   To : 31/03/2017");
    // An empty date stands for an open end, and the wording changes with the end that is missing.
    EXPECT_EQ(acntSmryDateRange({}, dmy("31/03/2017")), "Upto Date : 31/03/2017");
    EXPECT_EQ(acntSmryDateRange(dmy("01/04/2016"), {}), "From Date : 01/04/2016");
    EXPECT_EQ(acntSmryDateRange({}, {}), "");
}

TEST_F(AcntSmry, FilterLinesNeverSplitAPieceAndClearOnABlankText)
{
    clsPrAcntSmry r;
    // The text is cut after each semicolon and a blank is added behind each piece. The second
    // piece keeps its own leading blank, which is why two blanks stand between the pieces in the
    // result.
    r.GetFilter("Scheme = RD  ; Deno_Amt = 500  ; ");
    EXPECT_EQ(r.filterLines().line[0], "Filtered For : Scheme = RD  ;  Deno_Amt = 500  ; ");
    for (int i = 1; i < 6; ++i) EXPECT_EQ(r.filterLines().line[i], "");
    // Four pieces of 50: two to a line.
    const std::string piece = std::string(47, 'x') + " ;";
    r.GetFilter(piece + piece + piece + piece);
    // The heading takes 15 characters and each piece 50 with its blank, so this line holds 115. A
    // third piece would have to be split or moved, and on the next line three pieces would need
    // 150.
    EXPECT_EQ(r.filterLines().line[0], "Filtered For : " + piece + " " + piece + " ");
    EXPECT_EQ(r.filterLines().line[1], piece + " " + piece + " ");
    EXPECT_EQ(r.filterLines().line[2], "");
    // A blank text must also remove the lines left by the call before, heading included.
    r.GetFilter("   ");
    for (int i = 0; i < 6; ++i) EXPECT_EQ(r.filterLines().line[i], "");
}

// Opens two summary windows at once to show that a status box changes the rows of its own window
// and that closing one leaves the other's table alone.
TEST_F(AcntSmry, WindowFollowsTheStatusBoxesAndKeepsItsRowsToItself)
{
    twoClients();
    rd(3, 12, "7", "900", 4);  // matured
    ui::BrowseWindow* w = newAcntSmryWindow();
    ui::BrowseWindow* other = newAcntSmryWindow();
    w->show();
    QApplication::processEvents();
    auto* count = w->findChild<QLabel*>("lblTotalAcs");
    ASSERT_NE(count, nullptr);
    // The three accounts of Anand and the TD of Bala are continuing. The RD with status 4 is on
    // file but waits for its box.
    ASSERT_EQ(w->model()->rowCount(), 4);
    EXPECT_EQ(count->text().toStdString(), "4 A/cs");
    // By holder, scheme and the account number as a number: RD 3 before RD 20.
    Lines first;
    // Columns 1, 2 and 3 are name, scheme and account number; 10 is the loan balance and 11 the
    // net balance.
    for (int r = 0; r < 4; ++r)
        first.push_back(w->model()->text(r, 1).toStdString() + " " + w->model()->text(r, 2).toStdString() + " " +
                        w->model()->text(r, 3).toStdString() + " " + w->model()->text(r, 10).toStdString() + " " +
                        w->model()->text(r, 11).toStdString());
    // For each RD the net balance is 6,000 less 105, which is 5,895.
    EXPECT_EQ(first, (Lines{"Anand RD 3 105.00 5,895.00", "Anand RD 20 105.00 5,895.00", "Anand MIS M1 0.00 1,00,000.00",
                            "Bala FD 9 0.00 5,300.00"}));
    // Ticking adds the matured RD as the fifth row, and ticking again takes it away.
    tick(*w, "chkMature");
    EXPECT_EQ(w->model()->rowCount(), 5);
    EXPECT_EQ(tableRows(acntSmryTableOf(*other)).size(), 4u) << "the other window's rows are its own";
    tick(*w, "chkMature");
    EXPECT_EQ(w->model()->rowCount(), 4);
    // The name is asked for while the window still exists, as it cannot be asked after the delete.
    const std::string table = acntSmryTableOf(*w);
    delete w;
    // Closing a window drops its work table from the database.
    EXPECT_FALSE(tableThere(table));
    EXPECT_EQ(tableRows(acntSmryTableOf(*other)).size(), 4u);
    delete other;
}

// The list by name is read client by client down the name index: names
// equal but for case share one run ordered by scheme and number, a blank
// and a missing name come first, an accented one after every plain letter,
// an account whose client is gone is neither listed nor counted, and small
// pages are stretches of the same list, either way round.
TEST_F(AcntSmry, TheListByNameReadsAsTheSortedOneWhateverTheNames)
{
    addClient(21, {}, "Anand");
    addClient(22, {}, "anand");
    addClient(23, {}, "");
    addClient(24, {}, "\xC3\x81nil");  // Ánil
    addClient(25, {}, "Bala");
    addClient(26, {}, "Nameless");
    // The client is added with a name first, and the name is then set to null, so that a missing
    // name and the empty one of client 23 are both on file.
    gdbAgent.execute("UPDATE INDIVIDUAL SET Indv_Name = NULL WHERE Indv_Sno = 26", dao::opt::FailOnError);
    rd(1, 21, "20", "100");
    rd(2, 22, "5", "100");
    mis(3, 22, "1000");
    rd(4, 23, "9", "100");
    rd(5, 24, "1", "100");
    rd(6, 25, "4", "100");
    rd(7, 99, "6", "100");  // client 99 is not on file
    rd(8, 26, "8", "100");
    rd(9, 21, "3", "100");
    ui::BrowseWindow* w = newAcntSmryWindow();
    w->show();
    QApplication::processEvents();
    // Nine accounts were entered, but the one of client 99 is not counted.
    EXPECT_EQ(w->findChild<QLabel*>("lblTotalAcs")->text().toStdString(), "8 A/cs");
    const int name = w->model()->columnOf("Indv_Name");
    // The model may hold just its first page, so all rows are fetched before the list is read.
    const auto listed = [w, name] {
        w->model()->fetchAll();
        Lines out;
        for (int r = 0; r < w->model()->rowCount(); ++r)
            out.push_back(w->model()->text(r, name).toStdString() + "|" + w->model()->text(r, 2).toStdString() + " " +
                          w->model()->text(r, 3).toStdString());
        return out;
    };
    // Inside the run of Anand and anand, scheme and number decide and not the client: RD 3, 5 and
    // 20 alternate between clients 21 and 22, and the MIS account follows the RDs.
    const Lines byName{"|RD 8",      "|RD 9",      "Anand|RD 3", "anand|RD 5", "Anand|RD 20",
                       "anand|MIS M3", "Bala|RD 4", "\xC3\x81nil|RD 1"};
    EXPECT_EQ(listed(), byName);
    // With pages of three rows the model starts with three, and fetching the rest must give the
    // same eight rows with none missing or repeated where one page meets the next.
    w->model()->setPageRows(3);
    ASSERT_TRUE(w->Refresh());
    EXPECT_EQ(w->model()->rowCount(), 3);
    EXPECT_EQ(listed(), byName);
    // By name the other way: a run of equal names by the account's id.
    w->model()->sortBy({name}, Qt::DescendingOrder);
    // The names run backwards, yet within one name the account ids still rise: 1, 2, 3 and 9 in
    // the run of Anand, then 4 and 8 for the two clients without a name.
    EXPECT_EQ(listed(), (Lines{"\xC3\x81nil|RD 1", "Bala|RD 4", "Anand|RD 20", "anand|RD 5", "anand|MIS M3",
                               "Anand|RD 3", "|RD 9", "|RD 8"}));
    delete w;
}

TEST_F(AcntSmry, PrintByClientOrByAnotherOrderAndASecondPrintFindsTheRows)
{
    twoClients();
    auto engine = useEngine();
    ui::BrowseWindow* w = newAcntSmryWindow();
    w->show();
    QApplication::processEvents();
    press(*w, "cmdPrint");
    // Printing twice in a row shows that the first print leaves the window's rows in place for the
    // second.
    press(*w, "cmdPrint");
    // Sorted by scheme alone: the other layout, chosen once for both.
    w->model()->setMarkedColumns({2});
    // SortBy works on the marked column, here the scheme, so the list is no longer ordered by
    // client.
    w->SortBy(Qt::AscendingOrder);
    press(*w, "cmdPrint");
    // Ordered by client, the window prints report 1253, and in another order 1252.
    ASSERT_EQ(engine->ids.size(), 3u);
    EXPECT_EQ(engine->ids[0].nRptID, 1253);
    EXPECT_EQ(engine->ids[1].nRptID, 1253);
    EXPECT_EQ(engine->ids[2].nRptID, 1252);
    // The print settings are asked for once, under 1253, and the later print of 1252 uses them
    // too.
    EXPECT_EQ(engine->defaultsAsked, (std::vector<std::int16_t>{1253}));
    EXPECT_TRUE(engine->params[0].bPrintToScreen);
    // Each print reads the window's rows afresh.
    auto report = std::dynamic_pointer_cast<clsPrAcntSmry>(engine->printed[1]);
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->GetRptName, "Continue A/c Summary");
    kd::reporttest::ReportLayouts layouts;
    // The report number is set before the pages are made, so that they are laid out as report
    // 1253.
    report->oRptID()->nRptID = 1253;
    const Lines t = texts(kd::reporttest::printPages(layouts, report));
    // Anand's two RD accounts of 500 and 700 make up the total.
    EXPECT_TRUE(has(t, "Total RD Amount : 1,200.00"));
    delete w;
}

TEST_F(AcntSmry, ColumnFiltersAreBoundAndDescribedOnThePrintout)
{
    twoClients();
    auto engine = useEngine();
    ui::BrowseWindow* w = newAcntSmryWindow();
    w->show();
    QApplication::processEvents();
    ASSERT_NE(w->popups(), nullptr);
    // The scheme is filtered by its name, although the work table stores it as a number, 5 for RD.
    w->popups()->onFilter({.column = 2, .op = ui::GridFilterOp::Equal, .value = "RD"});
    EXPECT_EQ(w->model()->rowCount(), 2);
    // A condition on a second column is added to the first: of the two RD accounts, the one of 500
    // remains.
    w->popups()->onFilter({.column = 5, .op = ui::GridFilterOp::Equal, .value = "500"});
    ASSERT_EQ(w->model()->rowCount(), 1);
    EXPECT_EQ(w->model()->text(0, 3).toStdString(), "20");
    // Filtering the amount again replaces its condition.
    w->popups()->onFilter({.column = 5, .op = ui::GridFilterOp::Equal, .value = "700"});
    ASSERT_EQ(w->model()->rowCount(), 1);
    EXPECT_EQ(w->model()->text(0, 3).toStdString(), "3");
    w->popups()->onFilter({.column = 5, .op = ui::GridFilterOp::Equal, .value = "500"});
    press(*w, "cmdPrint");
    ASSERT_EQ(engine->printed.size(), 1u);
    auto report = std::dynamic_pointer_cast<clsPrAcntSmry>(engine->printed[0]);
    ASSERT_NE(report, nullptr);
    // The printout repeats the conditions in force at the time of printing. The 700 that was
    // replaced does not appear.
    EXPECT_EQ(report->filterLines().line[0], "Filtered For : Scheme = RD  ;  Deno_Amt = 500  ; ");
    delete w;
}

// Another subscriber or family, and Show All, start the column conditions afresh.
TEST_F(AcntSmry, ShowAllAndAnotherSubscriberOrFamilyDropTheColumnConditions)
{
    twoClients();
    gdbAgent.execute("INSERT INTO FAMILY (Fmly_Sno, Fmly_Name, Fmly_NmPst) VALUES (5, 'ANAND', 'ANAND')",
                     dao::opt::FailOnError);
    // Anand joins the family while Bala stays outside it, so choosing the family makes a visible
    // difference.
    gdbAgent.execute("UPDATE INDIVIDUAL SET Fmly_Sno = 5 WHERE Indv_Sno = 11", dao::opt::FailOnError);
    auto engine = useEngine();
    ui::BrowseWindow* w = newAcntSmryWindow();
    w->show();
    QApplication::processEvents();
    auto* subscriber = w->findChild<widgets::QDBCombo*>("qdbSubscriber");
    auto* family = w->findChild<widgets::QDBCombo*>("qdbFamily");
    ASSERT_TRUE(subscriber && family);
    const auto listed = [w] {
        w->model()->fetchAll();
        Lines out;
        for (int r = 0; r < w->model()->rowCount(); ++r)
            out.push_back(w->model()->text(r, 2).toStdString() + " " + w->model()->text(r, 3).toStdString());
        return out;
    };
    w->popups()->onFilter({.column = 2, .op = ui::GridFilterOp::Equal, .value = "RD"});
    w->popups()->onFilter({.column = 5, .op = ui::GridFilterOp::Equal, .value = "500"});
    // Two conditions are in force before Show All, which has to drop both at once.
    ASSERT_EQ(listed(), (Lines{"RD 20"}));
    w->findChild<QPushButton*>("cmdShowAll")->click();
    EXPECT_EQ(listed(), (Lines{"RD 3", "RD 20", "MIS M1", "FD 9"}));
    EXPECT_TRUE(w->columnConditions().empty());

    // This condition leaves Bala's TD alone. Had it survived the choice of Anand below, the list
    // would be empty; his three accounts show that it was dropped.
    w->popups()->onFilter({.column = 2, .op = ui::GridFilterOp::Equal, .value = "FD"});
    ASSERT_EQ(listed(), (Lines{"FD 9"}));
    subscriber->setValue(11);
    ASSERT_TRUE(w->Refresh());
    EXPECT_EQ(listed(), (Lines{"RD 3", "RD 20", "MIS M1"}));

    w->popups()->onFilter({.column = 2, .op = ui::GridFilterOp::Equal, .value = "MIS"});
    ASSERT_EQ(listed(), (Lines{"MIS M1"}));
    // Setting -1 takes the subscriber away, so the family is the one choice left when the window
    // is refreshed.
    subscriber->setValue(-1);
    family->setValue(5);
    ASSERT_TRUE(w->Refresh());
    EXPECT_EQ(listed(), (Lines{"RD 3", "RD 20", "MIS M1"}));
    // The printout's filter line has nothing left to say.
    press(*w, "cmdPrint");
    ASSERT_EQ(engine->printed.size(), 1u);
    auto report = std::dynamic_pointer_cast<clsPrAcntSmry>(engine->printed[0]);
    ASSERT_NE(report, nullptr);
    // The family is still chosen at this point, which shows that the filter line speaks of column
    // conditions and not of the pickers.
    EXPECT_EQ(report->filterLines().line[0], "");
    delete w;
}

// The subscriber picker offers the chosen family's members alone; Show All
// drops the subscriber and family conditions and the pickers then show
// nothing chosen, so the printout names no family either.
TEST_F(AcntSmry, ShowAllClearsThePickersWithTheConditionsTheyHeld)
{
    twoClients();
    gdbAgent.execute("INSERT INTO FAMILY (Fmly_Sno, Fmly_Name, Fmly_NmPst) VALUES (5, 'ANAND', 'ANAND')",
                     dao::opt::FailOnError);
    gdbAgent.execute("UPDATE INDIVIDUAL SET Fmly_Sno = 5 WHERE Indv_Sno = 11", dao::opt::FailOnError);
    auto engine = useEngine();
    ui::BrowseWindow* w = newAcntSmryWindow();
    w->show();
    QApplication::processEvents();
    auto* subscriber = w->findChild<widgets::QDBCombo*>("qdbSubscriber");
    auto* family = w->findChild<widgets::QDBCombo*>("qdbFamily");
    ASSERT_TRUE(subscriber && family);
    // The summary opens no account: no Zoom among its buttons, Show All there.
    EXPECT_FALSE(w->cmdZoom()->isVisible());
    EXPECT_TRUE(w->findChild<QPushButton*>("cmdShowAll")->isVisible());
    // Opens the list to have it filled, reads the codes and closes it again. They are sorted
    // because the test asks who is offered, not in which order.
    const auto offered = [subscriber] {
        subscriber->openList();
        std::vector<long> out;
        for (const auto& row : subscriber->rows()) out.push_back(row.code.toLong());
        subscriber->closeList();
        std::sort(out.begin(), out.end());
        return out;
    };
    const auto listed = [w] {
        w->model()->fetchAll();
        Lines out;
        for (int r = 0; r < w->model()->rowCount(); ++r)
            out.push_back(w->model()->text(r, 2).toStdString() + " " + w->model()->text(r, 3).toStdString());
        return out;
    };
    EXPECT_EQ(offered(), (std::vector<long>{11, 12}));
    // Bala, of no family, goes as the family is chosen: its rows are listed.
    subscriber->setValue(12);
    // Choosing the family must clear a subscriber who does not belong to it. If Bala stayed chosen
    // along with the family, no account could match both.
    family->setValue(5);
    EXPECT_TRUE(subscriber->text().isEmpty());
    EXPECT_EQ(offered(), (std::vector<long>{11}));
    ASSERT_TRUE(w->Refresh());
    EXPECT_EQ(listed(), (Lines{"RD 3", "RD 20", "MIS M1"}));
    subscriber->setValue(11);
    ASSERT_TRUE(w->Refresh());
    // Now a family, a subscriber and a column condition are all in force, so the click on Show All
    // has three kinds of restriction to undo.
    w->popups()->onFilter({.column = 2, .op = ui::GridFilterOp::Equal, .value = "RD"});
    ASSERT_EQ(listed(), (Lines{"RD 3", "RD 20"}));

    w->findChild<QPushButton*>("cmdShowAll")->click();
    // The full list is back without a call to Refresh.
    EXPECT_EQ(listed(), (Lines{"RD 3", "RD 20", "MIS M1", "FD 9"}));
    EXPECT_TRUE(w->columnConditions().empty());
    EXPECT_TRUE(family->text().isEmpty());
    EXPECT_TRUE(subscriber->text().isEmpty());
    // With the family cleared, the subscriber picker offers clients of no family again.
    EXPECT_EQ(offered(), (std::vector<long>{11, 12}));
    press(*w, "cmdPrint");
    ASSERT_EQ(engine->printed.size(), 1u);
    auto report = std::dynamic_pointer_cast<clsPrAcntSmry>(engine->printed[0]);
    ASSERT_NE(report, nullptr);
    // The report takes its family text from the choice at the time of printing, which is now
    // empty.
    EXPECT_EQ(report->GetFmlyStr, "");
    delete w;
}

// The category narrows the list to its clients; a negative loan balance
// shows as none while the net balance takes the stored value off.
TEST_F(AcntSmry, TheCategoryNarrowsAndANegativeLoanBalanceShowsNone)
{
    twoClients();
    const std::string common = dir_.path().toStdString() + "/Common.QDW";
    data::createCommonFile(common);
    // The descriptions of the categories are in the common file, which this fixture does not open,
    // so the test creates one in its own directory.
    gdbCommon = dao::Engine::instance().defaultWorkspace().openDatabase(common);
    // Closes the global database when the test ends, also when an assertion leaves it early, so
    // that the next test does not find a handle to this test's file.
    struct CloseCommon {
        ~CloseCommon()
        {
            if (gdbCommon && gdbCommon.isOpen()) gdbCommon.close();
            gdbCommon = dao::Database();
        }
    } closeCommon;
    // The code of an entry is what a client's Indv_Catg1 refers to: 5 for Anand and 7 for Bala
    // below.
    gdbCommon.execute("INSERT INTO GENE_HELP (Help_Type, Help_Code, Help_Desc) VALUES (13, 5, 'Salaried')",
                      dao::opt::FailOnError);
    gdbCommon.execute("INSERT INTO GENE_HELP (Help_Type, Help_Code, Help_Desc) VALUES (13, 7, 'Business')",
                      dao::opt::FailOnError);
    gdbAgent.execute("UPDATE INDIVIDUAL SET Indv_Catg1 = 5 WHERE Indv_Sno = 11", dao::opt::FailOnError);
    gdbAgent.execute("UPDATE INDIVIDUAL SET Indv_Catg1 = 7 WHERE Indv_Sno = 12", dao::opt::FailOnError);
    // Withdrawals over-repaid: a loan balance of -300.
    insertRowOf("RD_Main", {{"RD_IdNo", 3}, {"Indv_Sno", 12}, {"Acnt_No", "44"}, {"Pass_Date", dmy("05/05/2016")},
                            {"Deno_Amt", rs("100")}, {"Status", 1}, {"Mat_Date", dmy("05/05/2021")},
                            {"Mat_Amt", rs("7000")}, {"Regular_Bal", rs("2000")}, {"Wdrl_Bal", rs("-300")},
                            {"WdInt_Bal", rs("0")}, {"Agnt_Sno", 3}});
    ui::BrowseWindow* w = newAcntSmryWindow();
    w->show();
    QApplication::processEvents();
    auto* category = w->findChild<widgets::QDBCombo*>("txtIndvCatg");
    ASSERT_NE(category, nullptr);
    // Columns 9, 10 and 11 are the balance, the loan and the net balance, the three figures this
    // test compares.
    const auto listed = [w] {
        w->model()->fetchAll();
        Lines out;
        for (int r = 0; r < w->model()->rowCount(); ++r)
            out.push_back(w->model()->text(r, 1).toStdString() + " " + w->model()->text(r, 2).toStdString() + " " +
                          w->model()->text(r, 3).toStdString() + " " + w->model()->text(r, 9).toStdString() + " " +
                          w->model()->text(r, 10).toStdString() + " " + w->model()->text(r, 11).toStdString());
        return out;
    };
    ASSERT_EQ(listed().size(), 5u);
    category->setValue(7);
    ASSERT_TRUE(w->Refresh());
    // The loan of -300 is shown as 0.00, yet the net balance is 2,000 - (-300) = 2,300. Calculated
    // from the figure shown, it would be 2,000.
    EXPECT_EQ(listed(), (Lines{"Bala RD 44 2,000.00 0.00 2,300.00", "Bala FD 9 5,300.00 0.00 5,300.00"}));
    category->setValue(5);
    ASSERT_TRUE(w->Refresh());
    EXPECT_EQ(listed(), (Lines{"Anand RD 3 6,000.00 105.00 5,895.00", "Anand RD 20 6,000.00 105.00 5,895.00",
                               "Anand MIS M1 1,00,000.00 0.00 1,00,000.00"}));
    // Go lets every category in again.
    auto* go = w->findChild<QPushButton*>("cmdFilterCategory");
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->text().toStdString(), "Go");
    EXPECT_EQ(go->toolTip().toStdString(), "UnFilter Category");
    go->click();
    QApplication::processEvents();
    // -1 is the value of a picker with nothing chosen, and the five accounts are listed again
    // without a Refresh.
    EXPECT_EQ(category->LongValue(), -1);
    EXPECT_EQ(listed().size(), 5u);
    delete w;
}

// The subscriber and family pickers leave out the placeholder serials 0 and 1.
TEST_F(AcntSmry, ThePickersLeaveOutThePlaceholderSerials)
{
    twoClients();
    // The placeholders are put on file as ordinary clients and families, so their absence from the
    // pickers is the work of the pickers' own conditions.
    addClient(0, {}, "Placeholder Zero");
    addClient(1, {}, "Placeholder One");
    for (const char* family : {"(0, 'NONE', 'NONE')", "(1, 'SELF', 'SELF')", "(5, 'ANAND', 'ANAND')"})
        gdbAgent.execute(std::string("INSERT INTO FAMILY (Fmly_Sno, Fmly_Name, Fmly_NmPst) VALUES ") + family,
                         dao::opt::FailOnError);
    ui::BrowseWindow* w = newAcntSmryWindow();
    w->show();
    QApplication::processEvents();
    const auto codes = [](widgets::QDBCombo* c) {
        std::vector<long> out;
        for (const auto& row : c->rows()) out.push_back(row.code.toLong());
        std::sort(out.begin(), out.end());
        return out;
    };
    auto* subscriber = w->findChild<widgets::QDBCombo*>("qdbSubscriber");
    auto* family = w->findChild<widgets::QDBCombo*>("qdbFamily");
    ASSERT_TRUE(subscriber && family);
    subscriber->RecordSource();
    family->RecordSource();
    subscriber->openList();
    family->openList();
    // Clients 0 and 1 are left out here, and below, of three families, the one with serial 5
    // remains.
    EXPECT_EQ(codes(subscriber), (std::vector<long>{11, 12}));
    EXPECT_EQ(codes(family), (std::vector<long>{5}));
    delete w;
}

// With no account on file, the window counts none and Print answers with a message in place of a
// report.
TEST_F(AcntSmry, NothingListedSaysNoEntryFound)
{
    auto engine = useEngine();
    ui::BrowseWindow* w = newAcntSmryWindow();
    w->show();
    QApplication::processEvents();
    EXPECT_EQ(w->findChild<QLabel*>("lblTotalAcs")->text().toStdString(), "0 A/cs");
    // The answer is prepared before the click, because the message comes up while the click is
    // being handled.
    answers.ok();
    press(*w, "cmdPrint");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.messages()[0].text, "No Entry Found");
    // The message has been checked, so it is removed; TearDown counts whatever is left as a
    // failure.
    answers.clear();
    EXPECT_TRUE(engine->printed.empty());
    delete w;
}

// The client's RD instalments and one month's MIS interest (8 % of 1,00,000:
// 666.67, to the rupee) under each client, both copies alike.
TEST_F(AcntSmry, GoldenPagesByClientAndInAnotherOrder)
{
    twoClients();
    // The table is filled directly, without a window, so the pages depend on nothing but the rows
    // and the values set on the report.
    data::WorkTable table(gdbPos, data::kRptWorkTablePrefix, acntSmryDesc());
    addAcntSmryGroup(gdbPos, table.name(), AcntSmryGroup::Continuing, std::nullopt);
    struct Case {
        std::int16_t report;
        const char* golden;
        const char* order;
    };
    // The order has to suit the layout: 1253 prints by client and needs the name first, while 1252
    // takes another order.
    for (const Case& c : {Case{1253, "acnt_summary_1253", "Indv_Name, Scheme, numAcntNo, Pass_Date"},
                          Case{1252, "acnt_summary_1252", "Scheme, numAcntNo"}}) {
        auto report = std::make_shared<clsPrAcntSmry>();
        report->GetAcntSmry(table.name(), {}, c.order);
        report->GetRptName = "Continue A/c Summary";
        report->GetDateRange = "Upto Date : 31/03/2020";
        report->GetFilter("Scheme = RD  ; ");
        report->oRptID()->nRptID = c.report;
        // Two copies are asked for in a single print, so the pages of the second follow those of
        // the first.
        report->oRptPrintParams()->iCopies = 2;
        kd::reporttest::ReportLayouts layouts;
        const auto pages = kd::reporttest::printPages(layouts, report);
        // The report's rows are closed once the pages exist, before the next case reads the same
        // work table.
        report->CloseRows();
        kd::reporttest::expectGoldenPages(KD_CROSSSCHEME_GOLDEN_DIR, c.golden, pages);
        // An odd number of pages could not be two equal copies, and the halves taken below would
        // not line up.
        ASSERT_EQ(pages.size() % 2, 0u) << c.golden;
        const std::size_t half = pages.size() / 2;
        Lines one, two;
        for (std::size_t i = 0; i < half; ++i) {
            for (const auto& l : texts({pages[i]})) one.push_back(l);
            for (const auto& l : texts({pages[half + i]})) two.push_back(l);
        }
        // The lines are compared in order, so a total carried over from the first copy into the
        // second would be noticed.
        EXPECT_EQ(one, two) << c.golden << ": two copies alike";
        EXPECT_TRUE(has(one, "Total RD Amount : 1,200.00")) << c.golden;
        // One month's interest of 666.67 is printed as 667.00. With a single MIS account, the
        // total is the same figure.
        EXPECT_TRUE(has(one, "667.00")) << c.golden;
        EXPECT_TRUE(has(one, "Total MIS Interest : 667.00")) << c.golden;
        EXPECT_TRUE(has(one, "Continue A/c Summary")) << c.golden;
        EXPECT_TRUE(has(one, "Filtered For : Scheme = RD  ; ")) << c.golden;
        EXPECT_TRUE(has(one, "15/06/2020")) << c.golden << ": the day printed, by the program's clock";
    }
}

// The landscape summary where a user opens it: the preview shows the page
// as the PDF prints it (nothing cut at the right), Deno.Amt. and Status
// stand apart, the HTML page printed from a browser has the PDF's pages and
// words, and the workbook puts each heading over its values.
TEST_F(AcntSmry, ThePrintoutReadsAlikeInThePreviewThePdfABrowserAndASheet)
{
    twoClients();
    data::WorkTable table(gdbPos, data::kRptWorkTablePrefix, acntSmryDesc());
    addAcntSmryGroup(gdbPos, table.name(), AcntSmryGroup::Continuing, std::nullopt);
    kd::reporttest::ReportLayouts layouts;
    // Makes a new report for every output, so that none starts from rows another has already read
    // to the end.
    auto summary = [&] {
        auto report = std::make_shared<clsPrAcntSmry>();
        report->GetAcntSmry(table.name(), {}, "Scheme, numAcntNo");
        report->GetRptName = "Continue A/c Summary";
        report->GetDateRange = "Upto Date : 31/03/2020";
        report->oRptID()->nRptID = 1252;
        return report;
    };
    QTemporaryDir dir;
    const std::string pdf =
        kd::reporttest::printToPdf(layouts, summary(), dir.path().toStdString(), "acnt_summary_landscape");
    ASSERT_FALSE(pdf.empty());
    ASSERT_EQ(kd::reporttest::pdfPageCount(pdf), 1);

    // Deno.Amt. ends 180 twips (9 pt, 8.5 fitted) before Status begins.
    const auto words = kd::reporttest::pdfWords(pdf);
    // Without the words of the PDF the test ends here, so the preview, browser and workbook checks
    // below are skipped as well.
    if (words.empty()) GTEST_SKIP() << "pdftotext is not installed";
    // Finds the first occurrence of a word. A missing one is recorded as a failure and an empty
    // word is returned, so the end of the list is never read.
    auto word = [&](const std::string& text) {
        const auto at = std::find_if(words.begin(), words.end(), [&](const auto& w) { return w.text == text; });
        EXPECT_NE(at, words.end()) << text;
        return at == words.end() ? kd::reporttest::PdfWord{} : *at;
    };
    // At least 6 points must separate the columns, which leaves some room below the 8.5 expected.
    EXPECT_GE(word("Status").xMin - word("Deno.Amt.").xMax, 6.0);
    // RD 3 with 700.00 is the first account in this order, so the first "Normal" on the page
    // stands in the same row.
    EXPECT_GE(word("Normal").xMin - word("700.00").xMax, 6.0);

    // The preview's page at 96 dpi holds its ink where the PDF's does.
    const kd::reporttest::PreviewRun preview = kd::reporttest::printToPreview(layouts, summary());
    // Drawn at 96 dpi to match the preview, so the two pictures can be compared pixel by pixel.
    const QImage printed = kd::reporttest::pdfPagePicture(pdf, 1, 96);
    ASSERT_FALSE(printed.isNull());
    ASSERT_FALSE(preview.firstPage.isNull());
    EXPECT_NEAR(preview.firstPage.width(), printed.width(), 2);
    // The outlines of the printed area are compared and not the pixels themselves, and 3 pixels of
    // difference are allowed for the two ways of drawing.
    const QRect shown = kd::reporttest::inkBounds(preview.firstPage), inked = kd::reporttest::inkBounds(printed);
    EXPECT_NEAR(shown.left(), inked.left(), 3);
    EXPECT_NEAR(shown.right(), inked.right(), 3) << "the preview cut at the right";
    EXPECT_NEAR(shown.top(), inked.top(), 3);
    EXPECT_NEAR(shown.bottom(), inked.bottom(), 3);

    ui::QuillonRptEngine engine([main = layouts.main()] { return main; });
    quillon::clsRptID id;
    id.nRptID = 1252;
    id.nRptUserId = layouts.main()->GetFirstReportUserID(1252, 0);
    // The browser check runs where chromium is installed and is passed over silently elsewhere.
    if (kd::reporttest::haveProgram("chromium")) {
        const QString html = dir.filePath(QStringLiteral("summary.html"));
        ASSERT_TRUE(engine.printFile(summary(), id, html.toStdString(), ui::RptFileKind::Html));
        const std::string browser = dir.filePath(QStringLiteral("browser.pdf")).toStdString();
        ASSERT_TRUE(kd::reporttest::browserPrintToPdf(html.toStdString(), browser));
        kd::reporttest::keepPdf(browser, "acnt_summary_in_browser");
        EXPECT_EQ(kd::reporttest::pdfPageCount(browser), 1);
        // The words are compared page by page, so text lost, added or moved to another page in the
        // browser's version would show.
        EXPECT_EQ(kd::reporttest::pdfPageWords(browser), kd::reporttest::pdfPageWords(pdf));
    }
    // Likewise, the workbook is examined only where soffice is present.
    if (kd::reporttest::haveProgram("soffice")) {
        const QString xlsx = dir.filePath(QStringLiteral("summary.xlsx"));
        ASSERT_TRUE(engine.printFile(summary(), id, xlsx.toStdString(), ui::RptFileKind::Sheet));
        const kd::reporttest::SheetCells cells = kd::reporttest::workbookCells(xlsx.toStdString(), true);
        // The row of headings is searched for by one of its texts, as titles may stand above it.
        const auto heading = std::find_if(cells.begin(), cells.end(), [](const auto& row) {
            return std::find(row.begin(), row.end(), "Deno.Amt.") != row.end();
        });
        ASSERT_NE(heading, cells.end());
        // Turns a heading into the index of its column, so the values below are read by heading
        // and a value that slipped into a neighbouring column is found out.
        const auto column = [&](const std::string& name) {
            return std::size_t(std::find(heading->begin(), heading->end(), name) - heading->begin());
        };
        // Each account's row under the headings, as the page lists them.
        std::vector<std::vector<std::string>> accounts;
        // Rows shorter than the Status column are passed over before they are indexed, which
        // leaves out titles and totals.
        for (const auto& row : cells)
            if (row.size() > column("Status") && row[column("Status")] == "Normal")
                accounts.push_back({row[column("Scheme")], row[column("A/c No")], row[column("Start Date")],
                                    row[column("Deno.Amt.")], row[column("Mat Amt.")]});
        // The rows follow scheme and account number. The FD matures at 5,000 + 2,000 = 7,000.
        EXPECT_EQ(accounts, (std::vector<std::vector<std::string>>{
                                {"RD", "3", "05/05/2016", "700.00", "36,000.00"},
                                {"RD", "20", "05/05/2016", "500.00", "36,000.00"},
                                {"FD", "9", "01/07/2017", "5,000.00", "7,000.00"},
                                {"MIS", "M1", "01/08/2016", "1,00,000.00", "1,00,000.00"}}));
    }
}

TEST_F(AcntSmry, PrintSendsTheUptoDateAndTheTitleOfTheBoxesTicked)
{
    twoClients();
    rd(3, 12, "7", "900", 4);  // matured, started 05/05/2016
    auto engine = useEngine();
    ui::BrowseWindow* w = newAcntSmryWindow();
    w->show();
    QApplication::processEvents();
    // The window opens with the continuing box ticked, so these two clicks switch matured on and
    // continuing off.
    tick(*w, "chkMature");
    tick(*w, "chkContinue");
    // The box for the last start date is fetched by its place in the filter bar and must be a line
    // edit for the date to be typed in.
    auto* upto = qobject_cast<QLineEdit*>(w->filterControl(3, 1));
    ASSERT_NE(upto, nullptr);
    upto->setText("31/12/2016");
    ASSERT_TRUE(w->Refresh());
    // The matured RD alone; the TD started in 2017.
    ASSERT_EQ(w->model()->rowCount(), 1);
    // The RD was stored with status 4, which the window shows by this word.
    EXPECT_EQ(w->model()->text(0, 6).toStdString(), "Prematured");
    press(*w, "cmdPrint");
    ASSERT_EQ(engine->printed.size(), 1u);
    auto report = std::dynamic_pointer_cast<clsPrAcntSmry>(engine->printed[0]);
    ASSERT_NE(report, nullptr);
    // No from date was entered, so the period is worded with its upper end alone.
    EXPECT_EQ(report->GetDateRange, "Upto Date : 31/12/2016");
    EXPECT_EQ(report->GetRptName, "Matured A/c Summary");
    // The title follows the boxes as they stand when Print is pressed; ticking another one changes
    // it for the second report.
    tick(*w, "chkTransfer");
    press(*w, "cmdPrint");
    ASSERT_EQ(engine->printed.size(), 2u);
    EXPECT_EQ(std::dynamic_pointer_cast<clsPrAcntSmry>(engine->printed[1])->GetRptName,
              "Matured & Transferred A/c Summary");
    delete w;
}

}  // namespace
}  // namespace kd::crossscheme
