#pragma once
// Savings accounts to close, written straight into the scheme file (no
// quarter built yet, so the interest is brought up by the closing itself).
// The SB rate is 4 % throughout. Holders: 40100 client 2, 40101 client 3,
// 40102 client 4, 40103 client 6.
//
// 40100 "SB100", opened 01/04/2019: deposits of 1,000.00 (05/04/2019) and
//   500.00 (05/05/2019), a withdrawal of 300.00 (20/06/2019). Monthly
//   minimums 1,000 / 1,500 / 1,200, then 1,200: the year to 31/03/2020 earns
//   3 + 5 + 4 + 12 + 12 + 12 = 48.00, so the balance on 15/06/2020 is 1,248.00
//   (1,200.00 before the credit is written); closed that day, April and May
//   2020 add 1,248 x 4 % x 2/12 = 8.00: 1,256.00 to pay out.
// 40101 "SB101": transferred (status 2). 40102 "SB102": matured (status 3),
//   its closing row 30 of 500.00 on 10/01/2020 while End_TranId says 31.
// 40103 "SB103", opened 01/04/2019, its balance stated as 800.00 at
//   31/05/2019: the deposit of 1,000.00 before it no longer counts, 200.00
//   (10/06/2019) does; June earns 3, July to March 30: 1,033.00 on 15/06/2020,
//   1,040.00 when closed that day (April and May 2020 earn 7.00).

#include <kd/data/databases.h>

#include <dao/dao.h>

#include <cstdint>
#include <string>

namespace kd::schemes::testing {

// Held by client `holder` at branch 30011, agency 1.
inline void sbClosureAccount(std::int32_t id, int holder, std::int16_t status, const std::string& editDate,
                             const std::string& editAmt, std::int32_t endTranId = 0)
{
    kd::gdbPos.execute("INSERT INTO SB_Main (SB_IdNo, Agnt_Sno, Indv_Sno, Brnc_Sno, Acnt_No, Start_Date, Status, "
                       "End_TranId, Acnt_Bal, BalEdit_Date, BalEdit_Amt) VALUES (?, 1, ?, 30011, ?, ?, ?, ?, 0, ?, ?)",
                       dao::opt::FailOnError,
                       {id, holder, "SB" + std::to_string(id - 40000), *dao::Date::fromDmy("01/04/2019"), status,
                        endTranId, *dao::Date::fromDmy(editDate), *dao::Currency::parse(editAmt)});
}

inline void sbClosureMove(std::int32_t id, std::int32_t tranId, int type, const std::string& date,
                          const std::string& amount)
{
    kd::gdbPos.execute("INSERT INTO SB_Tran (SB_IdNo, Tran_IdNo, Tran_Type, Tran_Date, Tran_Amt, Chk_No, Chk_Bank) "
                       "VALUES (?, ?, ?, ?, ?, '', '')",
                       dao::opt::FailOnError, {id, tranId, type, *dao::Date::fromDmy(date), *dao::Currency::parse(amount)});
}

inline void sbClosureAccounts()
{
    sbClosureAccount(40100, 2, 1, "31/03/2019", "0");
    sbClosureMove(40100, 1, 1, "05/04/2019", "1000");
    sbClosureMove(40100, 2, 1, "05/05/2019", "500");
    sbClosureMove(40100, 3, 5, "20/06/2019", "300");
    sbClosureAccount(40101, 3, 2, "31/03/2019", "0");
    sbClosureMove(40101, 10, 1, "05/04/2019", "700");
    sbClosureAccount(40102, 4, 3, "31/03/2019", "0", 31);
    sbClosureMove(40102, 20, 1, "05/04/2019", "500");
    sbClosureMove(40102, 30, 51, "10/01/2020", "500");
    sbClosureAccount(40103, 6, 1, "31/05/2019", "800");
    sbClosureMove(40103, 40, 1, "05/04/2019", "1000");
    sbClosureMove(40103, 41, 1, "10/06/2019", "200");
}

}  // namespace kd::schemes::testing
