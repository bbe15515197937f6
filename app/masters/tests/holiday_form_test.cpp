// The post-office holiday form driven as the user drives it: rules and
// festivals typed into its grids with keys, dates picked on its calendars,
// OK and Cancel, and what ends up in Hldy_Mast and Hldy_Tran.

#include <masters/holiday_form.h>
#include <masters/holidays.h>

#include <kd/data/databases.h>
#include <kd/data/scheme_tables.h>
#include <masters/services.h>
#include <shell/forms.h>
#include <ui/entrygrid.h>
#include <ui/gridmask.h>
#include <widgets/messages.h>

#include <dao/dao.h>

#include <gtest/gtest.h>
#include <testsupport/qtapp.h>
#include <testsupport/typing.h>
#include <testsupport/waits.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <string>
#include <vector>

namespace kd::masters {
namespace {

namespace msgbox = widgets::msgbox;
using ui::EntryGrid;

// Takes day/month/year text that must be a real date, because the parsed result is used without a
// test. Texts such as 31/02/2011 are therefore typed into the form as plain strings and never
// passed through here.
dao::Date hfD(const std::string& dmy) { return *dao::Date::fromDmy(dmy); }

// Builds a weekly rule as it is stored. whichth is the stored number, one above the spoken ordinal
// (3 is Second, 5 is Fourth), and weekday runs from 1 for Sunday to 7 for Saturday. idNo and srNo
// stay at their defaults, since numbering belongs to the save.
holidays::HolidayRule hfWeekly(int whichth, int weekday, const std::string& from, const std::string& upTo)
{
    holidays::HolidayRule r;
    r.type = holidays::kRegular;
    r.whichthDay = whichth;
    r.dayWeek = weekday;
    r.from = hfD(from);
    r.upTo = hfD(upTo);
    r.occasion = holidays::kRegularText;
    return r;
}

// A festival is a rule whose range is one day, so from and upTo get the same date. The year is
// given separately and is not taken from the date.
holidays::HolidayRule hfFestival(const std::string& name, const std::string& date, const std::string& year)
{
    holidays::HolidayRule r;
    r.type = holidays::kFestival;
    r.from = r.upTo = hfD(date);
    r.festYear = year;
    r.occasion = name;
    return r;
}

// Gives the stored dates in the order readDates returns them, which is by date whatever order they
// were written in. The expected lists in the tests are therefore written in date order.
std::vector<std::string> hfDates(dao::Database& db)
{
    std::vector<std::string> out;
    for (const holidays::HolidayDate& h : holidays::readDates(db)) out.push_back(h.date.toDmy());
    return out;
}

// Gives each test a new database with both holiday tables empty, a form on it, and scripted
// answers for the message boxes. The typing helpers act on whatever has the focus, so they must be
// called in the order a user would work: startRow first, then cell or pickDate from left to right.
// An ASSERT that fails inside a helper ends only that helper, and the test itself goes on.
class HolidayFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Qt needs an application object before the first widget is made.
        kd::test::ensureApp();
        // A failure here skips the test body but not TearDown, which is why TearDown checks db
        // before closing it.
        ASSERT_TRUE(dir_.isValid());
        db = dao::Engine::instance().defaultWorkspace().createDatabase(dir_.path().toStdString() + "/POS01.QDW");
        data::DBCreate::CreateTblHldy_Mast(db);
        data::DBCreate::CreateTblHldy_Tran(db);
    }
    void TearDown() override
    {
        // A test may have closed the form already, and it may be gone by now. The QPointer is null
        // in that case.
        if (form) form->close();
        // Runs any deletion that closing the form has put off, so that no form is left holding the
        // database when it is closed on the next line.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (db && db.isOpen()) db.close();
    }

    // Opens a new form on the current contents of db and makes it the one the helpers work on. The
    // layout depends on what is stored at this moment, so rows have to be written or deleted
    // before the call.
    frmHolidayPO* open()
    {
        form = new frmHolidayPO(db);
        form->resize(1000, 650);
        form->show();
        // Focus exists only in the active window. Without this, QApplication::focusWidget() could
        // be null and the helpers would have nowhere to type.
        QApplication::setActiveWindow(form);
        // EXPECT and not ASSERT, because ASSERT can be used only in functions that return void.
        EXPECT_TRUE(QTest::qWaitForWindowActive(form));
        return form;
    }

    // Finds a control at any depth by its object name and its type. A wrong name or a wrong type
    // throws, which the test framework reports as a failure with the name in it, so callers use
    // the pointer without a check.
    template <class T = QWidget>
    T* child(const char* name)
    {
        T* w = form->findChild<T*>(name);
        if (!w) throw std::runtime_error(std::string("no control ") + name);
        return w;
    }
    EntryGrid* grid(const char* name) { return child<EntryGrid>(name); }
    void type(const char* name, const QString& text) { kd::test::typeInto(child<QLineEdit>(name), text); }
    void click(const char* name) { QTest::mouseClick(child<QPushButton>(name), Qt::LeftButton); }

