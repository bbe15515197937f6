// The Branch Wise Commission Detail window opened from its Reports item on
// scratch files: the month of the program's date at opening, a refresh at
// each real change, Detail listed but never printed, and the bill handed to
// the preview with the form's choices.
#include "branch_wise_files.h"
#include "../../ui/tests/recording_rpt_engine.h"

#include <commission/branch_wise_form.h>
#include <commission/comm_maintenance.h>
#include <commission/rpt_branch_wise.h>
#include <commission/services.h>

#include <kd/data/work_tables.h>
#include <shell/forms.h>
#include <shell/menus.h>
#include <ui/entrygrid.h>
#include <ui/fitform.h>
#include <ui/rptparams.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <quillon/rpt_ids.h>
#include <testsupport/main_area.h>
#include <testsupport/qtapp.h>

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include <memory>
#include <string>
#include <vector>

namespace kd::commission {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Holds one RD account in each branch, with three deposits in June 2020 and one in May. The
// expected figures follow from 4 percent commission: 1,000 gives 40, 250 gives 10 and 300 gives
// 12. The engine records what would be printed, so a test can look at the report object itself.
class BranchWiseForm : public testing::BranchWiseFiles {
protected:
    std::shared_ptr<ui::testing::RecordingRptEngine> engine = std::make_shared<ui::testing::RecordingRptEngine>();
    widgets::ScriptedAnswers answers;
    // Becomes null by itself when the window is deleted, so TearDown does not delete it twice.
    QPointer<frmBrncWiseCommDtl> form;

    void SetUp() override
    {
        BranchWiseFiles::SetUp();
        if (HasFatalFailure()) return;
        kd::test::ensureApp();
        ui::rptParamServices().provide(std::make_shared<ui::GivenRptParamServices>(engine));
        rdAccount(20, 41);
        rdAccount(21, 42);
        rdDeposit(20, 200, "05/06/2020", "1000");
        rdDeposit(20, 201, "20/06/2020", "250");
        rdDeposit(21, 202, "10/06/2020", "300");
        // Outside June, so it must stay out of the list until a test moves From back.
        rdDeposit(21, 203, "10/05/2020", "700");
        // Marks deposit 200 as received (scheme 5 is RD); the other three stay outstanding, which
        // the status boxes tell apart.
        receipt(1, 5, 20, 200, "30/06/2020", "40");
    }
    void TearDown() override
    {
        // The window goes first, while the print services and databases it was opened with are
        // still there.
        if (form) delete form.data();
        ui::rptParamServices().clear();
        // Messages stay recorded until lastMessage clears them, so one that a test did not expect
        // makes it fail here.
        for (const auto& m : answers.messages()) ADD_FAILURE() << "message not looked at: " << m.text;
        BranchWiseFiles::TearDown();
    }

