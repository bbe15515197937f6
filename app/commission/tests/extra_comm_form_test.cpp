// The irregular commission window on a scratch scheme file: typed into as
// the user types, saved with OK, paged with the record keys.
#include "../../schemes/sb/tests/sb_fixture.h"

#include <commission/extra_comm_form.h>
#include <commission/extra_commission.h>
#include <commission/services.h>

#include <kd/data/current_agency.h>
#include <shell/forms.h>
#include <testsupport/qtapp.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>

#include <dao/clock.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace kd::commission {
namespace {

// Each test runs the real form against the scratch database. Starting rows go in by SQL through
// receipt(), the widgets are driven by object name, and the table is read back through rows() as
// one text line per record. Comparing whole lines means a column changed by mistake shows up as
// well as the one under test.
class ExtraCommForm : public kd::schemes::testing::SchemeFiles {
protected:
    void SetUp() override
    {
        SchemeFiles::SetUp();
        kd::test::ensureApp();
        // Agency 3 differs from the 1 that receipt() writes, so the end of a rows() line tells a
        // receipt added by the form from a seeded one.
        gnAgntSno = 3;
        gbGroupMode = false;
    }
    void TearDown() override
    {
        // The pointer is null if the form has already been destroyed, so it is not deleted twice.
        // Deleting it ahead of the base TearDown means no window outlives the scheme files it
        // works on.
        if (form_) delete form_.data();
        gnAgntSno = 0;
        SchemeFiles::TearDown();
    }
    // schm fills both Schm_Idno and Tran_Idno, as rows() shows in "20/20". A null depo is stored
    // as the zero date rather than as SQL Null, and rows() prints it as "zero". The agency is
    // fixed at 1.
    static void receipt(int id, int scheme, int schm, bool extra, const char* acnt = "X", const char* depo = nullptr,
                        const char* depoAmt = "0", const char* recv = "01/04/2012", const char* amount = "1")
    {
        gdbPos.execute("INSERT INTO Comm_Recv (Comm_Idno, Scheme, Schm_Idno, Tran_Idno, Acnt_No, Depo_Date, Depo_Amt, "
                       "Recv_Date, Recv_Amt, IsExtra, Agnt_Sno) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)",
                       dao::opt::FailOnError,
                       {id, scheme, schm, schm, acnt, depo ? dao::Variant(dmy(depo)) : dao::Variant(dao::Date()),
                        rs(depoAmt), dmy(recv), rs(amount), extra});
    }
    frmExtraCommRecv* open()
    {
        // The count restarts with each form, so overs_ speaks only of the window opened last. The
        // handler writes into the fixture, which outlives the form because TearDown deletes it.
        form_ = newExtraCommForm();
        overs_ = 0;
        QObject::connect(form_.data(), &ui::EntryForm::ProcessOver, [this](int action, int, bool) {
            ++overs_;
            lastAction_ = action;
        });
        form_->show();
        QApplication::processEvents();
        return form_;
    }
    template <class W>
    W* box(const char* name)
    {
        // Lookup goes by Qt object name, so renaming a widget in the form fails here at run time,
        // not at compile time. The failure message carries the name that was not found.
        W* w = form_->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // setText replaces the whole content, which lets one open form be refilled case after case.
    void type(const char* name, const QString& text) { box<QLineEdit>(name)->setText(text); }
    void click(const char* name) { box<QPushButton>(name)->click(); QApplication::processEvents(); }
    // "id scheme schm/tran acnt depo depoAmt recv amount extra agency", in number order.
    static std::vector<std::string> rows()
    {
        std::vector<std::string> out;
        // Every call opens a new snapshot of the table, so the result is what was stored, not what
        // the form displays. Amounts print without trailing zeros: 250.50 comes back as "250.5".
        dao::Recordset r = gdbPos.openRecordset("SELECT * FROM Comm_Recv ORDER BY Comm_Idno",
                                                dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
        for (; !r.eof(); r.moveNext()) {
            const dao::Date depo = r.value("Depo_Date").toDate();
            out.push_back(r.value("Comm_Idno").toString() + " " + r.value("Scheme").toString() + " " +
                          r.value("Schm_Idno").toString() + "/" + r.value("Tran_Idno").toString() + " [" +
                          r.value("Acnt_No").toString() + "] " + (depo.isZero() ? std::string("zero") : depo.toDmy()) +
                          " " + r.value("Depo_Amt").toCurrency().toString() + " " +
                          r.value("Recv_Date").toDate().toDmy() + " " + r.value("Recv_Amt").toCurrency().toString() +
                          (r.value("IsExtra").toBool() ? " extra" : " regular") + " agency " +
                          r.value("Agnt_Sno").toString());
        }
        r.close();
        return out;
    }
    // Goes null by itself when the form is destroyed, so a test can ask whether the window is
    // still there after OK.
    QPointer<frmExtraCommRecv> form_;
    int overs_ = 0;
    // First argument of the latest ProcessOver: the tests expect 1 after an OK that adds a receipt
    // and 2 after Cancel.
    int lastAction_ = 0;
};

TEST_F(ExtraCommForm, TheFirstReceiptOfAFileIsOneAndItsPseudoNumberNinetyMillion)
{
    open();
    EXPECT_EQ(form_->windowTitle().toStdString(), "Irregular Commission Addition");
    form_->cmbScheme()->setEditText("NSC");
    // An account number of blanks only is stored as "0", hence the [0] in the expected row.
    type("txtAcntNo", "   ");
    type("mhdCommRecvDate", "15/05/2012");
    type("mhrCommRecvAmt", "250.50");
    widgets::ScriptedAnswers answers;
    click("cmdOk");
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_EQ(rows(), std::vector<std::string>{"1 2 90000000/90000000 [0] zero 0 15/05/2012 250.5 extra agency 3"});
    // Closing may either destroy the form or just hide it; both count as gone.
    EXPECT_TRUE(form_.isNull() || !form_->isVisible());
    EXPECT_EQ(overs_, 1);
    EXPECT_EQ(lastAction_, 1);
}

TEST_F(ExtraCommForm, ANewReceiptFollowsTheLargestNumberAndTheLargestPseudoNumber)
{
    for (int id = 1; id <= 57; ++id) receipt(id, 5, id, false);
    // Numbers 10 to 13 become irregular with 89999990 + 10 = 90000000 up to 90000003. The largest
    // pseudo number thus sits mid-table, away from the largest Comm_Idno, 57. The new receipt must
    // take 58 from one maximum and 90000004 from the other, so reading both from the last row
    // would fail.
    gdbPos.execute("UPDATE Comm_Recv SET IsExtra = True, Schm_Idno = 89999990 + Comm_Idno, Tran_Idno = 89999990 + "
                   "Comm_Idno WHERE Comm_Idno IN (10, 11, 12, 13)");  // 90000000 .. 90000003
    open();
    // Lower case on purpose: the typed name still has to resolve to scheme 3.
    form_->cmbScheme()->setEditText("kvp");
    type("txtAcntNo", "K-7");
    type("mhdDepoDate", "02/01/2012");
    type("mhrDepoAmt", "1000");
    type("mhdCommRecvDate", "03/03/2012");
    type("mhrCommRecvAmt", "5");
    widgets::ScriptedAnswers answers;
    click("cmdOk");
    EXPECT_EQ(answers.count(), 0u);
    ASSERT_EQ(rows().size(), 58u);
    EXPECT_EQ(rows().back(), "58 3 90000004/90000004 [K-7] 02/01/2012 1000 03/03/2012 5 extra agency 3");
}

// Only the first fault is said, naming its field; nothing is written and the window stays.
TEST_F(ExtraCommForm, BadInputIsRefusedNamingTheFieldAndNothingIsWritten)
{
    // Today is pinned to 3 January 2027, so 04/01/2027 is exactly one day too late whenever the
    // test runs.
    const dao::ClockScope today{dmy("03/01/2027")};
    struct Case {
        const char* recvDate;
        const char* recvAmt;
        const char* depoDate;
        const char* depoAmt;
        const char* message;
    };
    // Rows with two faults fix the order of checks: an empty date with amount 0, or a future date
    // with amount 0, must report the date. "1,0,0" and "10,00" are refused for their misplaced
    // commas, whereas the form itself shows 1,000.00.
    const Case cases[] = {
        {"", "0", "", "", "Invalid Commission Receiving Date"},
        {"31/02/2012", "250", "", "", "Invalid Commission Receiving Date"},
        {"15/08/2099", "250", "", "", "Invalid Commission Receiving Date: the Comm. Recv. Date is after today."},
        {"04/01/2027", "0", "", "", "Invalid Commission Receiving Date: the Comm. Recv. Date is after today."},
        {"15/05/2012", "", "", "", "Invalid Commission Receiving Amount"},
        {"15/05/2012", "0", "", "", "Invalid Commission Receiving Amount"},
        {"15/05/2012", "1,0,0", "", "", "Invalid Commission Receiving Amount"},
        {"15/05/2012", "250", "12/13/2011", "", "Invalid Deposit Date"},
        {"15/05/2012", "250", "", "10,00", "Invalid Deposit Amount"},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.recvDate) + " / " + c.recvAmt + " / " + c.depoDate + " / " + c.depoAmt);
        type("mhdCommRecvDate", c.recvDate);
        type("mhrCommRecvAmt", c.recvAmt);
        type("mhdDepoDate", c.depoDate);
        type("mhrDepoAmt", c.depoAmt);
        widgets::ScriptedAnswers answers;
        // One OK is queued for the single message expected. The count is asserted before last() is
        // read, so a case without a message stops there.
        answers.ok();
        click("cmdOk");
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, c.message);
        // The message must not come up while a transaction is open, since that would hold it open
        // until the user answers.
        EXPECT_EQ(widgets::boxesAskedInTransaction(), 0u);
        EXPECT_TRUE(rows().empty());
        // The same form serves the next case, so a closed window has to end the test here.
        ASSERT_FALSE(form_.isNull());
        EXPECT_TRUE(form_->isVisible());
    }
    EXPECT_EQ(overs_, 0);
}

