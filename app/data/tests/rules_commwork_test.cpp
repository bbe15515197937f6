// The commission work table rebuilt on a scratch scheme file: which deposits
// come, in which order, how receipts pair with them, which receipts are
// irregular, the agency of a group, and a failing rebuild that leaves the
// table as it was.

#include "lookup_fixture.h"

#include <kd/data/rules_commwork.h>
#include <kd/data/scheme_tables.h>

#include <dao/error.h>
#include <dao/sqlfunction.h>

#include <algorithm>
#include <span>
#include <sstream>
#include <vector>

namespace kd::data {
namespace {

using namespace modNSC_Get;
using dao::Date;
using dao::Variant;

const Date kFrom = Date::fromYmd(2025, 4, 1);
const Date kUpto = Date::fromYmd(2025, 4, 30);

class CommWorkTest : public kd::data::testing::LookupFixture {
protected:
    void SetUp() override {
        LookupFixture::SetUp();
        gdbPos = ws().createDatabase(gsDataFolder + "/POS03.QDW");
        ASSERT_EQ(createSchemeFileTables(gdbPos), 0);
        gnAgntSno = 3;
        gbGroupMode = false;
    }
    static void exec(const std::string& sql, const std::vector<Variant>& p) {
        gdbPos.execute(sql, dao::opt::FailOnError, p);
    }
    static void purchase(int sno, int type, Date on, int amount, int agency = 3) {
        exec("INSERT INTO NscKvpTransaction (Trans_Sno, NK_Type, NK_Date, NK_Amount, NK_RegNo, Brnc_Sno, Indv_Sno, "
             "Agnt_Sno, NK_Status) VALUES (?, ?, ?, ?, ?, 2, 70, ?, 0)",
             {sno, type, on, amount, "NK" + std::to_string(sno), agency});
    }
    static void account(const char* table, const char* idCol, const char* amtCol, int id, int status, Date passed,
                        int amount, int agency = 3, int fdCode = 0) {
        std::string sql = std::string("INSERT INTO ") + table + " (" + idCol + ", " + amtCol +
                          ", Status, Pass_Date, Acnt_No, Brnc_Sno, Indv_Sno, Agnt_Sno" +
                          (fdCode ? ", FD_Code" : "") + ") VALUES (?, ?, ?, ?, ?, 4, 71, ?" + (fdCode ? ", ?" : "") +
                          ")";
        std::vector<Variant> p{id, amount, status, passed, "A" + std::to_string(id), agency};
        if (fdCode) p.push_back(fdCode);
        exec(sql, p);
    }
    static void ppfAccount(int id, int status, int agency = 3) {
        exec("INSERT INTO PPF_Main (PPF_Idno, Acnt_Status, Acnt_No, Brnc_Sno, Indv_Idno, Agnt_Sno) "
             "VALUES (?, ?, ?, 5, 72, ?)",
             {id, status, "P" + std::to_string(id), agency});
    }
    static void ppfDeposit(int account, int tran, Date on, int amount, int type = 1, bool dishonoured = false) {
        exec("INSERT INTO PPF_Tran (PPF_Idno, Tran_Idno, Tran_Date, Tran_Amt, Tran_Type, IsDisHonoured) "
             "VALUES (?, ?, ?, ?, ?, ?)",
             {account, tran, on, amount, type, dishonoured});
    }
    static void rdDeposit(int account, int tran, Date on, int amount, int type = 1, bool dishonoured = false) {
        exec("INSERT INTO RD_Tran (RD_Idno, Tran_Idno, Tran_Date, Tran_Amt, Tran_Type, IsDisHonoured) "
             "VALUES (?, ?, ?, ?, ?, ?)",
             {account, tran, on, amount, type, dishonoured});
    }
    // agency 0: a receipt whose agency is not known.
    static void receipt(int comm, int scheme, int schm, int tran, Date received, int amount, bool extra = false,
                        int agency = 0) {
        exec("INSERT INTO Comm_Recv (Comm_Idno, Scheme, Schm_Idno, Tran_Idno, Acnt_No, Depo_Date, Depo_Amt, "
             "Recv_Date, Recv_Amt, IsExtra, Agnt_Sno) VALUES (?, ?, ?, ?, 'X', ?, 1000, ?, ?, ?, ?)",
             {comm, scheme, schm, tran, Date::fromYmd(2020, 1, 1), received, amount, extra, agency});
    }

