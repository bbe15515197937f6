#pragma once
// An agent whose receipts pass the yearly TDS threshold in every financial
// year, so that each year bears tax: one irregular receipt of Rs 1,00,000 on
// 1 April of 1990 to 2030, numbered past the tests' own receipts.
#include <dao/dao.h>

namespace kd::commission::testing {

inline void receiveAboveThresholdEveryYear(dao::Database& pos)
{
    for (int year = 1990; year <= 2030; ++year)
        pos.execute("INSERT INTO Comm_Recv (Comm_Idno, Scheme, Schm_Idno, Tran_Idno, Recv_Date, Recv_Amt, IsExtra) "
                    "VALUES (?, 0, 0, ?, ?, ?, ?)",
                    dao::opt::FailOnError,
                    {900000 + year, 900000 + year, dao::Date::fromYmd(year, 4, 1), dao::Currency::fromWhole(100000),
                     true});
}

}  // namespace kd::commission::testing
