#pragma once
// Running RD accounts with unpaid instalments as on 31/12/2026 (the clock
// stands at 17/12/2026): two holders of one family in one city, one holder
// with neither, two branches, a second agency's account.
//
//   acct  rd  holder       deno  first unpaid  branch  agency  note
//   6020  20  Anil Kapoor   500  10/12/2026    1       1       last deposit cash
//   6021  21  Anil Kapoor  1000  30/06/2026    1       1       six months back
//   6022  22  Bela Rao      200  29/06/2026    1       1       a day more
//   6023  23  Bela Rao      300  10/11/2026    2       1
//   6024  24  Aarav Shah    100  10/01/2027    1       1       not yet due
//   6025  25  Aarav Shah    400  (zero date)   1       1
//   6026  26  Aarav Shah    250  10/11/2026    1       1       closed
//   6027  27  Aarav Shah    600  10/10/2026    1       2

#include "rd_fixture.h"

#include <dao/clock.h>

namespace kd::schemes::rd::testing {

class PendingTest : public RdTest {
protected:
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2026, 12, 17, 10, 0, 0)};

    void SetUp() override
    {
        RdTest::SetUp();
        if (HasFatalFailure()) return;
        addBranch(2, "Civil Lines");
        addClient(2, "Anil Kapoor");
        addClient(3, "Bela Rao");
        addClient(4, "Aarav Shah");
        gdbAgent.execute("UPDATE INDIVIDUAL SET Fmly_Sno = 5, Indv_City = 11, City_Locat = 21, Indv_Add1 = '12 Mall Road', "
                         "Indv_Add4 = 'Pune 411001', Indv_PhnR = '020-555' WHERE Indv_Sno = 2");
        gdbAgent.execute("UPDATE INDIVIDUAL SET Fmly_Sno = 5, Indv_City = 11, City_Locat = 22, Indv_Add1 = '4 Hill Road' "
                         "WHERE Indv_Sno = 3");
        gdbAgent.execute("INSERT INTO FAMILY (Fmly_Sno, Fmly_Name, Fmly_NmPst, Fmly_Add1, Fmly_Add2) "
                         "VALUES (5, 'Kapoor Family', 'Kapoor Family (Pune)', '12 Mall Road', 'Shivaji Nagar')");
        // Code 11 is also a locality: only the city list names a city.
        gdbCommon.execute("INSERT INTO GENE_HELP (Help_Type, HELP_Code, Help_Desc) VALUES "
                          "(11, 11, 'Pune'), (12, 21, 'Kothrud'), (12, 22, 'Aundh'), (12, 11, 'Baner')");
        pdAccount(20, 2, 500, ymd(2026, 12, 10), "6020");
        pdAccount(21, 2, 1000, ymd(2026, 6, 30), "6021");
        pdAccount(22, 3, 200, ymd(2026, 6, 29), "6022");
        pdAccount(23, 3, 300, ymd(2026, 11, 10), "6023", 2);
        pdAccount(24, 4, 100, ymd(2027, 1, 10), "6024");
        pdAccount(25, 4, 400, dao::Date(), "6025");
        pdAccount(26, 4, 250, ymd(2026, 11, 10), "6026", 1, 2);
        pdAccount(27, 4, 600, ymd(2026, 10, 10), "6027", 1, 1, 2);
        // The latest deposit of 6020 was in cash.
        gdbPos.execute("INSERT INTO RD_Tran (RD_Idno, Tran_Idno, Tran_Date, Tran_Amt, IrRegular_Amt, Tran_Type, Pnlt_Amt, "
                       "Rebate_Amt, Gap_Mnth, Depo_By, Form_Grp, IsDisHonoured) "
                       "VALUES (20, 2001, ?, 500, 0, 1, 0, 0, 0, 2, 0, 0)",
                       dao::opt::None, {ymd(2026, 11, 10)});
    }

    // An account of 12 paid instalments (Regular_Bal 12 x deno) whose first
    // unpaid instalment falls due on `fup`.
    static void pdAccount(int rdId, int client, std::int64_t deno, dao::Date fup, const std::string& acntNo,
                          int branch = 1, int status = 1, int agency = 1)
    {
        addAccount(rdId, client, deno, ymd(2025, 6, 10), 12, rdId * 100, ymd(2025, 6, 10), acntNo);
        gdbPos.execute("UPDATE RD_Main SET FUP_Date = ?, Brnc_Sno = ?, Status = ?, Agnt_Sno = ?, iAcnt_No = ?, "
                       "Card_No = ? WHERE RD_IdNo = ?",
                       dao::opt::None,
                       {fup.isZero() ? dao::Variant(dao::Date()) : dao::Variant(fup), branch, status, agency,
                        std::stoi(acntNo), "C" + acntNo, rdId});
    }

    static void pdCheque(int rdId, int chqNo, dao::Date due, dao::Date chqDate, bool exhaust, bool deposited)
    {
        gdbPos.execute("INSERT INTO RDAdvChq (RD_IdNo, Brnc_Sno, DateOfChqRec, Bank_name, Chq_No, Due_Date, Cheque_Date, "
                       "Deposit, Exhaust, [Return], Chq_Idno) VALUES (?, 1, ?, 'State Bank', ?, ?, ?, ?, ?, 0, ?)",
                       dao::opt::None,
                       {rdId, ymd(2026, 11, 1), chqNo, due, chqDate, deposited, exhaust, chqNo});
    }

    // Two open cheques of 6020 for its first unpaid month, a deposited one of
    // 6021's, one of 6027 for a later month, and 6022's for 6023's due date.
    static void addPendingCheques()
    {
        pdCheque(20, 112, ymd(2026, 12, 10), ymd(2026, 12, 9), false, false);
        pdCheque(20, 111, ymd(2026, 12, 10), ymd(2026, 12, 8), true, false);
        pdCheque(21, 300, ymd(2026, 6, 30), ymd(2026, 6, 28), false, true);
        pdCheque(27, 400, ymd(2026, 11, 10), ymd(2026, 11, 8), false, false);
        pdCheque(22, 500, ymd(2026, 11, 10), ymd(2026, 11, 8), false, false);
    }
};

}  // namespace kd::schemes::rd::testing