// Whoever saves, a receipt after today is refused inside the write and
// nothing is added or rewritten; today itself is stored.
TEST_F(ExtraCommForm, TheSaveRefusesAReceiptAfterToday)
{
    const dao::ClockScope today{dmy("03/01/2027")};
    receipt(1, 5, 90000000, true, "A-1", nullptr, "0", "01/01/2027", "5");
    const std::vector<std::string> before = rows();
    // The save function is called directly, without the form, so the refusal has to come from the
    // save itself. The deposit fields stay unset and are stored as the zero date and 0.
    ExtraCommReceipt r;
    r.scheme = 5;
    r.acntNo = "A-2";
    r.recvDate = dmy("04/01/2027");
    r.recvAmt = rs("7");
    // Number 0 asks for a new receipt and 1 for a rewrite of the seeded one; both paths must throw
    // and leave the table as it was.
    for (const std::int32_t commId : {0, 1}) {
        SCOPED_TRACE(commId);
        EXPECT_THROW(dao::inTransaction(gdbPos.workspace(), {gdbPos},
                                        [&] { saveExtraCommReceipt(gdbPos, r, commId, 3); }),
                     ExtraCommRefused);
        EXPECT_EQ(rows(), before);
    }
    r.recvDate = dmy("03/01/2027");
    std::int32_t id = 0;
    dao::inTransaction(gdbPos.workspace(), {gdbPos}, [&] { id = saveExtraCommReceipt(gdbPos, r, 0, 3); });
    EXPECT_EQ(id, 2);
    EXPECT_EQ(rows().back(), "2 5 90000001/90000001 [A-2] zero 0 03/01/2027 7 extra agency 3");
}

