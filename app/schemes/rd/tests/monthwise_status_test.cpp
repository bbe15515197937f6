// The RD month-wise status window driven headless: the list its panel
// chooses, the ticks kept while the user moves through the panel, the two
// ledger prints (what each hands its report class, preview first) and the
// ledger-card mode, opened as the menus open it.
#include "rd_fixture.h"
#include "reports/rd_report_test_support.h"

#include <rd/monthwise_status_form.h>
#include <rd/rpt_ledger.h>
#include <rd/rpt_ledger_card.h>
#include <rd/rpt_perwise_status.h>
#include <rd/services.h>

#include <shell/forms.h>
#include <ui/entrygrid.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <dao/clock.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <set>

namespace kd::schemes::rd::testing {
namespace {

using Window = frmPrRDMWSts;

// Runs the status window against three accounts and checks what it produces: the rows listed and
// the report object handed to the engine. SetUp fills the tables first, because the window reads
// them as it opens. A test then moves through the panel with choose(), typeDate() or pick(), ticks
// accounts and presses a print button. The engine, shared with the window, records each report, so
// a test casts the last one to the class it expects and reads its fields. An engine of the test's
// own has to be in place before open() passes it on.
class MonthWiseStatusTest : public RdTest {
protected:
    // As a member the clock is fixed before SetUp runs and released after TearDown, so today's
    // real date plays no part in any test here.
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2024, 6, 17, 10, 0, 0)};
    std::shared_ptr<RdFormEngine> engine = std::make_shared<RdFormEngine>();

    void SetUp() override
    {
        RdTest::SetUp();
        // An ASSERT in the base SetUp returns only from there, so the rows below would otherwise
        // go into databases that are not ready.
        if (HasFatalFailure()) return;
        addBranch(2, "Lower Bazaar");
        gdbAgent.execute("INSERT INTO FAMILY (Fmly_Sno, Fmly_Name, Fmly_NmPst) VALUES (5, 'Kapoor', 'Kapoor Family')");
        // No client is given family 6, which makes it the choice that lists nothing.
        gdbAgent.execute("INSERT INTO FAMILY (Fmly_Sno, Fmly_Name, Fmly_NmPst) VALUES (6, 'Empty', 'Empty Family')");
        // Type 11 holds the cities, codes 2 and 7, and type 12 the localities, codes 3 and 4; the
        // clients below refer to these codes.
        for (auto [type, code, desc] : {std::tuple{11, 2, "Shimla"}, std::tuple{11, 7, "Solan"},
                                        std::tuple{12, 3, "Sanjauli"}, std::tuple{12, 4, "Lakkar Bazar"}})
            gdbCommon.execute("INSERT INTO GENE_HELP (Help_Type, Help_Code, Help_Desc) VALUES (?, ?, ?)", dao::opt::None,
                              {type, code, std::string(desc)});
        // Listed by name with post: Anil, Bela, Chetan.
        addClient(3, "Bela Rao");
        // Client 2 goes in after client 3, so a list in order of entry would not come out by name.
        addClient(2, "Anil Kapoor");
        addClient(4, "Chetan Das");
        // Clients 2 and 4 share locality 3 in different cities, and clients 2 and 3 share city 2
        // in different localities. City, locality and both together therefore each give a
        // different list.
        gdbAgent.execute("UPDATE INDIVIDUAL SET Fmly_Sno = 5, Indv_City = 2, City_Locat = 3 WHERE Indv_Sno = 2");
        gdbAgent.execute("UPDATE INDIVIDUAL SET Indv_City = 2, City_Locat = 4 WHERE Indv_Sno = 3");
        gdbAgent.execute("UPDATE INDIVIDUAL SET Indv_City = 7, City_Locat = 3 WHERE Indv_Sno = 4");
        addAccount(40, 2, 500, ymd(2024, 1, 10), 1, 400, ymd(2024, 1, 12), "4040");
        // An amount of seven digits shows the lakh grouping in the grid: 1234567 becomes
        // 12,34,567.00.
        addAccount(41, 3, 1234567, ymd(2024, 3, 5), 1, 410, ymd(2024, 3, 6), "4041");
        // The zero amount and the empty date are the edge cases of the cells: the list shows ".00"
        // and an empty start date.
        addAccount(42, 4, 0, ymd(2024, 5, 2), 1, 420, dao::Date(), "4042");
        gdbPos.execute("UPDATE RD_Main SET Brnc_Sno = 2, Card_No = 'C41' WHERE RD_IdNo IN (41, 42)");
        // This covers the whole table and runs last, so each card is C and the account number,
        // C4041 for account 41.
        gdbPos.execute("UPDATE RD_Main SET iAcnt_No = CAST(Acnt_No AS INTEGER), Card_No = 'C' || Acnt_No");
        // Transaction 410 belongs to account 41, which becomes the one account the irregular
        // filter finds.
        gdbPos.execute("UPDATE RD_Tran SET IrRegular_Amt = 50 WHERE Tran_Idno = 410");
    }
    void TearDown() override
    {
        // A failed ASSERT leaves a test early, so the global flag is put back here and not at the
        // end of the test that sets it.
        gbGroupMode = false;
        // Catches a window opened through the menu call when a failed check kept its test from
        // deleting it.
        deleteOpenForms<Window>();
        RdTest::TearDown();
    }

