// The lot deposit window driven by keys: accounts chosen in the grid's
// combo, the figures of a row shown as soon as its account is chosen, the
// ticked sum counted as ticks change, a row posted as it is left, advance
// cheques ticked in their list, Group / UnGroup / Delete on selected rows,
// and Print / Define Rpt. through the report engine.

#include "form_keys.h"
#include "rd_fixture.h"

#include <rd/lot_book.h>
#include <rd/lot_form.h>
#include <rd/rpt_aslaas6.h>

#include <kd/data/db_helpers.h>
#include <kd/data/rates_schema.h>
#include <kd/data/scheme_agency.h>
#include <quillon/rpt_described.h>
#include <ui/entrygrid.h>
#include <ui/gridmask.h>
#include <ui/rptparams.h>
#include <widgets/qdbcombo.h>

#include <testsupport/table_rows.h>
#include <testsupport/waits.h>

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QPointer>
#include <QTest>

namespace kd::schemes::rd::testing {
namespace {

using kd::test::scalarOf;
using masters::testing::click;

// The report engine as a test sees it: no default layout, the chooser's
// answer scripted, and what was printed kept.
class LotScriptedEngine : public ui::RptEngine {
public:
    bool hasDefault = false;
    bool chooserAnswer = true;
    int chooserCalls = 0;
    std::vector<std::int16_t> askedReports;
    std::vector<quillon::RptIPrintPtr> printed;
    std::vector<quillon::clsRptID> printedIds;
    bool toScreen = false;

    bool defaultDefinition(quillon::clsRptID& id) override
    {
        askedReports.push_back(id.nRptID);
        if (hasDefault) id.nRptUserId = 1;
        return hasDefault;
    }
    bool chooseDefinition(quillon::clsRptID& id, bool, QWidget*) override
    {
        ++chooserCalls;
        askedReports.push_back(id.nRptID);
        if (chooserAnswer) id.nRptUserId = 7;
        return chooserAnswer;
    }
    bool pageControl(quillon::clsRptPrintParams&, QWidget*) override { return true; }
    void print(const quillon::RptIPrintPtr& report, const quillon::clsRptID& id,
               const quillon::clsRptPrintParams& params) override
    {
        printed.push_back(report);
        printedIds.push_back(id);
        toScreen = params.bPrintToScreen;
    }
};

class LotKeysTest : public RdTest {
protected:
    void SetUp() override
    {
        RdTest::SetUp();
        if (HasFatalFailure()) return;
        createRatesTables();
        addLotAccounts();
        engine = std::make_shared<LotScriptedEngine>();
        ui::rptParamServices().provide(std::make_shared<ui::GivenRptParamServices>(engine));
    }
    void TearDown() override
    {
        ui::rptParamServices().clear();
        for (auto& f : forms)
            if (f) delete f.data();
        schemeAgency(AgentScheme::RD).aslassLimit = {};
        RdTest::TearDown();
    }

    frmRDDepoWithAslass* open(bool byName = false, bool byAcnt = true)
    {
        auto* f = new frmRDDepoWithAslass;
        forms.emplace_back(f);
        f->Menu(byName, byAcnt, ymd(2024, 1, 15), 1);
        f->activateWindow();
        QApplication::processEvents();
        return f;
    }
    static ui::EntryGridModel* model(frmRDDepoWithAslass* f) { return f->depositGrid()->entryModel(); }
    static int col(frmRDDepoWithAslass* f, const char* name) { return model(f)->columnOf(name); }

