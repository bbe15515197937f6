// Paying a purchase out: the amount proposed at and before the due date from
// the shipped premature tables (KVP 2014 and 2019, NSC VIII and IX), the codes
// written, the refusals that write nothing, and the undo, also of a purchase
// moved to another branch before it was paid out.
#include "nk_fixture.h"

#include <nsckvp/encash.h>
#include <nsckvp/transfer.h>

#include <kd/data/db_helpers.h>
#include <kd/data/tables.h>

namespace kd::schemes::nsckvp {
namespace {

using testing::NkFiles;

// Adds to the base fixture the shipped premature tables, a common database with two branches, and
// five unpaid purchases that differ in certificate, term and dates.
class Encashment : public NkFiles {
protected:
    void SetUp() override
    {
        NkFiles::SetUp();
        // An ASSERT that fails in the base SetUp returns from that function alone, so without this
        // line the set-up would go on with databases that may not be there.
        if (HasFatalFailure()) return;
        for (const char* t : {"NSCPremature", "NSCPremature_10", "KVPPremature"}) addShippedRates(t);
        dao::Workspace ws = dao::Engine::instance().defaultWorkspace();
        kd::gdbCommon = ws.createDatabase(dir_.path().toStdString() + "/COMMON.QDW");
        kd::data::createDescribedTable(kd::gdbCommon, kd::data::tables::BranchMaster());
        // The purchases start at branch 4; branch 5 is where the undo test moves one of them.
        for (const auto& [sno, name] : std::vector<std::pair<int, std::string>>{{4, "Mall Road"}, {5, "Civil Lines"}})
            kd::gdbCommon.execute("INSERT INTO BranchMaster (Brnc_Sno, Brnc_Name) VALUES (?, ?)", dao::opt::FailOnError,
                                  {sno, name});
        // 10,000 each: KVP 2014 (100 months), KVP 2019 (113 months), NSC IX
        // (10 years), NSC VIII (5 years); one numbered past 32,767.
        addPurchase(1, CertName::KVP, 0, "18/11/2014", "18/03/2023", "20000");
        // This purchase and the one before have the same name code, year and amounts. Their dates
        // are what tells KVP 2019 from KVP 2014.
        addPurchase(2, CertName::KVP, 0, "01/07/2019", "01/12/2028", "20000");
        addPurchase(40000, CertName::NSC, 10, "15/12/2011", "15/12/2021", "23435");
        addPurchase(4, CertName::NSC, 5, "15/06/2020", "15/06/2025", "14490");
        addPurchase(5, CertName::IVP, 0, "18/11/2014", "18/03/2023", "20000");
    }
    void TearDown() override
    {
        // SetUp may have returned before the common database was made, hence the test before
        // closing. The global is then emptied, so that the next test does not find a closed
        // database in it.
        if (kd::gdbCommon && kd::gdbCommon.isOpen()) kd::gdbCommon.close();
        kd::gdbCommon = dao::Database();
        NkFiles::TearDown();
    }