    std::unique_ptr<Window> open(Window::Mode mode = Window::Mode::Ledger)
    {
        auto w = std::make_unique<Window>(mode, engine);
        // The unique_ptr owns the window; if closing it deleted it as well, it would be destroyed
        // twice.
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->show();
        // Lets the events queued by show() run, so the test looks at a window that is already laid
        // out and filled.
        QApplication::processEvents();
        return w;
    }
    template <class T>
    static T* child(const Window& w, const char* name)
    {
        // ASSERT_TRUE cannot stand in a function that returns a value, so a missing control is
        // reported by name and null goes back to the caller.
        T* c = w.findChild<T*>(name);
        EXPECT_TRUE(c) << name;
        return c;
    }
    // The account ids in the order of the rows, so a comparison checks the sorting as well as the
    // filter.
    static std::vector<int> listed(const Window& w)
    {
        std::vector<int> ids;
        const ui::EntryGridModel* m = w.grid()->entryModel();
        for (int r = 0; r < m->rowCount(); ++r) ids.push_back(static_cast<int>(m->value(r, "RD_Idno").toLong()));
        return ids;
    }
    // An account that is not listed is passed over in silence; the mistake shows only when the
    // test reads the ticks.
    static void tick(Window& w, int rdId)
    {
        ui::EntryGridModel* m = w.grid()->entryModel();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->value(r, "RD_Idno").toLong() == rdId) m->setValue(r, "CHK", true);
    }
    // The user chooses a code in a combo and leaves it.
    static void choose(Window& w, const char* combo, dao::Variant code)
    {
        auto* c = child<widgets::QDBCombo>(w, combo);
        c->setValue(code);
        // Setting the value from code does not count as leaving the box, so the signal the window
        // waits for is emitted by hand.
        emit c->editingFinished();
    }
    static void typeDate(Window& w, const char* box, const char* text)
    {
        auto* d = child<widgets::DateBox>(w, box);
        d->setText(text);
        // setText never emits editingFinished, which Qt keeps for Enter and loss of focus.
        emit d->editingFinished();
    }
    // click() behaves like the user's press and emits clicked, which setChecked would not do.
    static void pick(Window& w, const char* option) { child<QRadioButton>(w, option)->click(); }
    static std::string frame3(const Window& w) { return child<QGroupBox>(w, "Frame3")->title().toStdString(); }
};

TEST_F(MonthWiseStatusTest, OpensOnEveryAccountByNameWithItsCells)
{
    auto w = open();
    EXPECT_EQ(w->windowTitle().toStdString(), "RD MonthWise Status");
    EXPECT_TRUE(child<QRadioButton>(*w, "optIndv")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(*w, "optNew")->isChecked());
    EXPECT_FALSE(child<QPushButton>(*w, "cmdPrintSetup")->isVisible());
    EXPECT_FALSE(child<QPushButton>(*w, "cmdRptDef")->isVisible());
    EXPECT_FALSE(child<QPushButton>(*w, "cmDLdgCard")->isVisible());
    EXPECT_TRUE(child<QPushButton>(*w, "cmdOk")->isVisible());
    EXPECT_EQ(frame3(*w), "Records in Grid = 3");
    // An ASSERT, because the loop below indexes three rows and has no meaning if the list differs.
    ASSERT_EQ(listed(*w), (std::vector<int>{40, 41, 42}));
    const ui::EntryGridModel* m = w->grid()->entryModel();
    const std::vector<std::vector<std::string>> cells{
        {"Anil Kapoor", "C4040", "4040", "500.00", "12/01/2024"},
        {"Bela Rao", "C4041", "4041", "12,34,567.00", "06/03/2024"},
        {"Chetan Das", "C4042", "4042", ".00", ""},  // never passed: no start date
    };
    // Column 0 is the tick, so the expected cells start one column later: cells[r][0] is compared
    // with column 1.
    for (int r = 0; r < 3; ++r) {
        EXPECT_FALSE(m->value(r, "CHK").toBool()) << r;
        for (int c = 0; c < 5; ++c)
            EXPECT_EQ(m->displayText(r, c + 1).toStdString(), cells[r][c]) << "row " << r << " column " << c + 1;
    }
    EXPECT_TRUE(w->grid()->isColumnHidden(6));
    EXPECT_TRUE(answers.messages().empty());
}