    // The rows as "scheme/account/deposit/receipt" plus the details a block checks.
    static std::vector<std::string> rows(bool details = false) {
        std::vector<std::string> out;
        dao::Recordset rs = gdbPos.openRecordset("Comm_Smry", dao::RecordsetType::Table);
        for (; !rs.eof(); rs.moveNext()) {
            std::ostringstream s;
            s << rs.value("Scheme").toLong() << "/" << rs.value("Schm_Idno").toLong() << "/"
              << rs.value("Tran_Idno").toLong() << "/" << rs.value("Comm_Idno").toLong();
            if (details) {
                const Variant recv = rs.value("Recv_Date");
                s << " brnc " << rs.value("Brnc_Sno").toLong() << " indv " << rs.value("Indv_Sno").toLong() << " "
                  << rs.value("Acnt_No").toString() << " " << rs.value("Depo_Date").toDate().toDmy() << " "
                  << rs.value("Depo_Amt").toCurrency().toString() << " recv "
                  << (recv.isNull() ? std::string("none") : recv.toDate().toDmy()) << " "
                  << rs.value("Recv_Amt").toCurrency().toString() << " dur " << rs.value("Duration").toLong()
                  << (rs.value("Comm_Rate").isNull() && rs.value("Comm_DueAmt").isNull() ? "" : " rate set");
            }
            out.push_back(s.str());
        }
        rs.close();
        return out;
    }
    // Rows must come block after block; inside a block in any order.
    static void expectBlocks(const std::vector<std::string>& got, const std::vector<std::vector<std::string>>& blocks) {
        std::size_t at = 0;
        for (std::size_t b = 0; b < blocks.size(); ++b) {
            std::vector<std::string> want = blocks[b];
            ASSERT_LE(at + want.size(), got.size()) << "block " << b;
            std::vector<std::string> have(got.begin() + static_cast<long>(at),
                                          got.begin() + static_cast<long>(at + want.size()));
            std::sort(want.begin(), want.end());
            std::sort(have.begin(), have.end());
            EXPECT_EQ(have, want) << "block " << b;
            at += want.size();
        }
        EXPECT_EQ(at, got.size()) << "rows beyond the blocks";
    }

