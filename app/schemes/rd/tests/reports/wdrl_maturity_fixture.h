/*
 * Builds the rows that report queries are checked against, in layers: SetUp writes the help codes,
 * a second branch, a family and three holders, and a test then calls addWithdrawals, addAdvCheques
 * or addMaturities for the accounts it needs. The small static helpers run plain SQL on the global
 * databases, gdbAgent for holders and gdbPos for accounts and transactions. Accounts are first
 * made by addAccount and then completed by updates keyed on their id, so the order inside a
 * builder matters. The builders use separate ids, 10 to 14, 30 to 33 and 20 to 25, so their
 * accounts do not collide.
 */
#pragma once
// Agency 01 with holders in a family, a city and a locality (one without
// any of them), RD accounts with withdrawals, matured and running accounts
// and advance cheques, for the withdrawal, maturity and cheque-register
// printouts.

#include "rd_fixture.h"

#include <kd/data/databases.h>

#include <string>

namespace kd::schemes::rd::testing {

class WdrlMaturityTest : public RdTest {
protected:
    void SetUp() override
    {
        RdTest::SetUp();
        if (HasFatalFailure()) return;
        // Type 11 holds the cities and type 12 the localities; a code is unique only within its
        // type, as code 1 appears in both. The first entry spells out std::tuple because the
        // element type of the list is deduced from it.
        for (auto [type, code, desc] : {std::tuple{11, 21, "Agra"}, {11, 22, "Bhopal"}, {12, 31, "Civil Lines"},
                                        {12, 32, "Tajganj"}, {11, 1, "Not Defined"}, {12, 1, "Not Defined"}})
            gdbCommon.execute("INSERT INTO GENE_HELP (Help_Type, Help_Code, Help_Desc) VALUES (?, ?, ?)",
                              dao::opt::None, {type, code, std::string(desc)});
        addBranch(2, "Civil Lines PO");
        gdbAgent.execute("INSERT INTO FAMILY (Fmly_Sno, Fmly_Name, Fmly_NmPst, Fmly_Add1) VALUES (5, 'Kapoor', "
                         "'Kapoor Family', '12 Mall Road')");
        // The numbers refer to rows written above: family 5, city 21 and locality 31. A 0, as for
        // Bela's family and locality, matches none of them, which gives the reports a holder with
        // blanks.
        holder(2, "Anil Kapoor", 5, 21, 31);
        holder(3, "Bela Rao", 0, 21, 0);
        holder(4, "Chetan Das", 0, 22, 32);
    }

    static void holder(int sno, const std::string& name, int family, int city, int locality)
    {
        // The name fills both name columns, and its first four characters make the address, so
        // Chetan Das lives in "Chet Street".
        gdbAgent.execute("INSERT INTO INDIVIDUAL (Indv_Sno, Indv_Name, Indv_NmPst, Fmly_Sno, Indv_City, City_Locat, "
                         "Indv_Add1, Indv_PhnR, Indv_PhnO) VALUES (?, ?, ?, ?, ?, ?, ?, '2201', '3302')",
                         dao::opt::None, {sno, name, name, family, city, locality, name.substr(0, 4) + " Street"});
    }

    // A withdrawal row of an account (transaction type 2).
    static void withdraw(int rdId, int tranId, dao::Date on, std::int64_t amount)
    {
        // Writes the transaction alone; the totals and balances on the account are set apart by
        // setWithdrawal, and the caller keeps the two in step.
        gdbPos.execute("INSERT INTO RD_Tran (RD_Idno, Tran_Idno, Tran_Date, Tran_Amt, IrRegular_Amt, Tran_Type, "
                       "Pnlt_Amt, Rebate_Amt, Gap_Mnth, Depo_By, Form_Grp, IsDisHonoured) "
                       "VALUES (?, ?, ?, ?, 0, 2, 0, 0, 0, 1, 0, 0)",
                       dao::opt::None, {rdId, tranId, on, rs(amount)});
    }
    // Sets the account's own summary of its withdrawals. The amount owed is split in two, bal and
    // intBal, and the withdrawal list reports their sum. An id without an account changes nothing
    // and raises no error here, so addAccount must come first.
    static void setWithdrawal(int rdId, dao::Date on, std::int64_t amount, std::int64_t bal, std::int64_t intBal)
    {
        gdbPos.execute("UPDATE RD_Main SET Wdrl_Date = ?, Wdrl_Amt = ?, Wdrl_Bal = ?, WdInt_Bal = ? WHERE RD_IdNo = ?",
                       dao::opt::None, {on, rs(amount), rs(bal), rs(intBal), rdId});
    }
    // The assignments go into the statement as written, so text values need their own quotes, as
    // in Card_No = 'C10'; only the id is bound.
    static void setAccount(int rdId, const std::string& assignments)
    {
        gdbPos.execute("UPDATE RD_Main SET " + assignments + " WHERE RD_IdNo = ?", dao::opt::None, {rdId});
    }