TEST_F(MonthWiseStatusTest, AnAgencyWithoutAccountsSaysNoEntryFound)
{
    gdbPos.execute("DELETE FROM RD_Tran");
    gdbPos.execute("DELETE FROM RD_Main");
    auto w = open();
    // The message comes while the window is opening, before anything is pressed, and the window
    // still opens on an empty list.
    EXPECT_TRUE(listed(*w).empty());
    EXPECT_EQ(frame3(*w), "Records in Grid = 0");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "No Entry Found");
    EXPECT_EQ(answers.last().title, "VELTRA");
    // Only the bits of Critical are compared, so other flags in the style, such as the buttons, do
    // not matter.
    EXPECT_EQ(answers.last().style & widgets::msgbox::Critical, widgets::msgbox::Critical);
}

TEST_F(MonthWiseStatusTest, EachOptionShowsItsOwnCombos)
{
    struct Case {
        const char* option;
        std::set<std::string> shown;
    };
    // The window opens on optIndv, so that option comes last: by then another one is chosen and
    // picking it is a real change.
    const std::vector<Case> cases{
        {"optFmly", {"qdbFamily"}},
        {"optLocality", {"qdbCity", "qdbLocality", "lblCity", "lblLocality"}},
        {"optBrnchAcno", {"qdbBrnch", "qdbAcno", "lblBrnchName", "lblAcntNo"}},
        {"optIndv", {"qdbSubscriber"}},
    };
    auto w = open();
    for (const Case& c : cases) {
        pick(*w, c.option);
        for (const char* name : {"qdbSubscriber", "qdbFamily", "qdbCity", "qdbLocality", "qdbBrnch", "qdbAcno",
                                 "lblCity", "lblLocality", "lblBrnchName", "lblAcntNo"}) {
            auto* ctl = child<QWidget>(*w, name);
            // All ten controls are checked for each option, so one left over from the option
            // before fails as surely as one that is missing.
            EXPECT_EQ(ctl->isVisible(), c.shown.count(name) == 1) << c.option << " " << name;
        }
    }
}

TEST_F(MonthWiseStatusTest, ThePanelNarrowsTheList)
{
    struct Case {
        const char* what;
        const char* option;
        std::vector<std::pair<const char*, int>> codes;  // combo, code, in order
        const char* from;
        bool irregular;
        std::vector<int> rows;
    };
    // Locality 3 alone finds 40 and 42, and adding city 2 leaves 40. An account counts only under
    // a branch, so 42 without one still lists all three. From 1 March, account 40 drops out
    // because its only transaction is of 10 January.
    const std::vector<Case> cases{
        {"subscriber", "optIndv", {{"qdbSubscriber", 3}}, "", false, {41}},
        {"family", "optFmly", {{"qdbFamily", 5}}, "", false, {40}},
        {"city and locality", "optLocality", {{"qdbCity", 2}, {"qdbLocality", 3}}, "", false, {40}},
        {"locality in any city", "optLocality", {{"qdbLocality", 3}}, "", false, {40, 42}},
        {"city alone", "optLocality", {{"qdbCity", 2}}, "", false, {40, 41}},
        {"branch", "optBrnchAcno", {{"qdbBrnch", 2}}, "", false, {41, 42}},
        {"branch and account", "optBrnchAcno", {{"qdbBrnch", 2}, {"qdbAcno", 42}}, "", false, {42}},
        {"account without a branch", "optBrnchAcno", {{"qdbAcno", 42}}, "", false, {40, 41, 42}},
        {"transactions from a date", "optIndv", {}, "01/03/2024", false, {41, 42}},
        {"irregular transactions", "optIndv", {}, "", true, {41}},
    };
    for (const Case& c : cases) {
        // A new window for each case, so no filter from the case before can narrow this one.
        auto w = open();
        pick(*w, c.option);
        // The order of the codes matters: a change of branch empties the account, so the branch
        // has to be chosen first.
        for (const auto& [combo, code] : c.codes) choose(*w, combo, code);
        // An empty text means the box is not touched at all, which differs from leaving it empty.
        if (*c.from) typeDate(*w, "mhdDateFrom", c.from);
        if (c.irregular) child<QCheckBox>(*w, "chkIrRegular")->click();
        EXPECT_EQ(listed(*w), c.rows) << c.what;
        EXPECT_EQ(frame3(*w), "Records in Grid = " + std::to_string(c.rows.size())) << c.what;
    }
    EXPECT_TRUE(answers.messages().empty());
}

