// Moving a purchase between branches: the checks with their messages, one
// transfer row per move so a second move keeps the branch in between, the
// undo of the latest move, and the refusals and failures that leave both
// tables as they were.
#include "nk_fixture.h"

#include <nsckvp/transfer.h>

#include <kd/data/db_helpers.h>
#include <kd/data/tables.h>

#include <dao/tabledesc.h>

#include <tuple>

namespace kd::schemes::nsckvp {
namespace {

using testing::NkFiles;

// Adds a common database of named branches to what NkFiles sets up, and reads results back as
// short strings so that one comparison covers several columns. A purchase saved from nsc() starts
// as "4/1", and after a move to branch 5 it reads "5/2".
class PurchaseTransfer : public NkFiles {
protected:
    // Every move below is on a day that has come.
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2022, 6, 30, 10, 0, 0)};
    void SetUp() override
    {
        NkFiles::SetUp();
        // A fatal assertion in the base's SetUp returns only from that function, so without this
        // check the branch database would be built on a half-made fixture.
        if (HasFatalFailure()) return;
        dao::Workspace ws = dao::Engine::instance().defaultWorkspace();
        kd::gdbCommon = ws.createDatabase(dir_.path().toStdString() + "/COMMON.QDW");
        kd::data::createDescribedTable(kd::gdbCommon, kd::data::tables::BranchMaster());
        // These names come back through the transfer rows: a purchase that leaves branch 4 has
        // "Mall Road" as its brncNameOld.
        for (const auto& [sno, name] : std::vector<std::pair<int, std::string>>{
                 {4, "Mall Road"}, {5, "Civil Lines"}, {6, "Sadar Bazar"}})
            kd::gdbCommon.execute("INSERT INTO BranchMaster (Brnc_Sno, Brnc_Name) VALUES (?, ?)", dao::opt::FailOnError,
                                  {sno, name});
    }
    void TearDown() override
    {
        // SetUp may have returned before the database was created, so the handle is tested before
        // it is asked whether it is open. The file lies in the fixture's directory, so it is
        // closed ahead of the base's clean-up.
        if (kd::gdbCommon && kd::gdbCommon.isOpen()) kd::gdbCommon.close();
        // The handle is a global that outlives the test; emptying it keeps the next test from
        // meeting a closed database.
        kd::gdbCommon = dao::Database();
        NkFiles::TearDown();
    }

    // The purchase's branch and status, "branch/status".
    static std::string at(std::int32_t transSno)
    {
        NkPurchase p;
        // A missing row reads as "gone", which no branch and status pair can look like.
        if (!NkPurchase::find(kd::gdbPos, transSno, p)) return "gone";
        return std::to_string(p.brncSno) + "/" + std::to_string(p.status);
    }
    // Its transfer rows in the order added, "old>new dd/mm/yyyy".
    static std::vector<std::string> moves(std::int32_t transSno)
    {
        std::vector<std::string> out;
        for (const NkTransfer& t : NkTransfer::ofPurchase(kd::gdbPos, transSno))
            out.push_back(std::to_string(t.brncSnoOld) + ">" + std::to_string(t.brncSnoNew) + " " + t.transDate.toDmy());
        return out;
    }
    // Refusals come back as an outcome, but a failed write or a matured purchase comes out as an
    // exception, so callers expect a throw for those.
    static TransferOutcome move(std::int32_t id, std::int16_t branch, const char* date)
    {
        return transferPurchase(kd::gdbPos, id, branch, dmy(date));
    }
};

