#pragma once
// Scratch scheme and rates files (the SB fixture's) holding the shipped TD
// rate rows (compounded quarterly, paid yearly), and the TD accounts the
// interest drawings start from.

#include "td_files_base.h"

#include <dao/clock.h>
#include <dao/dao.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kd::schemes::td::testing {

class TdInterestFiles : public TdSchemeFiles {
protected:
    void SetUp() override
    {
        SchemeFiles::SetUp();
        if (HasFatalFailure()) return;
        upgradeWithShippedTd();
    }

    // After every drawing the tests post, the one at maturity too.
    dao::ClockScope clock_{dao::Date::fromYmd(2029, 6, 1)};

public:
    // A running TD as the pass leaves it: nothing drawn, the maturity the day
    // before the term's last anniversary.
    static void addTD(std::int32_t id, const std::string& pass, int term, const std::string& amount,
                      const std::string& maturity, int status = 1)
    {
        kd::gdbPos.execute("INSERT INTO FD_Main (FD_IdNo, Agnt_Sno, Indv_Sno, Acnt_No, Brnc_Sno, Open_Date, Pass_Date, "
                           "FD_Code, FD_Amt, Status, Wdrl_Date, IntDate_Upto, Int_Bal, Mat_IntBal) "
                           "VALUES (?, 1, 11, ?, 4, ?, ?, ?, ?, ?, ?, ?, 0, 0)",
                           dao::opt::FailOnError,
                           {id, "TD" + std::to_string(id), dmy(pass), dmy(pass), static_cast<std::uint8_t>(term),
                            rs(amount), static_cast<std::uint8_t>(status), dmy(maturity), dao::Date()});
    }
    static std::vector<std::string> files()
    {
        std::vector<std::string> all;
        for (const char* t : {"FD_Main", "FD_Tran"})
            for (const std::string& row : rowsOf(t, t == std::string("FD_Main") ? "FD_IdNo" : "Tran_Idno"))
                all.push_back(std::string(t) + ": " + row);
        return all;
    }
};

}  // namespace kd::schemes::td::testing
