#pragma once
// Scratch scheme and rates files (the SB fixture's) for closing deposits:
// accounts written as the pass leaves them, interest withdrawals, rate rows
// of a test's own or the shipped TD and savings-bank tables.

#include "../../sb/tests/sb_fixture.h"

#include <td/closure.h>

#include <kd/data/databases.h>
#include <kd/data/rates_source.h>

#include <dao/dao.h>

#include "td_print.h"

#include <ostream>
#include <string>
#include <vector>


namespace kd::schemes::td::testing {

class TdClosureFiles : public kd::schemes::testing::SchemeFiles {
public:
    static void addShippedRates(const std::string& table)
    {
        data::rates::addRatesSourceRows(
            kd::gdbRates, data::rates::readRatesSource(std::string(KD_TD_SHIPPED_RATES) + "/" + table + ".csv"));
    }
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
    static void addWithdrawal(std::int32_t fdId, std::int32_t tranId, const std::string& on, const std::string& amount)
    {
        kd::gdbPos.execute("INSERT INTO FD_Tran (FD_Idno, Tran_Idno, Tran_Date, Tran_Amt) VALUES (?, ?, ?, ?)",
                           dao::opt::FailOnError, {fdId, tranId, dmy(on), rs(amount)});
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
        return std::to_string(a.status) + " " + (a.wdrlDate.isZero() ? std::string("-") : a.wdrlDate.toDmy()) + " " +
               a.wdrlAmt.toString();
    }
};

}  // namespace kd::schemes::td::testing