TEST_F(MonthWiseStatusTest, AFamilyWithoutMembersListsNothingAndSaysSo)
{
    auto w = open();
    pick(*w, "optFmly");
    // Unlike the agency without accounts, the window opens with rows here, so the one message
    // counted below comes from this choice.
    choose(*w, "qdbFamily", 6);
    EXPECT_TRUE(listed(*w).empty());
    EXPECT_EQ(frame3(*w), "Records in Grid = 0");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "No Entry Found");
    // The panel keeps the family to widen from.
    EXPECT_EQ(child<widgets::QDBCombo>(*w, "qdbFamily")->Value().toLong(), 6);
}

TEST_F(MonthWiseStatusTest, ChangingTheBranchDropsTheAccountAndOffersTheBranchsOwn)
{
    auto w = open();
    pick(*w, "optBrnchAcno");
    choose(*w, "qdbBrnch", 2);
    auto* acno = child<widgets::QDBCombo>(*w, "qdbAcno");
    std::set<std::string> offered;
    for (const auto& row : acno->rows()) offered.insert(row.name.toStdString());
    // The combo offers account numbers, and 4040 is missing because account 40 is in branch 1.
    EXPECT_EQ(offered, (std::set<std::string>{"4041", "4042"}));
    choose(*w, "qdbAcno", 42);
    ASSERT_EQ(listed(*w), std::vector<int>{42});
    // Had account 42 stayed chosen, branch 1 with it would match no row. The account is emptied,
    // and the list falls back to the whole branch, which is account 40.
    choose(*w, "qdbBrnch", 1);
    EXPECT_TRUE(acno->text().isEmpty());
    EXPECT_EQ(listed(*w), std::vector<int>{40});
}

// Leaving a box whose value did not change leaves the list alone; a rebuild
// keeps the ticks of the accounts still listed, so a print after passing
// through the panel finds what the user ticked.
TEST_F(MonthWiseStatusTest, LeavingTheBoxesKeepsTheTicks)
{
    auto w = open();
    tick(*w, 41);
    tick(*w, 42);
    choose(*w, "qdbSubscriber", dao::Null);  // left without a change
    typeDate(*w, "mhdDateFrom", "");
    EXPECT_EQ(w->tickedAccounts(), (std::vector<std::int32_t>{41, 42}));
    typeDate(*w, "mhdDateFrom", "01/04/2024");  // narrows: 41 goes, 42 keeps its tick
    EXPECT_EQ(listed(*w), std::vector<int>{42});
    EXPECT_EQ(w->tickedAccounts(), std::vector<std::int32_t>{42});
    typeDate(*w, "mhdDateFrom", "01/04/2024");  // passed through again
    // A click on this box makes the window read its list again, so the tick is tested through a
    // refill with the same rows.
    child<QCheckBox>(*w, "chkContinued")->click();
    EXPECT_EQ(w->tickedAccounts(), std::vector<std::int32_t>{42});
    // The print has to follow the ticks still listed: 41 was ticked too, but the date took it off
    // the list.
    w->cmdOk_Click();
    ASSERT_EQ(engine->printed.size(), 1u);
    auto r = std::dynamic_pointer_cast<clsPrRDLedger>(engine->printed.back());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->rdIds, std::vector<std::int32_t>{42});
}

