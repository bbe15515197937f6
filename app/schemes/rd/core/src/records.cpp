/*
 * Ties the RD tables for accounts, deposits, advance cheques and lots to their structs. Each
 * struct has a row map, which pairs columns with members, and a record built on that map, which
 * finds a row by its key and writes it back. Lists for one account bypass the record and run their
 * own query through the same map, so a column is described in one place for all reading. A change
 * is made by reading a row, altering a copy and giving the record both the new and the old row, as
 * the pass update does. Maps and records are built on first use and shared afterwards.
 */
#include <rd/records.h>

#include "rd_row_columns.h"

#include <kd/data/row_reads.h>
#include <kd/data/tables.h>

#include <optional>
#include <stdexcept>

namespace kd::schemes::rd {

// Dates go through recDate and Wdrl_Bal through recSingle because the plain member rule reads
// those kinds of value differently. A new date member added with a plain add() would miss that
// treatment.
const dao::RowMap<RDAccount>& RDAccount::rowMap()
{
    using A = RDAccount;
    static const dao::RowMap<A> map = dao::RowMap<A>()
                                          .add("Agnt_Sno", &A::agntSno)
                                          .add("Indv_Sno", &A::indvSno)
                                          .add("Brnc_Sno", &A::brncSno)
                                          .add("RD_IdNo", &A::rdId)
                                          .add("Card_No", &A::cardNo)
                                          .add("Acnt_No", &A::acntNo)
                                          .add("iAcnt_No", &A::iAcntNo)
                                          .add(recDate("Open_Date", &A::openDate))
                                          .add(recDate("Pass_Date", &A::passDate))
                                          .add("Deno_Amt", &A::deno)
                                          .add("Deno_Cnt", &A::denoCnt)
                                          .add("Status", &A::status)
                                          .add("Acnt_Type", &A::acntType)
                                          .add("Regular_Bal", &A::regularBal)
                                          .add("IrRegular_Bal", &A::irregularBal)
                                          .add(recDate("Mat_Date", &A::matDate))
                                          .add("Mat_Amt", &A::matAmt)
                                          .add(recDate("AcMat_Date", &A::acMatDate))
                                          .add("AcMat_Amt", &A::acMatAmt)
                                          .add("Tran_IdNo", &A::openingTranId)
                                          .add(recDate("FUP_Date", &A::fupDate))
                                          .add("Wdrl_Poss", &A::wdrlPoss)
                                          .add(recDate("Wdrl_Date", &A::wdrlDate))
                                          .add("Wdrl_Amt", &A::wdrlAmt)
                                          .add(recSingle("Wdrl_Bal", &A::wdrlBal))
                                          .add(recDate("WdInt_Date", &A::wdIntDate))
                                          .add("WdInt_Bal", &A::wdIntBal)
                                          .add("NoOf_Inst", &A::noOfInst)
                                          .add("Lst_Inst", &A::lstInst)
                                          .add("Inst_Amt", &A::instAmt)
                                          .add(recDate("LstExtn_From", &A::lstExtnFrom))
                                          .add("Extn_Type", &A::extnType)
                                          .add("Extn_Yrs", &A::extnYrs)
                                          .add(recDate("DLT_Calc", &A::dltCalc))
                                          .add(recDate("DLT_ByUser", &A::dltByUser))
                                          .add("RD_NARRATION", &A::narration)
                                          .add("RD_Indv_SchduleNo", &A::scheduleNo, {.maxChars = 10});
    return map;
}

// Numbers for new accounts are drawn from the highest RD_IdNo in the table. The record keeps using
// the shared map, so a column missing there is missing from reads and writes alike.
const data::Record<RDAccount>& RDAccount::record()
{
    static const data::Record<RDAccount> accounts(data::tables::RD_Main(), rowMap(),
                                                  data::NumberDraw::tableMaximum("RD_IdNo"), "O_RD_IdNO");
    return accounts;
}

// A missing account is an ordinary answer here: the result is false and out must not be relied on.
// Callers for whom the account has to exist use rdAccountOnFile.
bool RDAccount::find(dao::Database& db, std::int32_t rdId, RDAccount& out)
{
    return record().find(db, {dao::Variant(rdId)}, out);
}

// Throws instead of returning an empty account, so a caller never goes on to work with, or write
// back, a row that was not read.
RDAccount rdAccountOnFile(dao::Database& db, std::int32_t rdId)
{
    RDAccount a;
    if (!RDAccount::find(db, rdId, a)) throw std::runtime_error("RD account " + std::to_string(rdId) + " is not on file");
    return a;
}

// Takes the leading digits as a number, which gives account numbers a numeric sort order beside
// their text. "1234/56" gives 1234 and "007" gives 7; an empty text, or one that starts with a
// letter or a blank, gives 0. Callers therefore trim first, as RDPassUpdt does. Different texts
// can share a number, so it does not identify an account.
double RDNumericAcntNo(const std::string& acntNo)
{
    // A double takes long account numbers that would overflow a 32-bit integer; whole numbers stay
    // exact up to 15 digits, beyond which neighbouring numbers may become equal.
    double v = 0;
    for (char c : acntNo) {
        // Digits after the first other character are ignored: "12A3" goes 1, 12 and stops there.
        if (c < '0' || c > '9') break;
        v = v * 10 + (c - '0');
    }
    return v;
}

// Columns with an ifNull value may hold Null in the file, and the member then gets that value: an
// empty text, a zero amount or false. The maxChars figures limit texts to what their columns take,
// so they have to change together with the table.
const dao::RowMap<RDTransaction>& RDTransaction::rowMap()
{
    using T = RDTransaction;
    static const dao::RowMap<T> map =
        dao::RowMap<T>()
            .add("RD_Idno", &T::rdId)
            .add("Tran_Idno", &T::tranId)
            .add(recDate("Tran_Date", &T::tranDate))
            .add("Tran_Amt", &T::tranAmt)
            .add("IrRegular_Amt", &T::irregularAmt)
            .add("Tran_Type", &T::tranType)
            .add(recSingle("Pnlt_Amt", &T::pnltAmt))
            .add(recSingle("Rebate_Amt", &T::rebateAmt))
            .add("Gap_Mnth", &T::gapMnth)
            .add("Depo_By", &T::depoBy)
            .add("Chk_No", &T::chkNo, {.maxChars = 12})
            .add(recDate("Chk_Date", &T::chkDate, true))
            .add("Chk_Bank", &T::chkBank, {.maxChars = 30})
            .add("Narration", &T::narration, {.ifNull = std::string(), .maxChars = 50})
            .add("For_Mnth", &T::forMnth, {.ifNull = std::string()})
            .add("Form_Grp", &T::formGrp)
            .add("OldTran_Amt", &T::oldTranAmt, {.ifNull = dao::Currency()})
            .add("Bank_Sno", &T::bankSno)
            .add("Due_Collection", &T::dueCollection, {.ifNull = dao::Currency()})
            .add("TotalChequeAmount", &T::totalChequeAmount, {.ifNull = dao::Currency()})
            .add("IsPDC", &T::isPdc, {.ifNull = false})
            .add(recDate("ChqRecDate", &T::chqRecDate, true))
            .add("IsDisHonoured", &T::isDisHonoured)
            .add(recDate("DisHonouredDate", &T::disHonouredDate, true))
            .add("RD_Indv_SchduleNo", &T::scheduleNo, {.ifNull = std::string(), .maxChars = 10});
    return map;
}

// As with accounts, new numbers come from the highest one in the table, here over the deposits of
// all accounts together.
const data::Record<RDTransaction>& RDTransaction::record()
{
    static const data::Record<RDTransaction> trans(data::tables::RD_Tran(), rowMap(),
                                            data::NumberDraw::tableMaximum("Tran_Idno"), "O_RD_TRANID");
    return trans;
}

// The key is the transaction number alone, so the row found may belong to another account. A
// caller that expects a certain account has to compare rdId, as passOpeningDeposit does.
bool RDTransaction::find(dao::Database& db, std::int32_t tranId, RDTransaction& out)
{
    return record().find(db, {dao::Variant(tranId)}, out);
}

// Deposits come oldest first, those of one day by transaction number, so a caller can walk them in
// order. An account without deposits gives an empty list.
std::vector<RDTransaction> RDTransaction::ofAccount(dao::Database& db, std::int32_t rdId)
{
    // By the account, not the key: the record seeks one row by Tran_Idno.
    return data::readRows(db, "SELECT * FROM RD_Tran WHERE RD_Idno = ? ORDER BY Tran_Date, Tran_Idno", {rdId}, rowMap());
}

// The cheque's own number (chqNo) and the row's key number (chqId) are separate columns; Tran_Idno
// has the same name as the key of the deposits table.
const dao::RowMap<RDAdvanceCheque>& RDAdvanceCheque::rowMap()
{
    using C = RDAdvanceCheque;
    static const dao::RowMap<C> map = dao::RowMap<C>()
                                          .add("RD_IdNo", &C::rdId)
                                          .add("Brnc_Sno", &C::brncSno)
                                          .add("Acnt_No", &C::acntNo, {.maxChars = 12})
                                          .add(recDate("DateOfChqRec", &C::received))
                                          .add("Bank_name", &C::bank, {.maxChars = 50})
                                          .add("NoOfChq", &C::noOfChq)
                                          .add("Amnt", &C::amount)
                                          .add("Chq_No", &C::chqNo)
                                          .add(recDate("Periodfrom", &C::periodFrom))
                                          .add(recDate("PeriodTo", &C::periodTo))
                                          .add(recDate("Due_Date", &C::dueDate))
                                          .add(recDate("Cheque_Date", &C::chequeDate))
                                          .add("Deposit", &C::deposited)
                                          .add(recDate("Deposit_Date", &C::depositDate, true))
                                          .add("NoOfMonths", &C::noOfMonths)
                                          .add("Exhaust", &C::exhaust)
                                          .add("Return", &C::returned)
                                          .add(recDate("Return_Date", &C::returnDate, true))
                                          .add("Tran_Idno", &C::tranId)
                                          .add("Chq_Idno", &C::chqId);
    return map;
}

// The number drawn for a new cheque row is Chq_Idno, while the last argument names RD_IdNo, the
// column ofAccount selects by.
const data::Record<RDAdvanceCheque>& RDAdvanceCheque::record()
{
    static const data::Record<RDAdvanceCheque> cheques(data::tables::RDAdvChq(), rowMap(),
                                                       data::NumberDraw::tableMaximum("Chq_Idno"), "RD_IdNo");
    return cheques;
}

// The order text is joined into the SQL as it stands, so it must be a list of column names of
// RDAdvChq; the account number is bound as a value.
std::vector<RDAdvanceCheque> RDAdvanceCheque::ofAccount(dao::Database& db, std::int32_t rdId, const std::string& order)
{
    // Due_Date comes last in any order asked for: "Chq_No, Chq_Idno" becomes "Chq_No, Chq_Idno,
    // Due_Date", and an empty order sorts by Due_Date alone.
    return data::readRows(db,
                          "SELECT * FROM RDAdvChq WHERE RD_IdNo = ? ORDER BY " +
                              (order.empty() ? std::string("Due_Date") : order + ", Due_Date"),
                          {rdId}, rowMap());
}

// Form_Grp is also a column of the deposits table, so a deposit's formGrp can be used to look up
// its lot.
const dao::RowMap<RDLot>& RDLot::rowMap()
{
    using L = RDLot;
    static const dao::RowMap<L> map = dao::RowMap<L>()
                                          .add("Form_Grp", &L::formGrp)
                                          .add(recDate("Depo_Date", &L::depoDate))
                                          .add("TDS_RATE", &L::tdsRate)
                                          .add("Agnt_Sno", &L::agntSno)
                                          .add("Brnc_Sno", &L::brncSno)
                                          .add("Form_Grp_SrNo", &L::serial)
                                          .add("Form_Grp_Month_SrNo", &L::monthSerial);
    return map;
}

// The empty braces stand where the other records name a number to draw, so formGrp has to be set
// by the caller before a lot is added.
const data::Record<RDLot>& RDLot::record()
{
    static const data::Record<RDLot> lots(data::tables::RD_Aslass_Grp(), rowMap(), {}, "O_ASLASS_GRP");
    return lots;
}

// False means that no lot has this number; out is then not to be used.
bool RDLot::find(dao::Database& db, std::int32_t formGrp, RDLot& out)
{
    return record().find(db, {dao::Variant(formGrp)}, out);
}

}  // namespace kd::schemes::rd
