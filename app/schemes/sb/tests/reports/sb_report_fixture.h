#pragma once
// A fresh agency 01 with SB accounts for the SB reports, on 15/06/2024: the
// report fixture's clients (Anil 2 and Sunita Mehta 3, Bela Rao 4, Chetan
// Das 6) at branches 1 Mall Road and 2 Civil Lines.
//
//   id     agency holder        branch "no."  opened      status       balance   balance edit
//   1      1      2 Anil        1      "1001" 10/01/2022  Normal       4,112.75  31/03/2023 5,000.00
//   2      1      3 Sunita      2      "1002" 01/07/2023  Matured      0.00      30/06/2023 0.00 (as opened)
//   3      1      4 Bela        2      "88"   05/05/2021  Transferred  900.00    (none)
//   4      1      6 Chetan      2      "7"    01/02/2020  Transferred  50.00     (none)
//   5      1      2 Anil        2      "1005" 01/03/2019  Matured      0.00      (none)
//   6      1      3 Sunita      1      "1006" 01/04/2019  Transferred  10.00     (none)
//   7      2      6 Chetan      1      "1007" 01/05/2019  Transferred  20.00     (none)
//   40000  1      99 (missing)  1      "1008" 02/02/2022  Transferred  30.00     (none)
//
// Moves (Branch_Tran: account, scheme, branch left, day): 3 SB from 1 on
// 10/02/2024; 4 SB from 777 (no such branch) on 01/12/2023; 5 SB from 1 on
// 01/01/2023 (closed since); 7 SB (the other agency's) on 05/01/2024; 40000
// SB from 2 on 10/02/2024; 6 and 3 RD from 2 (another scheme's accounts).
//
// Transactions (SB_Tran: id account type date amount), stored out of order:
//   40001 1 5 10/05/2023 100.00     7 1 5 20/05/2024 300.00
//   3 1 5 10/05/2023 2,000.00       1 1 1 01/02/2022 3,000.00 (before the edit)
//   2 1 1 15/04/2023 1,000.00       4 1 1 05/06/2023 500.50
//   5 1 11 31/03/2024 12.25         6 1 3 05/04/2024 40.00 (neither credit nor debit)
//   8 2 1 01/07/2023 2,000.00       9 2 51 01/09/2023 2,000.00
//   10 3 1 05/05/2021 900.00

#include "sb_report_base.h"
#include "../sb_tran_rows.h"

#include <dao/dao.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kd::schemes::sb::testing {


class SbReportTest : public SbReportBase {
protected:
    struct SbRptAccount {
        std::int32_t id;
        int agency, holder, branch;
        std::string acntNo, opened;
        int status;
        std::string balance;
        std::string editDate = "", editAmt = "";  // "": none (Null)
    };

    void SetUp() override
    {
        if (!setUpSbReportAgency()) return;
        // id, agency, holder, branch, number, opened, status, balance, edit day, edit amount
        sbRptAccount({1, 1, 2, 1, "1001", "10/01/2022", 1, "4112.75", "31/03/2023", "5000"});
        sbRptAccount({2, 1, 3, 2, "1002", "01/07/2023", 3, "0", "30/06/2023", "0"});
        sbRptAccount({3, 1, 4, 2, "88", "05/05/2021", 2, "900"});
        sbRptAccount({4, 1, 6, 2, "7", "01/02/2020", 2, "50"});
        sbRptAccount({5, 1, 2, 2, "1005", "01/03/2019", 3, "0"});
        sbRptAccount({6, 1, 3, 1, "1006", "01/04/2019", 2, "10"});
        sbRptAccount({7, 2, 6, 1, "1007", "01/05/2019", 2, "20"});
        sbRptAccount({40000, 1, 99, 1, "1008", "02/02/2022", 2, "30"});

        // account, scheme, branch left, day
        sbRptMove(3, 1, 1, "10/02/2024");
        sbRptMove(4, 1, 777, "01/12/2023");
        sbRptMove(5, 1, 1, "01/01/2023");
        sbRptMove(7, 1, 2, "05/01/2024");
        sbRptMove(40000, 1, 2, "10/02/2024");
        sbRptMove(6, 5, 2, "01/03/2024");
        sbRptMove(3, 5, 2, "01/03/2024");

        // id, account, type, day, amount
        sbRptTran(40001, 1, 5, "10/05/2023", "100");
        sbRptTran(7, 1, 5, "20/05/2024", "300");
        sbRptTran(3, 1, 5, "10/05/2023", "2000");
        sbRptTran(1, 1, 1, "01/02/2022", "3000");
        sbRptTran(2, 1, 1, "15/04/2023", "1000");
        sbRptTran(4, 1, 1, "05/06/2023", "500.50");
        sbRptTran(5, 1, 11, "31/03/2024", "12.25");
        sbRptTran(6, 1, 3, "05/04/2024", "40");
        sbRptTran(8, 2, 1, "01/07/2023", "2000");
        sbRptTran(9, 2, 51, "01/09/2023", "2000");
        sbRptTran(10, 3, 1, "05/05/2021", "900");
    }

    // The printed rows: the lines whose first cell is a row number.
    static std::vector<std::string> sbRptRows(const kd::reporttest::PageLines& pages)
    {
        std::vector<std::string> out;
        for (const std::string& l : lines(pages)) {
            const std::string first = l.substr(0, l.find(" | "));
            if (!first.empty() && first.size() < l.size() && first.find_first_not_of("0123456789") == std::string::npos)
                out.push_back(l);
        }
        return out;
    }
    static dao::Variant sbRptDateOrNull(const std::string& dmy)
    {
        return dmy.empty() ? dao::Variant(dao::Null) : dao::Variant(sbDay(dmy));
    }
    static void sbRptAccount(const SbRptAccount& a)
    {
        gdbPos.execute("INSERT INTO SB_Main (Agnt_SNo, SB_IdNo, Indv_Sno, Brnc_SNo, Start_Date, Acnt_No, Acnt_Type, "
                       "Cash_Chk, Init_TranId, End_TranId, Status, Acnt_Bal, BalEdit_Date, BalEdit_Amt) "
                       "VALUES (?, ?, ?, ?, ?, ?, 2, 0, 0, 0, ?, ?, ?, ?)",
                       dao::opt::FailOnError,
                       {a.agency, a.id, a.holder, a.branch, sbDay(a.opened), a.acntNo, a.status,
                        *dao::Currency::parse(a.balance), sbRptDateOrNull(a.editDate), moneyOrNull(a.editAmt)});
    }
    static void sbRptMove(std::int32_t account, int scheme, int oldBranch, const std::string& day)
    {
        gdbPos.execute("INSERT INTO Branch_Tran (Schm_Idno, Scheme, Old_Brch, BrDt_From, BrDT_Upto) "
                       "VALUES (?, ?, ?, ?, ?)",
                       dao::opt::FailOnError, {account, scheme, oldBranch, sbDay("01/01/2019"), sbDay(day)});
    }
    static void sbRptTran(std::int32_t id, std::int32_t account, int type, const std::string& day,
                          const std::string& amount)
    {
        kd::schemes::testing::insertSBTran(account, id, type, sbDay(day), *dao::Currency::parse(amount), 1);
    }
};

}  // namespace kd::schemes::sb::testing
