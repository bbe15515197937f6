// Reports > SB > Ledger and Branch Transfer driven headless on an engine
// that records what it is asked to print: the subscriber's accounts in the
// grid, the current row and the dates handed to the ledger, a subscriber
// without an account told so, the transfer list printed to the preview, and
// every Reports > SB form already closed when its run starts (nothing found
// said with no form behind).

#include "sb_report_fixture.h"

#include <sb/rpt_branch_transfer.h>
#include <sb/rpt_ledger.h>
#include <sb/rpt_nomination.h>

#include <ui/rptparams.h>
#include <testsupport/typing.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <QApplication>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kd::schemes::sb::testing {
namespace {

using SbLfLines = std::vector<std::string>;

// Runs the report handed over as the program's engine does: its rows read
// and, when there are none, "No Entry Found" said.
struct SbRunningEngine : kd::schemes::rd::testing::RdFormEngine {
    // Holds the layouts by reference, so the fixture that owns them has to outlive the engine.
    explicit SbRunningEngine(kd::reporttest::ReportLayouts& l) : layouts(l) {}
    kd::reporttest::ReportLayouts& layouts;
    // The pages of the latest run; each print replaces them, and a run without rows leaves them
    // empty.
    kd::reporttest::PageLines pages;
    // The base class records the report before the pages are made, so a run that finds no rows
    // still counts as one printed report.
    void print(const quillon::RptIPrintPtr& report, const quillon::clsRptID& id,
               const quillon::clsRptPrintParams& p) override
    {
        RdFormEngine::print(report, id, p);
        pages = kd::reporttest::printPages(layouts, report);
    }
};

// Drives the forms of the SB menu from the choice of a subscriber to the report that Ok hands
// over. The default engine_ merely records that report, and printedDays() prints it afterwards on
// the shipped layout to see which rows the chosen account and dates select. The last two tests use
// SbRunningEngine instead, which prints during Ok itself, because they check what the form does
// while a run is under way. Messages are collected in answers, which a test clears before counting
// the next ones.
class SbLedgerFormsTest : public SbReportTest {
protected:
    std::shared_ptr<kd::schemes::rd::testing::RdFormEngine> engine_ =
        std::make_shared<kd::schemes::rd::testing::RdFormEngine>();

    std::unique_ptr<ui::frmRptParams> open(SBReportOpening o)
    {
        return kd::schemes::rd::testing::openShownRptForm(std::move(o.desc), std::move(o.start), engine_);
    }
    static QTableWidget* grid(ui::frmRptParams& f) { return static_cast<QTableWidget*>(f.control("ssdbgAcInfo")); }
    // Joins the visible cells of each row with " | ". Hidden columns, missing items and empty
    // cells are skipped, so an expected row does not show at which column a blank stood.
    static SbLfLines gridRows(ui::frmRptParams& f)
    {
        SbLfLines out;
        QTableWidget* g = grid(f);
        for (int r = 0; r < g->rowCount(); ++r) {
            std::string line;
            for (int c = 0; c < g->columnCount(); ++c) {
                if (g->isColumnHidden(c)) continue;
                const QTableWidgetItem* item = g->item(r, c);
                const std::string text = item ? item->text().toStdString() : std::string();
                if (text.empty()) continue;
                line += (line.empty() ? "" : " | ") + text;
            }
            out.push_back(line);
        }
        return out;
    }
    // Chooses from the drop-down list by the name shown there, title included, as in "Shri Anil
    // Mehta".
    static void pick(ui::frmRptParams& f, const char* shown)
    {
        kd::test::pickFromList(kd::schemes::rd::testing::formCombo(f, "qdbSubscriber"), shown);
    }
    // Goes through typed text and not a date value, so that a day which does not exist can be
    // entered too.
    static void type(ui::frmRptParams& f, const char* box, const char* text)
    {
        kd::test::typeInto(static_cast<QLineEdit*>(f.control(box)), text);
    }
    // The report Ok handed over, printed on its layout: the dates of its rows.
    SbLfLines printedDays(std::size_t i)
    {
        // A marker line in place of a failed index lets a test state that no run took place with
        // the same comparison it uses for the dates.
        if (i >= engine_->printed.size()) return {"nothing printed"};
        return numberedCells(kd::reporttest::printPages(layouts_, engine_->printed[i]), 720, 1320);
    }
};

TEST_F(SbLedgerFormsTest, TheSubscribersAccountsAndTheCurrentRowPrintedWithTheDatesTyped)
{
    auto f = open(sbLedgerOpening());
    EXPECT_EQ(f->windowTitle().toStdString(), "SB A/c Ledger");
    EXPECT_EQ(f->desc().reportId, 1403);
    pick(*f, "Shri Anil Mehta");
    EXPECT_EQ(gridRows(*f), (SbLfLines{"1 | 1001 | 10/01/2022 | 4,112.75", "2 | 1005 | 01/03/2019 | 0.00"}));
    // Row 0 is account 1001, whose id is 1; that id is what the report has to carry below.
    grid(*f)->setCurrentCell(0, 1);
    type(*f, "mhdFrom", "01/06/2023");
    type(*f, "mhdUpto", "31/03/2024");
    f->cmdOk_Click();
    ASSERT_EQ(engine_->printed.size(), 1u);
    EXPECT_EQ(engine_->ids[0].nRptID, 1403);
    EXPECT_TRUE(engine_->params[0].bPrintToScreen);
    auto r = std::dynamic_pointer_cast<clsPrSBLedg>(engine_->printed[0]);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->idno(), 1);
    // Both bounds are inclusive at work: the row of 31/03/2024 stays although it falls on the end
    // date, while those of 10/05/2023 and 05/04/2024 fall outside.
    EXPECT_EQ(printedDays(0), (SbLfLines{"05/06/2023", "31/03/2024"}));
}

