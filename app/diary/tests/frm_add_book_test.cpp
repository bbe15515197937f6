/*
 * Drives the address book and its contact window through their buttons and fields, then checks the
 * grid, the messages and the ADDRESS table. Deletes and contact changes stay in the book that made
 * them until its OK, or a yes to the save question, writes them, so the tests compare what the
 * grid shows with what is stored. Answers are queued in a ScriptedAnswers before the click that
 * asks, because the question comes up inside that click. The fixture notes each window opened, so
 * a test may close its windows freely and TearDown deletes those left.
 */
#include "address_book_fixture.h"

#include <cstdio>

#include <diary/frm_add_book.h>
#include <diary/frm_add_dry.h>

#include <ui/entrygrid.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <QComboBox>

#include <algorithm>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <testsupport/main_area.h>
#include <ui/fitform.h>

namespace kd::diary::testing {
namespace {

using Strings = std::vector<std::string>;

// Helpers find rows by name instead of by number, because sorting, filtering and deleting all move
// rows about.
class FrmAddBookTest : public AddressBookTest {
protected:
    // Windows go before the base fixture is taken down. A window that has already gone, by its own
    // closing or with another one, leaves a null pointer and is skipped.
    void TearDown() override
    {
        for (QPointer<QWidget>& w : opened_)
            if (w) {
                // Switched off so that the explicit delete is the one that frees the window.
                w->setAttribute(Qt::WA_DeleteOnClose, false);
                delete w.data();
            }
        AddressBookTest::TearDown();
    }
    // 150 more clients, by name after the fixture's five: Zz Client 001 to 150.
    static void addZzClients()
    {
        // Numbers run from 101 to 250. The longest name, "Zz Client 150", takes 13 characters and
        // its end mark, which fits the 16; the three-digit padding keeps name order equal to
        // number order.
        for (int i = 1; i <= 150; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "Zz Client %03d", i);
            client(100 + i, name, dao::Date());
        }
    }
    // Noted before it is shown, so TearDown finds the window even if the test stops early.
    frmAddBook* open()
    {
        auto* f = new frmAddBook;
        opened_.emplace_back(f);
        f->show();
        return f;
    }
    // Names come in row order, so comparing the list checks the sorting as well as the contents.
    static Strings gridNames(frmAddBook* f)
    {
        Strings n;
        auto* m = f->SSDBAddBook->entryModel();
        for (int r = 0; r < m->rowCount(); ++r) n.push_back(m->value(r, "Name").toString());
        return n;
    }
    // Delete and Zoom act on the current row, so this comes before them. A missing name is a
    // failure that does not stop the test, and the current row then stays where it was.
    static void pickRow(frmAddBook* f, const std::string& name)
    {
        auto* m = f->SSDBAddBook->entryModel();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->value(r, "Name").toString() == name) {
                f->SSDBAddBook->setCurrentIndex(m->index(r, 2));
                return;
            }
        ADD_FAILURE() << "no row " << name;
    }
    // Call it after New or Zoom has opened the contact. It returns null when the book has no
    // contact window, which callers must assert before using it.
    frmAddDry* contactForm(frmAddBook* f)
    {
        frmAddDry* c = f->ofrmAddDry.data();
        if (c) opened_.emplace_back(c);
        return c;
    }
    // Gives a readable word when nothing was asked, so a failed comparison prints "(none)" and
    // last() is not called on an empty list.
    static std::string shown(const widgets::ScriptedAnswers& a)
    {
        return a.count() ? a.last().text : std::string("(none)");
    }

    // Held as QPointer because books and contacts may delete themselves when closed.
    std::vector<QPointer<QWidget>> opened_;
};

