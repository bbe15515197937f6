/*
 * Drives the floating cell editors of clsGridMask and clsGridMaskQDB over real table views, using
 * moves of the current cell, focus changes and key presses. Moving into a mask's column brings up
 * its editor, whose focus follows on a timer; changes reach the model through the mask, and moving
 * to another column closes the editor. The tests look at openEditor(), the model's data and the
 * view's current index. Steps that rest on the deferred focus have to pass the timers first, with
 * one delay for text editors and another for combos.
 */
#include "modes_table.h"

#include <testsupport/app_environment.h>
#include <testsupport/waits.h>

#include <ui/gridmask.h>
#include <ui/libmisc.h>
#include <widgets/messages.h>

#include <dao/dao.h>

#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QSignalBlocker>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace kd::ui;
using kd::widgets::DateBox;
using kd::widgets::QDBCombo;
using kd::widgets::RealBox;

namespace {

// Three rows: a name (not edited), an amount and a date.
class GridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        kd::test::ensureApp();
        model.setColumnCount(3);
        const char* names[] = {"Asha", "Bala", "Chitra"};
        for (int r = 0; r < 3; ++r) {
            auto* name = new QStandardItem(QString::fromLatin1(names[r]));
            name->setEditable(false);
            model.setItem(r, 0, name);
            model.setItem(r, 1, new QStandardItem);
            // The amounts are doubles under the edit role: 1500, 3000 and 4500 for rows 0 to 2.
            // The dates beside them are plain text, 01/06/2024 to 03/06/2024.
            model.item(r, 1)->setData(1500.0 * (r + 1), Qt::EditRole);
            model.setItem(r, 2, new QStandardItem(QStringLiteral("0%1/06/2024").arg(r + 1)));
        }
        view.setModel(&model);
        view.resize(500, 300);
        view.show();
        // Qt gives keyboard focus only inside the active window, so without this the hasFocus()
        // checks would fail.
        QApplication::setActiveWindow(&view);
        view.setFocus();
        // The second argument is the column, the third selects the editor: 1 brings up a RealBox
        // here and 2 a DateBox. Both masks share one view, and each answers for its own column.
        amount.init(&view, 1, 1);
        date.init(&view, 2, 2);
        QApplication::processEvents();
    }

    // Makes a cell current and waits until the editor's deferred focus has arrived. A failed
    // ASSERT_ returns from this helper only and the calling test runs on, so the tests check
    // openEditor() for null themselves.
    void enter(int row, int col)
    {
        view.setCurrentIndex(model.index(row, col));
        ASSERT_TRUE(kd::test::passTimers(kd::ui::kTextEditorFocusDelayMs));  // the deferred focus
    }

    QStandardItemModel model;
    QTableView view;
    clsGridMask amount;
    clsGridMask date;
};

}  // namespace

TEST_F(GridTest, EnteringTheColumnFloatsTheBoxOverTheCell)
{
    enter(1, 1);
    auto* box = qobject_cast<RealBox*>(amount.openEditor());
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_TRUE(box->hasFocus());
    EXPECT_EQ(*box->value(), 3000.0);
    const QRect cell = view.visualRect(model.index(1, 1));
    // The box sits one pixel inside the cell at the top left and is narrower than the cell.
    EXPECT_EQ(box->geometry().topLeft(), cell.topLeft() + QPoint(1, 1));
    EXPECT_LT(box->width(), cell.width());

    enter(1, 0);  // a column it does not edit
    EXPECT_EQ(amount.openEditor(), nullptr);
}