    static void addPurchase(std::int32_t id, std::int16_t type, std::int16_t year, const char* date, const char* mat,
                            const char* matAmt)
    {
        // Status 1, prematurity 0, no payment date and amount 0 are the unpaid state, which an
        // undo has to bring back.
        kd::gdbPos.execute("INSERT INTO NscKvpTransaction (Trans_Sno, Agnt_Sno, Indv_Sno, NK_Type, NK_Year, NK_Amount, "
                           "NK_Date, NK_MaturityDate, NK_MaturityAmount, Brnc_Sno, NK_Status, NK_Prematurity, "
                           "NK_PrematAmt) VALUES (?, 3, 11, ?, ?, 10000, ?, ?, ?, 4, 1, 0, 0)",
                           dao::opt::FailOnError, {id, type, year, dmy(date), dmy(mat), rs(matAmt)});
    }
    static NkPurchase purchase(std::int32_t id)
    {
        NkPurchase p;
        // EXPECT rather than ASSERT, because an ASSERT cannot be used in a function that returns a
        // value. A missing purchase fails the test and an empty one is returned.
        EXPECT_TRUE(NkPurchase::find(kd::gdbPos, id, p)) << id;
        return p;
    }
    // "status/prematurity dd/mm/yyyy amount" as stored.
    static std::string mark(std::int32_t id)
    {
        // A payment date that is not set shows as "-", so an unpaid purchase reads "1/0 - 0".
        const NkPurchase p = purchase(id);
        return std::to_string(p.status) + "/" + std::to_string(p.prematurity) + " " +
               (p.prematDate.isZero() ? std::string("-") : p.prematDate.toDmy()) + " " + p.prematAmt.toString();
    }
};

TEST_F(Encashment, ProposesThePublishedPayoutForTheMonthsHeld)
{
    struct Case {
        std::int32_t id;
        const char* paid;
        const char* amount;
        const char* what;
    };
    // Months count when they are whole: from 18/11/2014, 17/11/2015 is 11 months and pays face
    // value, while 18/11/2015 is 12 and pays 10,000 plus 4%, or 10,400. From the later bands the
    // table's figure is scaled to the 10,000 bought: 1,201 per 1,000 makes 12,010, and 149.13 per
    // 100 makes 14,913. From the due date on, the stored maturity amount is paid instead.
    const Case cases[] = {
        // KVP 2014, per 1,000: face value within the first year.
        {1, "18/11/2014", "10000", "KVP on its issue date: the band of month 1"},
        {1, "17/11/2015", "10000", "KVP 11 whole months"},
        {1, "18/11/2015", "10400", "KVP 12 whole months: savings interest 4% for 12 months"},
        {1, "18/05/2017", "12010", "KVP 2014 at 2 1/2 years: 1,201"},
        {1, "18/11/2018", "13410", "KVP 2014 at 4 years: 1,341"},
        {1, "17/03/2023", "17980", "KVP 2014 the day before maturity: 1,798"},
        {1, "18/03/2023", "20000", "KVP 2014 on its due date: the maturity amount"},
        {1, "01/01/2024", "20000", "after the due date: the maturity amount"},
        {5, "18/05/2017", "12010", "IVP reads the KVP table"},
        // KVP 2019, 113 months.
        {2, "01/07/2022", "12110", "KVP 2019 at 3 years: 1,211"},
        {2, "01/01/2028", "17220", "KVP 2019 at 8 1/2 years: 1,722"},
        {2, "30/11/2028", "17780", "KVP 2019 the day before maturity: 1,778"},
        {2, "01/12/2028", "20000", "KVP 2019 on its due date"},
        // NSC IX, per 100 from 3 years.
        {40000, "15/12/2011", "0", "NSC on its issue date: nothing below 12 months"},
        {40000, "14/12/2012", "0", "NSC 11 whole months"},
        {40000, "15/12/2012", "10400", "NSC 12 whole months"},
        {40000, "15/12/2014", "12314", "NSC IX at 3 years: 123.14"},
        {40000, "15/06/2017", "14913", "NSC IX at 5 1/2 years: 149.13"},
        {40000, "15/12/2021", "23435", "NSC IX on its due date"},
        // NSC VIII: its own table, which ships no band from 3 years.
        {4, "15/06/2021", "10400", "NSC VIII 12 whole months"},
        {4, "15/06/2023", "0", "NSC VIII at 3 years: no band shipped"},
        {4, "14/06/2025", "0", "NSC VIII the day before maturity"},
        {4, "15/06/2025", "14490", "NSC VIII on its due date"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(proposedEncashment(purchase(c.id), dmy(c.paid), kd::gdbRates), rs(c.amount)) << c.what;
}

TEST_F(Encashment, TheDueDateMarksMaturedAndTheDayBeforePrematured)
{
    // Today is set to a day after the latest payment below, 30/11/2028, which would otherwise be
    // refused as not yet come.
    const dao::ClockScope clock(dmy("01/12/2028"));
    ASSERT_EQ(encashPurchase(kd::gdbPos, 1, dmy("18/03/2023"), rs("20000")), EncashOutcome::Done);
    // The first 6 is the status and the second the prematurity code; a payment on the due date
    // sets both to 6, and an earlier one sets both to 3.
    EXPECT_EQ(mark(1), "6/6 18/03/2023 20000");
    ASSERT_EQ(encashPurchase(kd::gdbPos, 2, dmy("30/11/2028"), rs("17780")), EncashOutcome::Done);
    // The due date is 01/12/2028, so one day makes the difference between 6 and 3.
    EXPECT_EQ(mark(2), "3/3 30/11/2028 17780");
    ASSERT_EQ(encashPurchase(kd::gdbPos, 40000, dmy("15/12/2012"), rs("10400")), EncashOutcome::Done);
    EXPECT_EQ(mark(40000), "3/3 15/12/2012 10400");
    EXPECT_EQ(nkMaturityStatusText(purchase(1).prematurity), "Matured");
    EXPECT_EQ(nkMaturityStatusText(purchase(2).prematurity), "Pre-Mature");
    // Purchase 4 has not been paid, and its code 0 reads as still running.
    EXPECT_EQ(nkMaturityStatusText(purchase(4).prematurity), "Continue");
    // Paid again on another day: the code is decided again from that day.
    ASSERT_EQ(encashPurchase(kd::gdbPos, 1, dmy("18/05/2017"), rs("12010")), EncashOutcome::Done);
    EXPECT_EQ(mark(1), "3/3 18/05/2017 12010");
}

TEST_F(Encashment, RefusalsWriteNothing)
{
    // Today is set to the due date of purchase 40000, so 16/12/2021 is one day ahead.
    const dao::ClockScope clock(dmy("15/12/2021"));
    struct Case {
        std::optional<dao::Date> paid;
        const char* amount;
        const char* why;
    };
    // The date is judged before the amount: a payment of 0 on 16/12/2021 is refused for its date.
    // An empty text means that the payment is allowed.
    const Case cases[] = {
        {std::nullopt, "100", kBadEncashDate},
        {dmy("14/12/2011"), "100", kBadEncashDate},  // before the issue date
        {dmy("15/12/2011"), "0", kNoEncashAmount},
        {dmy("15/12/2011"), "-5", kNoEncashAmount},
        {dmy("15/12/2011"), "10000", ""},  // the issue date itself, an amount typed
        {dmy("16/12/2021"), "23435", "Maturity Date can't be after today"},  // paid on a day not yet come
        {dmy("16/12/2021"), "0", "Maturity Date can't be after today"},
        {dmy("15/12/2021"), "23435", ""},  // today
    };
    for (const Case& c : cases) EXPECT_EQ(encashRefusal(purchase(40000), c.paid, rs(c.amount)), c.why) << c.amount;

    const std::vector<std::string> before = allRows();
    EXPECT_THROW(encashPurchase(kd::gdbPos, 40000, dmy("14/12/2011"), rs("100")), std::runtime_error);
    EXPECT_THROW(encashPurchase(kd::gdbPos, 40000, dmy("15/12/2012"), rs("0")), std::runtime_error);
    // Caught by hand so that the message can be compared too; ADD_FAILURE reports the case where
    // nothing is thrown.
    try {
        encashPurchase(kd::gdbPos, 40000, dmy("15/08/2099"), rs("23435"));
        ADD_FAILURE() << "a payment dated ahead was posted";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Maturity Date can't be after today");
    }
    // An unknown number is an outcome and not an exception, for the payment and the undo alike.
    EXPECT_EQ(encashPurchase(kd::gdbPos, 77, dmy("15/12/2012"), rs("100")), EncashOutcome::PurchaseGone);
    EXPECT_EQ(undoEncashment(kd::gdbPos, 77), EncashOutcome::PurchaseGone);
    // One comparison covers the refused payments and the two calls on the unknown number.
    EXPECT_EQ(allRows(), before);
}

// Purchase 40000 is moved and then paid; purchase 1 is paid without a move, for contrast.
TEST_F(Encashment, UndoRunsThePurchaseAgainAndAMovedOneStaysTransferred)
{
    ASSERT_EQ(transferPurchase(kd::gdbPos, 40000, 5, dmy("01/03/2013")), TransferOutcome::Done);
    ASSERT_EQ(purchase(40000).status, NkStatus::Transferred);
    ASSERT_EQ(encashPurchase(kd::gdbPos, 40000, dmy("15/12/2014"), rs("12314")), EncashOutcome::Done);
    ASSERT_EQ(encashPurchase(kd::gdbPos, 1, dmy("18/11/2015"), rs("10400")), EncashOutcome::Done);
    // The payment has replaced the status 2 of the move with 3, so the undo cannot learn from the
    // status that the purchase was once moved.
    EXPECT_EQ(mark(40000), "3/3 15/12/2014 12314");
    EXPECT_TRUE(isEncashed(purchase(40000)));

    ASSERT_EQ(undoEncashment(kd::gdbPos, 40000), EncashOutcome::Done);
    ASSERT_EQ(undoEncashment(kd::gdbPos, 1), EncashOutcome::Done);
    // Status 2 comes back for the moved purchase and 1 for the other, both with the payment date
    // and amount cleared.
    EXPECT_EQ(mark(40000), "2/0 - 0") << "moved before it was paid out";
    EXPECT_EQ(mark(1), "1/0 - 0");
    EXPECT_FALSE(isEncashed(purchase(40000)));
    // Undoing the payment leaves the move in place; that is taken back by undoLatestTransfer.
    EXPECT_EQ(purchase(40000).brncSno, 5) << "the branch it was moved to";
}

}  // namespace
}  // namespace kd::schemes::nsckvp