    // The combo open over the current cell, once its deferred focus has come.
    static widgets::QDBCombo* comboEditor(ui::EntryGrid* g)
    {
        EXPECT_TRUE(QTest::qWaitFor([g] {
            auto* c = qobject_cast<widgets::QDBCombo*>(g->openEditor());
            return c && c->hasFocus();
        }));
        return qobject_cast<widgets::QDBCombo*>(g->openEditor());
    }
    // F3 adds a row; the account is typed into the cell's combo and chosen with Enter.
    static void typeAccount(frmRDDepoWithAslass* f, const QString& number)
    {
        QTest::keyClick(f->depositGrid(), Qt::Key_F3);
        widgets::QDBCombo* c = comboEditor(f->depositGrid());
        ASSERT_NE(c, nullptr);
        QTest::keyClicks(c, number);
        ASSERT_TRUE(c->isListOpen()) << number.toStdString();
        QTest::keyClick(c, Qt::Key_Return);  // chooses from the list
        QTest::keyClick(c, Qt::Key_Tab);     // and leaves the cell
        QApplication::processEvents();
    }
    // Walks with Tab to a column of the current row.
    static void tabTo(frmRDDepoWithAslass* f, const char* name)
    {
        ui::EntryGrid* g = f->depositGrid();
        const Qt::Key key = g->currentIndex().column() > col(f, name) ? Qt::Key_Backtab : Qt::Key_Tab;
        for (int i = 0; i < 30 && g->currentIndex().column() != col(f, name); ++i) {
            if (QWidget* e = g->openEditor()) QTest::keyClick(e, key);
            else QTest::keyClick(g, key);
            QApplication::processEvents();
        }
        ASSERT_EQ(g->currentIndex().column(), col(f, name)) << name;
    }
    // Types over the months of the current row, as its editor opens, and leaves them with Tab.
    static void typeMonths(frmRDDepoWithAslass* f, const char* months)
    {
        tabTo(f, "Depo. Mnth");
        ASSERT_TRUE(kd::test::passTimers(kd::ui::kComboEditorFocusDelayMs));
        QWidget* e = f->depositGrid()->openEditor();
        ASSERT_NE(e, nullptr);
        QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(e, months);
        QTest::keyClick(e, Qt::Key_Tab);
    }
    static std::int64_t formGrpOf(int rdId)
    {
        return scalarOf(gdbPos, "SELECT Max(Form_Grp) FROM RD_Tran WHERE RD_Idno = ? AND Tran_Date = ?",
                        {rdId, ymd(2024, 1, 15)})
            .toLong();
    }
    static void addCheque(int rdId, long long chqNo, dao::Date due, std::int64_t amount, const std::string& bank)
    {
        gdbPos.execute("INSERT INTO RDAdvChq (RD_IdNo, Brnc_Sno, Acnt_No, Bank_name, Amnt, Chq_No, Due_Date, Cheque_Date, "
                       "Deposit, [Return], Tran_Idno) VALUES (?, 1, '', ?, ?, ?, ?, ?, 0, 0, 0)",
                       dao::opt::None, {rdId, bank, rs(amount), chqNo, due, due});
    }
    void consistent()
    {
        for (int r : {10, 11, 12}) expectConsistent(r);
    }