TEST_F(GridTest, ChangesShowInTheCellAtOnceAndTabMovesOn)
{
    enter(0, 1);
    auto* box = qobject_cast<RealBox*>(amount.openEditor());
    ASSERT_NE(box, nullptr);
    // Selecting all makes the typed keys replace the 1500 already there instead of adding to it.
    box->selectAll();
    QTest::keyClicks(box, "2500.5");
    EXPECT_DOUBLE_EQ(model.index(0, 1).data(Qt::EditRole).toDouble(), 2500.5);  // before leaving

    // Tab moves from the amount column to the date column, so one mask closes and the other opens;
    // the second editor's focus needs its own wait.
    QTest::keyClick(box, Qt::Key_Tab);
    ASSERT_TRUE(kd::test::passTimers(kd::ui::kTextEditorFocusDelayMs));
    EXPECT_EQ(view.currentIndex(), model.index(0, 2));
    EXPECT_DOUBLE_EQ(model.index(0, 1).data(Qt::EditRole).toDouble(), 2500.5);
    auto* dbox = qobject_cast<DateBox*>(date.openEditor());
    ASSERT_NE(dbox, nullptr);
    EXPECT_EQ(dbox->text(), QStringLiteral("01/06/2024"));

    QTest::keyClick(dbox, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(kd::test::passTimers(kd::ui::kTextEditorFocusDelayMs));
    EXPECT_EQ(view.currentIndex(), model.index(0, 1));
    ASSERT_NE(amount.openEditor(), nullptr);
}

TEST_F(GridTest, AnUnchangedDateWritesNothingAndATypedOneIsWritten)
{
    // The fixture has filled the model before the spy is attached, so the count covers only what
    // opening and leaving the editor write.
    QSignalSpy writes(&model, &QAbstractItemModel::dataChanged);
    enter(2, 2);
    ASSERT_NE(date.openEditor(), nullptr);
    enter(2, 0);
    EXPECT_EQ(writes.count(), 0);

    enter(2, 2);
    auto* dbox = qobject_cast<DateBox*>(date.openEditor());
    ASSERT_NE(dbox, nullptr);
    dbox->selectAll();
    // Eight digits without separators are enough: the cell ends up with 15/06/2024.
    QTest::keyClicks(dbox, "15062024");
    enter(2, 0);
    EXPECT_EQ(model.index(2, 2).data().toString(), QStringLiteral("15/06/2024"));

    // A date put in without a key (the calendar) is written back too.
    enter(1, 2);
    dbox = qobject_cast<DateBox*>(date.openEditor());
    ASSERT_NE(dbox, nullptr);
    dbox->setText(QStringLiteral("20/07/2024"));
    enter(1, 0);
    EXPECT_EQ(model.index(1, 2).data().toString(), QStringLiteral("20/07/2024"));
}

TEST_F(GridTest, ALockedCellNeverShowsTheBox)
{
    // It is the item's own editable flag that keeps the box away here; the mask itself stays
    // enabled.
    model.item(1, 1)->setEditable(false);
    enter(1, 1);
    EXPECT_EQ(amount.openEditor(), nullptr);
    // A key typed on the grid is the other way to call up the editor, and it has to respect the
    // flag too.
    QTest::keyClick(&view, Qt::Key_5);
    EXPECT_EQ(amount.openEditor(), nullptr);
    EXPECT_DOUBLE_EQ(model.index(1, 1).data(Qt::EditRole).toDouble(), 3000.0);
}

TEST_F(GridTest, AKeyTypedIntoTheGridCallsTheBoxUpWithoutTheCharacter)
{
    enter(0, 1);
    auto* box = amount.openEditor();
    ASSERT_NE(box, nullptr);
    QTest::keyClick(box, Qt::Key_Escape);  // closes it, the grid keeps the focus
    QApplication::processEvents();
    ASSERT_EQ(amount.openEditor(), nullptr);
    view.setFocus();
    QTest::keyClick(&view, Qt::Key_7);
    ASSERT_TRUE(kd::test::passTimers(kd::ui::kTextEditorFocusDelayMs));
    auto* reopened = qobject_cast<RealBox*>(amount.openEditor());
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(*reopened->value(), 1500.0);
    // The stored 1500 contains no 7, so a 7 in the text could come only from the key that opened
    // the box.
    EXPECT_FALSE(reopened->text().contains(QLatin1Char('7')));
}

TEST_F(GridTest, AKeyTheBoxRefusesLeavesItsEditorOpenWhileTheMessageIsUp)
{
    enter(1, 1);
    // A QPointer turns null when its widget is deleted, which lets the test tell a surviving
    // editor from one closed during the key press.
    QPointer<QWidget> box = amount.openEditor();
    ASSERT_NE(qobject_cast<RealBox*>(box.data()), nullptr);
    QWidget message;  // stands in for the message box, which takes the focus while it is up
    // Answers the message with Ok in the user's place and runs the callback below while the
    // message counts as shown.
    kd::widgets::ScriptedAnswers answers;
    answers.ok();
    answers.onMessage([&message](const kd::widgets::Message&) {
        // Taking the focus away is the point of the callback: an editor that loses it to another
        // control of the form is closed, but here it has to stay.
        message.show();
        QApplication::setActiveWindow(&message);
        message.setFocus();
        QApplication::processEvents();
    });
    // Past the most the box holds, a key is refused as it is pressed.
    {
        // With the box's signals blocked, the mask does not hear of the forty nines and cannot
        // write them to the model. The block ends with this scope, before the key press under
        // test.
        const QSignalBlocker quiet(box.data());  // the cell keeps its 3000
        static_cast<RealBox*>(box.data())->setText(QString(40, QLatin1Char('9')));
    }
    QTest::keyClick(box.data(), Qt::Key_9);
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Invalid Amount");
    // Closed under its own key press, the editor would be gone when the press goes on.
    ASSERT_FALSE(box.isNull());
    EXPECT_EQ(amount.openEditor(), box.data());
    message.hide();
    QApplication::setActiveWindow(&view);
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(model.index(1, 1).data(Qt::EditRole).toDouble(), 3000.0);
}

TEST_F(GridTest, AddItemRowsAreLightGreenAndSetColorFollowsParity)
{
    view.setAlternatingRowColors(true);
    amount.setAddItemMode(true);
    enter(1, 1);
    auto* box = qobject_cast<RealBox*>(amount.openEditor());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->FillColor(), modLibMisc::kFocusColour);
    // SetColor recolours the editor that is already open: 1 is odd and gives the AlternateBase
    // colour, 2 is even and gives Base.
    amount.SetColor(1);
    EXPECT_EQ(box->FillColor(), view.palette().color(QPalette::AlternateBase));
    amount.SetColor(2);
    EXPECT_EQ(box->FillColor(), view.palette().color(QPalette::Base));
    EXPECT_EQ(box->TextColor(), view.palette().color(QPalette::Text));
}

