#include <testsupport/app_environment.h>

#include <ui/libmisc.h>

#include <dao/dao.h>

#include <widgets/inputboxes.h>
#include <widgets/qdbcombo.h>

#include <QCalendarWidget>
#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace kd::ui;

namespace {

// The controls are created without a parent; adding them to the layout gives them to w, which
// deletes them. The order in the list is the tab order the tests count on: text, check, button,
// date, combo.
struct FocusForm {
    QWidget w;
    QLineEdit* text = new QLineEdit;
    QCheckBox* check = new QCheckBox(QStringLiteral("Check"));
    QPushButton* button = new QPushButton(QStringLiteral("&Ok"));
    kd::widgets::DateBox* date = new kd::widgets::DateBox;
    kd::widgets::QDBCombo* combo = new kd::widgets::QDBCombo;
    FocusForm()
    {
        auto* l = new QVBoxLayout(&w);
        for (QWidget* c : std::initializer_list<QWidget*>{text, check, button, date, combo})
            l->addWidget(c);
        installFormBehaviour(&w);
        w.show();
        QApplication::setActiveWindow(&w);
        text->setFocus();
        // Lets the pending focus events through, so a test starts with text already highlighted.
        QApplication::processEvents();
    }
};

}  // namespace

TEST(FocusColouring, TabbingMovesTheHighlight)
{
    FocusForm f;
    const QColor face = QApplication::palette().color(QPalette::Button);
    // The highlight sits in a different palette role by kind of control: Base for an edit box,
    // Window for a tick, Button for a push button. A tick gets the button face back on leaving, an
    // edit box gets white.
    EXPECT_EQ(f.text->palette().color(QPalette::Base), modLibMisc::kFocusColour);
    EXPECT_EQ(gctlLastFocus(), f.text);

    QTest::keyClick(f.text, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.check);
    EXPECT_EQ(f.text->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(f.check->palette().color(QPalette::Window), modLibMisc::kFocusColour);

    QTest::keyClick(f.check, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.button);
    EXPECT_EQ(f.check->palette().color(QPalette::Window), face);
    EXPECT_EQ(f.button->palette().color(QPalette::Button), modLibMisc::kFocusColour);
    EXPECT_EQ(gctlLastFocus(), f.button);
}

// A box typed in and left, then closed for input (a pass-account number once
// the account is saved), looks closed like its neighbours: the colour it gets
// back when it loses the focus is its open colour only.
TEST(FocusColouring, ABoxClosedAfterItHadTheFocusLooksClosed)
{
    FocusForm f;
    const QColor closedBase = QApplication::palette().color(QPalette::Disabled, QPalette::Base);
    // If the style drew closed boxes white, the checks below would pass without proving anything.
    ASSERT_NE(closedBase, QColor(Qt::white));
    QTest::keyClicks(f.text, "5000099");
    QTest::keyClick(f.text, Qt::Key_Tab);
    ASSERT_EQ(f.text->palette().color(QPalette::Base), QColor(Qt::white));

    // A disabled widget takes its colours from the palette's Disabled group. White given back to
    // that group as well would leave the closed box looking open.
    f.text->setEnabled(false);
    EXPECT_EQ(f.text->palette().color(QPalette::Base), closedBase);
    f.text->setEnabled(true);
    EXPECT_EQ(f.text->palette().color(QPalette::Base), QColor(Qt::white));

    // The same for a box closed while it had the focus colour.
    f.text->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(f.text->palette().color(QPalette::Base), modLibMisc::kFocusColour);
    // Here the box is closed before it has lost the focus colour in the ordinary way, so that
    // colour must not show through either.
    f.text->setEnabled(false);
    EXPECT_EQ(f.text->palette().color(QPalette::Base), closedBase);

    // A date box and a picker, left and closed, as well.
    f.date->setFocus();
    QApplication::processEvents();
    f.combo->setFocus();
    QApplication::processEvents();
    f.check->setFocus();
    QApplication::processEvents();
    // The moves above gave both boxes the focus and took it away again, so both have been coloured
    // and restored by now.
    for (QWidget* box : std::initializer_list<QWidget*>{f.date, f.combo}) {
        box->setEnabled(false);
        EXPECT_EQ(box->palette().color(QPalette::Base), closedBase) << box->metaObject()->className();
    }
}

TEST(FocusColouring, EnterMovesOnLikeTab)
{
    FocusForm f;
    QTest::keyClicks(f.text, "abc");
    QTest::keyClick(f.text, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.check);
    EXPECT_EQ(f.text->text(), QStringLiteral("abc"));

    f.date->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(f.date->FillColor(), modLibMisc::kFocusColour);
    // Six digits are completed on leaving: 150624 becomes 15/06/2024. Enter must set off the same
    // completion as Tab.
    QTest::keyClicks(f.date, "150624");
    QTest::keyClick(f.date, Qt::Key_Enter);
    EXPECT_EQ(QApplication::focusWidget(), f.combo);
    EXPECT_EQ(f.date->text(), QStringLiteral("15/06/2024"));  // left like with Tab
    EXPECT_EQ(f.date->FillColor(), QColor(Qt::white));
    EXPECT_EQ(f.combo->BackColor(), modLibMisc::kFocusColour);
    // The combo comes to the front so that its neighbours do not hide it.
    EXPECT_EQ(f.w.children().last(), f.combo);
}

TEST(FocusColouring, ControlsAddedLaterAreColouredToo)
{
    FocusForm f;
    // A child of the form but not in its layout, and created after the behaviour was installed, so
    // it is coloured only if the form notices new children.
    auto* late = new QLineEdit(&f.w);
    // A child added to a form already on screen stays hidden until shown, and a hidden widget
    // cannot take the focus.
    late->show();
    late->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(late->palette().color(QPalette::Base), modLibMisc::kFocusColour);
}

TEST(PopCalendar, PlacesBelowOrAboveAndTakesTheDateBack)
{
    QWidget w;
    w.resize(600, 500);
    auto* box = new kd::widgets::DateBox(&w);
    box->setGeometry(100, 50, 120, 20);
    auto* cal = new QCalendarWidget(&w);
    cal->resize(250, 180);
    cal->hide();
    w.show();
    box->setText(QStringLiteral("15/06/2024"));

    modLibMisc::PopCalendar(box, cal, 102);
    EXPECT_TRUE(cal->isVisible());
    // Left edges level at 100, and the top 3 below the box's lower edge: 50 + 3 + 20 = 73.
    EXPECT_EQ(cal->pos(), QPoint(100, 50 + 3 + 20));
    EXPECT_EQ(cal->selectedDate(), QDate(2024, 6, 15));

    // With the calendar up, the same call works the other way round and writes the picked day into
    // the box.
    cal->setSelectedDate(QDate(2024, 7, 1));
    modLibMisc::PopCalendar(box, cal, 102);  // visible: takes the date back
    EXPECT_EQ(box->text(), QStringLiteral("01/07/2024"));

    // Hidden first, as a call with the calendar visible would take its date instead of placing it.
    cal->hide();
    box->setText(QStringLiteral("not a date"));
    modLibMisc::PopCalendar(box, cal, 201);  // above, right edges aligned
    // The result is (-30, -127): the place is worked out from the box alone and not pushed back
    // inside the form.
    EXPECT_EQ(cal->pos(), QPoint(100 + 120 - 250, 53 - 180));
    EXPECT_EQ(cal->selectedDate(), QDate(2024, 7, 1));  // kept
}

TEST(FindListItemIndex, FindsTheItemData)
{
    // The search compares the UserRole data and returns a row number, with -1 for a value not
    // found and for an empty model.
    QStandardItemModel model;
    for (int v : {0, 1, 2}) {
        auto* item = new QStandardItem(QString::number(v));
        item->setData(v, Qt::UserRole);
        model.appendRow(item);
    }
    EXPECT_EQ(modLibMisc::FindListItemIndex(&model, 2), 2);
    EXPECT_EQ(modLibMisc::FindListItemIndex(&model, 0), 0);
    EXPECT_EQ(modLibMisc::FindListItemIndex(&model, 7), -1);
    QStandardItemModel empty;
    EXPECT_EQ(modLibMisc::FindListItemIndex(&empty, 0), -1);
}

// The program's end, noted instead of taken.
struct NotedEnd final : ProgramEnd {
    bool ended = false;
    void afterSystemError() override { ended = true; }
};

TEST(ShowSysError, ShowsNumberAndProcedureThenEnds)
{
    // Put in place before ShowSysError is called, because that call goes on to end the program.
    auto end = std::make_shared<NotedEnd>();
    programEnd().provide(end);
    bool& ended = end->ended;
    QString line1, line2, title;
    // ShowSysError blocks in a modal dialog, so the checks are queued beforehand and run inside
    // the dialog's own event loop. The click on cmdOk at the end is what lets the call return.
    QTimer::singleShot(0, [&] {
        QWidget* dlg = QApplication::activeModalWidget();
        ASSERT_NE(dlg, nullptr);
        title = dlg->windowTitle();
        line1 = dlg->findChild<QLabel*>(QStringLiteral("lblMssg1"))->text();
        line2 = dlg->findChild<QLabel*>(QStringLiteral("lblMssg2"))->text();
        // The end must wait until the user has confirmed the box.
        EXPECT_FALSE(ended);
        dlg->findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
    });
    modLibMisc::ShowSysError("clsFmlyUpdt:Store", 1290);
    EXPECT_TRUE(ended);
    EXPECT_EQ(title, QStringLiteral("System Error"));
    EXPECT_EQ(line1, QStringLiteral("Abnormal Termination No. : 1290"));
    EXPECT_EQ(line2, QStringLiteral("Procedure Name : clsFmlyUpdt:Store"));
    programEnd().provide(std::make_shared<NotedEnd>());
}

// A file of two payment modes, Cash (2) and Cheque (3), for a combo to list.
struct ModesFile {
    // The order of the members matters: the database is created inside dir, and since members are
    // destroyed in reverse, it is released before the directory is removed.
    QTemporaryDir dir;
    dao::Workspace ws = dao::Engine::instance().createWorkspace();
    dao::Database db = ws.createDatabase(dir.filePath("list.qdw").toStdString());
    ModesFile()
    {
        auto def = db.createTableDef("MODES");
        def.appendField(def.createField("Mode_Code", dao::DataType::Long));
        def.appendField(def.createField("Mode_Name", dao::DataType::Text, 20));
        db.appendTableDef(def);
        db.execute("INSERT INTO MODES VALUES (2, 'Cash')");
        db.execute("INSERT INTO MODES VALUES (3, 'Cheque')");
    }
    // The code becomes the combo's value and the name its text, so choosing Cheque gives Value()
    // 3.
    void listIn(kd::widgets::QDBCombo* combo)
    {
        combo->CodeField = "Mode_Code";
        combo->NameField = "Mode_Name";
        combo->setRecordSource(db.openRecordset("MODES"));
    }
};

// Enter on an open combo list chooses the row and moves on to the next
// field, as Enter does from any box.
TEST(FocusColouring, EnterInAnOpenComboListChoosesTheRowAndMovesOn)
{
    // Declared before the form, so the file is still there when the combo reading from it is
    // destroyed.
    ModesFile modes;
    FocusForm f;
    modes.listIn(f.combo);
    f.combo->setFocus();
    QApplication::processEvents();
    // Of the two modes just Cheque begins with these letters, whatever their case, so Enter has
    // one row to choose.
    QTest::keyClicks(f.combo, "ch");
    ASSERT_TRUE(f.combo->isListOpen());
    QTest::keyClick(f.combo, Qt::Key_Return);
    EXPECT_EQ(f.combo->Value(), dao::Variant(3));
    EXPECT_FALSE(f.combo->isListOpen());
    // The combo is the last control in the layout, so the test asks that the focus left it, not
    // where it went.
    EXPECT_NE(QApplication::focusWidget(), f.combo);
    EXPECT_EQ(f.combo->text(), QStringLiteral("Cheque"));  // the focus left with the row chosen
}

// Enter on a combo rubbed out, its list open with no row picked: the box
// stays empty, the list closes and the focus moves on, as from any box.
TEST(FocusColouring, EnterInAComboRubbedOutLeavesItEmptyAndMovesOn)
{
    ModesFile modes;
    FocusForm f;
    modes.listIn(f.combo);
    f.combo->setValue(3);
    f.combo->setFocus();
    QApplication::processEvents();
    int finished = 0;
    // A line edit can report the end of editing both on Enter and on losing the focus. The count
    // makes sure that code listening to it runs once.
    QObject::connect(f.combo, &QLineEdit::editingFinished, [&finished] { ++finished; });
    // Rubbing out the whole text opens the list with no row picked, unlike typing letters that
    // match one.
    f.combo->selectAll();
    QTest::keyClick(f.combo, Qt::Key_Backspace);
    ASSERT_TRUE(f.combo->isListOpen());
    QTest::keyClick(f.combo, Qt::Key_Return);
    EXPECT_FALSE(f.combo->isListOpen());
    EXPECT_TRUE(f.combo->text().isEmpty());
    EXPECT_TRUE(f.combo->Value().isNull() || f.combo->Value().isEmpty());
    EXPECT_NE(QApplication::focusWidget(), f.combo);
    EXPECT_EQ(finished, 1) << "the box's leaving is heard once";
}

namespace {

// A pick form: a list of five rows whose Enter (activated) chooses the
// current row, then OK.
struct PickForm {
    QWidget w;
    QAbstractItemView* list;
    QPushButton* ok = new QPushButton(QStringLiteral("&Ok"));
    int chosen = -1;
    // Builds either a table or a plain list behind the same pointer, so one test can cover both.
    // The behaviour is not installed here: the tests do that before show() and can move the list
    // in between.
    explicit PickForm(bool table)
    {
        if (table) {
            auto* t = new QTableWidget(5, 2);
            t->setSelectionBehavior(QAbstractItemView::SelectRows);
            for (int r = 0; r < 5; ++r)
                for (int c = 0; c < 2; ++c) t->setItem(r, c, new QTableWidgetItem(QStringLiteral("%1,%2").arg(r).arg(c)));
            list = t;
        } else {
            auto* l = new QListWidget;
            for (int r = 0; r < 5; ++r) l->addItem(QStringLiteral("Row %1").arg(r));
            list = l;
        }
        auto* lay = new QVBoxLayout(&w);
        lay->addWidget(list);
        lay->addWidget(ok);
        // Starting on row 0 makes the number of Down presses equal to the row expected.
        list->setCurrentIndex(list->model()->index(0, 0));
        // chosen stays -1 until the list reports an activation, so an Enter that merely moved on
        // can be told from one that chose row 0.
        QObject::connect(list, &QAbstractItemView::activated, [this](const QModelIndex& i) { chosen = i.row(); });
    }
    void show()
    {
        w.show();
        QApplication::setActiveWindow(&w);
        list->setFocus();
        QApplication::processEvents();
    }
};

}  // namespace

TEST(FormEnter, EnterOnAListChoosesTheHighlightedRow)
{
    // The counts run from 0, Enter straight away on the first row, to 4, the last of the five.
    const struct {
        bool table;
        bool movedLater;  // the list is put into a frame after the form's filter is installed
        int downs;
    } cases[] = {{false, false, 2}, {true, false, 3}, {false, true, 1}, {true, true, 4}, {true, false, 0}};
    for (const auto& c : cases) {
        PickForm f(c.table);
        installFormBehaviour(&f.w);
        if (c.movedLater) {
            auto* frame = new QFrame(&f.w);
            auto* inner = new QVBoxLayout(frame);
            // Adding the list to this layout makes the frame its parent, so it is no longer a
            // direct child of the form and must still be handled.
            inner->addWidget(f.list);
            static_cast<QVBoxLayout*>(f.w.layout())->insertWidget(0, frame);
        }
        f.show();
        // Keys go to whatever holds the focus, as from a real keyboard, so a wrong focus shows up
        // as a wrong row.
        for (int i = 0; i < c.downs; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(f.chosen, c.downs) << "table " << c.table << " moved " << c.movedLater;
        EXPECT_EQ(f.list->currentIndex().row(), c.downs);
        EXPECT_EQ(QApplication::focusWidget(), f.ok);  // chosen, then on to OK
    }
}

// A grid that chooses nothing by Enter (a list of ticks) is left for the next
// control, its current row kept; it is not walked cell by cell.
TEST(FormEnter, EnterOnAListThatChoosesNothingMovesOn)
{
    PickForm f(true);
    // Drops every connection to the signal, including PickForm's own, so nobody listens for a
    // choice.
    QObject::disconnect(f.list, &QAbstractItemView::activated, nullptr, nullptr);
    installFormBehaviour(&f.w);
    f.show();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.ok);
    EXPECT_EQ(f.list->currentIndex().row(), 1);
    // A table walked by Enter would now be on another cell; the row and column show that it stayed
    // on (1, 0).
    EXPECT_EQ(f.list->currentIndex().column(), 0);
}

// A form's own Enter on its list, set up after the form's filter, keeps
// running first even when the list is moved into another container later.
TEST(FormEnter, TheFormsOwnListFilterStaysFirst)
{
    // Counts Enter from either part of the keyboard and swallows it, letting other keys through so
    // that Down still moves the row.
    struct OwnEnter : QObject {
        int seen = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() != QEvent::KeyPress) return false;
            const int k = static_cast<QKeyEvent*>(e)->key();
            if (k != Qt::Key_Return && k != Qt::Key_Enter) return false;
            ++seen;
            return true;
        }
    } own;
    PickForm f(true);
    installFormBehaviour(&f.w);
    // Qt runs the filter installed last first, so this one comes ahead of the form's. If the form
    // installed its filter again when the list moved, it would jump the queue and seen would stay
    // 0.
    f.list->installEventFilter(&own);
    auto* frame = new QFrame(&f.w);
    auto* inner = new QVBoxLayout(frame);
    inner->addWidget(f.list);
    static_cast<QVBoxLayout*>(f.w.layout())->insertWidget(0, frame);
    f.show();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
    EXPECT_EQ(own.seen, 1);
    EXPECT_EQ(f.list->currentIndex().row(), 1);
}