    // One deposit of each kind that counts or does not.
    void fill() {
        const Date in = Date::fromYmd(2025, 4, 15);
        purchase(1, 2, kFrom, 1000);                       // NSC on the first day, received
        purchase(2, 3, kUpto, 2000);                       // KVP on the last day, not received
        purchase(3, 2, kFrom.addDays(-1), 3000);           // a day early
        purchase(4, 2, kUpto.addDays(1), 4000);            // a day late
        purchase(5, 3, Date::fromYmdHms(2025, 4, 30, 16, 0, 0), 500);  // late on the last day
        receipt(11, 2, 1, 0, Date::fromYmd(2025, 6, 1), 10);
        receipt(12, 3, 1, 0, Date::fromYmd(2025, 6, 1), 99);  // a KVP receipt does not pay an NSC

        ppfAccount(10, 1);
        ppfAccount(11, 0);                                  // not passed
        ppfDeposit(10, 100, in, 500);                       // received
        ppfDeposit(10, 101, in, 500, 1, true);              // dishonoured: absent
        ppfDeposit(10, 102, in, 500, 2);                    // not a deposit
        ppfDeposit(10, 103, in, 700);                       // not received
        ppfDeposit(11, 110, in, 500);
        receipt(21, 6, 10, 100, Date::fromYmd(2025, 6, 2), 5);

        account("RD_Main", "RD_IdNo", "Deno_Amt", 20, 1, in, 100);
        account("RD_Main", "RD_IdNo", "Deno_Amt", 21, 0, in, 100);  // not passed
        rdDeposit(20, 200, in, 100);                        // received
        rdDeposit(20, 201, in, 100, 1, true);               // dishonoured RD deposits still count
        rdDeposit(20, 202, in, 100);                        // a receipt names its number on another account
        rdDeposit(21, 210, in, 100);
        receipt(31, 5, 20, 200, Date::fromYmd(2025, 6, 3), 4);
        receipt(33, 5, 99, 202, Date::fromYmd(2025, 6, 3), 4);

        account("FD_Main", "FD_IdNo", "FD_Amt", 30, 1, in, 5000, 3, 5);
        account("FD_Main", "FD_IdNo", "FD_Amt", 31, 2, kUpto, 6000, 3, 3);
        account("FD_Main", "FD_IdNo", "FD_Amt", 32, 0, in, 7000, 3, 1);
        receipt(41, 7, 30, 0, Date::fromYmd(2025, 6, 4), 50);

        account("MIS_Main", "MIS_IdNo", "MIS_Amt", 40, 1, in, 9000);
        receipt(51, 8, 40, 0, Date::fromYmd(2025, 6, 6), 90);
        account("SCSS_MAIN", "SCSS_IdNo", "SCSS_Amt", 50, 1, in, 15000);

        receipt(91, 5, 0, 0, Date::fromYmd(2019, 1, 1), 300, true);  // extra, outside every period
        receipt(92, 2, 0, 0, Date::fromYmd(2025, 4, 2), 30, true);
    }
};

const CommSchemes kAll{true, true, true, true, true, true};

TEST_F(CommWorkTest, RowsComeSchemeBySchemeReceivedFirstThenExtra) {
    fill();
    RebuildCommSmry(kAll, kFrom, kUpto, "Comm_Smry");
    expectBlocks(rows(), {
                             {"2/1/1/11"},               // NSC/KVP received
                             {"3/2/2/0", "3/5/5/0"},     // NSC/KVP not received
                             {"6/10/100/21"},            // PPF received
                             {"6/10/103/0"},             // PPF not received
                             {"5/20/200/31"},            // RD received
                             {"5/20/201/0"},             // the dishonoured RD deposit; 202 is lost
                             {"7/30/30/41"},             // TD: the receipt with the full deposit
                             {"7/31/31/0"},
                             {"8/40/40/51"},
                             {},
                             {},
                             {"11/50/50/0"},
                             {"5/0/0/91", "2/0/0/92"},   // extra commission
                         });
}

TEST_F(CommWorkTest, RowsCarryTheDepositAndItsReceipt) {
    fill();
    RebuildCommSmry(kAll, kFrom, kUpto, "Comm_Smry");
    const std::vector<std::string> got = rows(true);
    for (const std::string& want : {
             std::string("2/1/1/11 brnc 2 indv 70 NK1 01/04/2025 1000 recv 01/06/2025 10 dur 0"),
             std::string("3/2/2/0 brnc 2 indv 70 NK2 30/04/2025 2000 recv none 0 dur 0"),
             std::string("6/10/100/21 brnc 5 indv 72 P10 15/04/2025 500 recv 02/06/2025 5 dur 0"),
             std::string("5/20/200/31 brnc 4 indv 71 A20 15/04/2025 100 recv 03/06/2025 4 dur 0"),
             std::string("7/30/30/41 brnc 4 indv 71 A30 15/04/2025 5000 recv 04/06/2025 50 dur 5"),
             std::string("7/31/31/0 brnc 4 indv 71 A31 30/04/2025 6000 recv none 0 dur 3"),
             std::string("11/50/50/0 brnc 4 indv 71 A50 15/04/2025 15000 recv none 0 dur 0"),
             std::string("5/0/0/91 brnc 0 indv 0 X 01/01/2020 1000 recv 01/01/2019 300 dur 0"),
         })
        EXPECT_EQ(std::count(got.begin(), got.end(), want), 1) << want;
}

TEST_F(CommWorkTest, OnlyTheChosenSchemes) {
    fill();
    struct Case {
        CommSchemes schemes;
        std::vector<std::string> want;
    };
    for (const Case& c : {
             Case{CommSchemes{}, {"5/0/0/91", "2/0/0/92"}},
             Case{CommSchemes{false, true}, {"5/20/200/31", "5/20/201/0", "5/0/0/91", "2/0/0/92"}},
             Case{CommSchemes{true}, {"2/1/1/11", "3/2/2/0", "3/5/5/0", "5/0/0/91", "2/0/0/92"}},
             Case{CommSchemes{false, false, false, true, false, true},
                  {"8/40/40/51", "11/50/50/0", "5/0/0/91", "2/0/0/92"}},
         }) {
        RebuildCommSmry(c.schemes, kFrom, kUpto, "Comm_Smry");
        std::vector<std::string> got = rows(), want = c.want;
        std::sort(got.begin(), got.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want);
    }
}

TEST_F(CommWorkTest, AnAgencyOfAGroupSeesItsOwnDepositsAndItsOwnOrUnknownExtraRows) {
    fill();  // extra rows 91 and 92 of no known agency
    purchase(6, 2, Date::fromYmd(2025, 4, 9), 800, 8);
    account("MIS_Main", "MIS_IdNo", "MIS_Amt", 41, 1, Date::fromYmd(2025, 4, 9), 800, 8);
    receipt(93, 8, 0, 0, Date::fromYmd(2025, 4, 9), 8, true, 8);
    receipt(94, 3, 0, 0, Date::fromYmd(2025, 4, 10), 7, true, 3);
    exec("UPDATE Comm_Recv SET Agnt_Sno = Null WHERE Comm_Idno = ?", {92});  // written before agencies were kept

    gbGroupMode = true;
    gnAgntSno = 8;
    RebuildCommSmry(kAll, kFrom, kUpto, "Comm_Smry");
    expectBlocks(rows(), {{"2/6/6/0"}, {"8/41/41/0"}, {"5/0/0/91", "2/0/0/92", "8/0/0/93"}});

    gnAgntSno = 3;
    RebuildCommSmry(CommSchemes{false, false, false, false, false, true}, kFrom, kUpto, "Comm_Smry");
    expectBlocks(rows(), {{"8/40/40/51"}, {"5/0/0/91", "2/0/0/92", "3/0/0/94"}});

    gbGroupMode = false;  // outside a group, every agency's rows are the file's
    RebuildCommSmry(CommSchemes{false, false, false, false, false, true}, kFrom, kUpto, "Comm_Smry");
    expectBlocks(rows(), {{"8/40/40/51"}, {"8/41/41/0"}, {"5/0/0/91", "2/0/0/92", "8/0/0/93", "3/0/0/94"}});
}

// Any mark but 0 makes a receipt irregular, as other tools write it (1) or
// this program does (-1); 0 and Null mark a deposit's own.
TEST_F(CommWorkTest, ExtraRowsAreTheReceiptsMarkedOtherThanNought) {
    for (const auto& [comm, mark] : {std::pair{61, Variant(1)}, std::pair{62, Variant(-1)}, std::pair{63, Variant(0)},
                                     std::pair{64, Variant(dao::Null)}})
        exec("INSERT INTO Comm_Recv (Comm_Idno, Scheme, Schm_Idno, Tran_Idno, Recv_Date, Recv_Amt, IsExtra) "
             "VALUES (?, 5, ?, 0, ?, 10, ?)",
             {comm, comm, Date::fromYmd(2025, 4, 2), mark});
    RebuildCommSmry(CommSchemes{}, kFrom, kUpto, "Comm_Smry");
    expectBlocks(rows(), {{"5/61/0/61", "5/62/0/62"}});
}

// With the caller's functions each deposit's row takes the rate and due they
// give for its scheme, account, day and amount; extra rows take 0 and 0.
TEST_F(CommWorkTest, EachDepositTakesTheRateAndDueTheCallersFunctionsGive) {
    fill();
    // Rate: the account's number; due: 1 % of the amount on the 15th, 2 % on other days.
    const dao::SqlFunctionScope rate(gdbPos, "test_rate", 4, false, [](std::span<const Variant> a) {
        return Variant(static_cast<double>(a[1].toLong()));
    });
    const dao::SqlFunctionScope due(gdbPos, "test_due", 4, false, [](std::span<const Variant> a) {
        const dao::Currency amount = a[3].toCurrency();
        return Variant(dao::Currency::fromUnits(amount.units() * (a[2].toDate().day() == 15 ? 1 : 2) / 100));
    });
    RebuildCommSmry(kAll, kFrom, kUpto, "Comm_Smry", gdbPos, {"test_rate", "test_due"});
    std::vector<std::string> got;
    dao::Recordset rs = gdbPos.openRecordset("SELECT * FROM Comm_Smry ORDER BY Scheme, Schm_Idno, Tran_Idno",
                                             dao::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext())
        got.push_back(std::to_string(rs.value("Scheme").toLong()) + "/" + std::to_string(rs.value("Schm_Idno").toLong()) +
                      "/" + std::to_string(rs.value("Tran_Idno").toLong()) + " " +
                      std::to_string(static_cast<int>(rs.value("Comm_Rate").toDouble())) + " " +
                      rs.value("Comm_DueAmt").toCurrency().toString());
    rs.close();
    EXPECT_EQ(got, (std::vector<std::string>{"2/0/0 0 0", "2/1/1 1 20", "3/2/2 2 40", "3/5/5 5 10", "5/0/0 0 0", "5/20/200 20 1",
                                             "5/20/201 20 1", "6/10/100 10 5", "6/10/103 10 7", "7/30/30 30 50",
                                             "7/31/31 31 120", "8/40/40 40 90", "11/50/50 50 150"}));
}

// An RD or PPF deposit's receipts are those carrying its number: its own is
// listed with it, one of another account keeps it off the list, one of
// another scheme leaves it not received.
TEST_F(CommWorkTest, ADepositIsPairedWithItsOwnReceiptAmongThoseCarryingItsNumber) {
    const Date in = Date::fromYmd(2025, 4, 15);
    account("RD_Main", "RD_IdNo", "Deno_Amt", 20, 1, in, 100);
    account("RD_Main", "RD_IdNo", "Deno_Amt", 22, 1, in, 100);
    ppfAccount(10, 1);
    rdDeposit(20, 300, in, 100);  // its own receipt and another account's
    receipt(71, 5, 22, 300, Date::fromYmd(2025, 6, 3), 4);
    receipt(72, 5, 20, 300, Date::fromYmd(2025, 6, 3), 4);
    rdDeposit(20, 301, in, 100);  // only a PPF receipt carries the number
    receipt(73, 6, 20, 301, Date::fromYmd(2025, 6, 3), 4);
    rdDeposit(22, 302, in, 100);  // only another account's receipt
    receipt(74, 5, 20, 302, Date::fromYmd(2025, 6, 3), 4);
    rdDeposit(20, 303, in, 100);   // none
    ppfDeposit(10, 300, in, 500);  // its own receipt and another account's
    receipt(75, 6, 12, 300, Date::fromYmd(2025, 6, 2), 5);
    receipt(76, 6, 10, 300, Date::fromYmd(2025, 6, 2), 5);

    RebuildCommSmry(CommSchemes{false, true, true}, kFrom, kUpto, "Comm_Smry");
    expectBlocks(rows(), {{"6/10/300/76"}, {"5/20/300/72"}, {"5/20/301/0", "5/20/303/0"}});
}

TEST_F(CommWorkTest, AFailingRebuildLeavesTheTableAsItWas) {
    fill();
    RebuildCommSmry(kAll, kFrom, kUpto, "Comm_Smry");
    gdbPos.execute("UPDATE Comm_Smry SET Comm_Rate = 1.5 WHERE Scheme = 7");  // what the form wrote afterwards
    const std::vector<std::string> before = rows(true);

    // The last scheme's table is gone: the deletion and every row copied so far are undone.
    gdbPos.execute("DROP TABLE SCSS_MAIN");
    EXPECT_THROW(RebuildCommSmry(kAll, kFrom, kUpto, "Comm_Smry"), dao::Error);
    EXPECT_EQ(rows(true), before);
    EXPECT_FALSE(gdbPos.workspace().inTransaction());
}

}  // namespace
}  // namespace kd::data
