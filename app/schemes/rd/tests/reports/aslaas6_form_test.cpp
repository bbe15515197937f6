// The ASLAAS-6 grouping window opened from its menu item: deposits selected
// and grouped within the agency's limit with the question first, ticks kept
// over a refill, UnGroup asked first, and OK printing the ticked groups on
// the schedule's layout (the cheque layout asked about) to the preview.

#include "rpt_fixture.h"

#include "form_keys.h"

#include <rd/aslaas6_form.h>
#include <rd/rpt_aslaas6.h>
#include <rd/services.h>

#include <kd/data/scheme_agency.h>
#include <reporttest/golden_pages.h>
#include <shell/agency_state.h>
#include <shell/forms.h>
#include <shell/menus.h>
#include <testsupport/table_rows.h>
#include <ui/entrygrid.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>

#include <testsupport/main_area.h>
#include <ui/fitform.h>

#include <QMdiSubWindow>
#include <QApplication>
#include <QCheckBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>

#include <gtest/gtest.h>

#include <algorithm>

namespace kd::schemes::rd::testing {
namespace {

using kd::test::scalarOf;
using masters::testing::click;

// Prints recorded; the layouts' short names read from the shipped definitions.
class A6Engine : public RdFormEngine {
public:
    explicit A6Engine(std::shared_ptr<quillon::clsRptMain> main) : real_([main] { return main; }) {}
    std::string definitionShortName(const quillon::clsRptID& id) override { return real_.definitionShortName(id); }

private:
    ui::QuillonRptEngine real_;
};

class Aslaas6FormTest : public RdHeadedReportTest {
protected:
    reporttest::ReportLayouts layouts;
    std::shared_ptr<A6Engine> engine;
    QPointer<frmPrRDAslass6> form;

    void SetUp() override
    {
        RdHeadedReportTest::SetUp();
        if (HasFatalFailure()) return;
        createRatesTables();
        gdbRates.execute("INSERT INTO TDS_Rate (Date_EFrom, Rate, ecRate) VALUES (?, 2, 0)", dao::opt::None,
                         {ymd(2024, 10, 1)});
        gdbRates.execute("INSERT INTO RDCommIncRates (RD_DateWef, RD_CommRates, RD_IncenRates) VALUES (?, 4, 0)",
                         dao::opt::None, {ymd(2011, 12, 1)});
        schemeAgency(AgentScheme::RD).aslassLimit = rs(10000);
        gbAslassMonthWise = false;
        engine = std::make_shared<A6Engine>(layouts.main());
        ui::rptParamServices().provide(std::make_shared<ui::GivenRptParamServices>(engine));
        addClient(2, "Anil Kapoor");
        addClient(3, "Bela Rao");
        account(10, 2, 1000);
        account(11, 3, 1000);
        addRdTran({.rdId = 10, .tranId = 101, .date = ymd(2026, 12, 12), .amount = 6000});
        addRdTran({.rdId = 11, .tranId = 102, .date = ymd(2026, 12, 13), .amount = 5000});
        addRdTran({.rdId = 10, .tranId = 103, .date = ymd(2026, 12, 14), .amount = 3000});
        addRdTran({.rdId = 11, .tranId = 104, .date = ymd(2026, 12, 15), .amount = 2000, .depoBy = 3,
                   .chqNo = "445566", .bank = "Canara"});
    }
    void TearDown() override
    {
        if (form) delete form.data();
        // The form table as the next test expects it: none of the RD forms.
        for (const std::string& name : rdFormNames()) shell::unregisterForm(name);
        ui::rptParamHooks() = ui::RptParamHooks{};
        ui::rptParamServices().clear();
        gbAslassMonthWise = false;
        schemeAgency(AgentScheme::RD).aslassLimit = {};
        RdHeadedReportTest::TearDown();
    }