TEST(FormEnter, AFocusedButtonActsOnEnter)
{
    FocusForm f;
    int clicks = 0;
    QObject::connect(f.button, &QPushButton::clicked, [&] { ++clicks; });
    f.button->setFocus();
    QApplication::processEvents();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Enter on the number pad is a different key and carries the keypad modifier; it has to click
    // as well, which makes two.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(QApplication::focusWidget(), f.button);
}

TEST(FormEnter, EnterOnATickOrAnOptionMovesOnAndLeavesItAsItWas)
{
    FocusForm f;
    auto* option = new QRadioButton(QStringLiteral("Option"));
    static_cast<QVBoxLayout*>(f.w.layout())->insertWidget(2, option);  // between the tick and the button
    // A place in the layout does not settle the tab order: a widget added later joins the end of
    // the chain. These two calls put the option between the tick and the button.
    QWidget::setTabOrder(f.check, option);
    QWidget::setTabOrder(option, f.button);
    QApplication::processEvents();
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
    };
    // Shift+Enter moves forward as well, not backward as Shift+Tab does.
    for (const Case& c : {Case{Qt::Key_Return, Qt::NoModifier}, Case{Qt::Key_Enter, Qt::KeypadModifier},
                          Case{Qt::Key_Return, Qt::ShiftModifier}}) {
        SCOPED_TRACE(int(c.mods));
        // The previous round ended on the button, so the focus is brought back to the tick.
        f.check->setFocus();
        QApplication::processEvents();
        QTest::keyClick(f.check, c.key, c.mods);
        EXPECT_EQ(QApplication::focusWidget(), option);
        QTest::keyClick(option, c.key, c.mods);
        EXPECT_EQ(QApplication::focusWidget(), f.button);
        EXPECT_FALSE(f.check->isChecked());
        EXPECT_FALSE(option->isChecked());
    }
}

