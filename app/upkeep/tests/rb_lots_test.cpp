// The RD lots repaired by the rewriting: serials of the day and of the month
// numbered anew per agency and branch, owners taken from the deposits, and
// a lot left without owners undone with its deposits back in no lot.
#include "rb_fixture.h"

#include <upkeep/rebuilds.h>

#include <string>
#include <vector>

namespace kd::upkeep {
namespace {

using testing::rbDmy;

class RbLots : public testing::RbTest {
protected:
    static void lot(int formGrp, const std::string& date, const dao::Variant& agent, const dao::Variant& branch,
                    int serial = 9, int monthSerial = 9)
    {
        gdbPos.execute("INSERT INTO RD_Aslass_Grp (Form_Grp, Depo_Date, TDS_RATE, Agnt_Sno, Brnc_Sno, Form_Grp_SrNo, "
                       "Form_Grp_Month_SrNo) VALUES (?, ?, 10, ?, ?, ?, ?)",
                       dao::opt::FailOnError, {formGrp, rbDmy(date), agent, branch, serial, monthSerial});
    }
    static std::string lotRow(int formGrp)
    {
        dao::Recordset r = gdbPos.openRecordset(
            "SELECT Agnt_Sno, Brnc_Sno, Form_Grp_SrNo, Form_Grp_Month_SrNo FROM RD_Aslass_Grp WHERE Form_Grp = ?",
            dao::RecordsetType::Snapshot, dao::opt::None, {formGrp});
        std::string s = "gone";
        if (!r.eof())
            s = std::to_string(r.value("Agnt_Sno").toLong()) + "/" + std::to_string(r.value("Brnc_Sno").toLong()) + " " +
                std::to_string(r.value("Form_Grp_SrNo").toLong()) + "," +
                std::to_string(r.value("Form_Grp_Month_SrNo").toLong());
        r.close();
        return s;
    }
    static long formGrpOf(int tranId)
    {
        dao::Recordset r = gdbPos.openRecordset("SELECT Form_Grp FROM RD_Tran WHERE Tran_Idno = ?",
                                                dao::RecordsetType::Snapshot, dao::opt::None, {tranId});
        const long g = r.value("Form_Grp").toLong();
        r.close();
        return g;
    }
    // An account of `agent` at `branch` with one deposit in lot `formGrp`.
    static void lotDeposit(int id, int agent, int branch, int formGrp, bool dishonoured = false)
    {
        rdAccount(id, 100, "01/01/2020", "01/01/2020", "", agent);
        gdbPos.execute("UPDATE RD_Main SET Brnc_Sno = ? WHERE RD_IdNo = ?", dao::opt::FailOnError, {branch, id});
        rdDeposit(id * 10, id, "05/03/2020", "100", 0, "032020", dishonoured);
        gdbPos.execute("UPDATE RD_Tran SET Form_Grp = ? WHERE Tran_Idno = ?", dao::opt::FailOnError, {formGrp, id * 10});
    }
};

TEST_F(RbLots, SerialsOfTheDayAndTheMonthPerAgencyAndBranch)
{
    lot(1, "05/03/2020", 1, 1);
    lot(2, "05/03/2020", 1, 1);
    lot(3, "20/03/2020", 1, 1);
    lot(4, "20/03/2020", 1, 2);  // another branch, the same month
    lot(5, "02/04/2020", 1, 1);
    lot(6, "05/03/2020", 2, 1);  // another agency
    lot(7, "05/03/2020", 1, 1);  // a later lot of the first day
    const RebuildReport r = RenumberAslassGrp(gdbPos);

    struct Case {
        int formGrp;
        const char* row;
    };
    for (const Case& c : {Case{1, "1/1 1,1"}, Case{2, "1/1 2,2"}, Case{7, "1/1 3,3"}, Case{3, "1/1 1,4"},
                          Case{4, "1/2 1,1"}, Case{5, "1/1 1,1"}, Case{6, "2/1 1,1"}})
        EXPECT_EQ(lotRow(c.formGrp), c.row) << c.formGrp;
    EXPECT_EQ(r.changed, 7);
    EXPECT_EQ(RenumberAslassGrp(gdbPos).changed, 0);
    EXPECT_EQ(lotRow(3), "1/1 1,4");
}

TEST_F(RbLots, OwnersFromTheDepositsAndOwnerlessLotsUndone)
{
    lot(10, "05/03/2020", 5, 5);
    lotDeposit(1, 1, 3, 10);
    lotDeposit(2, 2, 1, 10);
    lot(11, "05/03/2020", 4, 4);  // its deposits all dishonoured: keeps its owners
    lotDeposit(3, 1, 1, 11, true);
    lot(12, "05/03/2020", dao::Null, dao::Null);  // no owners, nothing to take them from
    lotDeposit(4, 1, 1, 12, true);
    lot(13, "05/03/2020", dao::Null, 2);  // no agency, a deposit to take it from
    lotDeposit(5, 2, 2, 13);
    const RebuildReport r = FixAslassGrpOwners(gdbPos);

    EXPECT_EQ(lotRow(10).substr(0, 3), "1/1");  // the smallest of each
    EXPECT_EQ(lotRow(11).substr(0, 3), "4/4");
    EXPECT_EQ(lotRow(12), "gone");
    EXPECT_EQ(formGrpOf(40), 0) << "no deposit is left in a lot that is gone";
    EXPECT_EQ(formGrpOf(30), 11);
    EXPECT_EQ(lotRow(13).substr(0, 3), "2/2");
    EXPECT_EQ(r.changed, 2);
    EXPECT_EQ(r.lotsRemoved, 1);

    const std::string once = dumpTables({"RD_Aslass_Grp", "RD_Tran"});
    const RebuildReport again = FixAslassGrpOwners(gdbPos);
    EXPECT_EQ(dumpTables({"RD_Aslass_Grp", "RD_Tran"}), once);
    EXPECT_EQ(again.changed, 0);
    EXPECT_EQ(again.lotsRemoved, 0);
}

}  // namespace
}  // namespace kd::upkeep