// Each opening stands 5000 twips (333 pixels) from the left of the main
// window's work area, wholly inside it, with a page of the book in view; it
// used to open at the left edge, the next one pushed down and right.
TEST_F(FrmAddBookTest, OpensAtItsLeftEdgeEveryTimeWithAPageInView)
{
    kd::test::ShownMainArea shown;
    QMdiArea* area = shown.area;
    const QRect client = area->viewport()->contentsRect();
    std::vector<QPoint> at;
    frmAddBook* last = nullptr;
    QMdiSubWindow* lastFrame = nullptr;
    // The first book is still open when the second opens, so a placement that steps aside for an
    // existing window would show up here.
    for (int i = 0; i < 2; ++i) {
        auto* f = new frmAddBook;
        opened_.emplace_back(f);
        QMdiSubWindow* frame = ui::addFramed(area, f);
        frame->show();
        // Lets pending layout and placement events run before the position is read.
        QApplication::processEvents();
        // The frame's position is relative to its parent, so it is mapped to the viewport, the
        // area the expected 333 is measured in (5000 twips at 1440 to the inch and 96 pixels to
        // the inch).
        const QPoint pos = area->viewport()->mapFrom(frame->parentWidget(), frame->pos());
        at.push_back(pos);
        EXPECT_EQ(pos.x(), 333) << "opening " << i + 1;
        EXPECT_TRUE(client.contains(QRect(pos, frame->size())))
            << "opening " << i + 1 << " at " << pos.x() << "," << pos.y() << " size " << frame->width() << "x"
            << frame->height();
        const QTableView* g = f->SSDBAddBook;
        // Whole division of the visible height by the row height gives the rows in full view,
        // which must be at least 15.
        EXPECT_GE(g->viewport()->height() / g->verticalHeader()->defaultSectionSize(), 15) << "opening " << i + 1;
        last = f;
        lastFrame = frame;
    }
    EXPECT_EQ(at[0], at[1]);
    // Moved away by the user, a scope chosen puts it back at its left edge.
    lastFrame->move(lastFrame->parentWidget()->mapFrom(area->viewport(), QPoint(20, at[1].y())));
    // The frame was just moved to x = 20; choosing a scope must bring it back to the spot where it
    // opened.
    last->Option[1]->click();
    QApplication::processEvents();
    EXPECT_EQ(area->viewport()->mapFrom(lastFrame->parentWidget(), lastFrame->pos()), at[1]);
}

TEST_F(FrmAddBookTest, TwoBooksKeepTheirOwnChanges)
{
    widgets::ScriptedAnswers answers;
    frmAddBook* a = open();
    // Three of the five are clients and two, Kapoor Raj and Mehta Usha, are contacts stored in
    // ADDRESS; the grid shows them together by name.
    EXPECT_EQ(gridNames(a), (Strings{"Gupta Sita", "Kapoor Raj", "Mehta Usha", "Sharma Ramesh", "Verma Anil"}));
    pickRow(a, "Kapoor Raj");
    answers.yes();
    a->cmdDelete->click();
    EXPECT_EQ(answers.last().text, "Are you sure, you wish to delete this Entity?");
    EXPECT_EQ(gridNames(a), (Strings{"Gupta Sita", "Mehta Usha", "Sharma Ramesh", "Verma Anil"}));

    // A second book opened meanwhile sees the stored contacts and leaves the first's delete alone.
    frmAddBook* b = open();
    EXPECT_EQ(gridNames(b), (Strings{"Gupta Sita", "Kapoor Raj", "Mehta Usha", "Sharma Ramesh", "Verma Anil"}));
    pickRow(b, "Mehta Usha");
    answers.yes();
    b->cmdDelete->click();
    // Reading the list again keeps the first book's own unsaved delete, and does not show the
    // second book's delete of Mehta Usha.
    a->refresh();
    EXPECT_EQ(gridNames(a), (Strings{"Gupta Sita", "Mehta Usha", "Sharma Ramesh", "Verma Anil"}));
    // Both deletes are still unsaved, so both contacts remain stored.
    EXPECT_EQ(countWhere("SELECT Count(*) FROM ADDRESS"), 2);

    const std::size_t before = answers.count();
    a->cmdOk->click();
    EXPECT_EQ(answers.count(), before);  // OK saves without asking
    EXPECT_EQ(countWhere("SELECT Count(*) FROM ADDRESS WHERE Indv_Sno = 10"), 0);
    // The first book's OK removes its own contact, 10, and leaves 11, whose delete is pending in
    // the other book.
    EXPECT_EQ(countWhere("SELECT Count(*) FROM ADDRESS WHERE Indv_Sno = 11"), 1);
    // Cancel with changes pending asks, and yes saves them, so the second delete now empties the
    // table.
    answers.yes();
    b->cmdCancel->click();
    EXPECT_EQ(answers.last().text, "Do you want to save changes ?");
    EXPECT_EQ(countWhere("SELECT Count(*) FROM ADDRESS"), 0);
}