TEST(FormEnter, AFocusedToolButtonActsOnEnterAsAPushButtonDoes)
{
    FocusForm f;
    auto* tool = new QToolButton;
    tool->setText(QStringLiteral("..."));
    tool->setFocusPolicy(Qt::StrongFocus);
    // Added after FocusForm installed the behaviour, so this also covers a button that came late.
    f.w.layout()->addWidget(tool);
    int clicks = 0;
    QObject::connect(tool, &QToolButton::clicked, [&] { ++clicks; });
    QApplication::processEvents();
    tool->setFocus();
    QTest::keyClick(tool, Qt::Key_Return);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(QApplication::focusWidget(), tool);
}

TEST(FocusColouring, ListsKeepTheirColourEditBoxesTakeIt)
{
    PickForm f(true);
    auto* edit = new QLineEdit;
    f.w.layout()->addWidget(edit);
    installFormBehaviour(&f.w);
    // Both colours are read before the list has had the focus. The viewport is a separate widget
    // with a palette of its own and is what the rows are painted on, so it is checked too.
    const QColor listBase = f.list->palette().color(QPalette::Base);
    const QColor viewportBase = f.list->viewport()->palette().color(QPalette::Base);
    f.show();
    // Without the focus on the list, unchanged colours would prove nothing.
    ASSERT_EQ(QApplication::focusWidget(), f.list);
    EXPECT_EQ(f.list->palette().color(QPalette::Base), listBase);
    EXPECT_EQ(f.list->viewport()->palette().color(QPalette::Base), viewportBase);
    EXPECT_NE(f.list->viewport()->palette().color(QPalette::Base), modLibMisc::kFocusColour);

    edit->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(edit->palette().color(QPalette::Base), modLibMisc::kFocusColour);
    EXPECT_EQ(f.list->viewport()->palette().color(QPalette::Base), viewportBase);
}