// The record keys page over the irregular receipts only; OK rewrites the one shown.
TEST_F(ExtraCommForm, PagingShowsIrregularReceiptsOnlyAndOkCorrectsTheOneShown)
{
    // Regular receipts stand before, between and after the irregular 2 and 4, so paging that
    // ignored IsExtra would land on 1, 3 or 5.
    receipt(1, 5, 20, false);
    receipt(2, 0, 90000000, true, "0");
    receipt(3, 6, 30, false);
    receipt(4, 2, 90000001, true, "A-12", "01/04/2012", "1000", "15/05/2012", "5");
    receipt(5, 5, 21, false);
    open();
    form_->ProcessEditMove("MoveFirst");
    // Scheme 0 and a zero deposit date both show as empty boxes.
    EXPECT_EQ(form_->cmbScheme()->currentText().toStdString(), "");
    EXPECT_EQ(box<QLineEdit>("txtAcntNo")->text().toStdString(), "0");
    EXPECT_EQ(box<QLineEdit>("mhdDepoDate")->text().toStdString(), "");
    form_->ProcessEditMove("MoveNext");
    std::vector<std::string> shown{form_->cmbScheme()->currentText().toStdString()};
    for (const char* n : {"txtAcntNo", "mhdDepoDate", "mhrDepoAmt", "mhdCommRecvDate", "mhrCommRecvAmt"})
        shown.push_back(box<QLineEdit>(n)->text().toStdString());
    EXPECT_EQ(shown, (std::vector<std::string>{"NSC", "A-12", "01/04/2012", "1,000.00", "15/05/2012", "5.00"}));
    widgets::ScriptedAnswers answers;
    form_->ProcessEditMove("MoveNext");  // past the last: a new entry, the regular 5 never shown
    EXPECT_EQ(box<QLineEdit>("txtAcntNo")->text().toStdString(), "");
    form_->ProcessEditMove("MoveLast");
    EXPECT_EQ(box<QLineEdit>("txtAcntNo")->text().toStdString(), "A-12");

    type("mhrCommRecvAmt", "7.50");
    form_->ProcessEditMove("Save");  // the toolbar's Save does nothing here
    // Index 3 is receipt 4. Its stored amount is still 5 while the box already holds 7.50.
    EXPECT_EQ(rows()[3], "4 2 90000001/90000001 [A-12] 01/04/2012 1000 15/05/2012 5 extra agency 1");
    click("cmdOk");
    EXPECT_EQ(answers.count(), 0u);
    // Only the amount of receipt 4 differs. It keeps its number, its pseudo number and agency 1,
    // although the current agency is 3.
    EXPECT_EQ(rows(), (std::vector<std::string>{
                          "1 5 20/20 [X] zero 0 01/04/2012 1 regular agency 1",
                          "2 0 90000000/90000000 [0] zero 0 01/04/2012 1 extra agency 1",
                          "3 6 30/30 [X] zero 0 01/04/2012 1 regular agency 1",
                          "4 2 90000001/90000001 [A-12] 01/04/2012 1000 15/05/2012 7.5 extra agency 1",
                          "5 5 21/21 [X] zero 0 01/04/2012 1 regular agency 1",
                      }));
    EXPECT_EQ(overs_, 1);
}