    // An account numbered 5000 + rdId, without its opening deposit.
    static void account(int rdId, int client, std::int64_t deno)
    {
        addAccount(rdId, client, deno, ymd(2026, 1, 10), 11, rdId * 1000, ymd(2026, 1, 10),
                   std::to_string(5000 + rdId));
        gdbPos.execute("DELETE FROM RD_Tran WHERE RD_Idno = ?", dao::opt::None, {rdId});
        gdbPos.execute("UPDATE RD_Main SET iAcnt_No = ?, Card_No = ? WHERE RD_IdNo = ?", dao::opt::None,
                       {5000 + rdId, "C" + std::to_string(rdId), rdId});
    }
    static void addGroup(int formGrp, dao::Date day, int serial)
    {
        gdbPos.execute("INSERT INTO RD_Aslass_Grp (Form_Grp, Depo_Date, TDS_Rate, Agnt_Sno, Brnc_Sno, Form_Grp_SrNo, "
                       "Form_Grp_Month_SrNo) VALUES (?, ?, 2, 1, 1, ?, ?)",
                       dao::opt::None, {formGrp, day, serial, serial});
    }
    static std::int64_t formGrpOf(int tranId)
    {
        return scalarOf(gdbPos, "SELECT Form_Grp FROM RD_Tran WHERE Tran_Idno = ?", {tranId}).toLong();
    }

