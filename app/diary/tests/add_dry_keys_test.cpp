// Keys on the contact form: Enter moves on, Alt+Enter stays, Ctrl+Enter is OK
// from whichever box has the focus.
#include "address_book_fixture.h"

#include <diary/frm_add_book.h>
#include <diary/frm_add_dry.h>

#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace kd::diary::testing {
namespace {

// Every test here starts from the seeded address book of the base fixture, where the next new
// serial is 40.
class AddDryKeys : public AddressBookTest {};

TEST_F(AddDryKeys, EnterMovesOnAndCtrlEnterSavesTheContact)
{
    widgets::ScriptedAnswers answers;
    auto* book = new frmAddBook;
    // The guarded pointer turns null if the window deletes itself, so the end of the test can tell
    // whether there is still a window to delete.
    QPointer<frmAddBook> bookAlive(book);
    book->show();
    book->cmdNew->click();
    // cmdNew opens the contact form and leaves it in ofrmAddDry. It is held by QPointer because a
    // successful OK may destroy it.
    QPointer<frmAddDry> c = book->ofrmAddDry.data();
    ASSERT_TRUE(c);
    QApplication::setActiveWindow(c);
    // Qt reports a focus widget just for the active window, so the form is activated and events
    // are run before the focus is asserted.
    c->txtIndvName->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), c->txtIndvName);

    QTest::keyClicks(c->txtIndvName, "Rao Vikram");
    QTest::keyClick(c->txtIndvName, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), c->txtIndvPostNm);
    QTest::keyClick(c->txtIndvPostNm, Qt::Key_Return, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), c->txtIndvPostNm);
    EXPECT_EQ(answers.count(), 0);

    // Without a category OK refuses and the form stays.
    QTest::keyClick(c->txtIndvPostNm, Qt::Key_Return, Qt::ControlModifier);
    ASSERT_EQ(answers.count(), 1);
    EXPECT_EQ(answers.last().text, "Please Select Category");
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->isVisible());

    c->QDBCategory->setValue(dao::Variant(6));
    c->txtIndvAdd[0]->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(c->txtIndvAdd[0], "7 Park Lane");
    QTest::keyClick(c->txtIndvAdd[0], Qt::Key_Return, Qt::ControlModifier);
    // The count is still 1, the earlier refusal, so this OK raised no message.
    EXPECT_EQ(answers.count(), 1);
    EXPECT_TRUE(!c || !c->isVisible());
    ASSERT_TRUE(bookAlive);
    EXPECT_TRUE(book->bookChanged());
    // Until here the contact is held by the book alone; OK on the book is what puts it into
    // ADDRESS, under serial 40.
    book->cmdOk->click();
    dao::Recordset rs = gdbAgent.openRecordset("SELECT * FROM ADDRESS WHERE Indv_Sno = 40", dao::RecordsetType::Snapshot);
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.value("Indv_Name").toString(), "Rao Vikram");
    EXPECT_EQ(rs.value("Indv_Add1").toString(), "7 Park Lane");
    EXPECT_EQ(rs.value("Category").toLong(), 6);
    rs.close();
    if (bookAlive) {
        // With the attribute off, closing no longer deletes the window, which leaves the delete
        // below as the one that frees it.
        book->setAttribute(Qt::WA_DeleteOnClose, false);
        delete book;
    }
    if (c) delete c.data();
}

}  // namespace
}  // namespace kd::diary::testing