TEST_F(FrmAddBookTest, DeleteRefusesClientsAndNoKeepsTheContact)
{
    widgets::ScriptedAnswers answers;
    frmAddBook* f = open();
    pickRow(f, "Sharma Ramesh");
    f->cmdDelete->click();
    EXPECT_EQ(shown(answers), "Client's information can't be deleted from here");
    // A refused delete must not mark the book changed, or closing it would ask to save nothing.
    EXPECT_FALSE(f->bookChanged());
    pickRow(f, "Kapoor Raj");
    // Answered no first, which keeps all five rows, then yes, which takes one away.
    answers.no();
    f->cmdDelete->click();
    EXPECT_EQ(gridNames(f).size(), 5u);
    answers.yes();
    f->cmdDelete->click();
    EXPECT_EQ(gridNames(f).size(), 4u);
    // No at closing drops the pending delete, so contact 10 is still stored although the grid had
    // lost it.
    answers.no();
    f->close();
    EXPECT_EQ(answers.last().text, "Do you want to save changes ?");
    EXPECT_EQ(countWhere("SELECT Count(*) FROM ADDRESS WHERE Indv_Sno = 10"), 1);
}

TEST_F(FrmAddBookTest, ScopeSwitchAsksBeforeDroppingChanges)
{
    // Gives client 4, Gupta Sita, the row that makes the second scope list her and nobody else.
    gdbPos.execute("INSERT INTO PPF_Main (Indv_Idno) VALUES (4)", dao::opt::FailOnError);
    widgets::ScriptedAnswers answers;
    frmAddBook* f = open();
    pickRow(f, "Kapoor Raj");
    answers.yes();
    f->cmdDelete->click();
    // Queued for the scope button: changing scope with a delete pending asks first, and yes stores
    // the delete before the new list is read.
    answers.yes();  // save them
    f->Option[1]->click();
    EXPECT_EQ(answers.last().text, "Do you want to save changes ?");
    EXPECT_EQ(gridNames(f), (Strings{"Gupta Sita"}));
    EXPECT_EQ(countWhere("SELECT Count(*) FROM ADDRESS WHERE Indv_Sno = 10"), 0);
    f->Option[2]->click();
    // Back in the wider scope Kapoor Raj is absent, because the delete was saved and not dropped.
    EXPECT_EQ(gridNames(f), (Strings{"Gupta Sita", "Mehta Usha", "Sharma Ramesh", "Verma Anil"}));
    // After scopes the month lists still hold the twelve months once.
    EXPECT_EQ(f->cboDOBFrom->count(), 12);
    EXPECT_EQ(f->cboFilter->count(), 2);
}