    // Reports > RD > "Form &ASLASS - 6".
    void openFromMenu()
    {
        registerForms();
        const auto& table = shell::menuTable();
        const auto entry = std::find_if(table.begin(), table.end(),
                                        [](const shell::MenuEntry& e) { return e.target == "frmPrRDAslass6"; });
        ASSERT_NE(entry, table.end());
        ASSERT_TRUE(shell::openForm(entry->target, entry->call));
        QApplication::processEvents();
        for (QWidget* w : QApplication::allWidgets())
            if (auto* f = qobject_cast<frmPrRDAslass6*>(w)) form = f;
        ASSERT_FALSE(form.isNull());
        EXPECT_EQ(form->windowTitle().toStdString(), "RD Form Aslass - 6");
    }
    void selectDeposits(const std::vector<int>& rows)
    {
        ui::EntryGrid* g = form->depositGrid();
        g->clearSelection();
        for (int r : rows)
            g->selectionModel()->select(g->entryModel()->index(r, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    std::vector<std::int32_t> listedDeposits() const
    {
        std::vector<std::int32_t> out;
        const ui::EntryGridModel* m = form->depositGrid()->entryModel();
        for (int r = 0; r < m->rowCount(); ++r) out.push_back(m->value(r, "Id").toLong());
        return out;
    }
    std::vector<std::string> groupLabels() const
    {
        std::vector<std::string> out;
        const ui::EntryGridModel* m = form->groupGrid()->entryModel();
        for (int r = 0; r < m->rowCount(); ++r) out.push_back(m->value(r, "Group").toString());
        return out;
    }
};

TEST_F(Aslaas6FormTest, SelectedDepositsAreGroupedWithinTheLimitAfterTheQuestion)
{
    widgets::ScriptedAnswers answers;
    openFromMenu();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(listedDeposits(), (std::vector<std::int32_t>{101, 102, 103, 104}));
    EXPECT_EQ(form->depositGrid()->entryModel()->value(0, "Depo. By").toString(), "Cash");

    // 6000 + 5000 cash: above the limit, and the allowed sum is 10000.
    selectDeposits({0, 1});
    EXPECT_EQ(form->selectedSum().toStdString(), "11000");
    EXPECT_EQ(answers.count(), 0u);
    click(form, "cmdGrp");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "This Group Can't have Cash Deposit Sum More than 10000 !!\r\n"
                                   " For Change Aslass Group Cash Limit Modify Agent Information -> RD Information ");
    // Cash and a cheque above the limit: warned as they are selected.
    selectDeposits({0, 3, 1});
    EXPECT_EQ(form->selectedSum().toStdString(), "13000");
    EXPECT_EQ(answers.last().text, "Invalid Selection....Different Deposit methods selected together");

    // 6000 + 3000: below the limit, asked; No writes nothing.
    selectDeposits({0, 2});
    EXPECT_EQ(form->selectedSum().toStdString(), "9000");
    answers.clear();
    answers.no();
    click(form, "cmdGrp");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().title, "Invalid Deposit Sum");
    EXPECT_EQ(answers.last().text, "Deposit Sum is Less than 10000!!...Continue?");
    EXPECT_EQ(scalarOf(gdbPos, "SELECT Count(*) FROM RD_Tran WHERE Form_Grp <> 0").toLong(), 0);
    EXPECT_EQ(scalarOf(gdbPos, "SELECT Count(*) FROM RD_Aslass_Grp").toLong(), 0);

    answers.yes();
    click(form, "cmdGrp");
    EXPECT_EQ(formGrpOf(101), 1);
    EXPECT_EQ(formGrpOf(103), 1);
    EXPECT_EQ(formGrpOf(102), 0);
    EXPECT_EQ(storedRow(data::tables::RD_Aslass_Grp(), "Form_Grp", 1),
              "Form_Grp=integer:1;Depo_Date=text:'2026-12-17';TDS_RATE=real:2.0;Agnt_Sno=integer:1;"
              "Brnc_Sno=integer:1;Form_Grp_SrNo=integer:1;Form_Grp_Month_SrNo=integer:1;");
    EXPECT_EQ(listedDeposits(), (std::vector<std::int32_t>{102, 104}));
    EXPECT_EQ(groupLabels(), (std::vector<std::string>{"Form-17/12-001"}));
    EXPECT_EQ(form->groupGrid()->entryModel()->value(0, "Group TotAL").toCurrency(), rs(9000));
    EXPECT_EQ(form->selectedSum().toStdString(), "0");

    // Month-wise labels follow the option, and the flag the other windows read.
    form->findChild<QRadioButton*>("OptGrpMonth")->click();
    EXPECT_TRUE(gbAslassMonthWise);
    EXPECT_EQ(groupLabels(), (std::vector<std::string>{"Form-12-001"}));
}

// A refill from a filter box keeps the groups the user ticked for printing,
// and leaving a box unchanged refills nothing.
TEST_F(Aslaas6FormTest, LeavingAFilterBoxKeepsTheTicksForThePrint)
{
    addGroup(1, ymd(2026, 12, 16), 1);
    addGroup(2, ymd(2026, 12, 16), 2);
    gdbPos.execute("UPDATE RD_Tran SET Form_Grp = 1 WHERE Tran_Idno = 101");
    gdbPos.execute("UPDATE RD_Tran SET Form_Grp = 2 WHERE Tran_Idno = 102");
    widgets::ScriptedAnswers answers;
    openFromMenu();
    ASSERT_FALSE(HasFatalFailure());
    ui::EntryGridModel* m = form->groupGrid()->entryModel();
    ASSERT_EQ(m->rowCount(), 2);
    m->setValue(1, "Print", true);
    auto* from = form->findChild<widgets::DateBox*>("mhdStartDate");
    auto* upto = form->findChild<widgets::DateBox*>("mhdEndDate");
    ASSERT_NE(from, nullptr);
    emit from->editingFinished();  // left without a change
    EXPECT_EQ(m->tickedRows("Print"), std::vector<int>{1});

    // A changed From date refills the lists when the box is left.
    from->setText("13/12/2026");
    emit from->textEdited(from->text());
    emit from->editingFinished();
    EXPECT_EQ(listedDeposits(), (std::vector<std::int32_t>{103, 104}));
    ASSERT_EQ(m->rowCount(), 1);  // group 1's deposit is dated before it
    EXPECT_EQ(m->value(0, "Grp").toLong(), 2);
    EXPECT_EQ(m->tickedRows("Print"), std::vector<int>{0});
    // An invalid Upto holds the refill back.
    upto->setText("31/02/2026");
    emit upto->textEdited(upto->text());
    emit from->editingFinished();
    EXPECT_EQ(m->rowCount(), 1);
    EXPECT_EQ(answers.count(), 0u);
    // A From that is no date is named, and the lists stay as they were.
    upto->setText("31/12/2026");
    from->setText("31/02/2026");
    emit from->textEdited(from->text());
    emit from->editingFinished();
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Enter a valid date (dd/mm/yyyy).");
    EXPECT_EQ(listedDeposits(), (std::vector<std::int32_t>{103, 104}));
    EXPECT_EQ(m->tickedRows("Print"), std::vector<int>{0});
}

TEST_F(Aslaas6FormTest, UnGroupAsksFirstAndFreesEveryDepositOfTheGroup)
{
    addGroup(1, ymd(2026, 12, 16), 1);
    gdbPos.execute("UPDATE RD_Tran SET Form_Grp = 1 WHERE Tran_Idno IN (101, 102)");
    addRdTran({.rdId = 11, .tranId = 105, .date = ymd(2026, 12, 16), .amount = 1000, .lot = 1, .dishonoured = true});
    widgets::ScriptedAnswers answers;
    openFromMenu();
    ASSERT_FALSE(HasFatalFailure());
    click(form, "cmdUnGrp");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Select Group For Un-Group");

    ui::EntryGrid* g = form->groupGrid();
    g->setCurrentIndex(g->entryModel()->index(0, 1));
    // The group's detail leaves the dishonoured deposit out.
    EXPECT_EQ(form->detailGrid()->entryModel()->rowCount(), 2);
    answers.no();
    click(form, "cmdUnGrp");
    ASSERT_EQ(answers.count(), 2u);
    EXPECT_EQ(answers.last().text, "Un-Group Form-16/12-001? Its deposits return to the list of deposits.");
    EXPECT_EQ(formGrpOf(105), 1);
    answers.yes();
    click(form, "cmdUnGrp");
    for (int id : {101, 102, 105}) EXPECT_EQ(formGrpOf(id), 0) << id;
    EXPECT_EQ(scalarOf(gdbPos, "SELECT Count(*) FROM RD_Aslass_Grp").toLong(), 0);
    EXPECT_EQ(form->groupGrid()->entryModel()->rowCount(), 0);
    EXPECT_EQ(listedDeposits(), (std::vector<std::int32_t>{101, 102, 103, 104}));
}

// OK prints the ticked groups in grid order on the printer's layout, to the
// preview; an edited date still in the grid is written first; the cheque
// layout chosen with Define Rpt. is asked about before it prints.
TEST_F(Aslaas6FormTest, OkPrintsTheTickedGroupsToThePreview)
{
    addGroup(3, ymd(2026, 12, 16), 1);
    addGroup(7, ymd(2026, 12, 16), 2);
    gdbPos.execute("UPDATE RD_Tran SET Form_Grp = 3 WHERE Tran_Idno IN (101, 103)");
    gdbPos.execute("UPDATE RD_Tran SET Form_Grp = 7 WHERE Tran_Idno = 104");
    widgets::ScriptedAnswers answers;
    openFromMenu();
    ASSERT_FALSE(HasFatalFailure());
    click(form, "cmdOk");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "No Entry Found..");
    EXPECT_TRUE(engine->printed.empty());

