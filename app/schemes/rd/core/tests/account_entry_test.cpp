// The RD account entry's own rules: the term, the denomination's refusals,
// a fresh row, and a deletion refused once the account has moved on.
#include <rd/account_entry.h>

#include <kd/data/db_helpers.h>
#include <kd/data/tables.h>

#include <dao/dao.h>

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace kd::schemes::rd::testing {
namespace {

dao::Date rdeDay(int y, int m, int d) { return dao::Date::fromYmd(y, m, d); }

// The anniversary is found first and the day taken off after. From 01/01/2026 that is 01/01/2031
// and then 31/12/2030, so the maturity falls in the year before the anniversary.
TEST(RdAccountEntry, TheTermIsFiveYearsLessADay)
{
    struct Case {
        dao::Date from, maturity;
    };
    const std::vector<Case> cases{
        {rdeDay(2026, 12, 17), rdeDay(2031, 12, 16)},
        {rdeDay(2026, 1, 1), rdeDay(2030, 12, 31)},
        // A leap day's fifth anniversary is the 28th of February; a day less, the 27th.
        {rdeDay(2024, 2, 29), rdeDay(2029, 2, 27)},
    };
    for (const Case& c : cases) EXPECT_EQ(RDTermMaturity(c.from), c.maturity);
}

// An empty optional means the amount is accepted. The two opening days lie side by side, so the
// cases pin the exact day on which the least amount and the step change.
TEST(RdAccountEntry, TheDenominationFollowsTheRulesOfTheOpeningDay)
{
    const std::string least10 = "The amount should be greater than 10.";
    const std::string least100 = "The amount should be greater than 100.";
    const std::string fives = "Please enter a valid Amount. The amount should be in multiples of Rs 5.";
    const std::string tens = "Please enter a valid Amount. The amount should be in multiples of Rs 10.";
    const dao::Date before = rdeDay(2019, 12, 11), from = rdeDay(2019, 12, 12);
    struct Case {
        dao::Date opened;
        const char* amount;
        std::optional<std::string> refusal;
    };
    // The least amount is checked before the multiple: 15 opened on 12/12/2019 is no multiple of
    // 10 either, yet the refusal names the 100. The upper limit is the column's largest number
    // brought down to the step, so 2147483647 becomes 2147483645 in fives and 2147483640 in tens.
    // 2147483650 is a multiple of both, which leaves only the limit to refuse it.
    const std::vector<Case> cases{
        // At least 10 in fives up to 11/12/2019.
        {before, "0", least10}, {before, "9.99", least10}, {before, "10", std::nullopt}, {before, "12", fives},
        {before, "15", std::nullopt}, {before, "95", std::nullopt}, {before, "100", std::nullopt},
        {before, "105", std::nullopt}, {before, "110", std::nullopt}, {rdeDay(1990, 1, 1), "15", std::nullopt},
        // At least 100 in tens from 12/12/2019.
        {from, "10", least100}, {from, "15", least100}, {from, "95", least100}, {from, "99.99", least100},
        {from, "100", std::nullopt}, {from, "105", tens}, {from, "110", std::nullopt},
        {rdeDay(2026, 12, 17), "1005", tens}, {rdeDay(2026, 12, 17), "5000", std::nullopt},
        // The account keeps whole rupees: paise would be lost, not rounded.
        {before, "14.5", fives}, {before, "15.4", fives}, {before, "100000.50", fives}, {from, "100.50", tens},
        // The column is a 32-bit whole number, 2,14,74,83,647 at most.
        {before, "2147483645", std::nullopt}, {before, "2147483650", "Denomination Can't be more than 2,14,74,83,645"},
        {from, "2147483640", std::nullopt}, {from, "2147483650", "Denomination Can't be more than 2,14,74,83,640"},
        {from, "3000000000", "Denomination Can't be more than 2,14,74,83,640"},
    };
    // The day and amount are printed on failure, since all cases share this one line.
    for (const Case& c : cases)
        EXPECT_EQ(RDDenominationRefusal(*dao::Currency::parse(c.amount), c.opened), c.refusal)
            << c.opened.toDmy() << " " << c.amount;
    // The least amount offered must agree with the one the refusals above apply on the same days.
    EXPECT_EQ(RDLeastDenomination(before), dao::Currency::fromWhole(10));
    EXPECT_EQ(RDLeastDenomination(from), dao::Currency::fromWhole(100));
}

TEST(RdAccountEntry, AFreshRowHasNothingChosenAndOneOpeningMonth)
{
    // The 4 is the branch, expected back in Brnc_Sno. The maturity in the row follows the same
    // term as above, five years less a day from the opening.
    const dao::RowValues row = NewRDAccountRow(rdeDay(2026, 12, 17), 4);
    EXPECT_EQ(row.at("Indv_Sno").toLong(), -1);
    EXPECT_EQ(row.at("Acnt_Type").toLong(), -1);
    EXPECT_EQ(row.at("Depo_By").toLong(), -1);
    EXPECT_EQ(row.at("Brnc_Sno").toLong(), 4);
    EXPECT_EQ(row.at("Open_Date").toDate(), rdeDay(2026, 12, 17));
    EXPECT_EQ(row.at("Mat_Date").toDate(), rdeDay(2031, 12, 16));
    EXPECT_EQ(row.at("Months").toLong(), 1);
    EXPECT_FALSE(row.at("Pass").toBool());
    // Dates never set show as blank boxes, not as the zero date.
    EXPECT_TRUE(row.at("Pass_Date").isNull());
    EXPECT_TRUE(row.at("Chk_Date").isNull());
}

// Gives each test a scheme file of its own holding account 8, its opening deposit 80 and one
// nominee, so a deletion in one test cannot affect another.
class RdAccountEntryDeleteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT here makes GoogleTest skip the test body, so no test runs without its
        // folder.
        ASSERT_TRUE(dir_.isValid());
        db_ = dao::Engine::instance().defaultWorkspace().createDatabase(dir_.path().toStdString() + "/POS01.QDW");
        for (const data::TableDesc* t : {&data::tables::RD_Main(), &data::tables::RD_Tran(), &data::tables::RDAdvChq(),
                                         &data::tables::Branch_Tran(), &data::tables::BH_Holder(), &data::tables::Nominee()})
            data::createDescribedTable(db_, *t);
        // Tran_IdNo 80 ties the account to the row inserted next, which makes that row its opening
        // deposit and not a later one.
        db_.execute("INSERT INTO RD_Main (RD_IdNo, Tran_IdNo, Deno_Amt, Status) VALUES (8, 80, 100, 0)");
        db_.execute("INSERT INTO RD_Tran (RD_Idno, Tran_Idno, Tran_Date, Tran_Amt, IrRegular_Amt, Tran_Type, Gap_Mnth, "
                    "Form_Grp, IsDisHonoured) VALUES (8, 80, ?, 100, 0, 1, 0, 0, 0)",
                    dao::opt::None, {rdeDay(2026, 11, 2)});
        db_.execute("INSERT INTO Nominee (Schm_Idno, Scheme, Indv_Idno, Nomi_Sno, Nomi_Name) VALUES (8, 5, 7, 1, 'Kiran')");
    }
    void TearDown() override
    {
        // Closed while the folder still exists, because an open file can keep the folder from
        // being removed. The database may be unset when SetUp stopped early, as TearDown runs even
        // then.
        if (db_ && db_.isOpen()) db_.close();
    }
    // The table name goes into the SQL as it is, so pass a fixed name. A count without grouping
    // returns one row even for an empty table, so the field is read without an end check.
    long rows(const std::string& table)
    {
        dao::Recordset rs = db_.openRecordset("SELECT Count(*) FROM " + table, dao::RecordsetType::Snapshot);
        return rs.field(0).value().toLong();
    }

    // Declared before the database so that it is destroyed after it.
    QTemporaryDir dir_;
    dao::Database db_;
};