TEST_F(MonthWiseStatusTest, TypedValuesTheListCannotTakeAreRefused)
{
    struct Case {
        const char* control;
        const char* text;
        const char* message;
    };
    // February has no 31st, and 12/13 fails because the second number is read as the month.
    const std::vector<Case> cases{
        {"mhdDateFrom", "31/02/2024", "Enter a valid date (dd/mm/yyyy)."},
        {"mhdDateUpto", "12/13/2024", "Enter a valid date (dd/mm/yyyy)."},
        {"qdbSubscriber", "Nobody", "\"Nobody\" is not in the list: choose one from it."},
    };
    for (const Case& c : cases) {
        auto w = open();
        tick(*w, 40);
        answers.clear();
        // Both the date box and the combo are found as a QLineEdit, so one loop can type into
        // either.
        auto* box = child<QLineEdit>(*w, c.control);
        box->setText(c.text);
        emit box->editingFinished();
        ASSERT_EQ(answers.count(), 1u) << c.control;
        EXPECT_EQ(answers.last().text, c.message);
        // Nothing lost: the text stays, the list and its ticks too.
        EXPECT_EQ(box->text().toStdString(), c.text);
        EXPECT_EQ(listed(*w), (std::vector<int>{40, 41, 42})) << c.control;
        EXPECT_EQ(w->tickedAccounts(), std::vector<std::int32_t>{40}) << c.control;
    }
}

TEST_F(MonthWiseStatusTest, InAnAgencyGroupOnlyTheAgencysAccounts)
{
    // Accounts 40 and 41 keep the agency they were created with, so 42 is the only one moved away.
    gdbPos.execute("UPDATE RD_Main SET Agnt_Sno = 2 WHERE RD_IdNo = 42");
    // Set before open(), since the window reads its first list as it opens.
    gbGroupMode = true;
    auto w = open();
    EXPECT_EQ(listed(*w), (std::vector<int>{40, 41}));
    pick(*w, "optBrnchAcno");
    choose(*w, "qdbBrnch", 2);
    std::set<std::string> offered;
    for (const auto& row : child<widgets::QDBCombo>(*w, "qdbAcno")->rows()) offered.insert(row.name.toStdString());
    EXPECT_EQ(offered, std::set<std::string>{"4041"});
    // Branch 2 holds 41 and 42. Both the combo and the list have to leave out 42, or the account
    // could still be reached through one of them.
    EXPECT_EQ(listed(*w), std::vector<int>{41});
}

TEST_F(MonthWiseStatusTest, SelectAllAndDeselectAll)
{
    auto w = open();
    child<QPushButton>(*w, "cmdSelAll")->click();
    // The ids come back in list order, as they do for single ticks.
    EXPECT_EQ(w->tickedAccounts(), (std::vector<std::int32_t>{40, 41, 42}));
    // The ticks only choose what prints: no row shows "*" for a change to store.
    QAbstractItemModel* m = w->findChild<ui::EntryGrid*>()->model();
    for (int r = 0; r < m->rowCount(); ++r)
        EXPECT_EQ(m->headerData(r, Qt::Vertical).toString().toStdString(), std::to_string(r + 1)) << r;
    child<QPushButton>(*w, "cmdDSelAll")->click();
    EXPECT_TRUE(w->tickedAccounts().empty());
}

// A long list is read as it is shown; every account in it is still there to
// tick, keeps its tick through a refill and goes to the print in list order.
TEST_F(MonthWiseStatusTest, ALongListIsReadAsShownAndEveryAccountStillPrints)
{
    // Chetan Das, last by name, holds 147 more: 150 accounts, a page and a half.
    for (int id = 100; id <= 246; ++id) addAccount(id, 4, 100, ymd(2024, 2, 1), 1, 1000 + id, ymd(2024, 2, 2));
    auto w = open();
    EXPECT_EQ(frame3(*w), "Records in Grid = 150");
    const ui::EntryGridModel* m = w->grid()->entryModel();
    // The count covers the whole list although only part of it has been read, so the row count
    // says nothing about which rows are loaded.
    EXPECT_EQ(m->rowCount(), 150);
    EXPECT_TRUE(m->isRowRead(0));
    EXPECT_FALSE(m->isRowRead(120)) << "not shown yet";

    child<QPushButton>(*w, "cmdSelAll")->click();
    EXPECT_FALSE(m->isRowRead(120)) << "ticking them all reads none";
    // The list runs by name: 40 and 41 first, then those of Chetan Das, 42 followed by 100 to 246.
    std::vector<std::int32_t> all{40, 41, 42};
    for (int id = 100; id <= 246; ++id) all.push_back(id);
    EXPECT_EQ(w->tickedAccounts(), all);
    // Asking for a cell in a row that was not shown still gives its value: the last of 150 rows,
    // index 149, is account 246.
    EXPECT_EQ(m->value(149, "RD_Idno").toLong(), 246);

    child<QPushButton>(*w, "cmdDSelAll")->click();
    tick(*w, 41);
    tick(*w, 200);
    child<QCheckBox>(*w, "chkContinued")->click();  // the list read again
    // The refilled list starts unread again, yet both ticks are there. Account 200 stands in row
    // 103, after 40, 41, 42 and the hundred accounts from 100 to 199.
    EXPECT_FALSE(w->grid()->entryModel()->isRowRead(120));
    EXPECT_EQ(w->tickedAccounts(), (std::vector<std::int32_t>{41, 200}));
    w->cmdOk_Click();
    ASSERT_EQ(engine->printed.size(), 1u);
    auto r = std::dynamic_pointer_cast<clsPrRDLedger>(engine->printed.back());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->rdIds, (std::vector<std::int32_t>{41, 200}));
}