TEST_F(GridTest, DisabledMaskDoesNotOpenAndDecimalsApply)
{
    amount.setEnabled(false);
    enter(0, 1);
    EXPECT_EQ(amount.openEditor(), nullptr);
    // No editor is open yet, so the mask has to keep the setting for the next one: 1500 then shows
    // as 1500.000.
    amount.SetDecimals(3);
    amount.setEnabled(true);  // the column is current: the box comes at once
    ASSERT_TRUE(kd::test::passTimers(kd::ui::kTextEditorFocusDelayMs));
    auto* box = qobject_cast<RealBox*>(amount.openEditor());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Decimals(), 3);
    EXPECT_EQ(box->text(), QStringLiteral("1500.000"));
}

namespace {

// Two account rows whose second column holds the text Cash without a code, edited through a combo
// that takes its entries from a table in a temporary database.
class ComboGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        kd::test::ensureApp();
        ws = dao::Engine::instance().createWorkspace();
        db = ws.createDatabase(dir.filePath("modes.qdw").toStdString());
        kd::test::createModesTable(db);

        model.setColumnCount(2);
        for (int r = 0; r < 2; ++r) {
            auto* acct = new QStandardItem(QStringLiteral("RD-%1").arg(r + 1));
            acct->setEditable(false);
            model.setItem(r, 0, acct);
            model.setItem(r, 1, new QStandardItem(QStringLiteral("Cash")));
        }
        view.setModel(&model);
        view.resize(400, 200);
        view.show();
        QApplication::setActiveWindow(&view);
        view.setFocus();
        // The callback sets up the combo and reads db through the fixture, so the table has to
        // exist and db has to stay open for as long as the mask may call it.
        mode.init(&view, 1, [this](QDBCombo* c) {
            c->CodeField = "Mode_Code";
            c->NameField = "Mode_Name";
            c->setRecordSource(db.openRecordset("MODES"));
        });
        QApplication::processEvents();
    }

    // Like the helper of the other fixture, but with the combo's delay. It returns null when no
    // combo is open, and uses EXPECT_ because ASSERT_ works only in functions returning void.
    QDBCombo* enter(int row, int col)
    {
        view.setCurrentIndex(model.index(row, col));
        EXPECT_TRUE(kd::test::passTimers(kd::ui::kComboEditorFocusDelayMs));  // the deferred focus
        return qobject_cast<QDBCombo*>(mode.openEditor());
    }

    // Members are destroyed in reverse order: the mask goes before its view, the view before its
    // model, and the directory last, after the database in it.
    QTemporaryDir dir;
    dao::Workspace ws;
    dao::Database db;
    QStandardItemModel model;
    QTableView view;
    clsGridMaskQDB mode;
};

}  // namespace

