#pragma once
// A TD account (FD_Main) as a record: its columns and Null rules are declared
// once here, and every whole-row read and write of the table goes through it.
//
// Null rules: a number, an amount or a text read from Null is 0 or empty, a
// date the zero date (its time dropped). A date holding the zero date is
// written as Null, so "no pass", "no interest drawn" and "no cheque" read the
// same whichever way an older file stored them.

#include <kd/data/databases.h>
#include <kd/data/record.h>

#include <dao/dao.h>
#include <dao/rowmap.h>

#include <cstdint>
#include <string>

namespace kd::schemes::td {

struct FDAccount {
    std::int32_t fdId = 0;           // FD_IdNo, drawn when the account is added
    std::int32_t agntSno = 0;        // the agency that opened it
    std::int32_t indvSno = 0;        // the subscriber
    std::int16_t brncSno = 0;        // post-office branch: scope of the account number
    std::string acntNo;              // Acnt_No, given by the post office
    std::int16_t acntType = 0;       // data::rules::AcntType
    dao::Date openDate;
    dao::Date passDate;              // zero while not passed
    dao::Currency fdAmt;             // the deposit
    std::int16_t depoBy = 0;         // data::rules::DepoMode
    std::string chkNo;               // instrument number ("0" for cash)
    dao::Date chkDate;
    std::string chkBank;
    std::int16_t fdCode = 0;         // term in years, 1 to 5
    std::int16_t status = 0;         // data::rules::AcntStatus
    dao::Date wdrlDate;              // the maturity date while it runs; the closing date once closed
    dao::Currency wdrlAmt;           // paid out at closure
    dao::Date intDateUpto;           // interest drawn up to; zero while none
    dao::Currency intBal;            // interest accrued and not yet drawn
    dao::Currency matIntBal;         // interest expected at maturity
    std::int32_t bankSno = 0;        // BANK_MAST serial, -1 for a bank typed as free text
    std::string bookNo;
    std::string rcptNo;
    std::string narration;           // FD_NARRATION, the remark

    static const dao::RowMap<FDAccount>& rowMap();
    // Keyed by FD_IdNo; the save draws a new account's number (NextFDId).
    static const data::Record<FDAccount>& record();
    // The account `fdId` of `db`; false, and `out` untouched, when there is none.
    static bool find(dao::Database& db, std::int32_t fdId, FDAccount& out);
};

// The day the deposit falls due: `base` plus `term` calendar years, less one
// day. A 29 February base counts from 28 February in a year without one, so
// 29/02/2016 for one year falls due on 27/02/2017.
dao::Date FDMaturityDate(dao::Date base, int term);

// Mat_IntBal of `account` counted from `base`, its pass date (its opening
// while not passed): Int_Bal and what the years not yet drawn earn by its
// Wdrl_Date, at the TD rate in force on `base`. The account save and the
// pass both store it so.
dao::Currency FDAccountMatIntBal(const FDAccount& account, dao::Date base);

// Interest has been drawn on the account: IntDate_Upto is set or a drawing
// row of FD_Tran exists. Such an account's amount, pass and term are fixed.
bool FDInterestWithdrawn(dao::Database& db, const FDAccount& account);

}  // namespace kd::schemes::td