TEST_F(PurchaseTransfer, EachCheckRefusesWithItsMessage)
{
    // Stands in for the fixture's clock in this test, making 01/09/2021 today: that day is still
    // accepted and 02/09/2021 is the first one refused as ahead.
    const dao::ClockScope today(dao::Date::fromYmdHms(2021, 9, 1, 10, 0, 0));
    const std::int32_t id = saved(nsc());  // at branch 4, bought 15/06/2020
    // This move raises the earliest date allowed from the purchase date, 15/06/2020, to its own,
    // 01/08/2021.
    ASSERT_EQ(move(id, 5, "01/08/2021"), TransferOutcome::Done);  // now at 5
    struct Case {
        std::int32_t branch;
        std::optional<dao::Date> date;
        const char* message;
    };
    // An empty message means the move is allowed. The last row breaks two rules at once, a date
    // ahead and the branch the purchase is already at, and so fixes which check answers first.
    const std::vector<Case> cases = {
        {-1, dmy("01/09/2021"), "Please enter the Branch name"},
        {6, std::nullopt, "Invalid transfer date"},
        {6, dao::Date(), "Invalid transfer date"},
        {6, dmy("14/06/2020"), "Please enter valid transfer date"},   // before the purchase
        {6, dmy("31/07/2021"), "Please enter valid transfer date"},   // before the latest move
        {5, dmy("01/09/2021"), "Please select the another branch"},  // where it is now
        {4, dmy("01/08/2021"), ""},                                   // back where it was bought, on the same day
        {6, dmy("01/09/2021"), ""},                                   // today
        {6, dmy("02/09/2021"), "Transfer Date can't be after today"},
        {5, dmy("15/08/2099"), "Transfer Date can't be after today"},  // ahead before the same branch
    };
    for (const Case& c : cases)
        EXPECT_EQ(transferRefusal(kd::gdbPos, id, c.branch, c.date), c.message)
            << c.branch << " " << (c.date ? c.date->toDmy() : "none");

    // On the purchase date itself.
    const std::int32_t other = saved(kvp());
    // The earliest date is inclusive: a purchase never moved can be transferred on the very day it
    // was bought.
    EXPECT_EQ(transferRefusal(kd::gdbPos, other, 5, dmy("18/11/2014")), "");
    // An unknown purchase number gets a message here, not an exception.
    EXPECT_EQ(transferRefusal(kd::gdbPos, 999, 5, dmy("18/11/2014")), "No Entry Found");
}

TEST_F(PurchaseTransfer, TwoMovesKeepTwoRowsAndUndoGoesBackOneAtATime)
{
    const std::int32_t id = saved(nsc());
    // The agent is taken from this global at the time of the move, and is read back below from the
    // second row's agntSno.
    kd::gnAgntSno = 7;
    ASSERT_EQ(move(id, 5, "01/08/2021"), TransferOutcome::Done);
    ASSERT_EQ(move(id, 6, "01/03/2022"), TransferOutcome::Done);
    // The branch is that of the second move; status 2 is the one named "Transferred".
    EXPECT_EQ(at(id), "6/2");
    EXPECT_EQ(moves(id), (std::vector<std::string>{"4>5 01/08/2021", "5>6 01/03/2022"}));

    const std::vector<NkTransfer> rows = NkTransfer::ofPurchase(kd::gdbPos, id);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].brncNameOld, "Mall Road");
    EXPECT_EQ(rows[1].brncNameOld, "Civil Lines");
    EXPECT_EQ(rows[1].indvSno, 11) << "the purchase's own holder";
    EXPECT_EQ(rows[1].agntSno, 7);
    EXPECT_EQ(rows[1].nkDate, dmy("15/06/2020"));
    // A move leaves the reason null in both rows instead of writing an empty text.
    EXPECT_EQ(countOf("SELECT COUNT(*) AS N FROM NscKvpTransferBranch WHERE NK_Reason IS NULL"), 2);

    // Undo takes the row 5>6 away and puts its old branch, 5, back on the purchase. The status
    // stays 2 while the row 4>5 remains; only when the last row goes does it return to 1.
    ASSERT_EQ(undoLatestTransfer(kd::gdbPos, id), TransferOutcome::Done);
    EXPECT_EQ(at(id), "5/2") << "an earlier move still stands";
    EXPECT_EQ(moves(id), (std::vector<std::string>{"4>5 01/08/2021"}));
    ASSERT_EQ(undoLatestTransfer(kd::gdbPos, id), TransferOutcome::Done);
    EXPECT_EQ(at(id), "4/1");
    EXPECT_TRUE(moves(id).empty());

    // With no transfer row left, a further undo must report that and change nothing, so all rows
    // are captured first.
    const std::vector<std::string> before = allRows();
    EXPECT_EQ(undoLatestTransfer(kd::gdbPos, id), TransferOutcome::NoTransfer);
    EXPECT_EQ(allRows(), before);
}