TEST_F(SbLedgerFormsTest, ABlankDateBoxSetsNoBoundOneHoldingNoDateIsRefused)
{
    auto f = open(sbLedgerOpening());
    pick(*f, "Smt Sunita Mehta");
    ASSERT_EQ(gridRows(*f), (SbLfLines{"1 | 1002 | 01/07/2023 | 0.00", "2 | 1006 | 01/04/2019 | 10.00"}));
    grid(*f)->setCurrentCell(0, 1);
    // February has no 31st, so the box is filled but holds no date. That must not be taken for a
    // blank box, which would print the ledger without a start.
    type(*f, "mhdFrom", "31/02/2023");
    f->cmdOk_Click();
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Enter a valid date (dd/mm/yyyy).");
    // Refused before the engine was asked, so index 0 is still free for the run that follows on
    // the same form.
    EXPECT_EQ(printedDays(0), (SbLfLines{"nothing printed"}));
    answers.clear();
    type(*f, "mhdFrom", "");
    f->cmdOk_Click();
    EXPECT_EQ(answers.count(), 0u);
    // With the box emptied the start is open, and both rows of account 1002 are printed.
    EXPECT_EQ(printedDays(0), (SbLfLines{"01/07/2023", "01/09/2023"}));
}

TEST_F(SbLedgerFormsTest, ASubscriberWithoutAnAccountIsToldAndOkDoesNothing)
{
    // Holder 9 is added without an account, so the choice finds nothing to list.
    addHolder(9, "Kiran Shah", "Shri Kiran Shah", 0, "5 Mill Road", "", "", "");
    auto f = open(sbLedgerOpening());
    pick(*f, "Shri Kiran Shah");
    // The message comes from the choice itself, before Ok is pressed.
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "No Entry Found");
    EXPECT_EQ(answers.last().title, "VELTRA");
    answers.clear();
    EXPECT_EQ(grid(*f)->rowCount(), 0);
    EXPECT_FALSE(grid(*f)->isEnabled());
    f->cmdOk_Click();
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_TRUE(engine_->printed.empty());
    // Ok stops before the default layout is even asked for, so no part of a run is begun.
    EXPECT_TRUE(engine_->defaultsAsked.empty());
    // Another subscriber fills the grid again.
    kd::schemes::rd::testing::formCombo(*f, "qdbSubscriber")->setValue(dao::Variant(dao::NullT{}));
    pick(*f, "Kum Bela Rao");
    EXPECT_TRUE(grid(*f)->isEnabled());
    EXPECT_EQ(gridRows(*f), (SbLfLines{"1 | 88 | 05/05/2021 | 900.00"}));
    f->cmdOk_Click();
    EXPECT_EQ(printedDays(0), (SbLfLines{"05/05/2021"}));
}