TEST_F(FrmAddBookTest, FiltersByMonthsTextAndCategory)
{
    widgets::ScriptedAnswers answers;
    frmAddBook* f = open();
    // List indexes count from 0, so 10 is November and 1 is February. The range runs over the year
    // end and takes 14/11/1970 and 05/01/1975, listed from the starting month on, so Sharma comes
    // before Kapoor despite the names.
    f->cboDOBFrom->setCurrentIndex(10);  // November
    f->cboDOBTo->setCurrentIndex(1);     // February
    f->cmdFind->click();
    EXPECT_EQ(gridNames(f), (Strings{"Sharma Ramesh", "Kapoor Raj"}));
    f->cmdShowAll->click();
    EXPECT_EQ(gridNames(f).size(), 5u);
    EXPECT_EQ(f->cboDOBFrom->currentIndex(), -1);

    // A To month without a From month is refused, and the list stays whole.
    f->cboDOMTo->setCurrentIndex(3);
    f->cmdFind->click();
    EXPECT_EQ(shown(answers), "Select From Month");
    EXPECT_EQ(gridNames(f).size(), 5u);
    f->cmdShowAll->click();

    // Text without a chosen field is refused too. With the field chosen, "mall" finds Mehta Usha
    // by her address, "12 Mall Road", so case does not matter and a part is enough.
    f->txtFilter->setText("mall");
    f->cmdFind->click();
    EXPECT_EQ(shown(answers), "Select filtering criteria");
    f->cboFilter->setCurrentIndex(1);
    f->cmdFind->click();
    EXPECT_EQ(gridNames(f), (Strings{"Mehta Usha"}));
    f->txtFilter->setText("nobody");
    f->cmdFind->click();
    EXPECT_EQ(shown(answers), "No Record Found");
    EXPECT_EQ(gridNames(f), (Strings{"Mehta Usha"}));  // the list stays

    // The category narrows the list on refresh. Kapoor Raj is found although "nobody" was typed
    // just before, so that text does not hold here.
    f->QDBCategory->setValue(dao::Variant(2));
    f->refresh();
    EXPECT_EQ(gridNames(f), (Strings{"Kapoor Raj"}));
    EXPECT_EQ(f->SSDBAddBook->entryModel()->value(0, "Category").toString(), "Friend");
    EXPECT_EQ(f->SSDBAddBook->entryModel()->value(0, "Birthday").toString(), "05/01/1975");
}

TEST_F(FrmAddBookTest, HeaderClicksShareOneDirectionSwitch)
{
    frmAddBook* f = open();
    // The book opens in ascending name order, so the first click on Name turns it to descending.
    f->headerClicked(2);
    EXPECT_EQ(gridNames(f), (Strings{"Verma Anil", "Sharma Ramesh", "Mehta Usha", "Kapoor Raj", "Gupta Sita"}));
    f->headerClicked(4);  // Birthday, ascending: the switch was turned by the Name click
    // Sorted as dates, not as the text shown: 14/11/1970 comes before 05/01/1975, where plain text
    // order would put "05" first.
    EXPECT_EQ(gridNames(f), (Strings{"Gupta Sita", "Sharma Ramesh", "Kapoor Raj", "Verma Anil", "Mehta Usha"}));
    f->headerClicked(6);  // Print: no order
    EXPECT_EQ(gridNames(f).front(), "Gupta Sita");
}

TEST_F(FrmAddBookTest, GoToAndTicks)
{
    widgets::ScriptedAnswers answers;
    frmAddBook* f = open();
    EXPECT_FALSE(f->cmdGo->isEnabled());
    // The leading space and the small letters are ignored: " meh" stops at Mehta Usha, row 2. The
    // Go button opens once there is text.
    f->txtGoto->setText(" meh");
    ASSERT_TRUE(f->cmdGo->isEnabled());
    f->cmdGo->click();
    EXPECT_EQ(f->SSDBAddBook->currentIndex().row(), 2);
    f->txtGoto->setText("zz");
    f->cmdGo->click();
    EXPECT_EQ(shown(answers), "No match found");
    // A failed search moves to the first row instead of staying on the last match.
    EXPECT_EQ(f->SSDBAddBook->currentIndex().row(), 0);
    f->cmdSelAll->click();
    // Numbers come in grid order, by name, and not in number order.
    EXPECT_EQ(f->tickedSnos(), (std::vector<std::int32_t>{4, 10, 11, 2, 3}));
    f->cmdDSelAll->click();
    EXPECT_TRUE(f->tickedSnos().empty());
}

