// The collection-due window: Select All received on Ok, a part received,
// the cell rules, and a receipt refused after its rollback.
#include "form_keys.h"
#include "rd_fixture.h"

#include <rd/collection_due_form.h>
#include <rd/deposit.h>

#include <ui/entrygrid.h>

#include <testsupport/table_rows.h>

#include <QPointer>
#include <QTest>

namespace kd::rd::testing {
namespace {

using kd::test::scalarOf;
using kd::test::tableRows;
using masters::testing::click;

class CdFormTest : public RdTest {
protected:
    void SetUp() override
    {
        RdTest::SetUp();
        if (HasFatalFailure()) return;
        addClient(7, "Asha Rao");
        addClient(8, "Bina Das");
        const dao::Date t = dao::Date::today();
        const dao::Date open = dao::Date::serial(t.year(), t.month() - 2, 1);
        addAccount(10, 7, 500, open, 1, 100, open, "555");
        addAccount(11, 8, 1500, open, 1, 101, open, "777");
        // Deposits of this month (the window opens on it), dues still open.
        a = deposit(10, 500, 500);
        b = deposit(11, 1500, 1500);
        form = new frmRDCollectionDue;
        form->show();
    }
    void TearDown() override
    {
        if (form) delete form.data();
        RdTest::TearDown();
    }
    static std::int32_t deposit(int rdId, std::int64_t amount, std::int64_t owed)
    {
        const dao::Date t = dao::Date::today();
        RDDepositArgs x;
        x.dueDate = dao::Date::fromYmd(t.year(), t.month(), 1);
        x.depoDate = x.dueDate;
        x.amount = rs(amount);
        x.dueCollection = rs(owed);
        clsRDDeposit d;
        d.init(rdId, 0);
        d.RDDeposit(x);
        return d.tranId();
    }
    static dao::Currency due(int tranId)
    {
        return scalarOf(gdbPos, "SELECT Due_Collection FROM RD_Tran WHERE Tran_Idno = ?", {tranId}).toCurrency();
    }
    ui::EntryGridModel* model() const { return form->grid()->entryModel(); }
    int rowOf(std::int32_t tranId) const
    {
        for (int r = 0; r < model()->rowCount(); ++r)
            if (model()->value(r, "Tran_Idno").toLongLong() == tranId) return r;
        return -1;
    }
    QPointer<frmRDCollectionDue> form;
    std::int32_t a = 0, b = 0;
};

TEST_F(CdFormTest, SelectAllAndOkReceiveEveryDueAndEmptyTheList)
{
    ASSERT_EQ(model()->rowCount(), 2);
    click(form, "cmdSeleAll");
    EXPECT_EQ(model()->value(rowOf(b), "RecvAmt").toCurrency(), rs(1500));
    click(form, "cmdOk");
    EXPECT_EQ(due(a), dao::Currency());
    EXPECT_EQ(due(b), dao::Currency());
    EXPECT_EQ(model()->rowCount(), 0);
    EXPECT_EQ(answers.count(), 0u);
    expectConsistent(10);
    expectConsistent(11);
}

TEST_F(CdFormTest, APartReceivedLeavesTheRestListedAndUntickedRowsAreNotWritten)
{
    model()->setValue(rowOf(a), "RecvAmt", rs(200));
    EXPECT_TRUE(model()->value(rowOf(a), "Receive").toBool());
    click(form, "cmdOk");
    EXPECT_EQ(due(a), rs(300));
    EXPECT_EQ(due(b), rs(1500));
    ASSERT_EQ(model()->rowCount(), 2);
    EXPECT_EQ(model()->value(rowOf(a), "Due_Collection").toCurrency(), rs(300));
}

TEST_F(CdFormTest, TheCellRulesKeepTheAmountWithinTheDueAndTheTickWithTheAmount)
{
    const int r = rowOf(a);
    answers.ok();
    model()->setValue(r, "RecvAmt", rs(600));
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Receive Amount Can't be more than collection due");
    EXPECT_EQ(model()->value(r, "RecvAmt").toCurrency(), rs(500));
    EXPECT_TRUE(model()->value(r, "Receive").toBool());
    model()->setValue(r, "RecvAmt", dao::Currency());
    EXPECT_FALSE(model()->value(r, "Receive").toBool());
    model()->setValue(r, "Receive", true);
    EXPECT_EQ(model()->value(r, "RecvAmt").toCurrency(), rs(500));
    click(form, "cmdDeSele");
    EXPECT_FALSE(model()->value(r, "Receive").toBool());
    EXPECT_EQ(model()->value(r, "RecvAmt").toCurrency(), dao::Currency());
}

TEST_F(CdFormTest, ADueLoweredElsewhereSinceTheListRefusesTheReceiptAndWritesNothing)
{
    click(form, "cmdSeleAll");
    gdbPos.execute("UPDATE RD_Tran SET Due_Collection = 100 WHERE Tran_Idno = ?", dao::opt::None, {a});
    const auto before = tableRows(gdbPos, "RD_Tran", "Tran_Idno");
    answers.ok();
    click(form, "cmdOk");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Receive Amount Can't be more than collection due");
    EXPECT_EQ(tableRows(gdbPos, "RD_Tran", "Tran_Idno"), before);
    EXPECT_TRUE(model()->value(rowOf(b), "Receive").toBool());  // the user's ticks stay
}

}  // namespace
}  // namespace kd::rd::testing
