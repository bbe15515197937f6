/*
 * Checks that a change made to a typed record goes back to its grid row without disturbing the
 * cells it did not alter. A row is read into a record through a RowMap, the change is applied, and
 * the columns that differ between the record before and after are put over the row's own values.
 * Comparing records matters because a blank cell reads as zero, and writing the whole record back
 * would turn it into 0.00. The last test covers number columns that read blanks and stray text as
 * zero.
 */
#include <testsupport/app_environment.h>

#include <ui/grid_numbers.h>
#include <ui/record_changes.h>

#include <dao/rowmap.h>

#include <gtest/gtest.h>

using namespace kd::ui;

namespace {

// A deposit row: its months, its amount due and its bank.
struct RcDepositRow {
    std::int32_t months = 0;
    dao::Currency due;
    std::string bank;

    static const dao::RowMap<RcDepositRow>& rowMap()
    {
        using R = RcDepositRow;
        // Built once, on first use, and then shared by reference. The names must match the model's
        // column names.
        static const dao::RowMap<R> map =
            dao::RowMap<R>().add("Months", &R::months).add("Due", &R::due).add("Bank", &R::bank);
        return map;
    }
};

class RecordChangesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        kd::test::ensureApp();
        model.setColumns({EntryColumn::shown("Months", "Months", EntryKind::Integer, 6),
                          EntryColumn::shown("Due", "Due", EntryKind::Money, 10),
                          EntryColumn::shown("Bank", "Bank", EntryKind::Text, 20)});
        // The due cleared by the user, the months typed.
        model.setRows({{{"Months", dao::Variant(static_cast<long long>(2))},
                        {"Due", dao::Variant(dao::Null)},
                        {"Bank", dao::Variant(std::string("SBI"))}}});
    }
    EntryGridModel model;
};

}  // namespace

// The due is zero in the record both before and after this change, so it counts as untouched and
// its Null survives. Months goes from 2 to 3 and the bank from SBI to empty, so both are written.
TEST_F(RecordChangesTest, OnlyTheColumnsTheChangeAlteredAreWrittenABlankCellStaysBlank)
{
    const dao::RowValues v = changedRowValues(model, 0, RcDepositRow::rowMap(), [](RcDepositRow& r) {
        r.bank.clear();
        r.months = 3;
    });
    EXPECT_TRUE(v.at("Due").isNull()) << "the due the change left alone stays blank, not 0.00";
    EXPECT_EQ(v.at("Months").toLong(), 3);
    EXPECT_EQ(v.at("Bank").toString(), "");
}

TEST_F(RecordChangesTest, AColumnSetToTheValueItAlreadyReadAsIsLeftAsTheCellHoldsIt)
{
    const dao::RowValues v = changedRowValues(model, 0, RcDepositRow::rowMap(), [](RcDepositRow& r) {
        r.due = dao::Currency();  // what the blank reads as
        r.months = 2;             // what was typed
    });
    EXPECT_TRUE(v.at("Due").isNull());
    EXPECT_TRUE(v.at("Months") == dao::Variant(static_cast<long long>(2))) << "the typed value is kept as typed";
    EXPECT_EQ(v.at("Bank").toString(), "SBI");
}

// Takes the steps by hand: was and now differ only in due, zero against 150, so Due is the one
// column put into v.
TEST_F(RecordChangesTest, AChangedAmountIsWrittenWhereTheCellWasBlank)
{
    dao::RowValues v = model.rowValues(0);
    RcDepositRow was = model.record(0, RcDepositRow::rowMap());
    RcDepositRow now = was;
    now.due = dao::Currency::fromWhole(150);
    putChangedColumns(v, RcDepositRow::rowMap(), was, now);
    EXPECT_EQ(v.at("Due").toCurrency(), dao::Currency::fromWhole(150));
    EXPECT_EQ(v.at("Bank").toString(), "SBI");
}

namespace {

// A row's months and amount as a grid of typed cells holds them.
struct RcTypedRow {
    // Starting values that no case expects, so a column the map failed to fill would show as -1
    // and not pass for zero.
    std::int32_t months = -1;
    dao::Currency amount = dao::Currency::fromWhole(-1);

    static const dao::RowMap<RcTypedRow>& rowMap()
    {
        using R = RcTypedRow;
        static const dao::RowMap<R> map = dao::RowMap<R>()
                                              .add(gridNumberColumn("Months", &R::months))
                                              .add(gridNumberColumn("Amount", &R::amount));
        return map;
    }
};

}  // namespace

TEST(GridNumbersTest, ABlankOrTextThatIsNoNumberReadsAsZeroANumberTypedAsTextAsItself)
{
    struct Case {
        dao::Variant months, amount;
        std::int32_t expectMonths;
        dao::Currency expectAmount;
    };
    // Currency counts ten-thousandths, so 12.50 is 125000 units. Text counts as a number only as a
    // whole: 1o0, with a letter o, gives 0 and not 1.
    const Case cases[] = {
        {dao::Variant(dao::Null), dao::Variant(dao::Null), 0, dao::Currency()},
        {dao::Variant(std::string("abc")), dao::Variant(std::string("1o0")), 0, dao::Currency()},
        {dao::Variant(std::string("7")), dao::Variant(std::string("12.50")), 7, dao::Currency::fromUnits(125000)},
        {dao::Variant(static_cast<long long>(4)), dao::Variant(dao::Currency::fromWhole(300)), 4,
         dao::Currency::fromWhole(300)},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        RcTypedRow r;
        RcTypedRow::rowMap().fromValues({{"Months", c.months}, {"Amount", c.amount}}, r);
        EXPECT_EQ(r.months, c.expectMonths) << "case " << i;
        EXPECT_EQ(r.amount, c.expectAmount) << "case " << i;
    }
    const dao::RowValues written = RcTypedRow::rowMap().toValues({3, dao::Currency::fromWhole(25)});
    EXPECT_EQ(written.at("Months").toLong(), 3);
    EXPECT_EQ(written.at("Amount").toCurrency(), dao::Currency::fromWhole(25));
}
