#pragma once
// A scratch scheme file with the accounts of sis_exec_rows.h and the ledger
// sums each account's stored balance must equal. Today is 20/06/2024.

#include "sb_fixture.h"
#include "sis_exec_rows.h"

#include <schemes/sis_execution.h>

#include <dao/clock.h>

#include <string>

namespace kd::schemes::sis::testing {

class SisExecTest : public kd::schemes::testing::SchemeFiles {
protected:
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2024, 6, 20, 10, 0, 0)};

    void SetUp() override
    {
        SchemeFiles::SetUp();
        if (HasFatalFailure()) return;
        addSBRate("01/04/2016", 4.0);
        addSisExecAccounts();
    }

    static dao::Variant column(const std::string& table, const std::string& idColumn, std::int32_t id,
                               const std::string& field)
    {
        return kd::test::scalarOf(kd::gdbPos, "SELECT " + field + " FROM " + table + " WHERE " + idColumn + " = ?", {id});
    }
    static dao::Currency money(const std::string& sql, const std::vector<dao::Variant>& params)
    {
        const dao::Variant v = kd::test::scalarOf(kd::gdbPos, sql, params);
        return v.isNull() ? dao::Currency() : v.toCurrency();
    }
    // The SB balance on its ledger: the edited balance and the rows after it.
    static dao::Currency sbLedger(std::int32_t id)
    {
        return money("SELECT BalEdit_Amt FROM SB_Main WHERE SB_IdNo = ?", {id}) +
               money("SELECT Sum(IIf(Tran_Type = 5, -Tran_Amt, Tran_Amt)) FROM SB_Tran WHERE SB_IdNo = ? AND "
                     "Tran_Date > (SELECT BalEdit_Date FROM SB_Main WHERE SB_IdNo = ?)",
                     {id, id});
    }
    static dao::Currency sbStored(std::int32_t id) { return money("SELECT Acnt_Bal FROM SB_Main WHERE SB_IdNo = ?", {id}); }
    static dao::Currency dlyLedger(std::int32_t id)
    {
        return money("SELECT ForceOB_Amt FROM DlyRD_Main WHERE DlyRD_IdNo = ?", {id}) +
               money("SELECT Sum(IIf(Tran_Type = 5, -Tran_Amt, Tran_Amt)) FROM DlyRD_Tran WHERE DlyRD_IdNo = ? AND "
                     "Tran_Date > (SELECT ForceOB_Date FROM DlyRD_Main WHERE DlyRD_IdNo = ?)",
                     {id, id});
    }
    static dao::Currency dlyStored(std::int32_t id)
    {
        return money("SELECT Acnt_Bal FROM DlyRD_Main WHERE DlyRD_IdNo = ?", {id});
    }
    static dao::Currency rdLedger(std::int32_t id)
    {
        return money("SELECT Sum(Tran_Amt) FROM RD_Tran WHERE RD_Idno = ? AND Tran_Type = 1", {id});
    }
    static dao::Currency rdStored(std::int32_t id) { return money("SELECT Regular_Bal FROM RD_Main WHERE RD_IdNo = ?", {id}); }
};

}  // namespace kd::schemes::sis::testing
