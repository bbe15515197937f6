// Commission, incentive, TDS, summary work tables and cash limits.
#include "tables_impl.h"

namespace kd::data::tables {

const TableDesc& Cash_Flow() {
    static const TableDesc d{"Cash_Flow",
                             {
                                 Fld("Agnt_Sno", T::Long),
                                 Fld("Scheme", T::Byte),
                                 Fld("Schm_Idno", T::Long),
                                 Fld("Indv_Sno", T::Long),
                                 Text("Acnt_No", 12),
                                 Fld("Pass_Date", T::Date),
                                 Fld("Deno_Amt", T::Currency),
                                 Fld("Tran_Date", T::Date),
                                 Fld("Tran_Type", T::Byte),
                                 Fld("InFlow_Amt", T::Currency),
                                 Fld("OutFlow_Amt", T::Currency),
                                 Fld("Other_Amt", T::Currency),
                                 Fld("Tran_Qtr", T::Byte),
                             },
                             {
                                 // The window reads one agency's month or years of it.
                                 Idx("O_CASH_FLOW_AGNT_DATE", "Agnt_Sno;Tran_Date", false, false),
                             },
                             " : Cash_Flow"};
    return d;
}

const TableDesc& Acnt_Smry() {
    static const TableDesc d{"Acnt_Smry",
                             {
                                 Fld("Scheme", T::Byte),
                                 Fld("Schm_Idno", T::Long),
                                 Fld("Indv_Sno", T::Long),
                                 Text("Acnt_No", 12),
                                 Fld("Pass_Date", T::Date),
                                 Fld("Deno_Amt", T::Currency),
                                 Fld("Status", T::Byte),
                                 Fld("Mat_Date", T::Date),
                                 Fld("Mat_Amt", T::Currency),
                                 Fld("Acnt_Bal", T::Currency),
                                 Fld("Loan_Bal", T::Currency),
                             },
                             {},
                             " : Acnt_Smry"};
    return d;
}

const TableDesc& Comm_Recv() {
    static const TableDesc d{
        "Comm_Recv",
        {
            Fld("Comm_Idno", T::Long),
            Fld("Scheme", T::Byte),
            Fld("Schm_Idno", T::Long),
            Fld("Tran_Idno", T::Long),
            Text("Acnt_No", 12),
            Fld("Depo_Date", T::Date),
            Fld("Depo_Amt", T::Currency),
            Fld("Recv_Date", T::Date),
            Fld("Recv_Amt", T::Currency),
            Fld("IsExtra", T::Boolean),
            // The agency the receipt is of (an agency group shares the file); 0 not known.
            Dflt(Fld("Agnt_Sno", T::Integer), 0),
        },
        {
            // One receipt a deposit, one number a receipt.
            Idx("O_COMM_ID", "Comm_IdNo", false, true),
            Idx("O_COMM_SCHM_SCHMID_TRANID", "+Scheme;+Schm_Idno;+Tran_Idno", false, true),
            // A deposit's receipts are looked for by its number alone (an RD or PPF deposit's, paired
            // or not): Commission Maintenance reads what it lists of them from the index.
            Idx("O_COMM_SCHM_TRANID", "+Scheme;+Tran_Idno;+Schm_Idno;+Comm_Idno;+Recv_Date;+Recv_Amt", false,
                false),
            // The few irregular receipts among a history of regular ones.
            Idx("O_COMM_EXTRA", "+IsExtra", false, false),
        },
        " : Comm_Recv"};
    return d;
}

const TableDesc& Comm_Smry() {
    static const TableDesc d{
        "Comm_Smry",
        {
            Fld("Comm_Idno", T::Long),
            Fld("Scheme", T::Byte),
            Fld("Brnc_Sno", T::Long),
            Fld("Schm_Idno", T::Long),
            Fld("Tran_Idno", T::Long),
            Fld("Indv_Sno", T::Long),
            Text("Acnt_No", 12),
            Fld("Depo_Date", T::Date),
            Fld("Depo_Amt", T::Currency),
            Fld("Comm_Rate", T::Single),
            Fld("Comm_DueAmt", T::Currency),
            Fld("Recv_Date", T::Date),
            Fld("Recv_Amt", T::Currency),
            Fld("Duration", T::Byte),
        },
        {
            Idx("O_COMM_ID", "Comm_IdNo", false, false),
            Idx("O_COMM_SCHM_SCHMID_TRANID", "+Scheme;+Schm_Idno;+Tran_Idno", false, false),
        },
        " : Comm_Smry"};
    return d;
}

const TableDesc& Incv_Recv() {
    static const TableDesc d{"Incv_Recv",
                             {
                                 Fld("Incv_Idno", T::Long),
                                 Fld("Scheme", T::Byte),
                                 Fld("Quarter", T::Byte),
                                 Fld("Year", T::Integer),
                                 Fld("Recv_Date", T::Date),
                                 Fld("Recv_Amt", T::Currency),
                                 Dflt(Fld("Agnt_Sno", T::Integer), 0),
                             },
                             {
                                 Idx("O_SCHM_YR_QTR", "+Scheme;+Year;+Quarter", false, false),
                                 // One receipt an agency's scheme and quarter.
                                 Idx("O_AGNT_SCHM_YR_QTR", "+Agnt_Sno;+Scheme;+Year;+Quarter", false, true),
                             },
                             " : Incv_Recv"};
    return d;
}

const TableDesc& Incv_Smry() {
    static const TableDesc d{"Incv_Smry",
                             {
                                 Fld("Incv_Idno", T::Long),
                                 Fld("Scheme", T::Byte),
                                 Fld("Brnc_Sno", T::Long),
                                 Fld("Quarter", T::Byte),
                                 Fld("Year", T::Integer),
                                 Fld("New_Acnt", T::Long),
                                 Fld("Depo_Amt", T::Currency),
                                 Fld("Incv_DueAmt", T::Currency),
                                 Fld("Recv_Date", T::Date),
                                 Fld("Recv_Amt", T::Currency),
                             },
                             {
                                 Idx("O_SCHM_YR_QTR", "+Scheme;+Year;+Quarter", false, false),
                             },
                             " : Incv_Smry"};
    return d;
}

const TableDesc& TDS_Smry() {
    static const TableDesc d{"TDS_Smry",
                             {
                                 Fld("FinYearB", T::Integer),
                                 Fld("FinYearE", T::Integer),
                                 Fld("TDS_Rate", T::Single),
                                 Fld("Min_TDSAmt", T::Currency),
                                 Fld("Comm_Recv", T::Currency),
                                 Fld("Incv_Recv", T::Currency),
                                 Fld("Income", T::Currency),
                                 Fld("TDS_DUD", T::Currency),
                                 Fld("Recv_Date", T::Date),
                             },
                             {
                                 Idx("O_TDS_YR", "+FinYearB", false, false),
                             },
                             " : TDS_Smry"};
    return d;
}

const TableDesc& CASH_LIMIT() {
    static const TableDesc d{"CASH_LIMIT",
                             {
                                 Fld("Schm_Idno", T::Long),
                                 Fld("Cash_Limit", T::Currency),
                             },
                             {
                                 Idx("O_SCHEME_ID", "Schm_Idno", true, true),
                             },
                             " : Deposit Cash Limit"};
    return d;
}

const TableDesc& CASH_LIMIT_ByType() {
    static const TableDesc d = [] {
        TableDesc typed = CASH_LIMIT();
        typed.fields.push_back(Fld("Ac_Type", T::Long));
        typed.indexes = {Idx("O_SCHEME_Type_ID", "Schm_Idno;Ac_Type", false, true)};
        return typed;
    }();
    return d;
}

}  // namespace kd::data::tables