    std::shared_ptr<LotScriptedEngine> engine;
    std::vector<QPointer<frmRDDepoWithAslass>> forms;
};

TEST_F(LotKeysTest, AnAccountTypedInTheGridIsLoadedPostedAndTickedIntoTheSum)
{
    frmRDDepoWithAslass* f = open();
    ui::EntryGridModel* m = model(f);
    for (const char* hidden : {"RDIdno", "Depo_Cnt", "Tran_Id", "AdvChqCount", "SisIdNo"})
        EXPECT_TRUE(f->depositGrid()->isColumnHidden(col(f, hidden))) << hidden;
    EXPECT_FALSE(f->depositGrid()->isColumnHidden(col(f, "Mat.Date")));

    typeAccount(f, "5010");
    ASSERT_EQ(m->rowCount(), 1);
    // Loaded as soon as it is chosen, before the row is posted.
    EXPECT_EQ(m->value(0, "RDIdno").toLong(), 10);
    EXPECT_EQ(m->value(0, "Individual").toString(), "Anil Kapoor");
    EXPECT_EQ(m->value(0, "Depo. Mnth").toLong(), 1);
    EXPECT_EQ(m->value(0, "Tran_Id").toLong(), 0);
    EXPECT_EQ(m->value(0, "IntDepoBy").toLong(), 2);
    EXPECT_EQ(m->displayText(0, col(f, "IntDepoBy")).toStdString(), "Cash");
    // A cash row: bank and cheque locked.
    EXPECT_FALSE(m->index(0, col(f, "Bank")).flags() & Qt::ItemIsEditable);

    // The Group tick counts at once, before the row is left.
    tabTo(f, "Group");
    QTest::keyClick(f->depositGrid(), Qt::Key_Space);
    EXPECT_EQ(f->selectedSum(), "5000");
    QTest::keyClick(f->depositGrid(), Qt::Key_Space);
    EXPECT_EQ(f->selectedSum(), "0");
    QTest::keyClick(f->depositGrid(), Qt::Key_Space);

    // F3 leaves the row: it is posted.
    typeAccount(f, "5011");
    consistent();
    ASSERT_EQ(m->rowCount(), 2);
    EXPECT_GT(m->value(0, "Tran_Id").toLong(), 0);
    EXPECT_EQ(m->displayText(0, col(f, "A/c No")), "5010");
    // The first row's account is not offered again.
    EXPECT_EQ(m->value(1, "RDIdno").toLong(), 11);
    tabTo(f, "Group");
    QTest::keyClick(f->depositGrid(), Qt::Key_Space);
    EXPECT_EQ(f->selectedSum(), "10000");

    click(f, "cmdGrp");
    EXPECT_EQ(answers.count(), 0u);
    consistent();
    EXPECT_EQ(m->rowCount(), 0);
    EXPECT_GT(formGrpOf(10), 0);
    EXPECT_EQ(formGrpOf(10), formGrpOf(11));
    ASSERT_EQ(f->lotGrid()->entryModel()->rowCount(), 1);
}

TEST_F(LotKeysTest, AnAccountOnAnotherRowIsNotOfferedForANewRow)
{
    frmRDDepoWithAslass* f = open();
    typeAccount(f, "5010");
    QTest::keyClick(f->depositGrid(), Qt::Key_F3);
    widgets::QDBCombo* c = comboEditor(f->depositGrid());
    ASSERT_NE(c, nullptr);
    std::vector<std::string> offered;
    for (const auto& r : c->rows()) offered.push_back(r.name.toStdString());
    EXPECT_EQ(offered, (std::vector<std::string>{"5011", "5012"}));
    consistent();
}

// A row added and left without an account is dropped: the user goes on
// without a message, whether the row was left untouched or given months.
TEST_F(LotKeysTest, AnEmptyAddedRowIsDroppedWhenLeft)
{
    frmRDDepoWithAslass* f = open();
    ui::EntryGridModel* m = model(f);
    typeAccount(f, "5010");
    ASSERT_EQ(m->rowCount(), 1);
    for (bool touched : {false, true}) {
        SCOPED_TRACE(touched ? "months typed" : "untouched");
        answers.clear();
        QTest::keyClick(f->depositGrid(), Qt::Key_F3);
        ASSERT_EQ(m->rowCount(), 2);
        if (QWidget* e = comboEditor(f->depositGrid())) QTest::keyClick(e, Qt::Key_Escape);
        QApplication::processEvents();
        if (touched) m->setValue(1, "Depo. Mnth", 2);
        ASSERT_EQ(m->isRowChanged(1), touched);
        f->depositGrid()->setFocus();
        QTest::keyClick(f->depositGrid(), Qt::Key_Up);
        QApplication::processEvents();
        EXPECT_EQ(answers.count(), 0u) << answers.last().text;
        EXPECT_EQ(m->rowCount(), 1);
        EXPECT_EQ(f->depositGrid()->currentIndex().row(), 0);
        EXPECT_EQ(m->value(0, "RDIdno").toLong(), 10);
    }
    consistent();
}

// A number typed that the list does not offer is kept in its cell, and
// leaving the row says why: no such account, or the account's state.
TEST_F(LotKeysTest, ANumberNotOfferedIsToldWhy)
{
    // Its last deposit made, it matured and was closed.
    gdbPos.execute("UPDATE RD_Main SET Status = 3, FUP_Date = ?, Mat_Date = ?, AcMat_Date = ? WHERE RD_IdNo = 12",
                   dao::opt::None, {ymd(2024, 1, 10), ymd(2024, 1, 10), ymd(2024, 1, 10)});
    struct Case {
        const char* first;  // a due account on the first row (each posts its deposit)
        const char* typed;
        const char* message;
    } cases[] = {
        {"5010", "5099", "There is no RD account with account number 5099 in this branch."},
        {"5011", "5012", "The account with account number 5012 is matured and closed on 10/01/2024: it takes no deposit."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        frmRDDepoWithAslass* f = open();
        ui::EntryGridModel* m = model(f);
        typeAccount(f, c.first);
        answers.clear();
        QTest::keyClick(f->depositGrid(), Qt::Key_F3);
        widgets::QDBCombo* combo = comboEditor(f->depositGrid());
        ASSERT_NE(combo, nullptr);
        QTest::keyClicks(combo, c.typed);
        QTest::keyClick(combo, Qt::Key_Tab);
        QApplication::processEvents();
        ASSERT_EQ(m->rowCount(), 2);
        EXPECT_EQ(m->displayText(1, col(f, "A/c No")).toStdString(), c.typed);
        if (QWidget* e = f->depositGrid()->openEditor()) QTest::keyClick(e, Qt::Key_Escape);
        f->depositGrid()->setFocus();
        QTest::keyClick(f->depositGrid(), Qt::Key_Up);
        QApplication::processEvents();
        ASSERT_GE(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, c.message);
        EXPECT_EQ(m->rowCount(), 2);
        EXPECT_EQ(f->depositGrid()->currentIndex().row(), 1);
        EXPECT_EQ(m->value(1, "Tran_Id").toLong(), 0);
        delete f;
    }
    for (int r : {10, 11}) expectConsistent(r);  // 12 was closed by hand
}

TEST_F(LotKeysTest, MonthsBelowOneAreRefusedAndMoreMonthsRecountTheRow)
{
    frmRDDepoWithAslass* f = open();
    ui::EntryGridModel* m = model(f);
    typeAccount(f, "5012");
    answers.ok();
    typeMonths(f, "0");
    ASSERT_EQ(answers.count(), 1u) << answers.last().text;
    EXPECT_EQ(answers.last().text, "Deposit Months must be at least 1");
    EXPECT_EQ(m->value(0, "Depo. Mnth").toLong(), 1);

    typeMonths(f, "2");
    EXPECT_EQ(m->value(0, "Depo. Mnth").toLong(), 2);
    EXPECT_EQ(m->value(0, "Net. Depo").toCurrency(),
              rs(6000) + m->value(0, "Penalty").toCurrency() - m->value(0, "Rebate").toCurrency());
    // Ticked with two months: the sum counts both.
    tabTo(f, "Group");
    QTest::keyClick(f->depositGrid(), Qt::Key_Space);
    EXPECT_EQ(f->selectedSum(), "6000");
    click(f, "cmdAdd");
    consistent();
    EXPECT_EQ(acc(12, "Deno_Cnt").toLong(), 14);
}

// Months past maturity are refused as the single deposit window refuses
// them: told as the box is left, the months left put back; a row still asking
// for more (its months set without the box) is not posted.
TEST_F(LotKeysTest, MonthsBeyondMaturityAreCutBackToTheMonthsLeft)
{
    // Due 10/01/2024, maturing 09/04/2024: three instalments left.
    gdbPos.execute("UPDATE RD_Main SET Mat_Date = ? WHERE RD_IdNo = 12", dao::opt::None, {ymd(2024, 4, 9)});
    frmRDDepoWithAslass* f = open();
    ui::EntryGridModel* m = model(f);
    typeAccount(f, "5012");
    answers.ok();
    typeMonths(f, "99");
    ASSERT_EQ(answers.count(), 1u) << answers.last().text;
    EXPECT_EQ(answers.last().text, "Invalid no of months");
    EXPECT_EQ(m->value(0, "Depo. Mnth").toLong(), 3);
    EXPECT_EQ(m->value(0, "Net. Depo").toCurrency(),
              rs(9000) + m->value(0, "Penalty").toCurrency() - m->value(0, "Rebate").toCurrency());
    EXPECT_EQ(scalarOf(gdbPos, "SELECT Count(*) FROM RD_Tran WHERE RD_Idno = 12").toLong(), 1);

    // Set past the box, the row is refused when left and nothing is posted.
    m->setValue(0, "Depo. Mnth", 4);
    answers.clear();
    answers.ok();
    click(f, "cmdAdd");
    ASSERT_GE(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Invalid no of months");
    EXPECT_EQ(m->rowCount(), 1);
    EXPECT_EQ(m->value(0, "Tran_Id").toLong(), 0);
    EXPECT_EQ(scalarOf(gdbPos, "SELECT Count(*) FROM RD_Tran WHERE RD_Idno = 12").toLong(), 1);
    EXPECT_EQ(acc(12, "Deno_Cnt").toLong(), 12);

    m->setValue(0, "Depo. Mnth", 3);
    answers.clear();
    click(f, "cmdAdd");
    EXPECT_EQ(answers.count(), 0u) << answers.last().text;
    EXPECT_GT(m->value(0, "Tran_Id").toLong(), 0);
    EXPECT_EQ(acc(12, "Deno_Cnt").toLong(), 15);
    consistent();
}

// A cheque row needs its bank and its cheque number: the row is refused with
// a message that says so, and nothing is posted.
TEST_F(LotKeysTest, AChequeRowWithoutBankOrNumberIsRefused)
{
    frmRDDepoWithAslass* f = open();
    ui::EntryGridModel* m = model(f);
    typeAccount(f, "5010");
    ASSERT_EQ(m->rowCount(), 1);
    const struct {
        const char* bank;
        const char* chequeNo;
    } cases[] = {{"", "123456"}, {"SBI", ""}, {"", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.bank) + "/" + c.chequeNo);
        m->setValue(0, "IntDepoBy", dao::Variant(3));
        m->setValue(0, "Bank", dao::Variant(std::string(c.bank)));
        m->setValue(0, "Chk. No.", dao::Variant(std::string(c.chequeNo)));
        answers.clear();
        answers.ok();
        EXPECT_FALSE(f->depositGrid()->commitRow());
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, "Bank Name or Cheque No can't be left blank");
        EXPECT_EQ(answers.last().title, "Invalid Entry");
        EXPECT_EQ(m->value(0, "Tran_Id").toLong(), 0);
    }
    EXPECT_EQ(scalarOf(gdbPos, "SELECT Count(*) FROM RD_Tran WHERE RD_Idno = 10 AND Tran_Date = ?", {ymd(2024, 1, 15)})
                  .toLong(),
              0);
    f->hide();  // its cell editor is let go while the window is whole
    QApplication::processEvents();
}

TEST_F(LotKeysTest, SeveralAdvanceChequesAreTickedInTheirListAndMarkedForThisDeposit)
{
    addCheque(10, 501, ymd(2024, 1, 10), 5000, "SBI");
    addCheque(10, 502, ymd(2024, 1, 12), 5000, "SBI");
    addCheque(10, 503, ymd(2024, 1, 14), 4000, "SBI");
    addCheque(10, 504, ymd(2024, 2, 10), 5000, "SBI");  // not due yet
    frmRDDepoWithAslass* f = open();
    ui::EntryGridModel* m = model(f);
    typeAccount(f, "5010");
    ASSERT_TRUE(f->chequesShown());
    EXPECT_EQ(m->value(0, "AdvChqCount").toLong(), 3);
    EXPECT_EQ(m->value(0, "IntDepoBy").toLong(), 3);
    EXPECT_EQ(m->value(0, "Bank").toString(), "SBI");
    EXPECT_EQ(m->value(0, "Net. Depo").toCurrency(), rs(0));
    const dao::Currency before = m->value(0, "BAD").toCurrency();

    ui::EntryGrid* list = f->chequeGrid();
    ASSERT_EQ(list->entryModel()->rowCount(), 3);
    for (int r : {0, 2}) {
        list->setCurrentIndex(list->entryModel()->index(r, list->entryModel()->columnOf("Deposit")));
        QTest::keyClick(list, Qt::Key_Space);
    }
    EXPECT_EQ(m->value(0, "Net. Depo").toCurrency(), rs(9000));
    EXPECT_EQ(m->value(0, "BAD").toCurrency(), before + rs(9000));
    EXPECT_EQ(f->allChequesBox()->checkState(), Qt::PartiallyChecked);

    // The box ticks all, then clears all.
    QTest::mouseClick(f->allChequesBox(), Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_EQ(f->allChequesBox()->checkState(), Qt::Checked);
    EXPECT_EQ(m->value(0, "Net. Depo").toCurrency(), rs(14000));
    QTest::mouseClick(f->allChequesBox(), Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_EQ(m->value(0, "Net. Depo").toCurrency(), rs(0));
    EXPECT_EQ(m->value(0, "BAD").toCurrency(), before);
    for (int r : {0, 2}) {
        list->setCurrentIndex(list->entryModel()->index(r, list->entryModel()->columnOf("Deposit")));
        QTest::keyClick(list, Qt::Key_Space);
    }

    click(f, "cmdAdd");
    consistent();
    const std::int64_t tran = m->value(0, "Tran_Id").toLong();
    ASSERT_GT(tran, 0);
    EXPECT_EQ(scalarOf(gdbPos, "SELECT Count(*) FROM RDAdvChq WHERE Deposit <> 0 AND Tran_Idno = ?", {tran}).toLong(), 2);
    EXPECT_EQ(scalarOf(gdbPos, "SELECT Count(*) FROM RDAdvChq WHERE Chq_No IN (502, 504) AND Deposit <> 0").toLong(), 0);
    EXPECT_FALSE(f->chequesShown());

    // Deleting the deposit (a cell of its row clicked) frees exactly its cheques.
    {
        ui::EntryGrid* g = f->depositGrid();
        g->selectionModel()->clearSelection();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(m->index(0, col(f, "Sr No"))).center());
        ASSERT_EQ(answers.count(), 0u);
    }
    answers.yes();
    click(f, "cmdDelete");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "The deposit of A/c No 5010 will be deleted...Continue?");
    consistent();
    EXPECT_EQ(scalarOf(gdbPos, "SELECT Count(*) FROM RDAdvChq WHERE Deposit <> 0").toLong(), 0);
}

// Delete takes the row picked: a click on its heading picks it, as one on
// a read-only cell does. Being the current row or ticked for the lot picks
// nothing. A row being typed elsewhere is posted, not dropped, before the
// chosen one is taken back.
TEST_F(LotKeysTest, DeleteTakesTheRowPickedByItsHeadingAndKeepsTheRowBeingTyped)
{
    frmRDDepoWithAslass* f = open();
    ui::EntryGridModel* m = model(f);
    ui::EntryGrid* g = f->depositGrid();
    typeAccount(f, "5010");
    typeAccount(f, "5011");
    ASSERT_EQ(m->rowCount(), 2);
    ASSERT_GT(m->value(0, "Tran_Id").toLong(), 0);

    // Current and ticked, but not picked.
    m->setValue(0, "Group", true);
    g->setCurrentIndex(m->index(0, col(f, "Group")));
    g->selectionModel()->clearSelection();
    answers.clear();
    answers.ok();
    click(f, "cmdDelete");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "No deposit selected for deletion..");
    EXPECT_EQ(scalarOf(gdbPos, "SELECT Count(*) FROM RD_Tran WHERE RD_Idno = 10").toLong(), 2);