    // Puts the user on a cell (unless already typing in it).
    void startRow(EntryGrid* g, int row, int col = 0)
    {
        // The Enter that ends one row may already have put the user on the next. After
        // weeklyRow(0, ...) the editor of row 1 can be open, and then the cell is left alone.
        const QModelIndex target = g->model()->index(row, col);
        if (g->currentIndex() != target || !g->openEditor()) {
            g->setFocus();
            g->setCurrentIndex(target);
        }
        ASSERT_TRUE(kd::test::passTimers(kd::ui::kComboEditorFocusDelayMs));  // the cell's deferred focus
    }
    // Types into the open cell (a list: the item's first letters; "" leaves
    // it as it is) and presses Enter.
    void cell(const QString& text)
    {
        // The editor is found through the focus and not through the grid, so the same helper
        // serves line edits and list boxes.
        QWidget* e = QApplication::focusWidget();
        ASSERT_NE(e, nullptr);
        // Focus on the grid itself means that no editor is open, and the keys would go to the
        // grid's own shortcuts.
        ASSERT_EQ(qobject_cast<EntryGrid*>(e), nullptr) << "no cell is open";
        // With the old text selected, the first typed letter replaces it. With no text to type,
        // Enter leaves the contents as they were.
        if (auto* line = qobject_cast<QLineEdit*>(e)) line->selectAll();
        if (!text.isEmpty()) QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Return);
        // Enter moves on to the next cell, whose editor gets the focus only after this delay. The
        // next call to cell relies on it.
        ASSERT_TRUE(kd::test::passTimers(kd::ui::kComboEditorFocusDelayMs));
    }
    // Empties the open cell and presses Enter.
    void clearCell()
    {
        // Needed beside cell because an empty text there means "leave as it is". It works on line
        // edits alone, as a list box has no text to delete.
        auto* line = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(line, nullptr);
        line->selectAll();
        QTest::keyClick(line, Qt::Key_Delete);
        QTest::keyClick(line, Qt::Key_Return);
        ASSERT_TRUE(kd::test::passTimers(kd::ui::kComboEditorFocusDelayMs));
    }
    // In a festival grid's Date column: Space opens the calendar, Enter on it takes the day.
    void pickDate(EntryGrid* g, const QDate& d)
    {
        // The Date column has no editor, so here the grid itself must hold the focus, the opposite
        // of what cell asks for.
        ASSERT_TRUE(g->hasFocus());
        QTest::keyClick(g, Qt::Key_Space);
        // The focus lands on the day table inside the calendar, so the calendar is reached as that
        // table's parent. The Enter key below has to go to the table too.
        QWidget* view = QApplication::focusWidget();
        auto* cal = view ? qobject_cast<QCalendarWidget*>(view->parentWidget()) : nullptr;
        ASSERT_NE(cal, nullptr) << "the calendar did not take the focus";
        cal->setSelectedDate(d);
        QTest::keyClick(view, Qt::Key_Return);
        ASSERT_TRUE(kd::test::passTimers(kd::ui::kComboEditorFocusDelayMs));
    }
    // A weekly rule typed into the add grid's row.
    void weeklyRow(int row, const QString& freq, const QString& day)
    {
        // Two cells fill the row, and Enter on the second one leaves it. That is when the row is
        // checked and the user goes on to the next.
        startRow(grid("GrdDowHldyAdd"), row);
        cell(freq);
        cell(day);
    }
    // Enter on the name moves to the Date column and hands the focus back to the grid, which is
    // the state pickDate needs.
    void festivalRow(const char* gridName, int row, const QString& name, const QDate& d)
    {
        EntryGrid* g = grid(gridName);
        startRow(g, row);
        cell(name);
        pickDate(g, d);
    }
    QString shown(const char* gridName, int row, int col)
    {
        return grid(gridName)->model()->index(row, col).data().toString();
    }
    // The query must give one row with the number in its first field. The recordset is closed here
    // so that it does not outlive the database.
    long count(const std::string& sql)
    {
        dao::Recordset rs = db.openRecordset(sql, dao::RecordsetType::Snapshot);
        const long n = rs.field(0).value().toLong();
        rs.close();
        return n;
    }
    // OK, Yes to the question and OK to "Record Saved".
    void save()
    {
        // Answers are queued before the click because the boxes come up while the click is still
        // being handled. They are used in order: Yes for the question, OK for the message after
        // it.
        answers.yes().ok();
        click("cmdOk");
        ASSERT_TRUE(kd::test::passTimers(0));
    }
    std::vector<std::string> texts() const
    {
        // Joins title and text so that one comparison covers the boxes, their wording and their
        // order.
        std::vector<std::string> out;
        for (const auto& m : answers.messages()) out.push_back(m.title + " | " + m.text);
        return out;
    }

    dao::Database db;
    // The test does not own the form. A QPointer turns null if the form is deleted after closing,
    // where a plain pointer would dangle.
    QPointer<frmHolidayPO> form;
    // Collects every box shown during the test. The record grows until clear() is called, so tests
    // that loop over cases clear it before counting.
    widgets::ScriptedAnswers answers;

private:
    // Members are destroyed in reverse order, so this directory is removed before db is destroyed.
    // TearDown has to close the database first, or the file would still be open.
    QTemporaryDir dir_;
};

