#pragma once
// Scratch scheme and rates files (the SB fixture's) for closing deposits:
// accounts written as the pass leaves them, interest withdrawals, rate rows
// of a test's own or the shipped TD and savings-bank tables.

#include "td_files_base.h"

#include <td/closure.h>

#include <dao/dao.h>

#include <optional>
#include <stdexcept>
#include <string>

namespace kd::schemes::td::testing {

class TdClosureFiles : public TdSchemeFiles {
public:
    static void addShippedTdAndSb()
    {
        addShippedRates("FD_InterestRates");
        addShippedRates("SB_IntRates");
    }
    static void addTdRow(const std::string& from, int years, double rate, int mode, const std::string& reduction)
    {
        kd::gdbRates.execute("INSERT INTO FD_InterestRates (Date_efrom, NoOf_Yrs, Int_Rate, Calc_Mode, "
                             "ReducePercentForPreMature) VALUES (?, ?, ?, ?, ?)",
                             dao::opt::FailOnError, {dmy(from), years, rate, mode, rs(reduction)});
    }

    // A passed account of the agent 1, its maturity date in Wdrl_Date, as the pass leaves it.
    static void addAccount(std::int32_t id, const std::string& pass, int term, const std::string& amount,
                           int status = 1)
    {
        const dao::Date passed = dmy(pass);
        kd::gdbPos.execute("INSERT INTO FD_Main (FD_IdNo, Agnt_Sno, Indv_Sno, Brnc_Sno, Acnt_No, Acnt_Type, Open_Date, "
                           "Pass_Date, FD_Amt, FD_Code, Status, Wdrl_Date, Wdrl_Amt, Int_Bal) "
                           "VALUES (?, 1, 11, 4, ?, 2, ?, ?, ?, ?, ?, ?, 0, 0)",
                           dao::opt::FailOnError,
                           {id, "TD" + std::to_string(id), passed, passed, rs(amount), term, status,
                            TDMaturityDueDate(passed, static_cast<std::uint8_t>(term))});
    }

    static TDClosingAccount account(std::int32_t id)
    {
        const std::optional<TDClosingAccount> a = readTDClosingAccount(id);
        if (!a) throw std::runtime_error("no account " + std::to_string(id));
        return *a;
    }
    // "status dd/mm/yyyy amount" of the closing fields as stored.
    static std::string closingFields(std::int32_t id)
    {
        const TDClosingAccount a = account(id);
        return std::to_string(a.status) + " " + dmyOrDash(a.wdrlDate) + " " + a.wdrlAmt.toString();
    }
};

}  // namespace kd::schemes::td::testing