TEST_F(PurchaseTransfer, TheLatestIsTheLastDateThenTheLastAdded)
{
    const std::int32_t id = saved(nsc());
    // Rows as an older program left them: the later date added first, then two on one day.
    for (const auto& [old, now, date] : std::vector<std::tuple<int, int, const char*>>{
             {4, 5, "01/03/2022"}, {5, 6, "01/08/2021"}, {6, 4, "01/03/2022"}, {5, 6, "01/01/2022"}})
        kd::gdbPos.execute("INSERT INTO NscKvpTransferBranch (Trans_Sno, Brnc_SnoOld, Brnc_SnoNew, Trans_Date) "
                           "VALUES (?, ?, ?, ?)",
                           dao::opt::FailOnError, {id, old, now, dmy(date)});
    // The rows above were written directly, so the purchase has to be brought into line by hand:
    // branch 4 is where the row 6>4 leaves it.
    kd::gdbPos.execute("UPDATE NscKvpTransaction SET NK_Status = 2, Brnc_Sno = 4 WHERE Trans_Sno = ?",
                       dao::opt::FailOnError, {id});
    // Two rows share the greatest date, 01/03/2022: 4>5 and 6>4. The one added later wins. The row
    // added last of all, 5>6, loses because its date is earlier.
    const std::optional<NkTransfer> last = latestTransfer(kd::gdbPos, id);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->brncSnoOld, 6);
    EXPECT_EQ(last->brncSnoNew, 4);
    ASSERT_EQ(undoLatestTransfer(kd::gdbPos, id), TransferOutcome::Done);
    EXPECT_EQ(at(id), "6/2");
    EXPECT_EQ(moves(id), (std::vector<std::string>{"4>5 01/03/2022", "5>6 01/08/2021", "5>6 01/01/2022"}));
    // Of the rows left, 4>5 has the greatest date, so the purchase goes back to 4 although it
    // stood at 6. Two rows still remain, which keeps the status at 2.
    ASSERT_EQ(undoLatestTransfer(kd::gdbPos, id), TransferOutcome::Done);
    EXPECT_EQ(at(id), "4/2") << "the 01/03/2022 row went next";
}

TEST_F(PurchaseTransfer, APurchaseGoneIsRefusedWithNothingWritten)
{
    const std::int32_t id = saved(nsc());
    ASSERT_EQ(move(id, 5, "01/08/2021"), TransferOutcome::Done);
    // Only the purchase is deleted. Its transfer row stays, so undo has a row it could take back
    // and must still answer PurchaseGone, not NoTransfer.
    kd::gdbPos.execute("DELETE FROM NscKvpTransaction WHERE Trans_Sno = ?", dao::opt::FailOnError, {id});
    const std::vector<std::string> before = allRows();
    EXPECT_EQ(move(id, 6, "01/09/2021"), TransferOutcome::PurchaseGone);
    EXPECT_EQ(undoLatestTransfer(kd::gdbPos, id), TransferOutcome::PurchaseGone);
    EXPECT_EQ(allRows(), before);
}

