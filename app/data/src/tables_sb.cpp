// Savings-bank and Daily RD accounts.
#include "tables_impl.h"

namespace kd::data::tables {

const TableDesc& SB_Main() {
    static const TableDesc d{"SB_Main",
                             {
                                 Fld("Agnt_SNo", T::Long),
                                 Fld("SB_IdNo", T::Long),
                                 Fld("Indv_Sno", T::Long),
                                 Fld("Brnc_SNo", T::Long),
                                 Fld("Start_Date", T::Date),
                                 Text("Acnt_No", 12),
                                 Fld("Acnt_Type", T::Byte),
                                 Fld("Cash_Chk", T::Byte),
                                 Fld("Init_TranId", T::Long),
                                 Fld("End_TranId", T::Long),
                                 Fld("Status", T::Byte),
                                 Fld("Acnt_Bal", T::Currency),
                                 Fld("BalEdit_Date", T::Date),
                                 Fld("BalEdit_Amt", T::Currency),
                                 // Set by a rate change: interest from this day is rebuilt.
                                 Fld("Rebuild_From", T::Date),
                             },
                             {
                                 Idx("O_SBID", "+SB_Idno", false, false),
                                 // The account lists read holders in name order and their accounts by holder.
                                 Idx("O_SB_INDVSNO", "Indv_Sno", false, false),
                             },
                             " : SB_Main"};
    return d;
}

const TableDesc& SB_Tran() {
    static const TableDesc d{"SB_Tran",
                             {
                                 Fld("SB_IdNo", T::Long),
                                 Fld("Tran_IdNo", T::Long),
                                 Fld("Tran_Type", T::Byte),
                                 Fld("Tran_Date", T::Date),
                                 Fld("Tran_Amt", T::Currency),
                                 Fld("Depo_By", T::Byte),
                                 Text("Chk_No", 12),
                                 Fld("Chk_Date", T::Date),
                                 // As wide as a bank master's name (older files: 12).
                                 Text("Chk_Bank", 50),
                                 Fld("Bank_Sno", T::Long),
                             },
                             {
                                 Idx("O_SB_TRANID", "+Tran_Idno", false, false),
                                 // Every posting, the ledger and the interest read an account's rows.
                                 Idx("O_SB_TRAN_SBIDNO", "SB_IdNo", false, false),
                                 // The interest and the ledger walk an account's rows in date order.
                                 Idx("O_SB_TRAN_SBIDNO_DATE", "+SB_IdNo;+Tran_Date;+Tran_IdNo", false, false),
                             },
                             " : SB_Tran"};
    return d;
}

const TableDesc& SB_Quarter() {
    static const TableDesc d{"SB_Quarter",
                             {
                                 Fld("SB_IdNo", T::Long),
                                 Fld("Start_Date", T::Date),
                                 Fld("Open_Bal", T::Currency),
                                 Fld("Depo_Amt", T::Currency),
                                 Fld("Wdrl_Amt", T::Currency),
                                 Fld("IntCr_Amt", T::Currency),
                                 Fld("End_Date", T::Date),
                                 Fld("Clos_Bal", T::Currency),
                                 Fld("IntCr_TranId", T::Long),
                             },
                             {
                                 Idx("O_SB_QTR", "+SB_Idno;+Start_Date", false, false),
                                 // A posting's quarter move reads an account's last quarter end by one seek.
                                 Idx("O_SB_QTR_END", "+SB_Idno;+End_Date", false, false),
                             },
                             " : SB_QUARTER"};
    return d;
}

// '1899-12-30' is the zero date as the layer stores it: an end date never set.
const char* const kDlyRDRunningAccounts = "End_Date IS NULL OR End_Date = '1899-12-30' OR Due_Date <= End_Date";

const TableDesc& DlyRD_Main() {
    static const TableDesc d{
        "DlyRD_Main",
        {
            Fld("Agnt_Sno", T::Long),     Fld("DlyRD_IdNo", T::Long),   Text("UserDef_AccNo", 20),
            Fld("Indv_Sno", T::Long),     Fld("Start_Date", T::Date),   Fld("End_Date", T::Date),
            Fld("Init_Amt", T::Currency), Fld("Depo_Dur", T::Byte),     Fld("IsMon", T::Boolean),
            Fld("IsTue", T::Boolean),     Fld("IsWed", T::Boolean),     Fld("IsThur", T::Boolean),
            Fld("IsFri", T::Boolean),     Fld("IsSat", T::Boolean),     Fld("IsSun", T::Boolean),
            Fld("Mnth_Day1", T::Byte),    Fld("Mnth_Day2", T::Byte),    Fld("Mnth_Day3", T::Byte),
            Fld("Mnth_Day4", T::Byte),    Fld("Prd1_dFrom", T::Byte),   Fld("Prd1_dUpto", T::Byte),
            Fld("Prd1_Amt", T::Currency), Fld("Prd2_dFrom", T::Byte),   Fld("Prd2_dUpto", T::Byte),
            Fld("Prd2_Amt", T::Currency), Fld("Prd3_dFrom", T::Byte),   Fld("Prd3_dUpto", T::Byte),
            Fld("Prd3_Amt", T::Currency), Fld("Prd4_dFrom", T::Byte),   Fld("Prd4_dUpto", T::Byte),
            Fld("Prd4_Amt", T::Currency), Fld("Due_Date", T::Date),     Fld("Due_Amt", T::Currency),
            Fld("Acnt_Bal", T::Currency), Fld("ForceOB_Date", T::Date), Fld("ForceOB_Amt", T::Currency),
        },
        {
            Idx("O_DLYRD_ID", "+DlyRD_Idno", false, false),
            // The lists by holder read the clients in name order, each one's accounts by this.
            Idx("O_DLYRD_INDVSNO", "Indv_Sno", false, false),
            // A year's kept ledger totals mend the few accounts forced after it, found by this.
            Idx("O_DLYRD_FORCEOB", "ForceOB_Date", false, false),
            // The accounts with dues to make up to a day, found from the index alone. It holds
            // the running accounts only: every opening of the Daily Deposit window asks whether
            // any has a due, and an index of every account walks each one past its end.
            PartIdx("O_DLYRD_DUE", "Due_Date;End_Date", kDlyRDRunningAccounts),
        },
        " : DlyRD_Main"};
    return d;
}

const TableDesc& DlyRD_Tran() {
    static const TableDesc d{"DlyRD_Tran",
                             {
                                 Fld("DlyRD_IdNo", T::Long),
                                 Fld("Tran_Idno", T::Long),
                                 Fld("Tran_Type", T::Byte),
                                 Fld("Due_Date", T::Date),
                                 Fld("Due_Amt", T::Currency),
                                 Fld("Tran_Date", T::Date),
                                 Fld("Tran_Amt", T::Currency),
                                 Text("Remark", 100),
                             },
                             {
                                 Idx("O_TRAN_RD", "+Tran_Idno", false, false),
                                 // Dues and balances read an account's rows.
                                 Idx("O_DLYRD_TRAN_IDNO", "DlyRD_IdNo", false, false),
                                 // An account's rows of a range of days, from the index alone.
                                 Idx("O_DLYRD_TRAN_LEDGER", "DlyRD_IdNo;Tran_Date;Tran_Type;Tran_Amt", false, false),
                                 // The ledger view's sums of one kind over a range of days read that kind's rows alone.
                                 Idx("O_DLYRD_TRAN_KIND", "DlyRD_IdNo;Tran_Type;Tran_Date;Tran_Amt", false, false),
                                 // The Daily Deposit window reads one day's dues from the index
                                 // alone: a day's rows lie one in each page of the table.
                                 Idx("O_DLYRD_TRAN_DUE", "Due_Date;Tran_Type;DlyRD_IdNo;Tran_Idno;Due_Amt;Tran_Date;Tran_Amt",
                                     false, false),
                             },
                             " : DlyRD_Tran"};
    return d;
}

const TableDesc& DlyRD_Temp() {
    static const TableDesc d{"DlyRD_Temp",
                             {
                                 Fld("DlyRD_IdNo", T::Long),
                                 Text("UserDef_AccNo", 20),
                                 Fld("Tran_Idno", T::Long),
                                 Fld("Indv_Sno", T::Long),
                                 Fld("Start_Date", T::Date),
                                 Fld("Due_Date", T::Date),
                                 Fld("Due_Amt", T::Currency),
                                 Fld("Tran_Date", T::Date),
                                 Fld("Tran_Amt", T::Currency),
                                 Fld("Depo_Recv", T::Boolean),
                             },
                             {
                                 Idx("O_TRAN_ID", "+Tran_Idno", false, false),
                             },
                             " : DlyRD_Temp"};
    return d;
}

}  // namespace kd::data::tables
