#pragma once
// An MIS account (MIS_Main) as a record: its columns and Null rules are
// declared once here, and every whole-row read and write of the table goes
// through it.
//
// Null rules: a number, an amount or a text read from Null is 0 or empty, a
// date the zero date (its time dropped). A date holding the zero date is
// written as Null, so "not passed", "no interest drawn", "no cheque" and "not
// closed" read the same whichever way an older file stored them. Acnt_No is
// kept without surrounding blanks; texts are cut to their column's width.

#include <kd/data/databases.h>
#include <kd/data/record.h>

#include <dao/dao.h>
#include <dao/rowmap.h>

#include <cstdint>
#include <string>

namespace kd::schemes::mis {

struct MISAccount {
    std::int32_t misId = 0;          // MIS_IdNo, drawn when the account is added (NextMISId)
    std::int32_t agntSno = 0;        // the agency that opened it
    std::int32_t indvSno = 0;        // the subscriber
    std::int16_t brncSno = 0;        // post-office branch: scope of the account number
    std::string acntNo;              // Acnt_No, given by the post office ("0" while not passed)
    std::string bookNo;
    std::string rcptNo;
    std::int16_t acntType = 0;       // data::rules::AcntType
    dao::Date openDate;
    dao::Date passDate;              // zero while not passed
    dao::Currency misAmt;            // the deposit
    std::int16_t depoBy = 0;         // data::rules::DepoMode
    std::string chkNo;               // instrument number
    dao::Date chkDate;
    std::string chkBank;
    dao::Date matDate;               // the maturity date
    dao::Currency matAmt;            // paid back on maturity
    dao::Date acMatDate;             // the day it was closed; zero while open
    dao::Currency acMatAmt;          // paid out at closure
    std::int16_t status = 0;         // data::rules::AcntStatus
    dao::Date intDateUpto;           // interest drawn up to; zero while none
    dao::Currency intBal;            // interest due and not yet drawn
    std::int32_t bankSno = 0;        // BANK_MAST serial
    std::string narration;           // MIS_NARRATION, the remark

    static const dao::RowMap<MISAccount>& rowMap();
    // Keyed by MIS_IdNo; the save draws a new account's number (NextMISId).
    static const data::Record<MISAccount>& record();
    // The account `misId` of `db`; false, and `out` untouched, when there is none.
    static bool find(dao::Database& db, std::int32_t misId, MISAccount& out);
};

}  // namespace kd::schemes::mis