    click(form, "cmdSelGrpAll");
    ui::EntryGridModel* m = form->groupGrid()->entryModel();
    EXPECT_EQ(m->tickedRows("Print"), (std::vector<int>{0, 1}));
    m->setValue(0, "Date", ymd(2026, 12, 18));
    click(form, "cmdOk");
    EXPECT_EQ(scalarOf(gdbPos, "SELECT Depo_Date FROM RD_Aslass_Grp WHERE Form_Grp = 3").toDate().toDmy(), "18/12/2026");
    ASSERT_EQ(engine->printed.size(), 1u);
    EXPECT_EQ(engine->ids[0].nRptID, 1162);
    EXPECT_EQ(engine->ids[0].nRptUserId, 1);
    EXPECT_TRUE(engine->params[0].bPrintToScreen);
    auto report = std::dynamic_pointer_cast<clsPrRDAslass6>(engine->printed[0]);
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->lots, (std::vector<std::int32_t>{3, 7}));
    // The schedule the preview shows: a page for each group.
    report->oRptID(std::make_shared<quillon::clsRptID>(engine->ids[0]));
    EXPECT_EQ(reporttest::printPages(layouts, report).size(), 2u);
    EXPECT_EQ(answers.count(), 1u);
    // The ticks stay after printing.
    EXPECT_EQ(m->tickedRows("Print"), (std::vector<int>{0, 1}));

    // The cheque layout: asked first; No prints nothing, Yes prints.
    engine->chooserUserId = 2;
    click(form, "cmdRptDef");
    answers.no();
    click(form, "cmdOk");
    ASSERT_EQ(answers.count(), 2u);
    EXPECT_EQ(answers.last().text, "The *Aslass Cheque Format* must be selected only for Aslass with cheque Deposits");
    EXPECT_EQ(engine->printed.size(), 1u);
    answers.yes();
    click(form, "cmdOk");
    ASSERT_EQ(engine->printed.size(), 2u);
    EXPECT_EQ(engine->ids[1].nRptUserId, 2);
    EXPECT_EQ(engine->defaultsAsked.size(), 1u);  // the chosen layout stays