    // The second row is typed (not yet posted) while the first one's heading is clicked.
    g->setCurrentIndex(m->index(1, col(f, "Depo. Mnth")));
    m->setValue(1, "Depo. Mnth", 2);
    ASSERT_EQ(m->value(1, "Tran_Id").toLong(), 0);
    QHeaderView* rows = g->verticalHeader();
    ASSERT_FALSE(rows->isHidden());
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, QPoint(rows->width() / 2, rows->sectionViewportPosition(0) + 3));
    EXPECT_EQ(g->pickedRows(), std::vector<int>{0});
    answers.clear();
    answers.yes();
    click(f, "cmdDelete");
    ASSERT_EQ(answers.count(), 1u) << answers.last().text;
    EXPECT_EQ(answers.last().text, "The deposit of A/c No 5010 will be deleted...Continue?");
    EXPECT_EQ(scalarOf(gdbPos, "SELECT Count(*) FROM RD_Tran WHERE RD_Idno = 10").toLong(), 1);
    ASSERT_EQ(m->rowCount(), 1);
    EXPECT_EQ(m->value(0, "RDIdno").toLong(), 11);
    EXPECT_EQ(m->value(0, "Depo. Mnth").toLong(), 2);
    EXPECT_EQ(acc(11, "Deno_Cnt").toLong(), 14);
    consistent();
}