// Old Reports: the period-wise status on the preview, with the panel's values.
TEST_F(MonthWiseStatusTest, OldReportsHandTheStatusReportThePanel)
{
    auto w = open();
    pick(*w, "optOld");
    EXPECT_TRUE(child<QPushButton>(*w, "cmdPrintSetup")->isVisible());
    EXPECT_TRUE(child<QPushButton>(*w, "cmdRptDef")->isVisible());
    pick(*w, "optBrnchAcno");
    choose(*w, "qdbBrnch", 2);
    // The range keeps both accounts of branch 2, with transactions of 5 March and 2 May, so the
    // two can still be ticked below.
    typeDate(*w, "mhdDateFrom", "01/02/2024");
    typeDate(*w, "mhdDateUpto", "31/05/2024");
    child<QCheckBox>(*w, "chkContinued")->click();
    tick(*w, 42);
    // Ticked after 42 but expected before it: the report gets the accounts in list order, not in
    // the order of the ticks.
    tick(*w, 41);
    w->cmdOk_Click();
    ASSERT_EQ(engine->printed.size(), 1u);
    EXPECT_EQ(engine->ids.back().nRptID, 1161);
    EXPECT_EQ(engine->ids.back().nRptUserId, 1);  // the default definition
    EXPECT_TRUE(engine->params.back().bPrintToScreen);
    auto r = std::dynamic_pointer_cast<clsPrRDPerWiseSts>(engine->printed.back());
    ASSERT_TRUE(r);
    // 4 stands for the branch and account option; the locality option hands over 3 in the ledger
    // test.
    EXPECT_EQ(r->iGrpOrder, 4);
    EXPECT_EQ(r->accounts, (std::vector<std::int32_t>{41, 42}));
    EXPECT_EQ(r->nBranch, 2);
    // No subscriber was chosen, and -1 is how the report is told so.
    EXPECT_EQ(r->nIndv, -1);
    EXPECT_EQ(r->dFromDate.toDmy(), "01/02/2024");
    EXPECT_EQ(r->dUptoDate.toDmy(), "31/05/2024");
    EXPECT_TRUE(r->bContinued);
    EXPECT_FALSE(r->bIrReg);
    EXPECT_TRUE(w->isVisible());

    // Back to New Reports: the two buttons go, the list stays.
    pick(*w, "optNew");
    EXPECT_FALSE(child<QPushButton>(*w, "cmdPrintSetup")->isVisible());
    EXPECT_EQ(w->tickedAccounts(), (std::vector<std::int32_t>{41, 42}));
}

TEST_F(MonthWiseStatusTest, DefineRptChoiceHoldsAndPrintSetupCannotLeaveThePreview)
{
    // Plays a page setup in which the user turns the preview off, so that the window has to turn
    // it on again before it prints.
    struct ToPrinter : RdFormEngine {
        bool pageControl(quillon::clsRptPrintParams& p, QWidget*) override
        {
            ++pageAsked;
            p.bPrintToScreen = false;
            return true;
        }
    };
    // printer and engine point to the same object. The typed pointer stays here, and the base
    // pointer is what open() hands to the window.
    auto printer = std::make_shared<ToPrinter>();
    printer->chooserUserId = 7;
    engine = printer;
    auto w = open();
    pick(*w, "optOld");
    child<QPushButton>(*w, "cmdPrintSetup")->click();
    child<QPushButton>(*w, "cmdRptDef")->click();
    EXPECT_EQ(printer->pageAsked, 1);
    EXPECT_EQ(printer->chooserAsked, std::vector<std::int16_t>{1161});
    tick(*w, 40);
    // Printed twice, because a choice used up by the first print would pass a single one.
    for (int i = 0; i < 2; ++i) w->cmdOk_Click();
    ASSERT_EQ(printer->printed.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(printer->ids[i].nRptUserId, 7);
        EXPECT_TRUE(printer->params[i].bPrintToScreen);
    }
    // With a definition chosen, the window has no reason to ask for the default one.
    EXPECT_TRUE(printer->defaultsAsked.empty());
}

