/*
 * Gives the branch-wise commission tests a common fixture: two branches, commission rates and
 * short helpers that insert accounts, deposits, certificates and receipts. SetUp builds on the
 * agency fixture and points the global gdbCommon at a scratch file, and TearDown undoes this in
 * reverse order. The helpers write through the global databases, so they can be called only after
 * SetUp.
 */
#pragma once
// Scratch files for the branch-wise commission: a scheme file, the agency
// file and a common file with two branches of its own (41 Mall Road, 42 Camp), the
// shipped NSC, KVP, RD and PPF commission rates (no TD or MIS rows).

#include "../../schemes/sb/tests/agency_files.h"

#include <kd/data/agency_file.h>
#include <kd/data/common_file.h>
#include <kd/data/databases.h>

#include <string>
#include <vector>

namespace kd::commission::testing {

class BranchWiseFiles : public kd::schemes::testing::WithAgency<> {
protected:
    void SetUp() override
    {
        WithAgency::SetUp();
        // A fatal failure inside the base SetUp only returns from that function, so it must be
        // checked here before its directory is used.
        if (HasFatalFailure()) return;
        const std::string root = dir_.path().toStdString();
        data::createCommonFile(root + "/Common.QDW");
        gdbCommon = dao::Engine::instance().defaultWorkspace().openDatabase(root + "/Common.QDW");
        gdbCommon.execute("INSERT INTO BranchMaster (Brnc_Sno, Brnc_Name) VALUES (41, 'Mall Road')", dao::opt::FailOnError);
        gdbCommon.execute("INSERT INTO BranchMaster (Brnc_Sno, Brnc_Name) VALUES (42, 'Camp')", dao::opt::FailOnError);
        addShippedRatesFrom(KD_COMMISSION_SHIPPED_RATES,
                            {"NSCCommIncRates", "KVPCommIncRates", "RDCommIncRates", "PPFCommIncRates"});
    }
    void TearDown() override
    {
        // The test may end before the file was opened, hence both checks. The global is closed and
        // reset before the base is torn down, so that the next test does not inherit this file.
        if (gdbCommon && gdbCommon.isOpen()) gdbCommon.close();
        gdbCommon = dao::Database();
        WithAgency::TearDown();
    }

    // Writes to the scheme file unless another database is named; a failing statement raises an
    // error instead of passing unnoticed.
    static void exec(const std::string& sql, const std::vector<dao::Variant>& p, dao::Database& db = gdbPos)
    {
        db.execute(sql, dao::opt::FailOnError, p);
    }
    static void rdAccount(int id, int branch)
    {
        // The account number is made from the id, so account 20 shows as R20 in the lists.
        exec("INSERT INTO RD_Main (RD_IdNo, Deno_Amt, Status, Pass_Date, Acnt_No, Brnc_Sno, Indv_Sno, Agnt_Sno) "
             "VALUES (?, 1000, 1, ?, ?, ?, 71, 3)",
             {id, dmy("01/01/2004"), "R" + std::to_string(id), branch});
    }
    static void rdDeposit(int account, int tran, const std::string& on, const std::string& amount)
    {
        exec("INSERT INTO RD_Tran (RD_Idno, Tran_Idno, Tran_Date, Tran_Amt, Tran_Type) VALUES (?, ?, ?, ?, 1)",
             {account, tran, dmy(on), rs(amount)});
    }
    // type 2 NSC, 3 KVP
    static void certificate(int sno, int type, int branch, const std::string& on, const std::string& amount)
    {
        exec("INSERT INTO NscKvpTransaction (Trans_Sno, NK_Type, NK_Date, NK_Amount, NK_RegNo, Brnc_Sno, Indv_Sno, "
             "Agnt_Sno, NK_Status) VALUES (?, ?, ?, ?, ?, ?, 70, 3, 0)",
             {sno, type, dmy(on), rs(amount), "NK" + std::to_string(sno), branch});
    }
    static void receipt(int id, int scheme, int schm, int tran, const std::string& on, const std::string& amount,
                        bool extra = false)
    {
        // One date serves as both deposit and receipt date, and the deposit amount is 0. The
        // receipt is tied to its deposit by scheme, account and transaction number.
        exec("INSERT INTO Comm_Recv (Comm_Idno, Scheme, Schm_Idno, Tran_Idno, Depo_Date, Depo_Amt, Recv_Date, "
             "Recv_Amt, IsExtra) VALUES (?, ?, ?, ?, ?, 0, ?, ?, ?)",
             {id, scheme, schm, tran, dmy(on), dmy(on), rs(amount), extra});
    }
    // A commission and incentive row of the rates file.
    static void rate(const char* table, const char* dateField, const char* commField, const char* incvField,
                     const std::string& from, double comm, double incv)
    {
        // Names of tables and fields cannot be bound as parameters, so they are joined into the
        // text. The row goes to gdbRates, not to the default scheme file.
        exec(std::string("INSERT INTO ") + table + " (" + dateField + ", " + commField + ", " + incvField +
                 ") VALUES (?, ?, ?)",
             {dmy(from), comm, incv}, gdbRates);
    }
};

}  // namespace kd::commission::testing
