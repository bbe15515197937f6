#pragma once
// Agency 01 with three holders for the lists printed by holder: Asha (family
// "Rao Family", Agra / Sadar), Bina (family "Das Family", Bhopal / Arera) and
// Chetan, who has no family, city or locality; branches Mall Road (1) and
// Civil Lines (2).

#include "rd_fixture.h"

#include <rd/holder_lists.h>

#include <string>
#include <vector>

namespace kd::schemes::rd::testing {

class HolderListsTest : public RdTest {
protected:
    void SetUp() override
    {
        RdTest::SetUp();
        if (HasFatalFailure()) return;
        addBranch(2, "Civil Lines");
        gdbAgent.execute("INSERT INTO FAMILY (Fmly_Sno, Fmly_Name, Fmly_NmPst) VALUES (4, 'Rao Family', 'Rao Family')");
        gdbAgent.execute("INSERT INTO FAMILY (Fmly_Sno, Fmly_Name, Fmly_NmPst) VALUES (5, 'Das Family', 'Das Family')");
        for (auto [type, code, desc] : {std::tuple{11, 21, "Agra"}, std::tuple{11, 22, "Bhopal"},
                                        std::tuple{12, 31, "Sadar"}, std::tuple{12, 32, "Arera"}})
            gdbCommon.execute("INSERT INTO GENE_HELP (Help_Type, Help_Code, Help_Desc) VALUES (?, ?, ?)",
                              dao::opt::None, {type, code, std::string(desc)});
        addClient(7, "Asha Rao");
        addClient(8, "Bina Das");
        addClient(9, "Chetan O'Neil");
        gdbAgent.execute("UPDATE INDIVIDUAL SET Fmly_Sno = 4, Indv_City = 21, City_Locat = 31, "
                         "Indv_Add1 = '12 Mall Road', Indv_Add2 = 'Agra' WHERE Indv_Sno = 7");
        gdbAgent.execute("UPDATE INDIVIDUAL SET Fmly_Sno = 5, Indv_City = 22, City_Locat = 32, "
                         "Indv_Add1 = '4 Lake View', Indv_Add2 = 'Bhopal' WHERE Indv_Sno = 8");
    }

    // An account of `client` passed on `pass` (one instalment paid), then
    // the columns given.
    static void account(int rdId, int client, std::int64_t deno, dao::Date pass, const std::string& acntNo,
                        const std::string& set = {})
    {
        addAccount(rdId, client, deno, pass, 1, rdId * 100, pass, acntNo);
        gdbPos.execute("UPDATE RD_Main SET iAcnt_No = ? WHERE RD_IdNo = ?", dao::opt::None,
                       {std::atof(acntNo.c_str()), rdId});
        if (!set.empty()) gdbPos.execute("UPDATE RD_Main SET " + set + " WHERE RD_IdNo = ?", dao::opt::None, {rdId});
    }

    // Accounts of every status: 30 Asha running, 31 Bina transferred
    // (branch 2), 32 Chetan matured ("O'3"), 33 Asha not passed, 34 Bina
    // closed early, 35 Chetan extended.
    static void accountListAccounts()
    {
        account(30, 7, 500, ymd(2023, 1, 10), "3001");
        account(31, 8, 1000, ymd(2023, 3, 10), "3002", "Status = 2, Brnc_Sno = 2");
        account(32, 9, 300, ymd(2022, 5, 5), "O'3", "Status = 3");
        addAccount(33, 7, 200, ymd(2023, 6, 1), 1, 3300, dao::Date(), "3004");  // not passed
        account(34, 8, 700, ymd(2021, 2, 1), "3005", "Status = 4");
        account(35, 9, 100, ymd(2019, 1, 1), "3006", "Status = 6, Extn_Type = 'E', Extn_Yrs = 5");
    }

    // Asha's running account 30 and Bina's transferred 31 with deposits of
    // every kind; those with a collection due left: 3001 (200), 3005 (300,
    // Bina's) and 3006 (500).
    static void collectionDueDeposits()
    {
        account(30, 7, 500, ymd(2023, 1, 10), "3001");
        account(31, 8, 1000, ymd(2023, 3, 10), "3002", "Status = 2");
        tran(3001, 30, ymd(2024, 2, 5), 500, 1, 5, 0, 200, false);
        tran(3002, 30, ymd(2024, 3, 5), 500, 1, 0, 0, 0, false);     // nothing due
        tran(3003, 30, ymd(2024, 3, 6), 500, 1, 0, 0, 100, true);    // dishonoured
        tran(3004, 30, ymd(2024, 3, 7), 500, 2, 0, 0, 50, false);    // a withdrawal
        tran(3005, 31, ymd(2024, 2, 10), 1000, 1, 0, 10, 300, false);
        tran(3006, 30, ymd(2024, 4, 15), 500, 1, 0, 0, 500, false);
    }

    // Accounts unpaid from their FUP date: as on 31/08/2023 2001 (Asha, 7
    // months), 2003 (Chetan, 60) and 2007 (Bina, 9, branch 2) have lapsed.
    static void lapsedAccounts()
    {
        const dao::Date far = ymd(2030, 1, 1);
        lapsing(20, 7, "2001", ymd(2023, 1, 1), far);
        lapsing(21, 8, "2002", ymd(2023, 2, 28), far);
        lapsing(22, 9, "2003", ymd(2018, 8, 31), ymd(2023, 8, 30));
        lapsing(23, 7, "2004", ymd(2018, 7, 31), far);
        lapsing(24, 8, "2005", ymd(2023, 1, 1), far, "Status = 3");
        lapsing(25, 9, "2006", ymd(2022, 12, 1), ymd(2023, 6, 30));
        lapsing(26, 8, "2007", ymd(2022, 11, 15), far, "Brnc_Sno = 2");
    }
    static void lapsing(int rdId, int client, const std::string& acntNo, dao::Date fup, dao::Date mat,
                        const std::string& set = {})
    {
        account(rdId, client, 100 * (rdId - 19), ymd(2018, 1, 1), acntNo, set);
        gdbPos.execute("UPDATE RD_Main SET FUP_Date = ?, Mat_Date = ? WHERE RD_IdNo = ?", dao::opt::None,
                       {fup, mat, rdId});
    }

    static void tran(int tranId, int rdId, dao::Date on, int amount, int type, int penalty, int rebate, int due,
                     bool dishonoured)
    {
        gdbPos.execute("INSERT INTO RD_Tran (RD_Idno, Tran_Idno, Tran_Date, Tran_Amt, IrRegular_Amt, Tran_Type, "
                       "Pnlt_Amt, Rebate_Amt, Gap_Mnth, Depo_By, Form_Grp, IsDisHonoured, Due_Collection) "
                       "VALUES (?, ?, ?, ?, 0, ?, ?, ?, 0, 1, 0, ?, ?)",
                       dao::opt::None, {rdId, tranId, on, amount, type, penalty, rebate, dishonoured, due});
    }

    // The RD_IdNo of each row of a list, in its order.
    static std::vector<int> listedIds(const RDListQuery& q, const char* column = "RD_IdNo")
    {
        std::vector<int> ids;
        dao::Recordset r = RDOpenList(gdbPos, q);
        for (; !r.eof(); r.moveNext()) ids.push_back(r.value(column).toInt());
        r.close();
        return ids;
    }
};

}  // namespace kd::schemes::rd::testing