TEST_F(MonthWiseStatusTest, NoDefinitionAndNoChoiceOrAnEmptyListPrintsNothing)
{
    // With 0 for both, there is no default definition and the chooser comes back without one.
    engine->defaultUserId = 0;
    engine->chooserUserId = 0;
    auto w = open();
    pick(*w, "optOld");
    tick(*w, 40);
    w->cmdOk_Click();
    // The chooser is opened when no default is found, and only its empty result stops the print.
    EXPECT_EQ(engine->chooserAsked, std::vector<std::int16_t>{1161});
    EXPECT_TRUE(engine->printed.empty());

    // A default exists again, so a missing definition cannot be what stops the second print; only
    // the empty list can.
    engine->defaultUserId = 1;
    pick(*w, "optIndv");
    choose(*w, "qdbSubscriber", 3);
    typeDate(*w, "mhdDateFrom", "01/01/2025");  // nothing then: the list is empty
    ASSERT_TRUE(listed(*w).empty());
    // The empty list has just raised its own message. Clearing it leaves the last check to the
    // print, which stays silent here.
    answers.clear();
    w->cmdOk_Click();
    EXPECT_TRUE(engine->printed.empty());
    EXPECT_TRUE(answers.messages().empty());
}

// New Reports: the ledger print (1180) of the ticked accounts, previewed;
// nothing ticked is refused.
TEST_F(MonthWiseStatusTest, NewReportsPrintTheLedgerOfTheTickedAccounts)
{
    auto w = open();
    w->cmdOk_Click();
    EXPECT_TRUE(engine->printed.empty());
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "No record Selected.");
    EXPECT_EQ(answers.last().style & widgets::msgbox::Exclamation, widgets::msgbox::Exclamation);

    // No city or locality is chosen, so all accounts stay listed and only the option handed to the
    // report changes.
    pick(*w, "optLocality");
    tick(*w, 41);
    tick(*w, 40);
    w->cmdOk_Click();
    ASSERT_EQ(engine->printed.size(), 1u);
    EXPECT_EQ(engine->ids.back().nRptID, 1180);
    EXPECT_TRUE(engine->params.back().bPrintToScreen);
    auto r = std::dynamic_pointer_cast<clsPrRDLedger>(engine->printed.back());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->iGrpOrder, 3);
    EXPECT_EQ(r->option(), "Locality");
    EXPECT_EQ(r->rdIds, (std::vector<std::int32_t>{40, 41}));

    // What the window handed over prints on the shipped layout.
    reporttest::ReportLayouts layouts;
    // The engine recorded the id apart from the report, so it is set by hand before the report is
    // printed for real.
    r->oRptID()->nRptID = 1180;
    const std::string pdf = reporttest::printToPdf(layouts, r, layouts.folder());
    ASSERT_FALSE(pdf.empty());
    EXPECT_EQ(reporttest::pdfPageCount(pdf), 1);
}

// The date range chooses which accounts are listed; the new ledger of one
// ticked prints every transaction of it, before and after the range, its
// balance running from the first.
TEST_F(MonthWiseStatusTest, NewReportsPrintTheWholeLedgerOfAnAccountTheDatesListed)
{
    // With the transaction of 10 January made in SetUp, account 40 has one before the range, one
    // inside it and one after it.
    for (auto [id, date] : {std::pair{401, ymd(2024, 2, 10)}, std::pair{402, ymd(2024, 3, 10)}})
        gdbPos.execute("INSERT INTO RD_Tran (RD_Idno, Tran_Idno, Tran_Date, Tran_Amt, IrRegular_Amt, Tran_Type, Pnlt_Amt,"
                       " Rebate_Amt, Gap_Mnth, Depo_By, Form_Grp, IsDisHonoured) VALUES (40, ?, ?, 500, 0, 1, 0, 0, 0, 1,"
                       " 0, 0)",
                       dao::opt::FailOnError, {id, date});
    auto w = open();
    typeDate(*w, "mhdDateFrom", "01/02/2024");
    typeDate(*w, "mhdDateUpto", "29/02/2024");
    // The transactions of 41 and 42 fall in March and May, after the range, so only 40 is left.
    EXPECT_EQ(listed(*w), (std::vector<int>{40}));
    tick(*w, 40);
    w->cmdOk_Click();
    ASSERT_EQ(engine->printed.size(), 1u);
    auto r = std::dynamic_pointer_cast<clsPrRDLedger>(engine->printed.back());
    ASSERT_TRUE(r);
    // The id is set before Load, since the engine of the test did not run the report.
    r->oRptID()->nRptID = clsPrRDLedger::kReportId;
    ASSERT_TRUE(r->Load());
    std::string c1, c2, c3;
    r->InitPrint(c1, c2, c3);
    std::vector<std::string> rows;
    std::int32_t serial = 0;
    // The balance belongs to the row the report stands on, so it is read after each move and
    // before the next.
    for (r->MoveFirst(serial); !r->tblSource()->Eof(); r->MoveNext(serial))
        rows.push_back(r->Value("Tran_Date").toDate().toDmy() + " " + dao::format(r->rowState().balance, ""));
    // Each deposit adds 500 to the balance: 500, 1000, 1500. Had the dates cut the ledger as well,
    // only the February row would be here.
    EXPECT_EQ(rows, (std::vector<std::string>{"10/01/2024 500", "10/02/2024 1000", "10/03/2024 1500"}));
    EXPECT_TRUE(answers.messages().empty());
}

