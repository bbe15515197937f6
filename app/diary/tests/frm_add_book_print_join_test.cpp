// The address book's Print: the ticked rows in the grid's order go to the
// print frame, and the book is saved only once the print goes ahead.
#include "address_book_fixture.h"
#include "../../ui/tests/recording_rpt_engine.h"

#include <diary/frm_add_book.h>
#include <diary/frm_add_book_print.h>
#include <diary/pr_add_book.h>

#include <ui/entrygrid.h>
#include <ui/rptparams.h>
#include <widgets/messages.h>

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace kd::diary::testing {
namespace {

// Puts a recording engine behind the report frame, so a print leaves its report object in
// engine->printed for the test to walk.
class FrmAddBookPrintJoinTest : public AddressBookTest {
protected:
    void SetUp() override
    {
        AddressBookTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so it is checked
        // here before a book is opened on a half-made fixture.
        if (HasFatalFailure()) return;
        const std::string folder = gsDataFolder;
        ui::rptParamHooks().optionsFile = [folder] { return folder + "/Reports.INI"; };
        ui::rptParamServices().provide(std::make_shared<ui::GivenRptParamServices>(engine));
        book = new frmAddBook;
        book->show();
    }
    void TearDown() override
    {
        // The pointer is null when the book closed and deleted itself during the test. Otherwise
        // delete-on-close is switched off first, so that the delete below is the one that frees
        // it.
        if (book) {
            book->setAttribute(Qt::WA_DeleteOnClose, false);
            delete book.data();
        }
        // Services and hooks are global. Left in place, they would carry this test's engine and
        // folder into the next test.
        ui::rptParamServices().clear();
        ui::rptParamHooks() = ui::RptParamHooks{};
        AddressBookTest::TearDown();
    }
    // Sets the value in the model without moving the current row; a name not in the grid ticks
    // nothing.
    void tick(const std::string& name)
    {
        auto* m = book->SSDBAddBook->entryModel();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->value(r, "Name").toString() == name) m->setValue(r, "Print", dao::Variant(true));
    }
    // Print, with OK pressed on the print frame; the frame is closed if it stays.
    void printWithOk()
    {
        // Queued before the click, because the click does not return while the modal frame runs
        // its own event loop; the timer fires inside that loop.
        QTimer::singleShot(0, [] {
            auto* frame = qobject_cast<ui::frmRptParams*>(QApplication::activeModalWidget());
            ASSERT_TRUE(frame);
            frame->cmdOk_Click();
            // A refused print leaves the frame open, and its loop would keep the click from
            // returning.
            if (frame->isVisible()) frame->reject();
        });
        book->cmdPrint->click();
        QApplication::processEvents();
    }
    void deleteContact(const std::string& name)
    {
        auto* m = book->SSDBAddBook->entryModel();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->value(r, "Name").toString() == name) book->SSDBAddBook->setCurrentIndex(m->index(r, 2));
        // The answer must be waiting before the click, which asks the question before it returns.
        answers.yes();
        book->cmdDelete->click();
    }

    std::shared_ptr<ui::testing::RecordingRptEngine> engine = std::make_shared<ui::testing::RecordingRptEngine>();
    widgets::ScriptedAnswers answers;
    QPointer<frmAddBook> book;
};

// The rows are ticked Verma first, Kapoor second, and are expected back as Kapoor, Verma: grid
// order decides, not the order of ticking.
TEST_F(FrmAddBookPrintJoinTest, PrintSavesTheBookAndHandsTheTickedRowsInGridOrder)
{
    deleteContact("Mehta Usha");
    tick("Verma Anil");
    tick("Kapoor Raj");
    printWithOk();
    ASSERT_EQ(engine->printed.size(), 1u);
    EXPECT_EQ(engine->ids.back().nRptID, 95);
    auto r = std::dynamic_pointer_cast<clsPrAddBook>(engine->printed.back());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->hCategory(), "All");
    std::vector<std::string> names;
    // Walks the report in the order a print needs: load, start, first row, each next row, end,
    // unload. The loop also stops if the rows are missing or closed.
    ASSERT_TRUE(r->Load());
    std::string c1, c2, c3;
    r->InitPrint(c1, c2, c3);
    std::int32_t n = 0;
    for (r->MoveFirst(n); r->Rows() && r->Rows().isOpen() && !r->Rows().eof(); r->MoveNext(n))
        names.push_back(r->Token("INDVNAME").toString());
    r->EndPrint(false);
    r->Unload(false);
    EXPECT_EQ(names, (std::vector<std::string>{"Kapoor Raj", "Verma Anil"}));
    // The delete reached the contacts before the print; the book then closed.
    EXPECT_EQ(countWhere("SELECT Count(*) FROM ADDRESS WHERE Indv_Sno = 11"), 0);
    // A book that deleted itself and one that is merely hidden both count as closed.
    EXPECT_TRUE(!book || !book->isVisible());
}

TEST_F(FrmAddBookPrintJoinTest, RefusedPrintLeavesTheChangesUnsaved)
{
    deleteContact("Mehta Usha");
    printWithOk();  // nothing ticked
    EXPECT_EQ(answers.last().text, "Select at least one record  ");
    EXPECT_TRUE(engine->printed.empty());
    // The row is still stored, so the delete lives in the open book alone, which still reports
    // itself changed.
    EXPECT_EQ(countWhere("SELECT Count(*) FROM ADDRESS WHERE Indv_Sno = 11"), 1);
    ASSERT_TRUE(book);
    EXPECT_TRUE(book->isVisible());
    EXPECT_TRUE(book->bookChanged());
}

}  // namespace
}  // namespace kd::diary::testing
