// The dishonoured-cheque window: the user's tick posted on Ok, a refusal
// told after its rollback with the window kept, and the account filter.
#include "form_keys.h"
#include "rd_fixture.h"

#include <rd/deposit.h>
#include <rd/dishonour_form.h>

#include <ui/entrygrid.h>

#include <testsupport/table_rows.h>

#include <QLineEdit>
#include <QPointer>
#include <QTest>

namespace kd::rd::testing {
namespace {

using kd::test::scalarOf;
using kd::test::tableRows;
using masters::testing::child;
using masters::testing::click;

class DhFormTest : public RdTest {
protected:
    void SetUp() override
    {
        RdTest::SetUp();
        if (HasFatalFailure()) return;
        addClient(7, "Asha Rao");
        addClient(8, "Bina Das");
        addAccount(10, 7, 100, ymd(2023, 12, 10), 1, 100, ymd(2023, 12, 10), "555");
        addAccount(11, 8, 50, ymd(2023, 12, 10), 1, 101, ymd(2023, 12, 10), "777");
        asha = cheque(10, 100, "4711");
        bina = cheque(11, 50, "9000");
        form = new frmRDChequeDisHonour;
        form->show();
    }
    void TearDown() override
    {
        if (form) delete form.data();
        RdTest::TearDown();
    }
    static std::int32_t cheque(int rdId, std::int64_t amount, const std::string& chq)
    {
        RDDepositArgs a;
        a.dueDate = ymd(2024, 1, 10);
        a.depoDate = ymd(2024, 1, 8);
        a.amount = rs(amount);
        a.depoBy = 3;
        a.chequeNo = chq;
        a.chequeDate = ymd(2024, 1, 8);
        clsRDDeposit d;
        d.init(rdId, 0);
        d.RDDeposit(a);
        return d.tranId();
    }
    int rowOf(std::int32_t tranId) const
    {
        ui::EntryGridModel* m = form->grid()->entryModel();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->value(r, "Tran_Idno").toLongLong() == tranId) return r;
        return -1;
    }
    QPointer<frmRDChequeDisHonour> form;
    std::int32_t asha = 0, bina = 0;
};

TEST_F(DhFormTest, ATickedChequeIsPostedOnOkAndTheWindowCloses)
{
    ui::EntryGridModel* m = form->grid()->entryModel();
    ASSERT_EQ(m->rowCount(), 2);
    EXPECT_EQ(m->value(0, "Indv_NmPst").toString(), "Asha Rao");  // by name
    const int r = rowOf(bina);
    m->setValue(r, "IsDisHonoured", true);
    m->setValue(r, "DisHonouredDate", ymd(2024, 1, 18));
    click(form, "cmdOk");
    QApplication::processEvents();
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_TRUE(scalarOf(gdbPos, "SELECT IsDisHonoured FROM RD_Tran WHERE Tran_Idno = ?", {bina}).toBool());
    EXPECT_EQ(scalarOf(gdbPos, "SELECT DisHonouredDate FROM RD_Tran WHERE Tran_Idno = ?", {bina}).toDate().dateOnly().toDmy(),
              "18/01/2024");
    EXPECT_EQ(scalarOf(gdbPos, "SELECT Deno_Cnt FROM RD_Main WHERE RD_IdNo = 11").toLong(), 1);
    EXPECT_FALSE(scalarOf(gdbPos, "SELECT IsDisHonoured FROM RD_Tran WHERE Tran_Idno = ?", {asha}).toBool());
    expectConsistent(10);
    expectConsistent(11);
}

TEST_F(DhFormTest, AnAccountClosedSinceTheListIsRefusedAfterTheRollbackAndTheTicksStay)
{
    ui::EntryGridModel* m = form->grid()->entryModel();
    m->setValue(rowOf(bina), "IsDisHonoured", true);
    m->setValue(rowOf(asha), "IsDisHonoured", true);
    gdbPos.execute("UPDATE RD_Main SET Status = 3 WHERE RD_IdNo = 11");  // closed at another desk
    const auto before = tableRows(gdbPos, "RD_Tran", "Tran_Idno");
    answers.ok();
    click(form, "cmdOk");
    QApplication::processEvents();
    ASSERT_FALSE(form.isNull());
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "A/c is Matured");
    EXPECT_EQ(tableRows(gdbPos, "RD_Tran", "Tran_Idno"), before);
    EXPECT_TRUE(m->value(rowOf(asha), "IsDisHonoured").toBool());
    expectConsistent(10);
}

TEST_F(DhFormTest, TheAccountFilterListsThatAccountOnly)
{
    QLineEdit* acnt = child<QLineEdit>(form, "txtFilterAcntNo");
    acnt->setFocus();
    QTest::keyClicks(acnt, " 777 ");
    QTest::keyClick(acnt, Qt::Key_Return);
    ui::EntryGridModel* m = form->grid()->entryModel();
    ASSERT_EQ(m->rowCount(), 1);
    EXPECT_EQ(m->value(0, "Tran_Idno").toLongLong(), bina);
}

}  // namespace
}  // namespace kd::rd::testing