TEST_F(ComboGridTest, AChosenEntryIsWrittenWithItsCode)
{
    QDBCombo* combo = enter(0, 1);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->text(), QStringLiteral("Cash"));
    EXPECT_TRUE(combo->hasFocus());
    combo->selectAll();
    QTest::keyClicks(combo, "Cheque");
    QTest::keyClick(combo, Qt::Key_Tab);
    ASSERT_TRUE(kd::test::passTimers(kd::ui::kComboEditorFocusDelayMs));
    EXPECT_EQ(model.index(0, 1).data().toString(), QStringLiteral("Cheque"));
    // The text goes into the display role and the entry's code, 3 for Cheque, into the user role
    // of the same cell.
    EXPECT_EQ(model.index(0, 1).data(Qt::UserRole).toLongLong(), 3);
    // Column 1 is the last one, so Tab wraps to the first column of the next row, where this mask
    // has no editor.
    EXPECT_EQ(view.currentIndex(), model.index(1, 0));  // Tab went on
    EXPECT_EQ(mode.openEditor(), nullptr);
}

TEST_F(ComboGridTest, UnknownOrUnchangedTextWritesNothing)
{
    // One spy covers both halves: the unknown Gold and the matched but unchanged Cash must
    // together leave the count at 0.
    QSignalSpy writes(&model, &QAbstractItemModel::dataChanged);
    QDBCombo* combo = enter(1, 1);
    ASSERT_NE(combo, nullptr);
    combo->selectAll();
    QTest::keyClicks(combo, "Gold");
    enter(1, 0);
    EXPECT_EQ(model.index(1, 1).data().toString(), QStringLiteral("Cash"));

    combo = enter(1, 1);
    ASSERT_NE(combo, nullptr);
    EXPECT_TRUE(combo->IsMatched());  // a valid entry, left unchanged
    enter(1, 0);
    EXPECT_EQ(writes.count(), 0);
}

