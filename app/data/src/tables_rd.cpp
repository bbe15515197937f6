// RD accounts, transactions (and their work copy), advance cheques and ASLAAS form groups.
#include "tables_impl.h"

namespace kd::data::tables {

const TableDesc& RD_Main() {
    static const TableDesc d{"RD_Main",
                             {
                                 Fld("Agnt_Sno", T::Long),
                                 Fld("Indv_Sno", T::Long),
                                 Fld("Brnc_Sno", T::Integer),
                                 Fld("RD_IdNo", T::Long),
                                 Text("Card_No", 12),
                                 Text("Acnt_No", 12),
                                 Fld("iAcnt_No", T::Double),
                                 Fld("Open_Date", T::Date),
                                 Fld("Pass_Date", T::Date),
                                 Fld("Deno_Amt", T::Long),
                                 Fld("Deno_Cnt", T::Byte),
                                 Fld("Status", T::Byte),
                                 Fld("Acnt_Type", T::Byte),
                                 Fld("Regular_Bal", T::Currency),
                                 Fld("IrRegular_Bal", T::Currency),
                                 Fld("Mat_Date", T::Date),
                                 Fld("Mat_Amt", T::Currency),
                                 Fld("AcMat_Date", T::Date),
                                 Fld("AcMat_Amt", T::Currency),
                                 Fld("Tran_IdNo", T::Long),
                                 Fld("FUP_Date", T::Date),
                                 Fld("Wdrl_Poss", T::Currency),
                                 Fld("Wdrl_Date", T::Date),
                                 Fld("Wdrl_Amt", T::Currency),
                                 Fld("Wdrl_Bal", T::Single),
                                 Fld("WdInt_Date", T::Date),
                                 Fld("WdInt_Bal", T::Currency),
                                 Fld("NoOf_Inst", T::Byte),
                                 Fld("Lst_Inst", T::Byte),
                                 Fld("Inst_Amt", T::Currency),
                                 Fld("LstExtn_From", T::Date),
                                 Text("Extn_Type", 255),
                                 Fld("Extn_Yrs", T::Byte),
                                 Fld("DLT_Calc", T::Date),
                                 Fld("DLT_ByUser", T::Date),
                                 Text("RD_NARRATION", 255),
                                 Text("RD_Indv_SchduleNo", 10),
                                 // Its payout went to another account by a standing instruction.
                                 Fld("bMat_BySIS", T::Boolean),
                             },
                             {
                                 Idx("O_RD_IdNO", "RD_IdNo", false, false),
                                 Idx("O_RD_ACNTNO", "Acnt_No", false, false),
                                 Idx("O_RD_CARDNO", "Card_No", false, false),
                                 // The account lists go from the clients by name to their accounts.
                                 Idx("O_RD_INDVSNO", "Indv_Sno", false, false),
                                 // Commission Maintenance reads the account of each of a month's deposits,
                                 // thousands, from the index alone.
                                 Idx("O_RD_IDNO_ACNT", "RD_IdNo;Status;Agnt_Sno;Brnc_Sno;Indv_Sno;Acnt_No", false,
                                     false),
                                 // Incentive Maintenance counts the accounts opened a day at a time, in
                                 // day order, from the index alone.
                                 Idx("O_RD_PASS", "Pass_Date;Status;Agnt_Sno", false, false),
                             },
                             " : RDAccountMain"};
    return d;
}

// The cheque deposits and repayments, as the dishonour list's query writes them.
const char* const kChequeRows = "Depo_By = 3 AND Tran_Type IN (1, 3)";
// The honoured deposits, spelt as the incentive's sums alone spell them: the
// planner takes an index of some rows wherever a statement names those rows,
// and would take this one, without the account, for the month lists.
const char* const kHonouredRows = "Tran_Type = 1 AND Coalesce(IsDisHonoured, 0) = 0";

const TableDesc& RD_Tran() {
    static const TableDesc d{"RD_Tran",
                             {
                                 Fld("RD_Idno", T::Long),
                                 Fld("Tran_Idno", T::Long),
                                 Fld("Tran_Date", T::Date),
                                 Fld("Tran_Amt", T::Currency),
                                 Fld("IrRegular_Amt", T::Currency),
                                 Fld("Tran_Type", T::Byte),
                                 Fld("Pnlt_Amt", T::Single),
                                 Fld("Rebate_Amt", T::Single),
                                 Fld("Gap_Mnth", T::Byte),
                                 Fld("Depo_By", T::Byte),
                                 Text("Chk_No", 12),
                                 Fld("Chk_Date", T::Date),
                                 Text("Chk_Bank", 30),
                                 Text("Narration", 50),
                                 Text("For_Mnth", 18),
                                 Fld("Form_Grp", T::Long),
                                 Fld("OldTran_Amt", T::Currency),
                                 Fld("Bank_Sno", T::Long),
                                 Fld("Due_Collection", T::Currency),
                                 Fld("TotalChequeAmount", T::Currency),
                                 Fld("IsPDC", T::Boolean),
                                 Fld("ChqRecDate", T::Date),
                                 Fld("IsDisHonoured", T::Boolean),
                                 Fld("DisHonouredDate", T::Date),
                                 Text("RD_Indv_SchduleNo", 10),
                             },
                             {
                                 Idx("O_RD_TRANID", "Tran_Idno", false, false),
                                 // Every posting reads its account's instalments.
                                 Idx("O_RD_TRAN_RDIDNO", "RD_Idno", false, false),
                                 // The multiple-deposit window sums what a cheque already paid.
                                 Idx("O_RD_TRAN_CHKDATE", "Chk_Date", false, false),
                                 // The collection-due lists read the deposits with a due left, few of many.
                                 Idx("O_RD_TRAN_DUE", "Due_Collection", false, false),
                                 // Commission Maintenance reads a period's deposits, a month of a million,
                                 // and Incentive Maintenance sums a screenful of months, from the index alone.
                                 Idx("O_RD_TRAN_DATE", "Tran_Date;Tran_Type;IsDisHonoured;RD_Idno;Tran_Amt;Tran_Idno",
                                     false, false),
                                 // Incentive Maintenance sums every honoured deposit: the date and amount
                                 // alone are some three fifths of the pages of the date index. The
                                 // columns its rows are chosen by are carried too: without them SQLite
                                 // reads each row from the table to test it again (a third slower).
                                 PartIdx("O_RD_TRAN_HONOURED", "Tran_Date;Tran_Amt;Tran_Type;IsDisHonoured",
                                         kHonouredRows),
                                 // The dishonour window reads the cheque deposits, a tenth of them,
                                 // and counts them account by account from the index alone.
                                 Idx("O_RD_TRAN_DEPOBY", "+Depo_By;+RD_Idno;+Tran_Type;+IsDisHonoured", false, false),
                                 // Its heading orders read a page on from a row down the cheques alone,
                                 // each in its column's order, ties by date and transaction; the account
                                 // and mark carried so that a far page is counted to from the index.
                                 PartIdx("O_RD_TRAN_CHQNO", "Chk_No;Tran_Date;Tran_Idno;RD_Idno;IsDisHonoured",
                                         kChequeRows),
                                 PartIdx("O_RD_TRAN_CHQAMT", "Tran_Amt;Tran_Date;Tran_Idno;RD_Idno;IsDisHonoured",
                                         kChequeRows),
                                 PartIdx("O_RD_TRAN_CHQDATE", "Tran_Date;Tran_Idno;RD_Idno;IsDisHonoured", kChequeRows),
                                 PartIdx("O_RD_TRAN_CHQMARK", "IsDisHonoured;Tran_Date;Tran_Idno;RD_Idno", kChequeRows),
                                 PartIdx("O_RD_TRAN_CHQDHDATE",
                                         "DisHonouredDate;Tran_Date;Tran_Idno;RD_Idno;IsDisHonoured", kChequeRows),
                                 // The bills and lot lists read a few ASLAAS groups' deposits.
                                 Idx("O_RD_TRAN_FORMGRP", "Form_Grp", false, false),
                             },
                             " : RD_Tran"};
    return d;
}

// The deposit form's work copy: the due date first, then RD_Tran's layout.
const TableDesc& TmpRD_Tran() {
    static const TableDesc d = [] {
        TableDesc t = RD_Tran();
        t.name = "TmpRD_Tran";
        // A work copy holds one form's rows: found by transaction number alone.
        t.indexes.resize(1);
        t.fields.insert(t.fields.begin(), Fld("DtDueOn", T::Date));
        return t;
    }();
    return d;
}

const TableDesc& RDAdvChq() {
    static const TableDesc d{
        "RDAdvChq",
        {
            Fld("RD_IdNo", T::Long),      Fld("Brnc_Sno", T::Integer),  Text("Acnt_No", 12),
            Fld("DateOfChqRec", T::Date), Text("Bank_name", 50),        Fld("NoOfChq", T::Integer),
            Fld("Amnt", T::Currency),     Fld("Chq_No", T::Long),       Fld("Periodfrom", T::Date),
            Fld("PeriodTo", T::Date),     Fld("Due_Date", T::Date),     Fld("Cheque_Date", T::Date),
            Fld("Deposit", T::Boolean),   Fld("Deposit_Date", T::Date), Fld("NoOfMonths", T::Byte),
            Fld("Exhaust", T::Boolean),   Fld("Return", T::Boolean),    Fld("Return_Date", T::Date),
            Fld("Tran_Idno", T::Long),    Fld("Chq_Idno", T::Long),
        },
        {
            Idx("RD_IdNo", "RD_IdNo", false, false),
        },
        " : RDAdvanceCheque"};
    return d;
}

const TableDesc& RD_Aslass_Grp() {
    // Lot numbers are drawn over the whole file and never reused: 32-bit.
    static const TableDesc d{"RD_Aslass_Grp",
                             {
                                 Fld("Form_Grp", T::Long),
                                 Fld("Depo_Date", T::Date),
                                 Fld("TDS_RATE", T::Currency),
                                 Fld("Agnt_Sno", T::Long),
                                 Fld("Brnc_Sno", T::Integer),
                                 Fld("Form_Grp_SrNo", T::Byte),
                                 Fld("Form_Grp_Month_SrNo", T::Integer),
                             },
                             {
                                 Idx("O_ASLASS_GRP", "Form_Grp", false, false),
                             },
                             " : Aslass"};
    return d;
}

}  // namespace kd::data::tables
