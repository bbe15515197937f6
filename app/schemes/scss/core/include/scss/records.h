#pragma once
// An SCSS account (SCSS_MAIN) as a record: its columns and Null rules are
// declared once here, and every whole-row read and write of the table goes
// through it.
//
// Null rules: a number, an amount or a text read from Null is 0 or empty, a
// date the zero date (its time dropped). A date holding the zero date is
// written as Null, so "not passed", "no interest paid", "not retired", "not
// extended" and "not closed" read the same whichever way an older file stored
// them. Acnt_No is kept without surrounding blanks; texts are cut to their
// column's width.
//
// An extended account keeps Status 1: the extension shows in Extn_Yrs (3),
// LstExtn_From (the first maturity date), ExtOn_Date, and Mat_Date moved to
// the extended maturity date.

#include <kd/data/databases.h>
#include <kd/data/record.h>

#include <dao/dao.h>
#include <dao/rowmap.h>

#include <cstdint>
#include <string>

namespace kd::schemes::scss {

struct SCSSAccount {
    std::int32_t scssId = 0;         // SCSS_IdNo, drawn when the account is added (NextSCSSId)
    std::int32_t agntSno = 0;        // the agency that opened it
    std::int32_t indvSno = 0;        // the depositor
    std::int16_t brncSno = 0;        // post-office branch: scope of the account number
    std::string acntNo;              // Acnt_No, given by the post office ("0" while not passed)
    std::string bookNo;
    std::string rcptNo;
    std::int16_t acntType = 0;       // data::rules::AcntType (single / joint with spouse)
    dao::Date openDate;
    dao::Date passDate;              // zero while not passed
    dao::Currency scssAmt;           // the deposit
    std::int16_t depoBy = 0;         // data::rules::DepoMode
    std::string chkNo;               // instrument number
    dao::Date chkDate;
    std::string chkBank;
    dao::Date matDate;               // the maturity date (the extended one once extended)
    dao::Currency matAmt;            // paid back on maturity
    dao::Date acMatDate;             // the day it was closed; zero while open
    dao::Currency acMatAmt;          // paid out at closure
    std::int16_t status = 0;         // data::rules::AcntStatus
    dao::Date intDateUpto;           // interest paid up to; zero while none
    dao::Currency intBal;            // interest due and not yet paid
    std::int32_t bankSno = 0;        // BANK_MAST serial
    dao::Date retireDate;            // retirement date of a retired depositor under 60
    std::int16_t retireType = 0;     // code list of retirement kinds; 0 when not retired
    std::int16_t indvAge = 0;        // age in completed years on the open date
    dao::Date lstExtnFrom;           // the first maturity date, once extended
    std::int16_t extnYrs = 0;        // 3 once extended, else 0
    dao::Date extMatDate;
    dao::Date extOnDate;             // the day the extension was entered
    std::string narration;           // SCSS_NARRATION, the remark

    // Extended once: three years more, or the first maturity kept.
    bool extended() const { return extnYrs > 0 || !lstExtnFrom.isZero(); }

    static const dao::RowMap<SCSSAccount>& rowMap();
    // Keyed by SCSS_IdNo; the save draws a new account's number (NextSCSSId).
    static const data::Record<SCSSAccount>& record();
    // The account `scssId` of `db`; false, and `out` untouched, when there is none.
    static bool find(dao::Database& db, std::int32_t scssId, SCSSAccount& out);
    // The account `scssId` of `db`; raises dao::Error (no current record), naming `who`, when there is none.
    static SCSSAccount onFile(dao::Database& db, std::int32_t scssId, const char* who);
};

}  // namespace kd::schemes::scss