TEST_F(LotKeysTest, ASingleAdvanceChequeGoesOnTheRowAndIsMarkedUsed)
{
    addCheque(11, 777, ymd(2024, 1, 10), 5000, "PNB");
    frmRDDepoWithAslass* f = open();
    ui::EntryGridModel* m = model(f);
    typeAccount(f, "5011");
    EXPECT_FALSE(f->chequesShown());
    EXPECT_EQ(m->value(0, "Chk. No.").toString(), "777");
    EXPECT_EQ(m->value(0, "Net. Depo").toCurrency(), rs(5000));
    click(f, "cmdAdd");
    consistent();
    EXPECT_EQ(scalarOf(gdbPos, "SELECT Tran_Idno FROM RDAdvChq WHERE Chq_No = 777").toLong(),
              m->value(0, "Tran_Id").toLong());
}

TEST_F(LotKeysTest, ASavedRowPostedAgainKeepsItsChequeAndItsAccountLocked)
{
    addCheque(11, 778, ymd(2024, 1, 10), 5000, "PNB");
    frmRDDepoWithAslass* f = open();
    ui::EntryGridModel* m = model(f);
    typeAccount(f, "5011");
    click(f, "cmdAdd");
    const std::int64_t tran = m->value(0, "Tran_Id").toLong();
    ASSERT_GT(tran, 0);
    EXPECT_FALSE(m->index(0, col(f, "A/c No")).flags() & Qt::ItemIsEditable);

    // A saved row's collection due is lowered only by receipts.
    EXPECT_FALSE(m->index(0, col(f, "Collection Due")).flags() & Qt::ItemIsEditable);
    gdbPos.execute("UPDATE RD_Tran SET Due_Collection = ? WHERE Tran_Idno = ?", dao::opt::FailOnError, {rs(60), tran});

    // Back on the saved row, the months typed again and the row left: posted again over its own transaction.
    ui::EntryGrid* g = f->depositGrid();
    g->setFocus();
    g->setCurrentIndex(m->index(0, col(f, "Depo. Mnth")));
    ASSERT_TRUE(kd::test::passTimers(kd::ui::kComboEditorFocusDelayMs));
    QWidget* e = g->openEditor();
    ASSERT_NE(e, nullptr);
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(e, "1");
    QTest::keyClick(e, Qt::Key_Tab);
    click(f, "cmdAdd");
    consistent();
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_EQ(m->value(0, "Tran_Id").toLong(), tran);
    EXPECT_EQ(scalarOf(gdbPos, "SELECT Due_Collection FROM RD_Tran WHERE Tran_Idno = ?", {tran}).toCurrency(), rs(60));
    EXPECT_EQ(scalarOf(gdbPos, "SELECT Tran_Idno FROM RDAdvChq WHERE Chq_No = 778 AND Deposit <> 0").toLong(), tran);
    EXPECT_EQ(acc(11, "Deno_Cnt").toLong(), 13);
}

