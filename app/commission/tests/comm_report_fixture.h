/*
 * Prepares a common file with one agency and one branch beside the scheme file, and offers helpers
 * that enter accounts, deposits and certificates under the different schemes. Setup makes agency 4
 * the current one through a global, and teardown restores the earlier number. The entry helpers
 * write through the global gdbPos, so they are called after setup, and they take the agency as an
 * argument so that a test can also enter another agency's business.
 */
#pragma once
// Scratch scheme, common and rates files holding one agency's business in
// April and May 2010 under every scheme of the commission report.

#include "../../schemes/sb/tests/sb_fixture.h"
#include "taxed_years.h"

#include <kd/data/common_file.h>
#include <kd/data/current_agency.h>
#include <kd/data/databases.h>

#include <string>

namespace kd::commission::testing {

class CommReportFiles : public kd::schemes::testing::SchemeFiles {
protected:
    // Taken at construction, before SetUp changes the global, so that it holds the earlier value.
    std::int16_t savedAgency_ = gnAgntSno;

    void SetUp() override
    {
        SchemeFiles::SetUp();
        // Stops here if the scheme file could not be built, since the folder and databases used
        // below depend on it.
        if (HasFatalFailure()) return;
        const std::string root = dir_.path().toStdString();
        data::createCommonFile(root + "/Common.QDW");
        gdbCommon = dao::Engine::instance().defaultWorkspace().openDatabase(root + "/Common.QDW");
        gnAgntSno = 4;
        // A test must pass 37 as the branch for its rows to match this branch; the agency row
        // below goes with gnAgntSno in the same way.
        gdbCommon.execute(
            "INSERT INTO BranchMaster (Brnc_Sno, Brnc_NameD, Brnc_Name) VALUES (37, 'Mall Road', 'Mall Road')",
            dao::opt::FailOnError);
        gdbCommon.execute("INSERT INTO AGENT (Agnt_Sno, Agnt_Name, Agnt_Add1, Agnt_Add2) VALUES "
                          "(4, 'Verma Savings Agency', '12 Station Road', 'Pune')",
                          dao::opt::FailOnError);
    }
    void TearDown() override
    {
        gnAgntSno = savedAgency_;
        // The handle is empty if setup stopped early, so it is tested before it is asked whether
        // it is open.
        if (gdbCommon && gdbCommon.isOpen()) gdbCommon.close();
        gdbCommon = dao::Database();
        SchemeFiles::TearDown();
    }

    // Not part of SetUp: a test calls it when it wants the shipped rates and can otherwise enter
    // rates of its own.
    static void shippedCommission()
    {
        addShippedRatesFrom(KD_COMMISSION_SHIPPED_RATES,
                            {"PPFCommIncRates", "NSCCommIncRates", "KVPCommIncRates", "RDCommIncRates",
                             "FD_IncCommRates", "MIS_IncCommRates", "SCSS_IncCommRates", "TDS_Rate"});
    }

    // Values are bound in the order of the question marks, and a statement that fails raises an
    // error instead of leaving the test short of a row.
    static void exec(const std::string& sql, const std::vector<dao::Variant>& values)
    {
        gdbPos.execute(sql, dao::opt::FailOnError, values);
    }
    // An RD account with its next due date, and its transactions.
    static void rdAccount(int id, int agency, int branch, const char* card, const char* acnt, const char* fup)
    {
        exec("INSERT INTO RD_Main (RD_Idno, Agnt_Sno, Brnc_Sno, Card_No, Acnt_No, FUP_Date) VALUES (?, ?, ?, ?, ?, ?)",
             {id, agency, branch, std::string(card), std::string(acnt), dmy(fup)});
    }
    // The transaction belongs to the account with the same id, which carries the agency and
    // branch, so rdAccount is needed for it too.
    static void rdTran(int id, int tran, const char* date, const char* amount, int type, bool dishonoured = false)
    {
        exec("INSERT INTO RD_Tran (RD_Idno, Tran_Idno, Tran_Date, Tran_Amt, Tran_Type, IsDisHonoured) "
             "VALUES (?, ?, ?, ?, ?, ?)",
             {id, tran, dmy(date), rs(amount), type, dishonoured});
    }
    // The opening amount is kept on the account itself; later deposits go in through ppfTran.
    static void ppfAccount(int id, int agency, int branch, const char* folio, const char* open, const char* amount)
    {
        exec("INSERT INTO PPF_Main (PPF_Idno, Agnt_Sno, Brnc_Sno, Ldgr_FoNo, Open_Date, Open_Amt) "
             "VALUES (?, ?, ?, ?, ?, ?)",
             {id, agency, branch, std::string(folio), dmy(open), rs(amount)});
    }
    static void ppfTran(int id, int tran, const char* date, const char* amount, int type)
    {
        exec("INSERT INTO PPF_Tran (PPF_Idno, Tran_Idno, Tran_Date, Tran_Amt, Tran_Type) VALUES (?, ?, ?, ?, ?)",
             {id, tran, dmy(date), rs(amount), type});
    }
    // A TD, MIS or SCSS account: `table` and its amount column.
    static void account(const char* table, const char* amountColumn, int agency, int branch, const char* book,
                        const char* rcpt, const char* open, const char* pass, const char* amount)
    {
        // Table and column names cannot be bound as parameters, so they are joined into the
        // statement, while the values are still bound. The caller must pass a table that has these
        // columns.
        exec(std::string("INSERT INTO ") + table + " (Agnt_Sno, Brnc_Sno, Book_No, Rcpt_No, Open_Date, Pass_Date, " +
                 amountColumn + ") VALUES (?, ?, ?, ?, ?, ?, ?)",
             {agency, branch, std::string(book), std::string(rcpt), dmy(open), dmy(pass), rs(amount)});
    }
    // The type is the certificate kind's code, and it comes first in the arguments but after the
    // agency in the bound values.
    static void certificate(int type, int agency, int branch, const char* reg, const char* date, const char* amount)
    {
        exec("INSERT INTO NscKvpTransaction (Agnt_Sno, NK_Type, Brnc_Sno, NK_RegNo, NK_Date, NK_Amount) "
             "VALUES (?, ?, ?, ?, ?, ?)",
             {agency, type, branch, std::string(reg), dmy(date), rs(amount)});
    }
};

}  // namespace kd::commission::testing