TEST_F(FrmAddBookTest, ALongBookGoesToAndTicksRowsPastItsFirstPage)
{
    // 150 more clients: by name after the five of the fixture, Zz Client 001 at row 5.
    addZzClients();
    widgets::ScriptedAnswers answers;
    frmAddBook* f = open();
    auto* m = f->SSDBAddBook->entryModel();
    ASSERT_EQ(m->rowCount(), 155);
    f->txtGoto->setText("zz client 140");
    f->cmdGo->click();
    // Client 001 stands at row 5, so client 140 is at row 5 + 139 = 144, and its number is 100 +
    // 140 = 240.
    EXPECT_EQ(f->SSDBAddBook->currentIndex().row(), 144);
    EXPECT_EQ(m->value(144, "Sno").toLong(), 240);
    f->cmdSelAll->click();
    const std::vector<std::int32_t> all = f->tickedSnos();
    ASSERT_EQ(all.size(), 155u);
    // Index 4 is the last of the fixture's five and index 5 the first added client, so the list
    // runs on without a gap or repeat to 250.
    EXPECT_EQ(all[4], 3);
    EXPECT_EQ(all[5], 101);
    EXPECT_EQ(all.back(), 250);
    f->cmdDSelAll->click();
    // Ticked bottom first, yet returned in row order: row 1 is contact 10, and row 150 is client
    // 146, number 246.
    m->setValue(150, "Print", dao::Variant(true));
    m->setValue(1, "Print", dao::Variant(true));
    EXPECT_EQ(f->tickedSnos(), (std::vector<std::int32_t>{10, 246}));
    EXPECT_EQ(answers.count(), 0);
}