TEST_F(ComboGridTest, AKeyInTheGridFocusesTheComboAtOnce)
{
    QDBCombo* combo = enter(0, 1);
    ASSERT_NE(combo, nullptr);
    QTest::keyClick(combo, Qt::Key_Escape);  // the list is closed: the editor goes
    QApplication::processEvents();
    ASSERT_EQ(mode.openEditor(), nullptr);
    view.setFocus();
    QTest::keyClick(&view, Qt::Key_X);
    // The editor is read straight after the key press, without passing the timers, since waiting
    // would hide a delayed focus.
    combo = qobject_cast<QDBCombo*>(mode.openEditor());
    ASSERT_NE(combo, nullptr);
    EXPECT_TRUE(combo->hasFocus());  // no delay
    EXPECT_EQ(combo->text(), QStringLiteral("Cash"));

    // Reset closes the open combo and leaves the cell's text as it was.
    mode.Reset();
    QApplication::processEvents();
    EXPECT_EQ(mode.openEditor(), nullptr);
    EXPECT_EQ(model.index(0, 1).data().toString(), QStringLiteral("Cash"));
}

TEST(GridReturnFocus, TheEditorComesBackWhenTheGridGetsTheFocusAgain)
{
    kd::test::ensureApp();
    QWidget form;
    auto* l = new QVBoxLayout(&form);
    QStandardItemModel model(2, 2);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c)
            model.setItem(r, c, new QStandardItem(QStringLiteral("05/0%1/2024").arg(r + 1)));
    auto* view = new QTableView;
    view->setModel(&model);
    auto* other = new QLineEdit;
    l->addWidget(view);
    l->addWidget(other);
    clsGridMask mask;
    mask.init(view, 1, 2);
    form.show();
    QApplication::setActiveWindow(&form);
    view->setFocus();
    view->setCurrentIndex(model.index(1, 1));
    ASSERT_TRUE(kd::test::passTimers(kd::ui::kTextEditorFocusDelayMs));
    ASSERT_NE(mask.openEditor(), nullptr);

    other->setFocus();  // another control of the form
    ASSERT_TRUE(kd::test::passTimers(kd::ui::kTextEditorFocusDelayMs));
    // Only the editor goes when the focus moves to the line edit. The view keeps its current cell,
    // which is how the editor can return to the same place.
    EXPECT_EQ(mask.openEditor(), nullptr);
    view->setFocus();
    ASSERT_TRUE(kd::test::passTimers(kd::ui::kTextEditorFocusDelayMs));
    ASSERT_NE(mask.openEditor(), nullptr);
    EXPECT_TRUE(mask.openEditor()->hasFocus());
    EXPECT_EQ(view->currentIndex(), model.index(1, 1));
}

TEST(GridOnAForm, EnterInTheEditorWritesBackAndMovesOnLikeTab)
{
    kd::test::ensureApp();
    QWidget form;
    auto* l = new QVBoxLayout(&form);
    QStandardItemModel model(2, 2);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c)
            model.setItem(r, c, new QStandardItem(QStringLiteral("05/0%1/2024").arg(r + 1)));
    auto* view = new QTableView;
    view->setModel(&model);
    l->addWidget(view);
    // A second control gives the focus somewhere else to go: if Return moved along the form's
    // controls instead of the grid's cells, the current index would not reach (1, 0).
    l->addWidget(new QLineEdit);
    clsGridMask mask;
    mask.init(view, 1, 2);
    installFormBehaviour(&form);
    form.show();
    QApplication::setActiveWindow(&form);
    view->setFocus();
    view->setCurrentIndex(model.index(0, 1));
    ASSERT_TRUE(kd::test::passTimers(kd::ui::kTextEditorFocusDelayMs));
    auto* box = qobject_cast<DateBox*>(mask.openEditor());
    ASSERT_NE(box, nullptr);
    box->selectAll();
    QTest::keyClicks(box, "31122023");
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_TRUE(kd::test::passTimers(kd::ui::kTextEditorFocusDelayMs));
    EXPECT_EQ(model.index(0, 1).data().toString(), QStringLiteral("31/12/2023"));
    // From (0, 1), the last column of two, the move wraps to (1, 0). That column is not the
    // mask's, so no editor is open afterwards.
    EXPECT_EQ(view->currentIndex(), model.index(1, 0));
    EXPECT_EQ(mask.openEditor(), nullptr);
}