// By name, the list offers only the clients with an account of the branch
// due in the window: not one whose account is due later, nor one with none.
TEST_F(LotKeysTest, TheNameListOffersOnlyClientsWithAnAccountDue)
{
    addClient(4, "Chetan Das");
    addClient(5, "Dev Anand");
    addAccount(13, 5, 1000, ymd(2023, 9, 10), 12, 1300, ymd(2023, 9, 10), "5013");
    frmRDDepoWithAslass* f = open(true, true);
    QTest::keyClick(f->depositGrid(), Qt::Key_F3);
    widgets::QDBCombo* c = comboEditor(f->depositGrid());
    ASSERT_NE(c, nullptr);
    std::vector<std::string> offered;
    for (const auto& r : c->rows()) offered.push_back(r.name.toStdString());
    EXPECT_EQ(offered, (std::vector<std::string>{"Anil Kapoor", "Bela Rao"}));
}

TEST_F(LotKeysTest, RowsChosenByClientOfferOnlyThatClientsAccounts)
{
    frmRDDepoWithAslass* f = open(true, true);
    ui::EntryGridModel* m = model(f);
    QTest::keyClick(f->depositGrid(), Qt::Key_F3);
    EXPECT_EQ(f->depositGrid()->currentIndex().column(), col(f, "Individual"));
    widgets::QDBCombo* c = comboEditor(f->depositGrid());
    ASSERT_NE(c, nullptr);
    QTest::keyClicks(c, "Anil");
    ASSERT_TRUE(c->isListOpen());
    QTest::keyClick(c, Qt::Key_Return);
    QTest::keyClick(c, Qt::Key_Tab);
    EXPECT_EQ(m->value(0, "IndvSno").toLong(), 2);
    EXPECT_EQ(f->depositGrid()->currentIndex().column(), col(f, "A/c No"));
    c = comboEditor(f->depositGrid());
    ASSERT_NE(c, nullptr);
    std::vector<std::string> offered;
    for (const auto& r : c->rows()) offered.push_back(r.name.toStdString());
    EXPECT_EQ(offered, (std::vector<std::string>{"5010", "5012"}));
}