// With nothing stored the form starts in the Add layout, and the Add button is hidden because
// there is nothing to switch from.
TEST_F(HolidayFormTest, AnEmptyFileOpensTheAddLayoutWithoutAdd)
{
    open();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Post-Office Holidays "));
    auto* tabs = child<QTabWidget>("tabHldy");
    EXPECT_EQ(tabs->tabText(0), QStringLiteral(" Regular Holidays"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Festivals"));
    EXPECT_TRUE(grid("GrdDowHldyAdd")->isVisible());
    EXPECT_FALSE(grid("GrdDowHldyEdit")->isVisible());
    EXPECT_TRUE(child("mhEffDtFrom")->isVisible());
    EXPECT_FALSE(child("cmdAdd")->isVisible());
    // Widgets on a tab page that is behind are not visible, so the festival controls can be
    // checked only once their page is in front.
    tabs->setCurrentIndex(1);
    EXPECT_TRUE(grid("GrdFestHldyAdd")->isVisible());
    EXPECT_FALSE(grid("GrdFestHldyEdit")->isVisible());
    EXPECT_TRUE(child("Calendar1")->isVisible());
    EXPECT_FALSE(child("Calendar2")->isVisible());
    EXPECT_TRUE(child("mhFestYear")->isVisible());
}

// Follows a complete entry from the keys to both tables. The rules table gets one row per typed
// line, five here, while the dates table gets one row per day, even where two rules name the same
// day.
TEST_F(HolidayFormTest, AddSavesTheRulesAndFestivalsWithTheirDates)
{
    open();
    type("mhEffDtFrom", "01/01/2011");
    type("mhEffDtTo", "31/12/2011");
    weeklyRow(0, "Ev", "Su");
    weeklyRow(1, "Sec", "Sa");
    weeklyRow(2, "Sec", "Su");  // adds nothing: every Sunday is already a holiday
    EXPECT_EQ(shown("GrdDowHldyAdd", 1, 0), QStringLiteral("Second"));
    EXPECT_EQ(shown("GrdDowHldyAdd", 1, 1), QStringLiteral("Saturday"));
    EXPECT_EQ(grid("GrdDowHldyAdd")->model()->rowCount(), 4);  // the three and the new row

    // Ctrl+2 brings the Festivals page to the front and puts the focus in its first box, the year.
    QTest::keyClick(child("mhEffDtFrom"), Qt::Key_2, Qt::ControlModifier);
    ASSERT_EQ(QApplication::focusWidget(), child("mhFestYear"));
    type("mhFestYear", "2011");
    festivalRow("GrdFestHldyAdd", 0, "Pongal", QDate(2011, 1, 14));
    festivalRow("GrdFestHldyAdd", 1, "Sunday fair", QDate(2011, 1, 9));  // a Sunday
    EXPECT_EQ(shown("GrdFestHldyAdd", 0, 1), QStringLiteral("14/01/2011"));
    EXPECT_EQ(grid("GrdFestHldyAdd")->currentIndex().row(), 2);  // Enter on the calendar went on

    save();
    // Exactly two boxes in this order show that no check refused the input on the way.
    EXPECT_EQ(texts(), (std::vector<std::string>{"Save Changes |    Do you want save the details ?",
                                                 "Update |       Record Saved"}));
    EXPECT_EQ(answers.messages()[0].style, msgbox::YesNo | msgbox::Question);
    EXPECT_TRUE(form.isNull() || !form->isVisible());

    const std::vector<holidays::HolidayRule> rules = holidays::readRules(db);
    ASSERT_EQ(rules.size(), 5u);
    // One save writes its rules under a single idNo, 1 in an empty file.
    for (const auto& r : rules) EXPECT_EQ(r.idNo, 1);
    EXPECT_EQ(rules[0].whichthDay, holidays::kEvery);
    EXPECT_EQ(rules[0].dayWeek, 1);
    EXPECT_EQ(rules[1].whichthDay, 3);
    EXPECT_EQ(rules[1].dayWeek, 7);
    // srNo counts the lines as typed, and the second Sunday rule keeps its line and number
    // although it adds no date.
    EXPECT_EQ(rules[1].srNo, 2);
    EXPECT_EQ(rules[2].srNo, 3);
    EXPECT_EQ(rules[0].from.toDmy(), "01/01/2011");
    EXPECT_EQ(rules[0].upTo.toDmy(), "31/12/2011");
    EXPECT_EQ(rules[3].occasion, "SUNDAY FAIR");  // festivals by date
    EXPECT_EQ(rules[4].occasion, "PONGAL");
    EXPECT_EQ(rules[4].festYear, "2011");
    // Pongal was typed first, so it keeps srNo 1 although the earlier Sunday fair is read before
    // it. Festivals are numbered separately from the weekly rules.
    EXPECT_EQ(rules[4].srNo, 1);

    // 52 Sundays, 12 second Saturdays and Pongal; the Sunday festival keeps its generated row.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Hldy_Tran"), 65);
    // The one row that is not generated is Pongal. The Sunday fair falls on 09/01/2011, which the
    // Every Sunday rule has already taken.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Hldy_Tran WHERE AutoGener = 0"), 1);
    const std::vector<holidays::HolidayDate> dates = holidays::readDates(db);
    // A date that is not found gives an empty HolidayDate, so the comparison fails and prints a
    // difference without stopping the test.
    const auto at = [&](const std::string& d) {
        for (const auto& h : dates)
            if (h.date.toDmy() == d) return h;
        return holidays::HolidayDate{};
    };
    // The dates table keeps the name as typed, while the rules table holds it in capitals.
    EXPECT_EQ(at("14/01/2011"), (holidays::HolidayDate{"2011", hfD("14/01/2011"), "Pongal", false}));
    EXPECT_EQ(at("09/01/2011"), (holidays::HolidayDate{"2011", hfD("09/01/2011"), "REGULAR", true}));
    EXPECT_EQ(at("08/01/2011"), (holidays::HolidayDate{"2011", hfD("08/01/2011"), "REGULAR", true}));
}

// One weekly rule over a range, typed and saved: the dates the form writes.
TEST_F(HolidayFormTest, AWeeklyRuleWritesItsDatesMonthByMonth)
{
    // The frequencies are typed with just enough letters to be unique: "Fi" would fit both First
    // and Fifth, so those use three. May 2011 begins on a Sunday, which puts its Saturdays on 7,
    // 14, 21 and 28, so the third is 21/05 and the fourth 28/05. A last Friday on 30/12 that lies
    // beyond a To of 29/12 is dropped and not moved to the 23rd.
    const struct {
        const char* freq;
        const char* day;
        const char* from;
        const char* to;
        std::vector<std::string> dates;
    } cases[] = {
        {"Th", "Sa", "01/05/2011", "31/05/2011", {"21/05/2011"}},
        {"Fo", "Sa", "01/05/2011", "31/05/2011", {"28/05/2011"}},
        // months with four Saturdays give none
        {"Fif", "Sa", "01/04/2011", "31/07/2011", {"30/04/2011", "30/07/2011"}},
        {"La", "Fr", "01/12/2011", "30/12/2011", {"30/12/2011"}},
        {"La", "Fr", "01/12/2011", "29/12/2011", {}},
        // the first month's date before From is skipped
        {"Fir", "Mo", "05/01/2011", "28/02/2011", {"07/02/2011"}},
        {"Ev", "Su", "05/01/2011", "23/01/2011", {"09/01/2011", "16/01/2011", "23/01/2011"}},
    };
    for (const auto& c : cases) {
        // Both tables are emptied so that the form opens in the Add layout again and the counts
        // below start from zero.
        db.execute("DELETE FROM Hldy_Mast");
        db.execute("DELETE FROM Hldy_Tran");
        answers.clear();
        open();
        type("mhEffDtFrom", c.from);
        type("mhEffDtTo", c.to);
        weeklyRow(0, c.freq, c.day);
        save();
        // Two boxes mean the question and the confirmation. A refusal would have put another text
        // in place of the second and left the form open.
        EXPECT_EQ(answers.count(), 2u) << c.freq << " " << c.day;
        EXPECT_EQ(hfDates(db), c.dates) << c.freq << " " << c.day << " " << c.from << "-" << c.to;
        // The rule is stored even when its range yields no date, as with the last Friday before
        // 29/12/2011.
        EXPECT_EQ(count("SELECT COUNT(*) FROM Hldy_Mast"), 1) << c.freq;
    }
}

// The second append holds the earlier range, 01/07/2010, and still comes up in row 0. Rows follow
// the From date and not the order or number of the saves.
TEST_F(HolidayFormTest, AStoredFileOpensTheEditLayoutInIndexOrder)
{
    holidays::appendHolidays(db, {hfWeekly(3, 7, "01/01/2011", "31/12/2011"), hfFestival("Pongal", "14/01/2011", "2011")});
    holidays::appendHolidays(db, {hfWeekly(holidays::kEvery, 1, "01/07/2010", "31/12/2010"),
                                  hfFestival("Diwali", "26/10/2011", "2011")});
    open();
    EXPECT_TRUE(grid("GrdDowHldyEdit")->isVisible());
    EXPECT_FALSE(grid("GrdDowHldyAdd")->isVisible());
    // In this layout the range belongs to each row, in columns 2 and 3, so the common From and To
    // boxes are hidden.
    EXPECT_FALSE(child("framDateRange")->isVisible());
    EXPECT_TRUE(child("cmdAdd")->isVisible());
    // Two stored rules give exactly two rows. The Add grid, in contrast, keeps an extra row for a
    // new entry.
    ASSERT_EQ(grid("GrdDowHldyEdit")->model()->rowCount(), 2);
    EXPECT_EQ(shown("GrdDowHldyEdit", 0, 0), QStringLiteral("Every"));
    EXPECT_EQ(shown("GrdDowHldyEdit", 0, 1), QStringLiteral("Sunday"));
    EXPECT_EQ(shown("GrdDowHldyEdit", 0, 2), QStringLiteral("01/07/2010"));
    EXPECT_EQ(shown("GrdDowHldyEdit", 1, 0), QStringLiteral("Second"));
    EXPECT_EQ(shown("GrdDowHldyEdit", 1, 1), QStringLiteral("Saturday"));
    EXPECT_EQ(shown("GrdDowHldyEdit", 1, 3), QStringLiteral("31/12/2011"));
    // The festival page is still behind the other one. Reading through the model works regardless,
    // since it does not depend on what is visible.
    ASSERT_EQ(grid("GrdFestHldyEdit")->model()->rowCount(), 2);
    EXPECT_EQ(shown("GrdFestHldyEdit", 0, 0), QStringLiteral("PONGAL"));
    EXPECT_EQ(shown("GrdFestHldyEdit", 0, 1), QStringLiteral("14/01/2011"));
    EXPECT_EQ(shown("GrdFestHldyEdit", 0, 2), QStringLiteral("2011"));
    EXPECT_EQ(shown("GrdFestHldyEdit", 1, 0), QStringLiteral("DIWALI"));
}

// An edit save rewrites both tables from what the grids hold, so a row taken out of a grid must
// vanish from the rules and from the dates alike.
TEST_F(HolidayFormTest, AnEditSaveReplacesEveryRuleAndDate)
{
    holidays::appendHolidays(db, {hfWeekly(3, 7, "01/01/2011", "31/03/2011")});
    holidays::appendHolidays(db, {hfFestival("Pongal", "14/01/2011", "2011"), hfFestival("Holi", "20/03/2011", "2011")});
    open();
    // Second Saturday becomes Fourth, and its range shrinks to February.
    EntryGrid* g = grid("GrdDowHldyEdit");
    startRow(g, 0);
    cell("Fo");
    // The weekday stays Saturday, and Enter only moves on to the From column.
    cell("");
    cell("01/02/2011");
    cell("28/02/2011");
    // Pongal is taken out.
    EntryGrid* f = grid("GrdFestHldyEdit");
    child<QTabWidget>("tabHldy")->setCurrentIndex(1);
    startRow(f, 0, 2);
    // Ctrl+Delete goes to the cell editor that has the focus and still removes the whole row.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_EQ(f->model()->rowCount(), 1);

    save();
    ASSERT_EQ(answers.count(), 2u) << texts().front();
    const std::vector<holidays::HolidayRule> rules = holidays::readRules(db);
    ASSERT_EQ(rules.size(), 2u);
    for (const auto& r : rules) EXPECT_EQ(r.idNo, 1);  // written afresh
    EXPECT_EQ(rules[0].whichthDay, 5);
    EXPECT_EQ(rules[0].from.toDmy(), "01/02/2011");
    EXPECT_EQ(rules[1].occasion, "HOLI");
    // The Saturdays of February 2011 are 5, 12, 19 and 26, so the fourth is 26/02. Holi's date is
    // written again, and Pongal's is gone.
    EXPECT_EQ(hfDates(db), (std::vector<std::string>{"26/02/2011", "20/03/2011"}));
}

// Rewriting the same rules must give the same dates, although the two saves under separate numbers
// end up under one.
TEST_F(HolidayFormTest, AnUnchangedEditSaveKeepsTheSameRulesAndDates)
{
    holidays::appendHolidays(db, {hfWeekly(holidays::kEvery, 1, "01/01/2011", "31/01/2011"),
                                  hfWeekly(3, 7, "01/01/2011", "31/03/2011")});
    holidays::appendHolidays(db, {hfFestival("Pongal", "14/01/2011", "2011")});
    const std::vector<std::string> before = hfDates(db);
    open();
    // A day clicked on the calendar is a change, even the same day.
    EntryGrid* f = grid("GrdFestHldyEdit");
    f->setFocus();
    // The day clicked on the calendar goes to the current row, so the festival's Date cell is made
    // current first.
    f->setCurrentIndex(f->model()->index(0, 1));
    child<QTabWidget>("tabHldy")->setCurrentIndex(1);
    auto* cal = child<QCalendarWidget>("Calendar2");
    // Moves the calendar to January 2011 and makes the 14th the current cell of its day table,
    // which tells the click below where to land.
    cal->setSelectedDate(QDate(2011, 1, 14));
    ASSERT_TRUE(kd::test::passTimers(0));
    // The day table is a private part of QCalendarWidget and can be reached only by the object
    // name Qt gives it.
    QAbstractItemView* view = cal->findChild<QAbstractItemView*>("qt_calendar_calendarview");
    ASSERT_NE(view, nullptr);
    // visualRect is measured in the viewport, so the click has to be sent to the viewport and not
    // to the view.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->currentIndex()).center());
    EXPECT_EQ(QApplication::focusWidget(), f);
    // The question appears only because the click counted as a change. OK on an untouched form
    // closes without asking, and the queued answers would not be used.
    save();
    ASSERT_EQ(answers.count(), 2u);
    const std::vector<holidays::HolidayRule> rules = holidays::readRules(db);
    ASSERT_EQ(rules.size(), 3u);
    for (const auto& r : rules) EXPECT_EQ(r.idNo, 1);
    EXPECT_EQ(rules[2].festYear, "2011");
    EXPECT_EQ(hfDates(db), before);
}

// From a file with rules, the Add button switches to the Add layout. Saving from there appends and
// must not rewrite what is stored.
TEST_F(HolidayFormTest, AddAfterStoredRulesAppendsUnderANewNumber)
{
    holidays::appendHolidays(db, {hfWeekly(3, 7, "01/01/2011", "31/12/2011")});
    open();
    click("cmdAdd");
    EXPECT_TRUE(grid("GrdDowHldyAdd")->isVisible());
    EXPECT_FALSE(grid("GrdDowHldyEdit")->isVisible());
    EXPECT_TRUE(child("cmdAdd")->isHidden());
    child<QTabWidget>("tabHldy")->setCurrentIndex(1);
    type("mhFestYear", "2012");
    festivalRow("GrdFestHldyAdd", 0, "Pongal", QDate(2012, 1, 15));
    save();
    const std::vector<holidays::HolidayRule> rules = holidays::readRules(db);
    ASSERT_EQ(rules.size(), 2u);
    EXPECT_EQ(rules[0].idNo, 1);  // the stored rule is untouched
    EXPECT_EQ(rules[1].idNo, 2);
    EXPECT_EQ(rules[1].festYear, "2012");
    // Twelve second Saturdays of 2011 were stored before, and Pongal 2012 adds one.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Hldy_Tran"), 13);
}

// Each refusal of OK: its box, the form left open, nothing written.
TEST_F(HolidayFormTest, OkRefusesIncompleteInputAndWritesNothing)
{
    // The date boxes matter only when a weekly rule was typed, so the festival cases leave both
    // blank and are refused for the year alone. In this layout From must be earlier than To, and
    // the same day in both is refused too.
    const struct {
        const char* from;
        const char* to;
        bool weekly;
        const char* year;  // nullptr: no festival
        const char* title;
        const char* text;
        const char* focus;
    } cases[] = {
        {"", "31/12/2011", true, nullptr, "Effective Date From Blank", "Effective Date From must not be blank",
         "mhEffDtFrom"},
        {"01/01/2011", "", true, nullptr, "Effective Date To Blank", "Effective Date To must not be blank",
         "mhEffDtTo"},
        {"31/02/2011", "31/12/2011", true, nullptr, "Effective Date From", "Effective Date From is not a valid date",
         "mhEffDtFrom"},
        {"01/01/2011", "01/01/2011", true, nullptr, "Date Range", "Invalid Effective Date Range", "mhEffDtFrom"},
        {"01/02/2011", "01/01/2011", true, nullptr, "Date Range", "Invalid Effective Date Range", "mhEffDtFrom"},
        {"", "", false, "", "Festival Year Zero or Blank", "Festival Year is between 1900 to 2999", "mhFestYear"},
        {"", "", false, "1800", "Festival Year Zero or Blank", "Festival Year is between 1900 to 2999", "mhFestYear"},
    };
    for (const auto& c : cases) {
        answers.clear();
        open();
        // From stays blank while the rest is typed, so that leaving the box raises no message of
        // its own before OK is clicked.
        type("mhEffDtFrom", "");
        type("mhEffDtTo", c.to);
        if (c.weekly) weeklyRow(0, "Sec", "Sa");
        if (c.year) {
            type("mhFestYear", c.year);
            festivalRow("GrdFestHldyAdd", 0, "Pongal", QDate(2011, 1, 14));
        }
        // A date that is no date is refused as soon as its box is left; put
        // in without leaving, it is OK that refuses it.
        child<QLineEdit>("mhEffDtFrom")->setText(c.from);
        // The question comes before the checks. One Yes therefore leads to two boxes, the question
        // and the refusal.
        answers.yes();
        click("cmdOk");
        ASSERT_EQ(answers.count(), 2u) << c.text;
        EXPECT_EQ(answers.last().title, c.title);
        EXPECT_EQ(answers.last().text, c.text);
        EXPECT_EQ(answers.last().style, msgbox::OKOnly | msgbox::Information);
        EXPECT_TRUE(form->isVisible()) << c.text;
        // The focus goes to the box at fault, so the user can correct it at once.
        EXPECT_EQ(QApplication::focusWidget(), child(c.focus)) << c.text;
        EXPECT_EQ(count("SELECT COUNT(*) FROM Hldy_Mast"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM Hldy_Tran"), 0);
        // What was typed is still there to be put right.
        EXPECT_EQ(grid("GrdDowHldyAdd")->model()->index(0, 0).data().toString(),
                  c.weekly ? QStringLiteral("Second") : QString());
        // A refused form stays open and has to be closed here, before the next case opens its own.
        form->close();
    }
}

// Leaving a date box that holds no date is refused with the form's words.
TEST_F(HolidayFormTest, LeavingAnEffectiveDateThatIsNoDateIsRefused)
{
    for (const auto& [box, text] : {std::pair{"mhEffDtFrom", "Effective Date From is not a valid date"},
                                    std::pair{"mhEffDtTo", "Effective Date To is not a valid date"}}) {
        answers.clear();
        open();
        type(box, "31/02/2011");
        // Typing in another box takes the focus away from the date, and that is what starts the
        // check.
        type("mhFestYear", "2011");
        QApplication::processEvents();
        // Exactly one box: putting the focus back must not start the check a second time.
        ASSERT_EQ(answers.count(), 1u) << box;
        EXPECT_EQ(answers.last().text, text);
        EXPECT_EQ(QApplication::focusWidget(), child(box));
        form->close();
    }
}

// A row the user leaves is checked first; a refusal keeps the user on it.
TEST_F(HolidayFormTest, ARowIsCheckedWhenItIsLeft)
{
    open();
    EntryGrid* g = grid("GrdDowHldyAdd");
    startRow(g, 0);
    cell("Sec");
    // The weekday is the last column, so Enter would leave the row, and the check stops it there.
    cell("");  // no weekday, and on past the row
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().title, "Week Day");
    EXPECT_EQ(answers.last().text, "Select Week Day");
    EXPECT_EQ(answers.last().style, msgbox::OKOnly | msgbox::Information);
    EXPECT_EQ(g->currentIndex().row(), 0);

    child<QTabWidget>("tabHldy")->setCurrentIndex(1);
    EntryGrid* f = grid("GrdFestHldyAdd");
    startRow(f, 0);
    cell("Pongal");
    // The key goes to the grid itself because the Date column opens no editor.
    QTest::keyClick(f, Qt::Key_Return);  // over the Date column without a date
    ASSERT_EQ(answers.count(), 2u);
    EXPECT_EQ(answers.last().title, "Festival Date");
    EXPECT_EQ(answers.last().text, "Select Festival Date");
    EXPECT_EQ(f->currentIndex().row(), 0);
}

// The forms in the loop are closed without saving, so every case starts again from the stored
// range, 01/01/2011 to 31/12/2011.
TEST_F(HolidayFormTest, EditRowsAreCheckedForTheirRangeAndYear)
{
    holidays::appendHolidays(db, {hfWeekly(3, 7, "01/01/2011", "31/12/2011"), hfFestival("Pongal", "14/01/2011", "2011")});
    const struct {
        const char* from;
        const char* to;
        const char* title;  // nullptr: accepted
        const char* text;
    } cases[] = {
        {"01/02/2011", "15/01/2011", "Date Range", "Invalid Effective Date Range"},
        {"15/01/2011", "01/02/2011", nullptr, nullptr},
        {"15/01/2011", "15/01/2011", nullptr, nullptr},  // one day is a range here
    };
    for (const auto& c : cases) {
        answers.clear();
        open();
        // Starts in column 2, From. The next cell is To, the last one, and Enter on it leaves the
        // row and runs the check.
        startRow(grid("GrdDowHldyEdit"), 0, 2);
        cell(c.from);
        cell(c.to);  // past the last cell: the row is left
        if (c.title) {
            ASSERT_EQ(answers.count(), 1u) << c.from;
            EXPECT_EQ(answers.last().title, c.title);
            EXPECT_EQ(answers.last().text, c.text);
        } else {
            EXPECT_EQ(answers.count(), 0u) << c.from << " " << (answers.count() ? answers.last().text : "");
        }
        form->close();
    }

    answers.clear();
    open();
    child<QTabWidget>("tabHldy")->setCurrentIndex(1);
    startRow(grid("GrdFestHldyEdit"), 0, 2);
    // An empty year and an unreadable one get different texts under the same title, so both are
    // tried.
    clearCell();
    ASSERT_EQ(answers.count(), 1u);
    // The refusal has kept the cell open, so the next text can be typed without starting the row
    // again.
    cell("20x1");
    ASSERT_EQ(answers.count(), 2u);
    for (const auto& m : answers.messages()) EXPECT_EQ(m.title, "Festival Year");
    EXPECT_EQ(answers.messages()[0].text, "Select Year");
    EXPECT_EQ(answers.messages()[1].text, "Festival Year is between 1900 to 2999");
}

// No answers are queued, and the count is taken once at the end, so it covers the OK without
// changes as well as the Cancel after one.
TEST_F(HolidayFormTest, CancelAndAnUnchangedOkCloseWithoutAsking)
{
    holidays::appendHolidays(db, {hfWeekly(3, 7, "01/01/2011", "31/01/2011")});
    const std::vector<std::string> before = hfDates(db);

    open();
    click("cmdOk");
    EXPECT_TRUE(form.isNull() || !form->isVisible());

    open();
    startRow(grid("GrdDowHldyEdit"), 0);
    cell("Fo");
    // The change to Fourth is dropped. The stored rule is still 3, Second, and its date is
    // untouched.
    click("cmdCancel");
    EXPECT_TRUE(form.isNull() || !form->isVisible());
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_EQ(hfDates(db), before);
    EXPECT_EQ(holidays::readRules(db).at(0).whichthDay, 3);
}

TEST_F(HolidayFormTest, NoToTheQuestionLeavesTheFormAsItWas)
{
    open();
    type("mhEffDtFrom", "01/01/2011");
    type("mhEffDtTo", "31/01/2011");
    weeklyRow(0, "Ev", "Sa");
    answers.no();
    click("cmdOk");
    // After No there is no further box, and nothing has been written.
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().title, "Save Changes");
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(count("SELECT COUNT(*) FROM Hldy_Mast"), 0);
    EXPECT_EQ(shown("GrdDowHldyAdd", 0, 0), QStringLiteral("Every"));
    // Saved on a second OK.
    save();
    // January 2011 begins on a Saturday, so the From day itself is the first of the five dates.
    EXPECT_EQ(hfDates(db), (std::vector<std::string>{"01/01/2011", "08/01/2011", "15/01/2011", "22/01/2011",
                                                     "29/01/2011"}));
}

// The list must hold the frequencies in this order. The stored numbers seen in other tests match
// the positions counted from one: Second is third and stored as 3, Fourth is fifth and stored as
// 5.
TEST_F(HolidayFormTest, SpaceOpensTheListOfAWeeklyColumn)
{
    open();
    EntryGrid* g = grid("GrdDowHldyAdd");
    startRow(g, 0);
    // Moving to the cell opens its list box at once, so it is closed first to test that Space
    // opens it again.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);  // the list box closes; the grid has the focus
    ASSERT_TRUE(kd::test::passTimers(0));
    ASSERT_EQ(QApplication::focusWidget(), g);
    QTest::keyClick(g, Qt::Key_Space);
    auto* combo = qobject_cast<QComboBox*>(g->openEditor());
    ASSERT_NE(combo, nullptr);
    EXPECT_TRUE(combo->view()->isVisible());
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    EXPECT_EQ(items, (QStringList{"Every", "First", "Second", "Third", "Fourth", "Fifth", "Last"}));
    // An open list is a popup window of its own, so it is closed before TearDown closes the form.
    combo->hidePopup();
}

// Digits typed over the Date column must neither fill the cell nor open an editor. The date
// arrives through the calendar alone, so it cannot be one that does not exist.
TEST_F(HolidayFormTest, TheFestivalDateIsChosenOnlyOnTheCalendar)
{
    open();
    QTest::keyClick(child("mhEffDtFrom"), Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(child<QTabWidget>("tabHldy")->currentIndex(), 1);
    EntryGrid* f = grid("GrdFestHldyAdd");
    startRow(f, 0);
    cell("Pongal");
    ASSERT_EQ(f->currentIndex().column(), 1);
    QTest::keyClicks(f, "14012011");  // typed digits are not taken
    EXPECT_EQ(shown("GrdFestHldyAdd", 0, 1), QString());
    EXPECT_EQ(f->openEditor(), nullptr);
    pickDate(f, QDate(2011, 1, 14));
    EXPECT_EQ(shown("GrdFestHldyAdd", 0, 1), QStringLiteral("14/01/2011"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(child<QTabWidget>("tabHldy")->currentIndex(), 0);
    // Ctrl+1 mirrors Ctrl+2: it changes the page and puts the focus in that page's first box.
    EXPECT_EQ(QApplication::focusWidget(), child("mhEffDtFrom"));
}

// Rules and dates are saved as one unit. If the second part fails, the first must be undone, and
// the user's input must stay in the grid for another try.
TEST_F(HolidayFormTest, AFailedSaveKeepsWhatWasStoredAndTheFormOpen)
{
    holidays::appendHolidays(db, {hfWeekly(3, 7, "01/01/2011", "31/03/2011")});
    open();
    startRow(grid("GrdDowHldyEdit"), 0);
    cell("Fo");
    // The dates' table is gone: the rules' replacement is taken back with it.
    db.deleteTableDef("Hldy_Tran");
    answers.yes().ok();
    click("cmdOk");
    // The question, then the error box in place of the usual confirmation.
    ASSERT_EQ(answers.count(), 2u);
    EXPECT_EQ(answers.last().style, msgbox::OKOnly | msgbox::Critical);
    EXPECT_NE(answers.last().text.find("could not be saved"), std::string::npos) << answers.last().text;
    EXPECT_TRUE(form->isVisible());
    const std::vector<holidays::HolidayRule> rules = holidays::readRules(db);
    ASSERT_EQ(rules.size(), 1u);
    EXPECT_EQ(rules[0].whichthDay, 3);
    EXPECT_EQ(shown("GrdDowHldyEdit", 0, 0), QStringLiteral("Fourth"));  // the user's change is still there
}

// The File menu opens it by this name, on the open agency's scheme file.
TEST_F(HolidayFormTest, TheMenuNameOpensTheFormOnTheSchemeFile)
{
    registerForms();
    EXPECT_TRUE(shell::hasForm("frmHolidayPO"));
    // The list of forms outlives this test, so the name is taken out again before other tests run.
    shell::unregisterForm("frmHolidayPO");
    holidays::appendHolidays(db, {hfFestival("Pongal", "14/01/2011", "2011")});
    // gdbPos is shared by the whole program. It is pointed at the test file just while the form is
    // constructed and put back straight after, so the form has to take its database in the
    // constructor.
    const dao::Database saved = kd::gdbPos;
    kd::gdbPos = db;
    form = new frmHolidayPO;
    kd::gdbPos = saved;
    form->show();
    EXPECT_TRUE(child("cmdAdd")->isVisible());
    EXPECT_EQ(grid("GrdFestHldyEdit")->model()->rowCount(), 1);
}

}  // namespace
}  // namespace kd::masters