TEST_F(SbLedgerFormsTest, InAnAgencyGroupOnlyThisAgencysAccounts)
{
    // Set before the form is opened, so it is already in force when the choice lists the accounts.
    gbGroupMode = true;
    auto f = open(sbLedgerOpening());
    pick(*f, "Shri Chetan Das");
    EXPECT_EQ(gridRows(*f), (SbLfLines{"1 | 7 | 01/02/2020 | 50.00"}));
}

TEST_F(SbLedgerFormsTest, TheBranchTransferListPrintsToThePreviewAndTheMenuOpensBoth)
{
    auto f = open(sbReportOpening(SBRpt::BranchTransfer));
    EXPECT_EQ(f->windowTitle().toStdString(), "SB Branch Transfer Detail");
    f->cmdOk_Click();
    ASSERT_EQ(engine_->printed.size(), 1u);
    EXPECT_EQ(engine_->ids[0].nRptID, 1405);
    EXPECT_TRUE(engine_->params[0].bPrintToScreen);
    ASSERT_TRUE(std::dynamic_pointer_cast<clsPrSBBrTran>(engine_->printed[0]));
    // Group mode is not switched on here, so account 1007 of the other agency is in the list.
    EXPECT_EQ(cells(kd::reporttest::printPages(layouts_, engine_->printed[0]), 4320, "A/c No."),
              (SbLfLines{"7", "1007", "88", "1008"}));
    // The ledger's item opens its form, not the "not yet available" frame.
    auto ledger = open(sbReportOpening(SBRpt::Ledger));
    // The account grid is what tells the real form from the placeholder frame.
    EXPECT_NE(ledger->control("ssdbgAcInfo"), nullptr);
}

// The six forms of Reports > SB as the menu opens them, the subscriber
// Anil Mehta (2) chosen in those that have one (his first account, "1001",
// the grid's current row).
struct SbMenuForm {
    const char* what;
    SBRpt which;
    const char* subscriber;  // nullptr: none
};
// The order matters: the closing test picks its forms by index, for example kSbMenuForms[4] for
// the maturity details. Inserting or moving an entry would pair a form with another form's SQL.
const SbMenuForm kSbMenuForms[] = {
    {"account list", SBRpt::Account, nullptr},
    {"nominee detail", SBRpt::Nominee, sbnomctl::Subscriber},
    {"ledger", SBRpt::Ledger, "qdbSubscriber"},
    {"branch transfer", SBRpt::BranchTransfer, nullptr},
    {"maturity details", SBRpt::MaturityDetail, nullptr},
    {"quarterly ledger", SBRpt::QuarterlyLedger, "qdbSubscriber"},
};

// Takes the form descriptor and start values from the menu's own opening. Where there is a
// subscriber, events are processed after the choice so that the accounts are listed before the
// caller presses Ok.
std::unique_ptr<ui::frmRptParams> openFromTheMenu(const SbMenuForm& m, std::shared_ptr<SbRunningEngine> engine)
{
    SBReportOpening o = sbReportOpening(m.which);
    auto f = kd::schemes::rd::testing::openShownRptForm(std::move(o.desc), std::move(o.start), std::move(engine));
    if (m.subscriber) {
        f->setParamValue(m.subscriber, 2);
        QApplication::processEvents();
    }
    return f;
}