TEST_F(PurchaseTransfer, AFailurePartWayLeavesBothTablesAsTheyWere)
{
    const std::int32_t id = saved(nsc());
    PurchaseEntry second = kvp();
    second.brncSno = 5;
    saved(second);
    // One purchase of a holder a branch: moving the first to 5 fails at the
    // purchase's own row, after its transfer row was added.
    dao::TableDef purchases = kd::gdbPos.tableDef("NscKvpTransaction");
    // The index makes a holder and branch pair unique. It can be added now because the two
    // purchases stand at 4 and 5; moving the first to 5 then breaks it.
    dao::appendIndexes(purchases, {dao::Idx("OneAtABranch", "Indv_Sno;Brnc_Sno", false, true)});
    const std::vector<std::string> before = allRows();
    EXPECT_THROW(move(id, 5, "01/08/2021"), dao::Error);
    EXPECT_EQ(allRows(), before);
    // Equal rows show that the added transfer row was rolled back; this shows that the transaction
    // was ended too, so the next move does not run inside it.
    EXPECT_FALSE(kd::gdbPos.workspace().inTransaction());

    // And an undo that cannot put the purchase back keeps its row.
    ASSERT_EQ(move(id, 6, "01/08/2021"), TransferOutcome::Done);
    // Points the row's old branch at 5, which the second purchase holds, so that putting the first
    // one back there breaks the index.
    kd::gdbPos.execute("UPDATE NscKvpTransferBranch SET Brnc_SnoOld = 5 WHERE Trans_Sno = ?", dao::opt::FailOnError, {id});
    const std::vector<std::string> moved = allRows();
    EXPECT_THROW(undoLatestTransfer(kd::gdbPos, id), dao::Error);
    EXPECT_EQ(allRows(), moved);
}

TEST_F(PurchaseTransfer, AMaturedPurchaseIsNotMoved)
{
    const std::int32_t id = saved(nsc());
    for (int status : {NkStatus::Matured, NkStatus::PreMatured}) {
        kd::gdbPos.execute("UPDATE NscKvpTransaction SET NK_Status = ? WHERE Trans_Sno = ?", dao::opt::FailOnError,
                           {status, id});
        // Captured after the status was set, so that the comparison sees only what the refused
        // move did.
        const std::vector<std::string> before = allRows();
        EXPECT_THROW(move(id, 5, "01/08/2021"), std::runtime_error) << status;
        EXPECT_EQ(allRows(), before) << status;
    }
}

TEST_F(PurchaseTransfer, APurchaseNumberedPast32767IsMovedAndTakenBack)
{
    // 32767 is the largest signed 16-bit number. A purchase numbered 40000 makes the next one
    // saved 40001, which a 16-bit field could not hold.
    kd::gdbPos.execute("INSERT INTO NscKvpTransaction (Trans_Sno, NK_Type) VALUES (40000, 2)", dao::opt::FailOnError);
    const std::int32_t id = saved(nsc());
    ASSERT_EQ(id, 40001);
    ASSERT_EQ(move(id, 5, "01/08/2021"), TransferOutcome::Done);
    EXPECT_EQ(at(id), "5/2");
    EXPECT_EQ(countOf("SELECT COUNT(*) AS N FROM NscKvpTransferBranch WHERE Trans_Sno = 40001"), 1);
    ASSERT_EQ(undoLatestTransfer(kd::gdbPos, id), TransferOutcome::Done);
    EXPECT_EQ(at(id), "4/1");
    // This row was inserted without a branch or status, and both read back as 0.
    EXPECT_EQ(at(40000), "0/0") << "the other purchase untouched";
}

TEST_F(PurchaseTransfer, StatusNames)
{
    struct Case {
        std::int16_t status;
        const char* name;
        bool movable;
    };
    // Status 0 has the same name as status 1 but cannot be moved, so the name must not be used to
    // decide whether a transfer is allowed.
    for (const Case& c : {Case{1, "Continue", true}, Case{2, "Transferred", true}, Case{3, "Pre-Matured", false},
                          Case{6, "Matured", false}, Case{0, "Continue", false}}) {
        EXPECT_EQ(nkStatusName(c.status), c.name) << c.status;
        EXPECT_EQ(canBeTransferred(c.status), c.movable) << c.status;
    }
}

}  // namespace
}  // namespace kd::schemes::nsckvp
