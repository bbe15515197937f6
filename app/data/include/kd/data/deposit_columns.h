#pragma once
// The columns an income-scheme account table (MIS_Main, SCSS_MAIN) shares,
// from its id to Bank_Sno, in the table's order. The record names its id and
// deposit columns and adds what is its own after them.
//
// The record type holds the shared members under the same names (agntSno,
// indvSno, brncSno, acntNo, bookNo, rcptNo, acntType, openDate, passDate,
// depoBy, chkNo, chkDate, chkBank, matDate, matAmt, acMatDate, acMatAmt,
// status, intDateUpto, intBal, bankSno). Zero dates are written as Null;
// Acnt_No is trimmed and texts are cut to the table's widths.

#include <kd/data/record_columns.h>

#include <dao/rowmap.h>
#include <dao/tabledesc.h>

#include <cstdint>
#include <string>

namespace kd::data {

template <class A>
dao::RowMap<A> depositAccountColumns(const dao::TableDesc& table, const char* idColumn, std::int32_t A::*id,
                                     const char* amountColumn, dao::Currency A::*amount)
{
    const auto text = [&table](const char* column, int flags = 0) { return recText(table, column, flags); };
    dao::RowMap<A> map;
    map.add(idColumn, id)
        .add("Agnt_Sno", &A::agntSno)
        .add("Indv_Sno", &A::indvSno)
        .add("Brnc_Sno", &A::brncSno)
        .add("Acnt_No", &A::acntNo, text("Acnt_No", dao::col::Trim))
        .add("Book_No", &A::bookNo, text("Book_No"))
        .add("Rcpt_No", &A::rcptNo, text("Rcpt_No"))
        .add("Acnt_Type", &A::acntType)
        .add(recDate("Open_Date", &A::openDate, true))
        .add(recDate("Pass_Date", &A::passDate, true))
        .add(amountColumn, amount)
        .add("Depo_By", &A::depoBy)
        .add("Chk_No", &A::chkNo, text("Chk_No"))
        .add(recDate("Chk_Date", &A::chkDate, true))
        .add("Chk_Bank", &A::chkBank, text("Chk_Bank"))
        .add(recDate("Mat_Date", &A::matDate, true))
        .add("Mat_Amt", &A::matAmt)
        .add(recDate("AcMat_Date", &A::acMatDate, true))
        .add("AcMat_Amt", &A::acMatAmt)
        .add("Status", &A::status)
        .add(recDate("IntDate_Upto", &A::intDateUpto, true))
        .add("Int_Bal", &A::intBal)
        .add("Bank_Sno", &A::bankSno);
    return map;
}

}  // namespace kd::data