// Runs each form twice on the same data, first with rows and then with none. A form still open
// under the message box would show up as true in formShownUnderBox.
TEST_F(SbLedgerFormsTest, EveryFormIsClosedBeforeItsRunSaysWhatItFinds)
{
    struct Case {
        SbMenuForm form;
        const char* found;    // what gives the run rows ("": the fixture has them)
        const char* nothing;  // then what leaves it none
        // Values for the question marks in found, in order; empty for the cases whose SQL has
        // none.
        std::vector<dao::Variant> foundValues = {};
    };
    // In this order: each case's "nothing" leaves the later cases' rows alone.
    const Case cases[] = {
        {kSbMenuForms[1],
         "INSERT INTO Nominee (Schm_Idno, Scheme, Indv_Idno, Nomi_Sno, Nomi_Name, Nomi_Relation, Nomi_Share) "
         "VALUES (1, 1, 2, 1, 'Dev Joshi', 0, 100)",
         "DELETE FROM Nominee"},
        {kSbMenuForms[4], "UPDATE SB_Main SET End_TranId = 9 WHERE SB_IdNo = 2",
         "UPDATE SB_Main SET End_TranId = 0"},
        {kSbMenuForms[5],
         "INSERT INTO SB_Quarter (SB_IdNo, Start_Date, End_Date, Open_Bal, Depo_Amt, Wdrl_Amt, IntCr_Amt, Clos_Bal, "
         "IntCr_TranId) VALUES (1, ?, ?, 0, 3000, 0, 0, 3000, 0)",
         "DELETE FROM SB_Quarter",
         {sbDay("01/01/2022"), sbDay("31/03/2022")}},
        {kSbMenuForms[2], "", "DELETE FROM SB_Tran WHERE SB_IdNo = 1"},
        {kSbMenuForms[3], "", "UPDATE SB_Main SET Status = 1 WHERE Status = 2"},
        {kSbMenuForms[0], "", "DELETE FROM SB_Main"},
    };
    for (const Case& c : cases) {
        // Rows first, since nothing undoes the SQL of the second pass.
        for (const bool rows : {true, false}) {
            const std::string what = std::string(c.form.what) + (rows ? " with rows" : " with none");
            const std::string sql = rows ? c.found : c.nothing;
            if (!sql.empty())
                gdbPos.execute(sql, dao::opt::FailOnError, rows ? c.foundValues : std::vector<dao::Variant>{});
            // A new engine for each pass, so one printed report is expected both times.
            auto running = std::make_shared<SbRunningEngine>(layouts_);
            auto f = openFromTheMenu(c.form, running);
            std::vector<bool> formShownUnderBox;
            // Visibility has to be noted while the message is being raised; after Ok returns, a
            // form closed too late would look the same as one closed in time.
            answers.onMessage([&](const widgets::Message&) { formShownUnderBox.push_back(f->isVisible()); });
            f->cmdOk->click();
            // Removes the callback before f and formShownUnderBox, which it holds by reference, go
            // out of scope.
            answers.onMessage({});
            std::vector<std::string> said;
            for (const auto& m : answers.messages()) said.push_back(m.text);
            EXPECT_EQ(said, rows ? std::vector<std::string>{} : std::vector<std::string>{"No Entry Found"}) << what;
            if (!said.empty()) {
                EXPECT_EQ(answers.last().title, "VELTRA") << what;
            }
            answers.clear();
            // One false for each message. With rows nothing is said and both vectors are empty;
            // with none the expected value is a single false.
            EXPECT_EQ(formShownUnderBox, std::vector<bool>(said.size(), false)) << what;
            EXPECT_EQ(running->printed.size(), 1u) << what;
            EXPECT_EQ(running->pages.size(), rows ? 1u : 0u) << what;
            EXPECT_FALSE(f->isVisible()) << what;
        }
    }
}

// Cancelling the chooser ends the attempt before a report is handed over. The form must then stay
// open, unlike after a run that finds nothing.
TEST_F(SbLedgerFormsTest, EveryFormStaysOpenWhenTheLayoutChooserIsCancelled)
{
    for (const SbMenuForm& m : kSbMenuForms) {
        auto running = std::make_shared<SbRunningEngine>(layouts_);
        running->defaultUserId = 0;  // no layout for the printer: the chooser opens
        running->chooserUserId = 0;  // and is cancelled
        auto f = openFromTheMenu(m, running);
        f->cmdOk->click();
        // Exactly one request, carrying the form's own report id, so the chooser is neither
        // skipped nor opened twice.
        EXPECT_EQ(running->chooserAsked, (std::vector<std::int16_t>{sbReportInfo(m.which).reportId})) << m.what;
        EXPECT_TRUE(running->printed.empty()) << m.what;
        EXPECT_TRUE(f->isVisible()) << m.what;
        EXPECT_EQ(answers.count(), 0u) << m.what;
    }
}

}  // namespace
}  // namespace kd::schemes::sb::testing
