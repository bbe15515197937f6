#pragma once
// Agency 01 with three holders for the lists printed by holder: Asha (family
// "Rao Family", Agra / Sadar), Bina (family "Das Family", Bhopal / Arera) and
// Chetan, who has no family, city or locality; branches Mall Road (1) and
// Civil Lines (2).

#include "rd_fixture.h"

#include <rd/holder_lists.h>

#include <string>
#include <vector>

namespace kd::rd::testing {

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

}  // namespace kd::rd::testing