    // Withdrawals: 5010 (Anil) twice, 3100 still owed; 5011 (Bela) repaid;
    // 5012 (Anil, matured) 500 owed; 5013 (Chetan, branch 2) 200 owed.
    void addWithdrawals()
    {
        addAccount(10, 2, 1000, ymd(2022, 1, 10), 24, 1000, ymd(2022, 1, 10), "5010");
        addAccount(11, 3, 500, ymd(2022, 2, 10), 24, 1100, ymd(2022, 2, 10), "5011");
        addAccount(12, 2, 200, ymd(2021, 3, 10), 24, 1200, ymd(2021, 3, 10), "5012");
        addAccount(13, 4, 300, ymd(2022, 4, 10), 24, 1300, ymd(2022, 4, 10), "5013");
        // 5014 gets no withdrawal, so it shows whether a list wrongly takes in accounts without
        // one.
        addAccount(14, 4, 100, ymd(2022, 4, 10), 24, 1400, ymd(2022, 4, 10), "5014");
        setAccount(10, "iAcnt_No = 5010, Card_No = 'C10'");
        setAccount(11, "iAcnt_No = 5011, Card_No = 'C11'");
        // Status 3 keeps 5012 out of the default list; it appears only when every status is asked
        // for.
        setAccount(12, "iAcnt_No = 5012, Card_No = 'C12', Status = 3");
        setAccount(13, "iAcnt_No = 5013, Card_No = 'C13', Brnc_Sno = 2");
        setAccount(14, "iAcnt_No = 5014, Card_No = 'C14'");
        withdraw(10, 2001, ymd(2024, 3, 1), 2000);
        withdraw(10, 2002, ymd(2024, 6, 1), 1500);
        // Sums up both withdrawals: the later date, 2000 + 1500 = 3500 withdrawn, and 3000 + 100 =
        // 3100 owed.
        setWithdrawal(10, ymd(2024, 6, 1), 3500, 3000, 100);
        withdraw(11, 2101, ymd(2024, 4, 10), 1000);
        setWithdrawal(11, ymd(2024, 4, 10), 1000, 0, 0);
        withdraw(12, 2201, ymd(2024, 5, 5), 800);
        setWithdrawal(12, ymd(2024, 5, 5), 800, 500, 0);
        withdraw(13, 2301, ymd(2024, 2, 20), 600);
        // Both parts of the balance are non-zero, so a total that left one out would not reach
        // 200.
        setWithdrawal(13, ymd(2024, 2, 20), 600, 150, 50);
    }