// An empty optional from the deletion means it went through. The counts then show that the
// transaction and nominee rows went along with the account.
TEST_F(RdAccountEntryDeleteTest, AnAccountAtItsOpeningGoesWithItsRows)
{
    EXPECT_EQ(deleteRDAccount(db_, 8), std::nullopt);
    EXPECT_EQ(rows("RD_Main"), 0);
    EXPECT_EQ(rows("RD_Tran"), 0);
    EXPECT_EQ(rows("Nominee"), 0);
}

TEST_F(RdAccountEntryDeleteTest, ALaterDepositFiledMeanwhileStopsItWithNothingChanged)
{
    db_.execute("INSERT INTO RD_Tran (RD_Idno, Tran_Idno, Tran_Date, Tran_Amt, IrRegular_Amt, Tran_Type, Gap_Mnth, "
                "Form_Grp, IsDisHonoured) VALUES (8, 81, ?, 100, 0, 1, 0, 0, 0)",
                dao::opt::None, {rdeDay(2026, 12, 2)});
    // The account's own row is unchanged since SetUp, so the refusal can only come from finding
    // deposit 81. The counts below still include that deposit: two transactions, one account and
    // one nominee.
    EXPECT_EQ(deleteRDAccount(db_, 8), std::optional<std::string>("This account has deposits after its opening."));
    EXPECT_EQ(rows("RD_Main"), 1);
    EXPECT_EQ(rows("RD_Tran"), 2);
    EXPECT_EQ(rows("Nominee"), 1);
}

}  // namespace
}  // namespace kd::schemes::rd::testing