// Ticks only choose rows: after Select All, or a tick clicked, each row keeps
// its number in the row headings, which keep their width, so the columns
// stay where they were (the headings turned to "*" and the columns moved left).
TEST_F(FrmAddBookTest, TickedRowsKeepTheirNumbersAndTheColumnsTheirPlace)
{
    addZzClients();
    widgets::ScriptedAnswers answers;
    frmAddBook* f = open();
    QApplication::processEvents();
    auto* m = f->SSDBAddBook->entryModel();
    ASSERT_EQ(m->rowCount(), 155);
    auto headings = [m] {
        Strings h;
        // Samples one-, two- and three-digit headings, the last being the final row, 154, numbered
        // 155.
        for (int r : {0, 9, 99, 154}) h.push_back(m->headerData(r, Qt::Vertical).toString().toStdString());
        return h;
    };
    const Strings numbers{"1", "10", "100", "155"};
    ASSERT_EQ(headings(), numbers);
    const QHeaderView* rowHeads = f->SSDBAddBook->verticalHeader();
    const int headWidth = rowHeads->width();
    // The column position is relative to the viewport, which starts after the row headings. Adding
    // the viewport's own x makes a change in the heading width show up.
    const int nameAt = f->SSDBAddBook->columnViewportPosition(m->columnOf("Name")) + f->SSDBAddBook->viewport()->x();

    f->cmdSelAll->click();
    QApplication::processEvents();
    ASSERT_EQ(f->tickedSnos().size(), 155u);
    EXPECT_EQ(headings(), numbers);
    EXPECT_EQ(rowHeads->width(), headWidth);
    EXPECT_EQ(f->SSDBAddBook->columnViewportPosition(m->columnOf("Name")) + f->SSDBAddBook->viewport()->x(), nameAt);

    f->cmdDSelAll->click();
    // Goes through the check state role, as a click on the box does, where the other tests set the
    // value directly. Row 9 is one of the sampled headings.
    ASSERT_TRUE(m->setData(m->index(9, m->columnOf("Print")), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(f->tickedSnos().size(), 1u);
    EXPECT_EQ(headings(), numbers);
    EXPECT_EQ(answers.count(), 0);
}

TEST_F(FrmAddBookTest, NewContactRefusalsThenSave)
{
    widgets::ScriptedAnswers answers;
    frmAddBook* f = open();
    f->cmdNew->click();
    frmAddDry* c = contactForm(f);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->windowTitle(), "New Contact");
    // Neither the new-entry marker nor "All" is offered.
    std::vector<int> codes;
    for (const auto& r : c->QDBCategory->rows()) codes.push_back(r.code.toLong());
    // Sorted because the order of the list is not what is checked here, just which codes it
    // offers.
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, (std::vector<int>{2, 3, 4, 5, 6}));

    // The same window is used for all the cases, so each sets name, post name and category afresh.
    // "kapoor raj " shows that case and end spaces do not hide a duplicate; -1 leaves no category
    // chosen; 5 is offered in the list yet refused on OK.
    struct Case {
        const char* name;
        const char* postN;
        int category;
        const char* refusal;
    } cases[] = {
        {"   ", "", 2, "Individual Name can't be Blank"},
        {"'Quote", "", 2, "Invalid Character in Individual Name"},
        {"kapoor raj ", "", 2, "Duplicate Individual Name & Id"},
        {"Rao Vikram", "", -1, "Please Select Category"},
        {"Rao Vikram", "", 5, kClientKeptElsewhere},
    };
    for (const Case& k : cases) {
        c->txtIndvName->setText(k.name);
        c->txtIndvPostNm->setText(k.postN);
        c->QDBCategory->setValue(dao::Variant(k.category));
        c->cmdOk->click();
        EXPECT_EQ(shown(answers), k.refusal) << k.name;
        // A refusal must leave the contact open, or the next case would write to a window that has
        // gone.
        ASSERT_TRUE(f->ofrmAddDry) << k.name;
        EXPECT_TRUE(c->isVisible());
    }
    EXPECT_EQ(gridNames(f).size(), 5u);
    // After five refusals the book holds no trace of the attempts.
    EXPECT_FALSE(f->bookChanged());

    c->txtIndvName->setText("Rao Vikram");
    c->QDBCategory->setValue(dao::Variant(6));
    // Line 2 opens once line 1 holds text.
    EXPECT_FALSE(c->txtIndvAdd[1]->isEnabled());
    c->txtIndvAdd[0]->setText("7 Park Lane");
    EXPECT_TRUE(c->txtIndvAdd[1]->isEnabled());
    c->DTDOB->setText("15/12/1985");
    c->cmdOk->click();
    EXPECT_FALSE(c->isVisible());
    EXPECT_TRUE(f->bookChanged());
    EXPECT_EQ(gridNames(f), (Strings{"Gupta Sita", "Kapoor Raj", "Mehta Usha", "Rao Vikram", "Sharma Ramesh", "Verma Anil"}));
    // The contact's OK puts it in the book alone, already in name order in the grid; the row,
    // numbered 40, is stored by the book's OK.
    EXPECT_EQ(countWhere("SELECT Count(*) FROM ADDRESS WHERE Indv_Sno = 40"), 0);
    f->cmdOk->click();
    dao::Recordset rs = gdbAgent.openRecordset("SELECT * FROM ADDRESS WHERE Indv_Sno = 40", dao::RecordsetType::Snapshot);
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.value("Indv_Name").toString(), "Rao Vikram");
    EXPECT_EQ(rs.value("Indv_Add1").toString(), "7 Park Lane");
    EXPECT_EQ(rs.value("Category").toLong(), 6);
    EXPECT_EQ(rs.value("DOB").toDate().toDmy(), "15/12/1985");
}