    // Advance cheques: 7030 (Anil) 111 and 112 (exhausting), 7031 (Bela) 211
    // (exhausting), 7032 (Chetan) 311; 7033 is another agency's.
    void addAdvCheques()
    {
        addAccount(30, 2, 1000, ymd(2024, 1, 10), 12, 3000, ymd(2024, 1, 10), "7030");
        addAccount(31, 3, 500, ymd(2024, 1, 10), 12, 3100, ymd(2024, 1, 10), "7031");
        addAccount(32, 4, 300, ymd(2024, 1, 10), 12, 3200, ymd(2024, 1, 10), "7032");
        addAccount(33, 3, 100, ymd(2024, 1, 10), 12, 3300, ymd(2024, 1, 10), "7033");
        // The numeric account number must agree with the text one given above: id 30 gives 7030.
        for (int id : {30, 31, 32, 33}) setAccount(id, "iAcnt_No = " + std::to_string(7000 + id));
        setAccount(33, "Agnt_Sno = 2");
        struct Chq {
            int rdId;
            const char* acnt;
            int no;
            dao::Date received, due;
            std::int64_t amount;
            bool exhaust;
        };
        // Cheques 111, 211 and 411 share a due date but not a date of receipt, and 311 is received
        // and due later than the rest, so selecting by either date gives different sets.
        const Chq chqs[] = {
            {30, "7030", 111, ymd(2025, 1, 5), ymd(2025, 2, 10), 1000, false},
            {30, "7030", 112, ymd(2025, 1, 5), ymd(2025, 3, 10), 1000, true},
            {31, "7031", 211, ymd(2025, 1, 20), ymd(2025, 2, 10), 500, true},
            {32, "7032", 311, ymd(2025, 2, 1), ymd(2025, 4, 10), 300, false},
            {33, "7033", 411, ymd(2025, 1, 10), ymd(2025, 2, 10), 100, false},
        };
        // The single due date fills the period's start and end as well as the due and cheque
        // dates, and the cheque number also serves as the row's Chq_Idno.
        for (const Chq& c : chqs)
            gdbPos.execute("INSERT INTO RDAdvChq (RD_IdNo, Brnc_Sno, Acnt_No, DateOfChqRec, Bank_name, NoOfChq, Amnt, "
                           "Chq_No, Periodfrom, PeriodTo, Due_Date, Cheque_Date, Deposit, NoOfMonths, Exhaust, Return, "
                           "Chq_Idno) VALUES (?, 1, ?, ?, 'State Bank', 1, ?, ?, ?, ?, ?, ?, 0, 1, ?, 0, ?)",
                           dao::opt::None,
                           {c.rdId, std::string(c.acnt), c.received, rs(c.amount), c.no, c.due, c.due, c.due, c.due,
                            c.exhaust, c.no});
    }

    // Running 6020 and 6021 (Anil, due 15/07/2025 and 10/03/2025) and 6024
    // (Chetan, 31/03/2025); 6022 matured (Bela, closed 05/01/2025), 6023
    // prematured (Chetan, closed 20/02/2025, due 2027); 6025 transferred.
    void addMaturities()
    {
        struct Acc {
            int id, client;
            std::int64_t deno;
            const char* acnt;
            int status, branch;
            dao::Date mat;
            std::int64_t matAmt;
            dao::Date closed;
            std::int64_t closedAmt;
        };
        // Running accounts carry an empty closing date and a zero closing amount, and so does the
        // transferred 6025. 6022 closed four days after its maturity date, while 6023 closed in
        // 2025 though due in 2027, so due and closing dates pick different accounts.
        const Acc accs[] = {
            {20, 2, 1000, "6020", 1, 1, ymd(2025, 7, 15), 70000, {}, 0},
            {21, 2, 500, "6021", 1, 2, ymd(2025, 3, 10), 35000, {}, 0},
            {22, 3, 200, "6022", 3, 1, ymd(2025, 1, 1), 14500, ymd(2025, 1, 5), 14000},
            {23, 4, 300, "6023", 4, 2, ymd(2027, 1, 1), 21000, ymd(2025, 2, 20), 9000},
            {24, 4, 300, "6024", 1, 1, ymd(2025, 3, 31), 21000, {}, 0},
            {25, 3, 100, "6025", 5, 1, ymd(2025, 3, 1), 7000, {}, 0},
        };
        for (const Acc& a : accs) {
            addAccount(a.id, a.client, a.deno, ymd(2020, 1, 1), 1, a.id * 100, ymd(2020, 1, 1), a.acnt);
            // Replaces what addAccount stored with the values of the table. The regular balance is
            // ten times the denomination, so 6020 with 1000 gets 10000.
            gdbPos.execute("UPDATE RD_Main SET iAcnt_No = ?, Card_No = ?, Status = ?, Brnc_Sno = ?, Mat_Date = ?, "
                           "Mat_Amt = ?, AcMat_Date = ?, AcMat_Amt = ?, Regular_Bal = ? WHERE RD_IdNo = ?",
                           dao::opt::None,
                           {std::stoi(a.acnt), std::string("K") + a.acnt, a.status, a.branch, a.mat, rs(a.matAmt),
                            a.closed, rs(a.closedAmt), rs(a.deno * 10), a.id});
        }
    }
};

}  // namespace kd::schemes::rd::testing