namespace {

struct LmOkForm {
    QWidget w;
    QLineEdit* first = new QLineEdit;
    QLineEdit* second = new QLineEdit;
    QPlainTextEdit* remarks = new QPlainTextEdit;
    QPushButton* ok = new QPushButton(QStringLiteral("&Ok"));
    int oks = 0;
    // withOk decides whether the form hands over an action for Ctrl+Enter. Without one oks stays 0
    // and the key should reach the control.
    explicit LmOkForm(bool withOk)
    {
        auto* l = new QVBoxLayout(&w);
        for (QWidget* c : std::initializer_list<QWidget*>{first, second, remarks, ok})
            l->addWidget(c);
        if (withOk)
            installFormBehaviour(&w, [this] { ++oks; });
        else
            installFormBehaviour(&w);
        w.show();
        QApplication::setActiveWindow(&w);
        first->setFocus();
        QApplication::processEvents();
    }
};

}  // namespace

TEST(FormEnter, CtrlEnterRunsTheFormsOkOnceFromAnyControl)
{
    LmOkForm f(true);
    QTest::keyClick(f.first, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.second);
    EXPECT_EQ(f.oks, 0);

    QTest::keyClicks(f.second, "12");
    // The count shows that the form's OK ran once, and the unchanged focus that the key was not
    // taken for a plain Enter as well.
    QTest::keyClick(f.second, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(f.oks, 1);
    EXPECT_EQ(QApplication::focusWidget(), f.second);  // OK, not a move
    EXPECT_EQ(f.second->text(), QStringLiteral("12"));

    // In a multi-line box plain Enter starts a new line and stays; Ctrl+Enter is still OK.
    f.remarks->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(f.remarks, "ab");
    QTest::keyClick(f.remarks, Qt::Key_Return);
    QTest::keyClicks(f.remarks, "cd");
    EXPECT_EQ(QApplication::focusWidget(), f.remarks);
    EXPECT_EQ(f.remarks->toPlainText(), QStringLiteral("ab\ncd"));
    // The text must still read "ab\ncd": the form takes the key before the box can add a line.
    QTest::keyClick(f.remarks, Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(f.oks, 2);
    EXPECT_EQ(f.remarks->toPlainText(), QStringLiteral("ab\ncd"));

    // Alt+Ctrl+Enter is not OK.
    QTest::keyClick(f.first, Qt::Key_Return, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(f.oks, 2);
}

TEST(FormEnter, WithoutAnOkCtrlEnterIsLeftToTheForm)
{
    LmOkForm f(false);
    int seen = 0;
    // A line edit sends returnPressed when Enter gets to it, so the signal shows that the form's
    // filter let the key pass. The focus stays put, because Ctrl+Enter is not a move to the next
    // field either.
    QObject::connect(f.first, &QLineEdit::returnPressed, [&seen] { ++seen; });
    QTest::keyClick(f.first, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(seen, 1);  // the box had the key: nothing took it on the way
    EXPECT_EQ(QApplication::focusWidget(), f.first);
}