TEST_F(LotKeysTest, CardEntryLocksTheAccountNumber)
{
    for (int id : {10, 11, 12})
        gdbPos.execute("UPDATE RD_Main SET Card_No = ? WHERE RD_IdNo = ?", dao::opt::None, {"C50" + std::to_string(id), id});
    frmRDDepoWithAslass* f = open(false, false);
    ui::EntryGridModel* m = model(f);
    QTest::keyClick(f->depositGrid(), Qt::Key_F3);
    EXPECT_EQ(f->depositGrid()->currentIndex().column(), col(f, "Card No"));
    widgets::QDBCombo* c = comboEditor(f->depositGrid());
    ASSERT_NE(c, nullptr);
    QTest::keyClicks(c, "C5011");
    QTest::keyClick(c, Qt::Key_Return);
    QTest::keyClick(c, Qt::Key_Tab);
    EXPECT_EQ(m->value(0, "RDIdno").toLong(), 11);
    EXPECT_EQ(m->displayText(0, col(f, "A/c No")), "5011");
    EXPECT_FALSE(m->index(0, col(f, "A/c No")).flags() & Qt::ItemIsEditable);
    click(f, "cmdAdd");
    consistent();
    EXPECT_EQ(acc(11, "Deno_Cnt").toLong(), 13);
}