// The book's own Ok with a New Contact window open and typed into: the
// contact's question comes first, and Yes stores the contact with the book;
// No leaves it out and the book closes with nothing to save.
TEST_F(FrmAddBookTest, OkOfTheBookWithANewContactOpenAsksAndKeepsWhatWasTyped)
{
    // Both rounds share one database, so each deletes its contact at the end; otherwise the row
    // stored by Yes would still be found in the No round.
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        widgets::ScriptedAnswers answers;
        frmAddBook* f = open();
        f->cmdNew->click();
        frmAddDry* c = contactForm(f);
        ASSERT_TRUE(c);
        // Sent as key strokes, so the window sees the same events as real typing.
        QTest::keyClicks(c->txtIndvName, "Rao Vikram");
        c->QDBCategory->setValue(dao::Variant(6));
        QTest::keyClicks(c->txtIndvAdd[0], "7 Park Lane");
        if (yes)
            answers.yes();
        else
            answers.no();
        f->cmdOk->click();
        // The one question is the contact's: the book's OK saves without a question of its own.
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, "Do you want to save changes ?");
        EXPECT_FALSE(f->isVisible());
        EXPECT_TRUE(!f->ofrmAddDry || !f->ofrmAddDry->isVisible());
        dao::Recordset rs = gdbAgent.openRecordset("SELECT Indv_Name, Indv_Add1, Category FROM ADDRESS WHERE "
                                                   "Indv_Name = 'Rao Vikram'",
                                                   dao::RecordsetType::Snapshot);
        if (yes) {
            ASSERT_FALSE(rs.eof());
            EXPECT_EQ(rs.value("Indv_Add1").toString(), "7 Park Lane");
            EXPECT_EQ(rs.value("Category").toLong(), 6);
        } else {
            EXPECT_TRUE(rs.eof());
        }
        // Closed before the delete below, so no open recordset is reading the rows being removed.
        rs.close();
        gdbAgent.execute("DELETE FROM ADDRESS WHERE Indv_Name = 'Rao Vikram'", dao::opt::FailOnError);
    }
}

// Yes to "save changes" on a contact that fails its check, however the
// windows are closed: both stay, the contact as typed, and it can then be
// put right and saved.
TEST_F(FrmAddBookTest, ARefusedContactKeepsBothWindowsAndWhatWasTyped)
{
    const struct {
        const char* how;
        bool contactsOwnX;
        // The contact's question counts in every case. The book's X adds a second, because once
        // the contact is in the book, the book itself has unsaved changes.
        int questions;  // when it saves: the contact's, and the book's own on its X
        // Lambdas without captures turn into plain function pointers, so one table can hold all
        // the ways of closing.
        void (*close)(frmAddBook*, frmAddDry*);
    } cases[] = {
        {"the book's Ok", false, 1, [](frmAddBook* f, frmAddDry*) { f->cmdOk->click(); }},
        {"the book's X", false, 2, [](frmAddBook* f, frmAddDry*) { f->close(); }},
        {"the contact's X", true, 1, [](frmAddBook*, frmAddDry* c) { c->close(); }},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.how);
        widgets::ScriptedAnswers answers;
        frmAddBook* f = open();
        f->cmdNew->click();
        frmAddDry* c = contactForm(f);
        ASSERT_TRUE(c);
        QTest::keyClicks(c->txtIndvName, "Rao Vikram");
        QTest::keyClicks(c->txtIndvAdd[0], "7 Park Lane");
        // Two answers in the order they are needed: yes to the save question, then OK to the
        // refusal that follows it.
        answers.yes().ok();
        k.close(f, c);
        ASSERT_EQ(answers.count(), 2u);
        EXPECT_EQ(answers.messages()[0].text, "Do you want to save changes ?");
        EXPECT_EQ(answers.messages()[1].text, "Please Select Category");
        EXPECT_TRUE(c->isVisible());
        EXPECT_TRUE(f->isVisible());
        // It must be the same window, not a new one filled in again.
        EXPECT_EQ(f->ofrmAddDry.data(), c);
        EXPECT_EQ(c->txtIndvName->text().toStdString(), "Rao Vikram");
        EXPECT_EQ(c->txtIndvAdd[0]->text().toStdString(), "7 Park Lane");
        // Still marked as modified, so the next closing asks again and what was typed is not lost
        // without a question.
        EXPECT_TRUE(c->bModified);

        // Put right, the same way of closing saves it.
        c->QDBCategory->setValue(dao::Variant(6));
        // Starts the count afresh, so the check below covers the second closing alone.
        answers.clear();
        for (int i = 0; i < k.questions; ++i) answers.yes();
        k.close(f, c);
        EXPECT_EQ(answers.count(), static_cast<std::size_t>(k.questions));
        EXPECT_FALSE(c->isVisible());
        // Closing the contact by itself brings its data into the book and no further; the book
        // stays open, and its own OK has to store the row.
        if (k.contactsOwnX) {
            EXPECT_TRUE(f->isVisible());
            EXPECT_TRUE(f->bookChanged());
            f->cmdOk->click();
        }
        EXPECT_FALSE(f->isVisible());
        EXPECT_EQ(countWhere("SELECT Count(*) FROM ADDRESS WHERE Indv_Name = 'Rao Vikram' AND Indv_Add1 = '7 Park "
                             "Lane' AND Category = 6"),
                  1)
            << "asked: " << shown(answers);
        // The next case uses the same name, which would be refused as a duplicate if this row
        // stayed.
        gdbAgent.execute("DELETE FROM ADDRESS WHERE Indv_Name = 'Rao Vikram'", dao::opt::FailOnError);
    }
}

