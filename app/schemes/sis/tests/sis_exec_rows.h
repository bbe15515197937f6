#pragma once
// One account of each kind a standing instruction moves money between, in
// the open scheme file (gdbPos), and instructions over them:
//   SB 40001 (SB/1, 5000) and 40002 (SB/2, 800), balances edited 31/03/2024;
//   RD 500 (RD/101), 100 a month from 10/01/2024, five paid, next due 10/06/2024;
//   PPF 600 (PPF/6), passed 01/04/2008, first maturity 31/03/2024;
//   Daily RD 12 (1000 forced on 31/03/2024) and 45 (empty) running to
//   31/12/2025, 46 ended 31/05/2024.

#include <kd/data/databases.h>

#include <dao/dao.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <utility>

namespace kd::schemes::sis::testing {

inline dao::Date sisExecDay(const std::string& text) { return *dao::Date::fromDmy(text); }
inline dao::Currency sisExecMoney(const std::string& text) { return *dao::Currency::parse(text); }

inline void addSisExecAccounts()
{
    // SB 40001 and 40002: balance edited on 31/03/2024.
    for (const auto& [id, bal] : {std::pair{40001, "5000"}, std::pair{40002, "800"}}) {
        kd::gdbPos.execute("INSERT INTO SB_Main (SB_IdNo, Agnt_SNo, Indv_Sno, Brnc_SNo, Acnt_No, Start_Date, Status, "
                           "Acnt_Bal, BalEdit_Date, BalEdit_Amt) VALUES (?, 1, 7, 1, ?, ?, 1, ?, ?, ?)",
                           dao::opt::FailOnError,
                           {id, "SB/" + std::to_string(id - 40000), sisExecDay("01/04/2015"), sisExecMoney(bal), sisExecDay("31/03/2024"),
                            sisExecMoney(bal)});
    }
    // RD 500: 100 a month from 10/01/2024, five paid, next due 10/06/2024.
    kd::gdbPos.execute(
        "INSERT INTO RD_Main (Agnt_Sno, Indv_Sno, Brnc_Sno, RD_IdNo, Card_No, Acnt_No, iAcnt_No, Open_Date, Pass_Date, "
        "Deno_Amt, Deno_Cnt, Status, Acnt_Type, Regular_Bal, IrRegular_Bal, Mat_Date, Mat_Amt, Tran_IdNo, FUP_Date, "
        "Wdrl_Poss, Wdrl_Bal, WdInt_Bal, NoOf_Inst, Lst_Inst, Inst_Amt, Wdrl_Amt, Extn_Type, Extn_Yrs, DLT_Calc) "
        "VALUES (1, 8, 1, 500, '', 'RD/101', 0, ?, ?, 100, 5, 1, 2, 500, 0, ?, 0, 1, ?, 500, 0, 0, 0, 0, 0, 0, '', 0, ?)",
        dao::opt::FailOnError,
        {sisExecDay("10/01/2024"), sisExecDay("10/01/2024"), sisExecDay("09/01/2029"), sisExecDay("10/06/2024"), sisExecDay("10/01/2024")});
    kd::gdbPos.execute("INSERT INTO RD_Tran (RD_Idno, Tran_Idno, Tran_Date, Tran_Amt, IrRegular_Amt, Tran_Type, "
                       "Pnlt_Amt, Rebate_Amt, Gap_Mnth, Depo_By, Form_Grp, IsDisHonoured) "
                       "VALUES (500, 1, ?, 500, 0, 1, 0, 0, 0, 2, 0, 0)",
                       dao::opt::FailOnError, {sisExecDay("10/01/2024")});
    // PPF 600, passed 01/04/2008: first maturity 31/03/2024, fifteen whole years after 2008 - 2009.
    kd::gdbPos.execute("INSERT INTO PPF_Main (PPF_Idno, Agnt_Sno, Indv_Idno, Acnt_No, Open_Date, Pass_Date, "
                       "Mat_Date, Mat_Amt, Acnt_Status, Noof_Extn) VALUES (600, 1, 7, 'PPF/6', ?, ?, ?, 0, 1, 0)",
                       dao::opt::FailOnError, {sisExecDay("01/04/2008"), sisExecDay("01/04/2008"), sisExecDay("31/03/2024")});
    // Daily RD 12 (1000 forced on 31/03/2024) and 45 (empty), running to 31/12/2025; 46 ended 31/05/2024.
    for (const auto& [id, bal, end] : {std::tuple{12, "1000", "31/12/2025"}, std::tuple{45, "0", "31/12/2025"},
                                       std::tuple{46, "0", "31/05/2024"}}) {
        kd::gdbPos.execute("INSERT INTO DlyRD_Main (DlyRD_IdNo, Indv_Sno, Start_Date, End_Date, ForceOB_Date, "
                           "ForceOB_Amt, Acnt_Bal) VALUES (?, 8, ?, ?, ?, ?, ?)",
                           dao::opt::FailOnError,
                           {id, sisExecDay("01/01/2024"), sisExecDay(end), sisExecDay("31/03/2024"), sisExecMoney(bal), sisExecMoney(bal)});
    }
}

// Instruction `id` from account `srcId` of scheme `src` into `recvId` of `recv`.
inline void addInstruction(std::int32_t id, std::uint8_t src, std::int32_t srcId, std::uint8_t action,
                           std::uint8_t recv, std::int32_t recvId)
{
    kd::gdbPos.execute("INSERT INTO SIS_Main (SIS_IdNo, Src_Schm, Src_SchmIdNo, Src_Action, Src_IndvSno, Recv_Schm, "
                       "Recv_SchmIdNo, Recv_IndvSno, Status, Start_Date, SIS_AMT, bExist_Amt) "
                       "VALUES (?, ?, ?, ?, 7, ?, ?, 8, 1, ?, 0, 0)",
                       dao::opt::FailOnError, {id, src, srcId, action, recv, recvId, sisExecDay("01/06/2024")});
}

}  // namespace kd::schemes::sis::testing
