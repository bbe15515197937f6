#pragma once
// A fresh agency 01 of an agency group for the SB quarterly ledger and the
// maturity detail, on 15/06/2024: accounts with their stored quarters and
// accounts closed (or not) by a maturity withdrawal.
//
// Quarters (SB_Quarter: account, start, opening, deposits, withdrawals, interest, closing):
//   1 Anil Mehta "1201" (first transaction 15/05/2010, last 10/04/2012)
//     01/04/2010        0.00      5,000.00        0.00       0.00      5,000.00
//     01/07/2010    5,000.00      2,000.00      500.00       0.00      6,500.00
//     01/10/2010    6,500.00          0.00    1,000.00       0.00      5,500.00
//     01/01/2011    5,500.00      1,500.00        0.00     180.00      7,180.00
//     01/04/2011    7,180.00      1,000.00        0.00       0.00      8,180.00
//     01/07/2011    8,180.00          0.00    2,500.00       0.00      5,680.00
//     01/10/2011    5,680.00      3,000.00        0.00       0.00      8,680.00
//     01/01/2012    8,680.00          0.00        0.00     275.50      8,955.50
//     01/04/2012    8,955.50  12,00,000.00        0.00       0.00  12,08,955.50
//   2 Chetan Das "1202" of agency 2: 01/04/2011 with 700.00 deposited
//   40000 Sunita Mehta "1203": 01/10/2011 with 900.00 deposited, no transaction
//
// Closings (SB_Main status, End_TranId; SB_Tran Tran_Idno type date amount):
//   3 Sunita Mehta "1305" opened 01/04/2015: Matured, 70001 51 31/03/2023 12,345.50
//   4 Bela Rao "88" opened 10/06/2018: Matured, 12 51 15/06/2023 2,50,000.00
//   5 Anil Mehta "77": Normal, 0 (its closing undone; a withdrawal 13 5 01/05/2023 300.00)
//   6 Chetan Das "66": Transferred, 14 51 20/05/2023 800.00
//   7 Chetan Das "55" of agency 2: Matured, 15 51 01/01/2023 999.00
//   8 Anil Mehta "44": Matured, 16 5 10/10/2022 450.00 (not a maturity withdrawal)
//   9 Anil Mehta "1001" opened 05/02/2012: Matured, 17 51 01/02/2022 40,000.00

#include "sb_report_base.h"
#include "../sb_tran_rows.h"

#include <schemes/sb_interest.h>

#include <dao/dao.h>

#include <cstdint>
#include <string>

namespace kd::schemes::sb::testing {


class SbQuarterMaturityTest : public SbReportBase {
protected:
    void SetUp() override
    {
        if (!setUpSbReportAgency()) return;
        gbGroupMode = true;

        // id, agency, holder, number, opened, status, closing row
        addAccount(1, 1, 2, "1201", "15/05/2010", 1, 0);
        addAccount(2, 2, 6, "1202", "01/04/2011", 1, 0);
        addAccount(40000, 1, 3, "1203", "01/10/2011", 1, 0);
        addAccount(3, 1, 3, "1305", "01/04/2015", 3, 70001);
        addAccount(4, 1, 4, "88", "10/06/2018", 3, 12);
        addAccount(5, 1, 2, "77", "01/01/2019", 1, 0);
        addAccount(6, 1, 6, "66", "01/01/2019", 2, 14);
        addAccount(7, 2, 6, "55", "01/01/2019", 3, 15);
        addAccount(8, 1, 2, "44", "01/01/2019", 3, 16);
        addAccount(9, 1, 2, "1001", "05/02/2012", 3, 17);

        // account, start, opening, deposits, withdrawals, interest, closing
        addQuarter(1, "01/04/2010", "0", "5000", "0", "0", "5000");
        addQuarter(1, "01/07/2010", "5000", "2000", "500", "0", "6500");
        addQuarter(1, "01/10/2010", "6500", "0", "1000", "0", "5500");
        addQuarter(1, "01/01/2011", "5500", "1500", "0", "180", "7180");
        addQuarter(1, "01/04/2011", "7180", "1000", "0", "0", "8180");
        addQuarter(1, "01/07/2011", "8180", "0", "2500", "0", "5680");
        addQuarter(1, "01/10/2011", "5680", "3000", "0", "0", "8680");
        addQuarter(1, "01/01/2012", "8680", "0", "0", "275.50", "8955.50");
        addQuarter(1, "01/04/2012", "8955.50", "1200000", "0", "0", "1208955.50");
        addQuarter(2, "01/04/2011", "0", "700", "0", "0", "700");
        addQuarter(40000, "01/10/2011", "0", "900", "0", "0", "900");

        // account, id, type, date, amount
        addTran(1, 1, 1, "15/05/2010", "5000");
        addTran(1, 2, 5, "20/08/2010", "500");
        addTran(1, 3, 1, "10/04/2012", "1200000");
        addTran(2, 4, 1, "01/04/2011", "700");
        addTran(3, 70001, 51, "31/03/2023", "12345.50");
        addTran(4, 12, 51, "15/06/2023", "250000");
        addTran(5, 13, 5, "01/05/2023", "300");
        addTran(6, 14, 51, "20/05/2023", "800");
        addTran(7, 15, 51, "01/01/2023", "999");
        addTran(8, 16, 5, "10/10/2022", "450");
        addTran(9, 17, 51, "01/02/2022", "40000");
    }

    static void addAccount(std::int32_t id, int agency, int holder, const std::string& acntNo,
                           const std::string& opened, int status, std::int32_t endTran)
    {
        gdbPos.execute("INSERT INTO SB_Main (SB_IdNo, Agnt_SNo, Indv_Sno, Brnc_SNo, Start_Date, Acnt_No, Acnt_Type, "
                       "Status, End_TranId, Acnt_Bal) VALUES (?, ?, ?, 1, ?, ?, 2, ?, ?, 0)",
                       dao::opt::FailOnError, {id, agency, holder, sbDay(opened), acntNo, status, endTran});
    }
    static void addQuarter(std::int32_t id, const std::string& start, const std::string& opening,
                           const std::string& deposits, const std::string& withdrawals, const std::string& interest,
                           const std::string& closing)
    {
        const dao::Date first = sbDay(start);
        const dao::Date last = NextQtrStart(first).addDays(-1);
        gdbPos.execute("INSERT INTO SB_Quarter (SB_IdNo, Start_Date, End_Date, Open_Bal, Depo_Amt, Wdrl_Amt, "
                       "IntCr_Amt, Clos_Bal, IntCr_TranId) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0)",
                       dao::opt::FailOnError,
                       {id, first, last, money(opening), money(deposits), money(withdrawals), money(interest),
                        money(closing)});
    }
    static void addTran(std::int32_t id, std::int32_t tranId, int type, const std::string& date,
                        const std::string& amount)
    {
        kd::schemes::testing::insertSBTran(id, tranId, type, sbDay(date), money(amount), 1);
    }
    static dao::Currency money(const std::string& amount) { return *dao::Currency::parse(amount); }
};

}  // namespace kd::schemes::sb::testing