TEST_F(MonthWiseStatusTest, LedgerCardModePrintsTheTickedAccountsCards)
{
    // The mode is fixed when the window is made; it decides the caption, the frames and which
    // print button is shown.
    auto w = open(Window::Mode::LedgerCard);
    EXPECT_EQ(w->windowTitle().toStdString(), "RD Ledger Card Printing");
    EXPECT_FALSE(child<QGroupBox>(*w, "Frame2")->isVisible());
    EXPECT_FALSE(child<QGroupBox>(*w, "Frame3")->isVisible());
    EXPECT_FALSE(child<QPushButton>(*w, "cmdOk")->isVisible());
    auto* card = child<QPushButton>(*w, "cmDLdgCard");
    EXPECT_TRUE(card->isVisible());

    card->click();
    EXPECT_TRUE(engine->printed.empty());
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "No record Selected.");

    // The irregular tick still narrows the list.
    child<QCheckBox>(*w, "chkIrRegular")->click();
    ASSERT_EQ(listed(*w), std::vector<int>{41});
    // The second click takes the filter off again; while it is on, 40 and 42 are not listed and
    // could not be ticked.
    child<QCheckBox>(*w, "chkIrRegular")->click();
    tick(*w, 42);
    tick(*w, 40);
    card->click();
    ASSERT_EQ(engine->printed.size(), 1u);
    EXPECT_EQ(engine->ids.back().nRptID, 1181);
    EXPECT_TRUE(engine->params.back().bPrintToScreen);
    auto r = std::dynamic_pointer_cast<clsPrRDLedgerCard>(engine->printed.back());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->accounts, (std::vector<std::int32_t>{40, 42}));
}

TEST_F(MonthWiseStatusTest, BothMenuCallsOpenTheWindow)
{
    // openForm finds the window by its name, so the forms have to be registered first.
    registerForms();
    struct Case {
        shell::FormCall call;
        const char* caption;
        bool cardButton;
    };
    for (const Case& c : {Case{{}, "RD MonthWise Status", false}, Case{{"LedgerCard", {}}, "RD Ledger Card Printing", true}}) {
        ASSERT_TRUE(shell::openForm("frmPrRDMWSts", c.call));
        std::vector<Window*> shown;
        for (QWidget* t : QApplication::topLevelWidgets())
            for (Window* f : t->findChildren<Window*>()) shown.push_back(f);
        // findChildren does not return the widget it is called on, so windows that are themselves
        // top level need this second pass.
        for (QWidget* t : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<Window*>(t)) shown.push_back(f);
        ASSERT_EQ(shown.size(), 1u) << c.caption;
        EXPECT_EQ(shown[0]->windowTitle().toStdString(), c.caption);
        EXPECT_EQ(shown[0]->mode() == Window::Mode::LedgerCard, c.cardButton);
        // Deleted before the next call, which would otherwise find two windows where exactly one
        // is expected.
        delete shown[0];
    }
    EXPECT_TRUE(answers.messages().empty());
    // The registration outlives the fixture, so the names are taken out again for the tests that
    // follow.
    for (const std::string& n : rdFormNames()) shell::unregisterForm(n);
}

}  // namespace
}  // namespace kd::schemes::rd::testing