TEST_F(ExtraCommForm, CancelWritesNothingYetReportsTheEnd)
{
    open();
    // Date and amount would pass OK, so it is Cancel alone that keeps them out of the table.
    type("mhdCommRecvDate", "15/05/2012");
    type("mhrCommRecvAmt", "250");
    click("cmdCancel");
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(overs_, 1);
    EXPECT_EQ(lastAction_, 2);
}

// Delete asks first, outside the deletion, and takes only the receipt shown.
TEST_F(ExtraCommForm, DeleteAsksFirstAndRemovesOnlyTheReceiptShown)
{
    receipt(1, 5, 20, false);
    receipt(2, 0, 90000000, true, "0");
    receipt(3, 0, 90000001, true, "B");
    open();
    form_->ProcessEditMove("MoveLast");
    // "No" comes first and must leave all three rows, with receipt 3 still shown, so that "Yes" on
    // the same form then removes that one and leaves two.
    for (const bool sure : {false, true}) {
        SCOPED_TRACE(sure);
        widgets::ScriptedAnswers answers;
        answers.answer(sure ? widgets::msgbox::Yes : widgets::msgbox::No);
        click("cmdDelete");
        EXPECT_EQ(answers.count(), 1u);
        EXPECT_EQ(widgets::boxesAskedInTransaction(), 0u);
        EXPECT_EQ(rows().size(), sure ? 2u : 3u);
    }
    EXPECT_EQ(rows(), (std::vector<std::string>{"1 5 20/20 [X] zero 0 01/04/2012 1 regular agency 1",
                                                "2 0 90000000/90000000 [0] zero 0 01/04/2012 1 extra agency 1"}));
}

TEST_F(ExtraCommForm, TheWindowIsRegisteredUnderItsName)
{
    // Registration has to run before the list is searched for the name.
    registerForms();
    const std::vector<std::string>& names = commissionFormNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "frmExtraCommRecv"), names.end());
}

}  // namespace
}  // namespace kd::commission
