#pragma once
// A scratch scheme file with one account of each kind a standing instruction
// moves money between, instructions over them, and the ledger sums each
// account's stored balance must equal. Today is 20/06/2024.

#include "sb_fixture.h"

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
        // SB 40001 and 40002: balance edited on 31/03/2024.
        for (const auto& [id, bal] : {std::pair{40001, "5000"}, std::pair{40002, "800"}}) {
            kd::gdbPos.execute("INSERT INTO SB_Main (SB_IdNo, Agnt_SNo, Indv_Sno, Brnc_SNo, Acnt_No, Start_Date, Status, "
                               "Acnt_Bal, BalEdit_Date, BalEdit_Amt) VALUES (?, 1, 7, 1, ?, ?, 1, ?, ?, ?)",
                               dao::opt::FailOnError,
                               {id, "SB/" + std::to_string(id - 40000), dmy("01/04/2015"), rs(bal), dmy("31/03/2024"),
                                rs(bal)});
        }
        // RD 500: 100 a month from 10/01/2024, five paid, next due 10/06/2024.
        kd::gdbPos.execute(
            "INSERT INTO RD_Main (Agnt_Sno, Indv_Sno, Brnc_Sno, RD_IdNo, Card_No, Acnt_No, iAcnt_No, Open_Date, Pass_Date, "
            "Deno_Amt, Deno_Cnt, Status, Acnt_Type, Regular_Bal, IrRegular_Bal, Mat_Date, Mat_Amt, Tran_IdNo, FUP_Date, "
            "Wdrl_Poss, Wdrl_Bal, WdInt_Bal, NoOf_Inst, Lst_Inst, Inst_Amt, Wdrl_Amt, Extn_Type, Extn_Yrs, DLT_Calc) "
            "VALUES (1, 8, 1, 500, '', 'RD/101', 0, ?, ?, 100, 5, 1, 2, 500, 0, ?, 0, 1, ?, 500, 0, 0, 0, 0, 0, 0, '', 0, ?)",
            dao::opt::FailOnError,
            {dmy("10/01/2024"), dmy("10/01/2024"), dmy("09/01/2029"), dmy("10/06/2024"), dmy("10/01/2024")});
        kd::gdbPos.execute("INSERT INTO RD_Tran (RD_Idno, Tran_Idno, Tran_Date, Tran_Amt, IrRegular_Amt, Tran_Type, "
                           "Pnlt_Amt, Rebate_Amt, Gap_Mnth, Depo_By, Form_Grp, IsDisHonoured) "
                           "VALUES (500, 1, ?, 500, 0, 1, 0, 0, 0, 2, 0, 0)",
                           dao::opt::FailOnError, {dmy("10/01/2024")});
        // PPF 600, passed 01/04/2008: first maturity 31/03/2023.
        kd::gdbPos.execute("INSERT INTO PPF_Main (PPF_Idno, Agnt_Sno, Indv_Idno, Acnt_No, Open_Date, Pass_Date, "
                           "Mat_Date, Mat_Amt, Acnt_Status, Noof_Extn) VALUES (600, 1, 7, 'PPF/6', ?, ?, ?, 0, 1, 0)",
                           dao::opt::FailOnError, {dmy("01/04/2008"), dmy("01/04/2008"), dmy("31/03/2023")});
        // Daily RD 12 (1000 forced on 31/03/2024) and 45 (empty), running to 31/12/2025; 46 ended 31/05/2024.
        for (const auto& [id, bal, end] : {std::tuple{12, "1000", "31/12/2025"}, std::tuple{45, "0", "31/12/2025"},
                                           std::tuple{46, "0", "31/05/2024"}}) {
            kd::gdbPos.execute("INSERT INTO DlyRD_Main (DlyRD_IdNo, Indv_Sno, Start_Date, End_Date, ForceOB_Date, "
                               "ForceOB_Amt, Acnt_Bal) VALUES (?, 8, ?, ?, ?, ?, ?)",
                               dao::opt::FailOnError,
                               {id, dmy("01/01/2024"), dmy(end), dmy("31/03/2024"), rs(bal), rs(bal)});
        }
    }

    // Instruction `id` from account `srcId` of scheme `src` into `recvId` of `recv`.
    static void addInstruction(std::int32_t id, std::uint8_t src, std::int32_t srcId, std::uint8_t action,
                               std::uint8_t recv, std::int32_t recvId)
    {
        kd::gdbPos.execute("INSERT INTO SIS_Main (SIS_IdNo, Src_Schm, Src_SchmIdNo, Src_Action, Src_IndvSno, Recv_Schm, "
                           "Recv_SchmIdNo, Recv_IndvSno, Status, Start_Date, SIS_AMT, bExist_Amt) "
                           "VALUES (?, ?, ?, ?, 7, ?, ?, 8, 1, ?, 0, 0)",
                           dao::opt::FailOnError, {id, src, srcId, action, recv, recvId, dmy("01/06/2024")});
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