TEST_F(LotKeysTest, UnGroupAndPrintThroughTheChooser)
{
    frmRDDepoWithAslass* f = open();
    typeAccount(f, "5010");
    tabTo(f, "Group");
    QTest::keyClick(f->depositGrid(), Qt::Key_Space);
    typeAccount(f, "5011");
    tabTo(f, "Group");
    QTest::keyClick(f->depositGrid(), Qt::Key_Space);
    click(f, "cmdGrp");
    consistent();
    ui::EntryGrid* lots = f->lotGrid();
    ASSERT_EQ(lots->entryModel()->rowCount(), 1);
    const std::int64_t lot = lots->entryModel()->value(0, "Grp").toLong();

    // Nothing ticked to print.
    answers.ok();
    click(f, "cmdOk");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "No Entry Found..");
    EXPECT_TRUE(engine->printed.empty());

    // The chooser cancelled: nothing printed, and the next Print asks again.
    lots->setCurrentIndex(lots->entryModel()->index(0, 0));
    QTest::keyClick(lots, Qt::Key_Space);
    engine->chooserAnswer = false;
    click(f, "cmdOk");
    EXPECT_EQ(engine->chooserCalls, 1);
    EXPECT_TRUE(engine->printed.empty());
    engine->chooserAnswer = true;
    click(f, "cmdOk");
    EXPECT_EQ(engine->chooserCalls, 2);
    ASSERT_EQ(engine->printed.size(), 1u);
    EXPECT_EQ(engine->printedIds[0].nRptID, 1162);
    EXPECT_EQ(engine->printedIds[0].nRptUserId, 7);
    EXPECT_TRUE(engine->toScreen);
    auto* schedule = dynamic_cast<clsPrRDAslass6*>(engine->printed[0].get());
    ASSERT_NE(schedule, nullptr);
    EXPECT_EQ(schedule->lots, (std::vector<std::int32_t>{static_cast<std::int32_t>(lot)}));
    // The layout is kept for the window: no further question.
    click(f, "cmdOk");
    EXPECT_EQ(engine->chooserCalls, 2);
    EXPECT_EQ(engine->printed.size(), 2u);

    // Clicking the lot lists its deposits.
    lots->setCurrentIndex(lots->entryModel()->index(0, 1));
    ui::EntryGrid* detail = f->findChild<ui::EntryGrid*>("GrdGrpDtl");
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->entryModel()->rowCount(), 2);

    // A lot's heading picks it, as the cell of its label does.
    lots->selectionModel()->clearSelection();
    QHeaderView* lotRows = lots->verticalHeader();
    QTest::mouseClick(lotRows->viewport(), Qt::LeftButton, {},
                      QPoint(lotRows->width() / 2, lotRows->sectionViewportPosition(0) + 3));
    EXPECT_EQ(lots->pickedRows(), std::vector<int>{0});

    // UnGroup of the lot whose cell the user clicked.
    lots->selectionModel()->clearSelection();
    QTest::mouseClick(lots->viewport(), Qt::LeftButton, {}, lots->visualRect(lots->entryModel()->index(0, 1)).center());
    click(f, "cmdUnGrp");
    consistent();
    EXPECT_EQ(lots->entryModel()->rowCount(), 0);
    EXPECT_EQ(model(f)->rowCount(), 2);
    EXPECT_EQ(formGrpOf(10), 0);
}

TEST_F(LotKeysTest, DefineRptChoosesTheLayoutPrintUses)
{
    engine->hasDefault = true;
    frmRDDepoWithAslass* f = open();
    click(f, "cmdRptDef");
    EXPECT_EQ(engine->chooserCalls, 1);
    typeAccount(f, "5010");
    tabTo(f, "Group");
    QTest::keyClick(f->depositGrid(), Qt::Key_Space);
    answers.yes();
    click(f, "cmdGrp");
    ASSERT_EQ(f->lotGrid()->entryModel()->rowCount(), 1);
    f->lotGrid()->setCurrentIndex(f->lotGrid()->entryModel()->index(0, 0));
    QTest::keyClick(f->lotGrid(), Qt::Key_Space);
    click(f, "cmdOk");
    ASSERT_EQ(engine->printed.size(), 1u);
    // The chosen layout, not the printer's default.
    EXPECT_EQ(engine->printedIds[0].nRptUserId, 7);
    EXPECT_EQ(engine->askedReports, (std::vector<std::int16_t>{1162}));
}

}  // namespace
}  // namespace kd::schemes::rd::testing