TEST_F(FrmAddBookTest, ZoomOnAClientRefusesItsChanges)
{
    widgets::ScriptedAnswers answers;
    frmAddBook* f = open();
    pickRow(f, "Sharma Ramesh");
    f->cmdZoom->click();
    frmAddDry* c = contactForm(f);
    ASSERT_TRUE(c);
    // The book is disabled while the zoomed contact is open, and must be enabled again once that
    // window closes.
    EXPECT_FALSE(f->isEnabled());
    EXPECT_EQ(c->txtIndvName->text(), "Sharma Ramesh");
    EXPECT_EQ(c->DTDOB->text(), "14/11/1970");
    // Filling the fields must not count as a change, or a contact merely looked at would ask to be
    // saved.
    EXPECT_FALSE(c->bModified);
    c->txtMobile->setText("98100");
    c->cmdOk->click();
    EXPECT_EQ(shown(answers), kClientKeptElsewhere);
    const std::size_t before = answers.count();
    c->cmdCancel->click();
    // The refused OK also drops the edit to the mobile number, so Cancel finds nothing to ask
    // about.
    EXPECT_EQ(answers.count(), before);  // changes already dropped: no question
    EXPECT_TRUE(f->isEnabled());
    EXPECT_FALSE(f->bookChanged());
}

TEST_F(FrmAddBookTest, ZoomChangeOfAContactAndCancelThatSaves)
{
    widgets::ScriptedAnswers answers;
    frmAddBook* f = open();
    pickRow(f, "Mehta Usha");
    f->cmdZoom->click();
    frmAddDry* c = contactForm(f);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->txtIndvAdd[0]->text(), "12 Mall Road");
    EXPECT_EQ(c->DTDOM->text(), "");  // the zero date shows blank
    c->txtIndvPhnO->setText("2223334");
    // Cancel on a changed contact asks, and yes keeps the change just as OK would.
    answers.yes();
    c->cmdCancel->click();
    EXPECT_EQ(answers.last().text, "Do you want to save changes ?");
    EXPECT_TRUE(f->bookChanged());
    // Read from the book's own entry, not from the table: the new number is held there, flagged as
    // changed, while the book is still unsaved.
    EXPECT_EQ(f->book().entry(11)->phnO, "2223334");
    EXPECT_EQ(f->book().entry(11)->flag, kBookRowChanged);
}

}  // namespace
}  // namespace kd::diary::testing