    click(form, "cmdGrpDeSel");
    EXPECT_TRUE(m->tickedRows("Print").empty());
}

TEST_F(Aslaas6FormTest, SelectAllOnNoGroupsSaysSo)
{
    widgets::ScriptedAnswers answers;
    openFromMenu();
    ASSERT_FALSE(HasFatalFailure());
    click(form, "cmdSelGrpAll");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "No Group Selected");
    EXPECT_EQ(answers.last().title, "Kalvo Dunet");
    form->findChild<QCheckBox*>("Check1")->click();
    EXPECT_EQ(answers.last().text, "First Enter Schedule No");
}

// The window opens wide enough for every column of the deposits, the
// balance (BAD, the last) included, without scrolling sideways.
TEST_F(Aslaas6FormTest, EveryDepositColumnShowsWholeTheBalanceLast)
{
    // 45 instalments of 1,000: a BAD of 45,000.00.
    gdbPos.execute("UPDATE RD_Main SET Deno_Cnt = 45 WHERE RD_IdNo = 10");
    widgets::ScriptedAnswers answers;
    openFromMenu();
    ASSERT_FALSE(HasFatalFailure());
    form->show();
    QApplication::processEvents();
    ui::EntryGrid* g = form->depositGrid();
    const QAbstractItemModel* m = g->model();
    int bad = -1;
    for (int c = 0; c < m->columnCount(); ++c)
        if (m->headerData(c, Qt::Horizontal).toString() == "BAD") bad = c;
    ASSERT_GE(bad, 0);
    QStringList balances;
    for (int r = 0; r < m->rowCount(); ++r) balances << m->index(r, bad).data().toString();
    EXPECT_TRUE(balances.contains("45,000.00")) << balances.join(' ').toStdString();
    EXPECT_LE(g->columnViewportPosition(bad) + g->columnWidth(bad), g->viewport()->width());
    EXPECT_EQ(g->horizontalScrollBar()->maximum(), 0);
    const int margins = 2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1);
    for (const QString& b : balances) EXPECT_GE(g->columnWidth(bad), g->fontMetrics().horizontalAdvance(b) + margins);
}

// Framed in the main window's area as the program opens it, a long name
// widens the Individual column once listed, and the window grows with it:
// BAD, the last, stays in view.
TEST_F(Aslaas6FormTest, ALongNameListedWidensTheWindowSoTheBalanceStaysInView)
{
    gdbAgent.execute("UPDATE INDIVIDUAL SET Indv_NmPst = 'Anil Kapoor 17007 Khandelwal Nagar' WHERE Indv_Sno = 2",
                     dao::opt::FailOnError);
    widgets::ScriptedAnswers answers;
    kd::test::ShownMainArea shown;
    form = new frmPrRDAslass6;
    QMdiSubWindow* frame = ui::addFramed(shown.area, form);
    frame->show();
    for (int k = 0; k < 4; ++k) QApplication::processEvents();
    ui::EntryGrid* g = form->depositGrid();
    const QAbstractItemModel* m = g->model();
    ASSERT_GT(m->rowCount(), 0);
    int bad = -1, name = -1;
    for (int c = 0; c < m->columnCount(); ++c) {
        const QString h = m->headerData(c, Qt::Horizontal).toString();
        if (h == "BAD") bad = c;
        if (h == "Individual") name = c;
    }
    ASSERT_GE(bad, 0);
    ASSERT_GE(name, 0);
    const QString longName = QStringLiteral("Anil Kapoor 17007 Khandelwal Nagar");
    EXPECT_GE(g->columnWidth(name), g->fontMetrics().horizontalAdvance(longName));
    EXPECT_LE(g->columnViewportPosition(bad) + g->columnWidth(bad), g->viewport()->width());
    EXPECT_EQ(g->horizontalScrollBar()->maximum(), 0);
    EXPECT_LE(frame->geometry().right(), shown.area->viewport()->width());
    delete frame;
}

}  // namespace
}  // namespace kd::schemes::rd::testing
