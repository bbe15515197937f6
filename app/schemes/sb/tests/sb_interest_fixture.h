/*
 * Writes accounts and transactions straight into the scheme file and reads back what an interest
 * rebuild stored for them. The writers work out nothing: after addAccount and addMove the stored
 * balance is still 0 and no quarter exists until the test calls a rebuild such as CalcSBQtrInt.
 * The readers then query the tables afresh, so they see stored rows and not values kept in memory.
 * Both sides go through the global gdbPos, which SchemeFiles::SetUp has to open first.
 */
#pragma once
// SB interest tests' files: the scratch scheme file with the published SB
// rates around the 2011 change, the clock at 15/06/2012 (31/03/2012 has
// come, the quarter from April 2012 has not ended), and readers of the
// account's quarters, credits and stored balance.

#include "sb_fixture.h"
#include "sb_tran_rows.h"

#include <schemes/sb_interest.h>

#include <dao/clock.h>

#include <string>
#include <vector>

namespace kd::schemes::testing {

class SBInterestFiles : public SchemeFiles {
protected:
    // Holds for the whole test; a test that needs another day sets its own ClockScope in an inner
    // scope.
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2012, 6, 15, 10, 0, 0)};

    void SetUp() override
    {
        SchemeFiles::SetUp();
        // The published SB rates around the 2011 change.
        addSBRate("01/03/2001", 3.5);
        // The year to 31/03/2012 therefore mixes eight months at 3.5 % with four at 4 %: 1,200
        // held throughout earns 28 + 16 = 44.
        addSBRate("01/12/2011", 4.0);
    }

    // An empty editDate is stored as Null, meaning no stated balance. Acnt_Bal starts at 0 even
    // when editAmt is given, so a correct balance afterwards proves that the rebuild wrote it.
    static void addAccount(std::int32_t id, const std::string& start, const std::string& editDate = {},
                           const std::string& editAmt = "0")
    {
        kd::gdbPos.execute(
            "INSERT INTO SB_Main (SB_IdNo, Start_Date, Acnt_Bal, BalEdit_Date, BalEdit_Amt) VALUES (?, ?, 0, ?, ?)",
            dao::opt::FailOnError,
            {id, dmy(start), editDate.empty() ? dao::Variant(dao::Null) : dao::Variant(dmy(editDate)), rs(editAmt)});
    }
    static void addMove(std::int32_t id, std::int32_t tranId, std::uint8_t type, const std::string& date,
                        const std::string& amount)
    {
        kd::schemes::testing::insertSBTran(id, tranId, type, dmy(date), rs(amount));
    }
    // The account's interest credits, "dd/mm/yyyy amount" each, by date.
    static std::vector<std::string> creditsOf(std::int32_t id)
    {
        std::vector<std::string> out;
        dao::Recordset r = kd::gdbPos.openRecordset(
            "SELECT Tran_Date, Tran_Amt FROM SB_Tran WHERE SB_IdNo = ? AND Tran_Type = 11 ORDER BY Tran_Date",
            dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {id});
        for (; !r.eof(); r.moveNext())
            out.push_back(r.value("Tran_Date").toDate().toDmy() + " " + r.value("Tran_Amt").toCurrency().toString());
        r.close();
        return out;
    }
    // Gives the balance stored on the account, which tests compare with the one SBLedgerBalanceOn
    // adds up. The account must exist.
    static dao::Currency balanceOf(std::int32_t id)
    {
        dao::Recordset r = kd::gdbPos.openRecordset("SELECT Acnt_Bal FROM SB_Main WHERE SB_IdNo = ?",
                                                    dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {id});
        const dao::Currency c = r.value("Acnt_Bal").toCurrency();
        r.close();
        return c;
    }
    // Amounts are texts that rs() parses. The credit is only a yes or no, because its transaction
    // number depends on what else the file holds.
    struct QuarterRow {
        std::string start;
        std::string open, depo, wdrl, credit, close;
        bool hasCreditTran;
    };
    // Walks the stored rows and the expected ones in step, so the list must be complete and in
    // date order.
    static void expectQuarters(std::int32_t id, const std::vector<QuarterRow>& expected)
    {
        dao::Recordset r = kd::gdbPos.openRecordset("SELECT * FROM SB_Quarter WHERE SB_IdNo = ? ORDER BY Start_Date",
                                                    dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {id});
        for (const QuarterRow& q : expected) {
            // Leaves only this helper, not the calling test, when a row is missing.
            ASSERT_FALSE(r.eof()) << "missing quarter " << q.start;
            EXPECT_EQ(r.value("Start_Date").toDate(), dmy(q.start));
            EXPECT_EQ(r.value("Open_Bal").toCurrency(), rs(q.open)) << q.start;
            EXPECT_EQ(r.value("Depo_Amt").toCurrency(), rs(q.depo)) << q.start;
            EXPECT_EQ(r.value("Wdrl_Amt").toCurrency(), rs(q.wdrl)) << q.start;
            EXPECT_EQ(r.value("IntCr_Amt").toCurrency(), rs(q.credit)) << q.start;
            EXPECT_EQ(r.value("Clos_Bal").toCurrency(), rs(q.close)) << q.start;
            const std::int32_t creditId = r.value("IntCr_TranId").toLong();
            EXPECT_EQ(creditId != 0, q.hasCreditTran) << q.start;
            if (creditId != 0) {
                // The quarter's link must lead to one real credit row of the same account and
                // amount.
                EXPECT_EQ(countOf("SELECT Count(*) AS N FROM SB_Tran WHERE Tran_IdNo = ? AND Tran_Type = 11"
                                  " AND Tran_Amt = ? AND SB_IdNo = ?",
                                  {creditId, rs(q.credit), id}),
                          1)
                    << q.start;
            }
            r.moveNext();
        }
        EXPECT_TRUE(r.eof()) << "more quarters than expected";
        r.close();
    }
};

}  // namespace kd::schemes::testing
