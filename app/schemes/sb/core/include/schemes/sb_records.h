#pragma once
// A savings-bank account (SB_Main) as a record: its columns and Null rules
// are declared once here, and every whole-row read and write of the table
// goes through it.
//
// Null rules: a number, an amount or a text read from Null is 0 or empty, a
// date the zero date (its time dropped); a zero date is written as Null.
// Acnt_No is kept without surrounding blanks and cut to its column's width.

#include <kd/data/databases.h>
#include <kd/data/record.h>

#include <dao/dao.h>
#include <dao/rowmap.h>

#include <cstdint>
#include <string>

namespace kd::schemes::sb {

struct SBAccount {
    std::int32_t agntSno = 0;     // the agency that opened it
    std::int32_t sbId = 0;        // SB_IdNo, drawn when the account is added (NextSBId)
    std::int32_t indvSno = 0;     // the holder
    std::int32_t brncSno = 0;     // post-office branch
    dao::Date startDate;          // the day the account was opened
    std::string acntNo;           // Acnt_No, given by the post office
    std::int16_t acntType = 0;    // GENE_HELP type 18: 2 single, 3/4 joint, 5 minor
    std::int16_t cashChk = 0;     // 1 when the account has the cheque facility
    std::int32_t initTranId = 0;  // the opening deposit's Tran_IdNo in SB_Tran
    std::int32_t endTranId = 0;   // the closing withdrawal's Tran_IdNo; 0 while open
    std::int16_t status = 0;      // data::rules::AcntStatus; 1 from the save on
    dao::Currency acntBal;        // the balance the quarter rows give
    dao::Date balEditDate;        // the balance was last set by hand up to this day
    dao::Currency balEditAmt;     // the balance set by hand

    static const dao::RowMap<SBAccount>& rowMap();
    // Keyed by SB_IdNo on O_SBID; the entry draws a new account's number
    // itself (NextSBId) as the opening deposit needs it first.
    static const data::Record<SBAccount>& record();
    // The account `sbId` of `db`; false, and `out` untouched, when there is none.
    static bool find(dao::Database& db, std::int32_t sbId, SBAccount& out);
};

}  // namespace kd::schemes::sb