    // As Reports > Branch Wise Commission / Incentive opens it.
    frmBrncWiseCommDtl* openFromMenu()
    {
        registerForms();
        const shell::MenuEntry* e = shell::findMenuEntry("mnuBrncCommIncv");
        // ASSERT cannot be used in a function that returns a value, so the failure is recorded and
        // null is returned for the caller's own ASSERT.
        EXPECT_NE(e, nullptr);
        if (!e) return nullptr;
        EXPECT_EQ(e->parent, "mnuReportsNRP");
        EXPECT_EQ(e->caption, "&Branch Wise Commission / Incentive");
        // Remembers a window opened earlier in the same test, so the search below does not take it
        // for the new one.
        const QWidget* before = form.data();
        if (!shell::openForm(e->target, e->call)) return nullptr;
        QApplication::processEvents();
        // openForm only tells whether it succeeded, so the window is looked for among all widgets,
        // passing over closed ones that still exist.
        for (QWidget* w : QApplication::allWidgets())
            if (auto* f = qobject_cast<frmBrncWiseCommDtl*>(w); f && f != before && !shell::formClosed(f)) form = f;
        return form.data();
    }
    template <class W>
    W* child(const char* name) const
    {
        // A missing child is reported by name, but null is still returned and the callers use the
        // result directly, so a misspelt name ends in a crash after that report.
        W* w = form->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void click(const char* name) const
    {
        // Events are processed after the click so that any refresh it queued is done before the
        // grid is read.
        child<QAbstractButton>(name)->click();
        QApplication::processEvents();
    }
    // The grid's shown columns of each row.
    Rows rows() const
    {
        // Hidden columns are left out, so the length of a row changes with the view: seven cells
        // when summed, eight in Detail with the account number.
        ui::EntryGrid* g = form->grid();
        ui::EntryGridModel* m = g->entryModel();
        Rows out;
        for (int r = 0; r < m->rowCount(); ++r) {
            std::vector<std::string> row;
            for (int c = 0; c < m->columnCount(); ++c)
                if (!g->isColumnHidden(c)) row.push_back(m->displayText(r, c).toStdString());
            out.push_back(std::move(row));
        }
        return out;
    }
    std::string heading(const char* column) const
    {
        // The heading is found by the column's field name, which stays the same while its caption
        // changes with the period option.
        ui::EntryGridModel* m = form->grid()->entryModel();
        return m->headerData(m->columnOf(column), Qt::Horizontal).toString().toStdString();
    }
    std::string lastMessage()
    {
        // Reading a message also clears the record, which both satisfies TearDown and lets the
        // next call see only newer ones.
        if (answers.count() == 0) return "(none)";
        const std::string t = answers.last().text;
        answers.clear();
        return t;
    }
};

// The figures are sums per branch and month: Mall Road has 1,000 + 250 = 1,250 with commission 40
// + 10 = 50, and Camp has its single June deposit of 300 with 12.
TEST_F(BranchWiseForm, OpensOnTheProgramsMonthWithItsRDDepositsByMonth)
{
    ASSERT_NE(openFromMenu(), nullptr);
    EXPECT_EQ(form->windowTitle().toStdString(), "Branch Wise Commission Detail");
    EXPECT_EQ(child<widgets::DateBox>("mhdFrom")->date(), dmy("01/06/2020"));
    EXPECT_EQ(child<widgets::DateBox>("mhdUpto")->date(), dmy("30/06/2020"));
    EXPECT_TRUE(child<QRadioButton>("optMnth")->isChecked());
    EXPECT_TRUE(child<QRadioButton>("optComm")->isChecked());
    EXPECT_TRUE(child<QCheckBox>("chkRD")->isChecked());
    EXPECT_FALSE(child<QCheckBox>("chkNSC")->isChecked());
    EXPECT_EQ(heading("Depo_Date"), "Depo. Month");
    // May's deposit is outside the month; no account column when summed.
    EXPECT_EQ(rows(), (Rows{{"1", "RD", "Mall Road", "Jun-2020", "1,250.00", "50.00", "0.00"},
                            {"2", "RD", "Camp", "Jun-2020", "300.00", "12.00", "0.00"}}));
}

TEST_F(BranchWiseForm, DetailListsEachDepositButIsNeverPrinted)
{
    ASSERT_NE(openFromMenu(), nullptr);
    click("optDtl");
    EXPECT_EQ(heading("Depo_Date"), "Depo. Date");
    EXPECT_EQ(rows(), (Rows{{"1", "RD", "Mall Road", "R20", "05/06/2020", "1,000.00", "40.00", "0.00"},
                            {"2", "RD", "Mall Road", "R20", "20/06/2020", "250.00", "10.00", "0.00"},
                            {"3", "RD", "Camp", "R21", "10/06/2020", "300.00", "12.00", "0.00"}}));
    // The refusal must leave the list as it was, hence the row count after the message.
    click("cmdPrint");
    EXPECT_EQ(lastMessage(), "Not allowed to print with detail");
    EXPECT_TRUE(engine->printed.empty());
    EXPECT_EQ(rows().size(), 3u);
    // The quarter changes the grouping, not the period: Camp still shows 300 under Apr-Jun,
    // because its 700 from May lies before From.
    click("optQtr");
    EXPECT_EQ(heading("Depo_Date"), "Depo. Qtr");
    EXPECT_EQ(rows(), (Rows{{"1", "RD", "Mall Road", "Apr-Jun/2020", "1,250.00", "50.00", "0.00"},
                            {"2", "RD", "Camp", "Apr-Jun/2020", "300.00", "12.00", "0.00"}}));
}

TEST_F(BranchWiseForm, StatusBoxesAndTheBranchNarrowTheList)
{
    ASSERT_NE(openFromMenu(), nullptr);
    // Both status boxes start ticked, so this click clears Received. Deposit 200 drops out and
    // Mall Road falls from 1,250 to 250.
    click("chkRecv");
    EXPECT_EQ(rows(), (Rows{{"1", "RD", "Mall Road", "Jun-2020", "250.00", "10.00", "0.00"},
                            {"2", "RD", "Camp", "Jun-2020", "300.00", "12.00", "0.00"}}));
    // With neither status ticked no deposit qualifies, and Print must say so without reaching the
    // engine.
    click("chkNotRecv");
    EXPECT_TRUE(rows().empty());
    click("cmdPrint");
    EXPECT_EQ(lastMessage(), "No Entry Found");
    EXPECT_TRUE(engine->printed.empty());
    // Ticks both boxes again, so that only the branch narrows the next list.
    click("chkRecv");
    click("chkNotRecv");
    child<widgets::QDBCombo>("QDBBranch")->setValue(42);
    QApplication::processEvents();
    EXPECT_EQ(rows(), (Rows{{"1", "RD", "Camp", "Jun-2020", "300.00", "12.00", "0.00"}}));
}

TEST_F(BranchWiseForm, OnlyARealChangeOfADateRefreshes)
{
    ASSERT_NE(openFromMenu(), nullptr);
    auto* from = child<widgets::DateBox>("mhdFrom");
    // A deposit written after the list was made shows only with a refresh.
    rdDeposit(20, 204, "25/06/2020", "500");
    // The signal comes with the date unchanged, so the old total must remain although the table
    // now holds 500 more.
    emit from->Validate();
    EXPECT_EQ(rows()[0][4], "1,250.00");
    // Commission or incentive changes only what prints.
    click("optIncv");
    EXPECT_EQ(rows()[0][4], "1,250.00");
    from->setDate(dmy("01/05/2020"));
    // Now the date differs, and the refresh brings in both May and the late deposit: 1,000 + 250 +
    // 500 = 1,750, with commission 70. Lines run by branch and then by month.
    emit from->Validate();
    EXPECT_EQ(rows(), (Rows{{"1", "RD", "Mall Road", "Jun-2020", "1,750.00", "70.00", "0.00"},
                            {"2", "RD", "Camp", "May-2020", "700.00", "28.00", "0.00"},
                            {"3", "RD", "Camp", "Jun-2020", "300.00", "12.00", "0.00"}}));
}

TEST_F(BranchWiseForm, PrintHandsTheBillTheFormsChoicesAndShowsThePreview)
{
    ASSERT_NE(openFromMenu(), nullptr);
    click("optQtr");
    click("optIncv");
    // No certificates exist in the scratch file, so ticking NSC sets the bill's flag but adds no
    // line to its source.
    click("chkNSC");
    click("cmdPrint");
    EXPECT_EQ(answers.count(), 0u);
    ASSERT_EQ(engine->printed.size(), 1u);
    EXPECT_EQ(engine->ids[0].nRptID, 1284);
    EXPECT_EQ(engine->ids[0].nRptUserId, 1);
    EXPECT_TRUE(engine->params[0].bPrintToScreen);
    auto bill = std::dynamic_pointer_cast<clsPrBrncWiseComm>(engine->printed[0]);
    ASSERT_NE(bill, nullptr);
    EXPECT_TRUE(bill->bIsIncv);
    // Type 2 is the quarterly bill.
    EXPECT_EQ(bill->bRptType, 2);
    EXPECT_TRUE(bill->bchkRD);
    EXPECT_TRUE(bill->bchkNSC);
    EXPECT_FALSE(bill->bchkKVP);
    EXPECT_EQ(bill->dFrom, dmy("01/06/2020"));
    EXPECT_EQ(bill->dUpto, dmy("30/06/2020"));
    // One line for each branch, the same two the grid shows for the quarter.
    ASSERT_EQ(bill->mtblSource.size(), 2u);
    EXPECT_EQ(bill->mtblSource[0].depoAmt, rs("1250"));
    EXPECT_TRUE(form->isVisible());
    // The default is asked at each print until Define Rpt. fixes a layout.
    click("cmdPrint");
    EXPECT_EQ(engine->defaultsAsked, (std::vector<std::int16_t>{1284, 1284}));
    // From here the chooser answers with layout 3. The third print must use it without asking for
    // the default, so the count of questions stays at two.
    engine->chooserUserId = 3;
    click("cmdRptDef");
    click("cmdPrint");
    EXPECT_EQ(engine->defaultsAsked.size(), 2u);
    ASSERT_EQ(engine->ids.size(), 3u);
    EXPECT_EQ(engine->ids[2].nRptUserId, 3);
}

// An Upto before the From selects nothing, as the rules give it: the list
// is empty and Print finds no entry; a one-day period is a period.
TEST_F(BranchWiseForm, AnUptoBeforeTheFromSelectsNothing)
{
    ASSERT_NE(openFromMenu(), nullptr);
    auto* from = child<widgets::DateBox>("mhdFrom");
    auto* upto = child<widgets::DateBox>("mhdUpto");
    // Each date is followed by its Validate signal, as that is what makes the form compare and
    // refresh. From is set first, so the list may pass through a period made of the new From and
    // the old Upto.
    const auto period = [&](const char* f, const char* u) {
        from->setDate(dmy(f));
        emit from->Validate();
        upto->setDate(dmy(u));
        emit upto->Validate();
    };
    struct Case {
        const char *from, *upto, *message;
        std::size_t printed;
    };
    // The last case covers a single day at both ends: deposit 200 of 05/06/2020 falls in it, so it
    // prints once and gives no message.
    const Case cases[] = {
        {"30/06/2020", "01/06/2020", "No Entry Found", 0},
        {"01/07/2020", "30/06/2020", "No Entry Found", 0},
        {"05/06/2020", "05/06/2020", "(none)", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " - " + c.upto);
        // Emptied for each case, so the count below belongs to that case alone.
        engine->printed.clear();
        period(c.from, c.upto);
        if (c.printed == 0) {
            EXPECT_TRUE(rows().empty());
        }
        click("cmdPrint");
        EXPECT_EQ(lastMessage(), c.message);
        EXPECT_EQ(engine->printed.size(), c.printed);
    }
}

// Opened in the main window's area, Detail's eight columns show whole
// without scrolling sideways, SrNo numbering the lines with no row headings
// beside it.
TEST_F(BranchWiseForm, DetailShowsEveryColumnWholeWithSrNoAlone)
{
    // The long name is written before the window is made, so its list and column widths are built
    // from it.
    gdbCommon.execute("UPDATE BranchMaster SET Brnc_Name = ? WHERE Brnc_Sno = 41", dao::opt::FailOnError,
                      {std::string("General Post Office, Mall Road")});
    kd::test::ShownMainArea shown;
    // Made directly and not through the menu, because the test needs the frame in an area of known
    // size to measure against.
    form = newBranchWiseCommForm();
    QMdiSubWindow* frame = ui::addFramed(shown.area, form);
    frame->show();
    QApplication::processEvents();
    click("optDtl");
    QApplication::processEvents();
    ui::EntryGrid* g = form->grid();
    const ui::EntryGridModel* m = g->entryModel();
    ASSERT_EQ(rows().size(), 3u);
    EXPECT_TRUE(g->verticalHeader()->isHidden());
    EXPECT_EQ(m->displayText(0, m->columnOf("SrNo")).toStdString(), "1");
    for (const char* column : {"SrNo", "Branch", "Acnt_No", "Incentive"}) {
        const int c = m->columnOf(column);
        SCOPED_TRACE(column);
        EXPECT_FALSE(g->isColumnHidden(c));
        // A column counts as whole when its left edge is not scrolled off and its right edge ends
        // inside the viewport.
        EXPECT_GE(g->columnViewportPosition(c), 0);
        EXPECT_LE(g->columnViewportPosition(c) + g->columnWidth(c), g->viewport()->width());
    }
    const int branch = m->columnOf("Branch");
    // Fitting the viewport is not enough, since a narrow column could still cut the name; the
    // width is compared with that of the text itself.
    EXPECT_GE(g->columnWidth(branch), ui::cellTextWidth(g, QStringLiteral("General Post Office, Mall Road")));
    EXPECT_FALSE(g->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(shown.area->viewport()->rect().contains(QRect(frame->pos(), frame->size())));
    // The form goes with its frame while the area still exists, and the null pointer left behind
    // tells TearDown that nothing remains to delete.
    delete frame;
}

TEST_F(BranchWiseForm, NoLayoutChosenPrintsNothing)
{
    ASSERT_NE(openFromMenu(), nullptr);
    // 0 stands for no layout, both as the stored default and as the chooser's answer. The chooser
    // must have been opened exactly once, asking for a default, and nothing is printed.
    engine->defaultUserId = 0;
    engine->chooserUserId = 0;
    click("cmdPrint");
    EXPECT_EQ(engine->chooserGetDefault, (std::vector<bool>{true}));
    EXPECT_TRUE(engine->printed.empty());
}

TEST_F(BranchWiseForm, ClosingDropsItsOwnTableAndNoOtherWindowsRows)
{
    // Plays the part of a second open window: a work table with the same prefix, filled for the
    // same month.
    data::WorkTable other(gdbPos, data::kRptWorkTablePrefix, commSummaryDesc());
    BranchCommRequest r;
    r.from = dmy("01/06/2020");
    r.upto = dmy("30/06/2020");
    rebuildBranchComm(r, other.name());
    ASSERT_NE(openFromMenu(), nullptr);
    // Copied while the form exists, as the name is needed after it has been deleted.
    const std::string mine = form->workTable();
    EXPECT_NE(mine, other.name());
    // The table holds one row for each deposit, three in June, although the window opens showing
    // them summed into two lines.
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM " + dao::bracketName(mine)), 3);
    form->close();
    QApplication::processEvents();
    // Closing may already have deleted the form; the pointer is then null and deleting null does
    // nothing.
    delete form.data();
    EXPECT_FALSE(gdbPos.hasTable(mine));
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM " + dao::bracketName(other.name())), 3);
}

}  // namespace
}  // namespace kd::commission
