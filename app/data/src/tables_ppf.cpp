// PPF accounts, transactions and the financial-year ledger.
#include "tables_impl.h"

namespace kd::data::tables {

// Describes the three PPF tables: the account, its transactions and one ledger row per account and
// financial year. PPF_Idno ties them together and is Long in all three, so a change to its type
// has to be made in each. Each function builds its description on the first call and afterwards
// returns the same constant object. The balances and totals are ordinary stored columns that no
// description derives from the transactions, so code that changes a transaction must also bring
// the account and ledger rows up to date.
const TableDesc& PPF_FinYr() {
    // The index on PPF_Idno and FinYearB keeps one account's years together in date order, so
    // reading account 7 from 2004 onward finds the first year and walks on without a sort. The
    // order of the two columns matters: a search by FinYearB alone cannot use it to go straight to
    // its rows. Close_Bal is stored beside the amounts it belongs with, so a writer that changes
    // Depo_Amt has to store the matching balance too. Depo_Cnt is a Byte and counts to 255 at
    // most.
    static const TableDesc d{"PPF_FinYr",
                             {
                                 Fld("Tran_Idno", T::Long),          Fld("PPF_Idno", T::Long),
                                 Fld("FinYearB", T::Date),           Fld("FinYearE", T::Date),
                                 Fld("Depo_Cnt", T::Byte),           Fld("Open_Bal", T::Currency),
                                 Fld("Depo_Amt", T::Currency),       Fld("Depo_Int", T::Currency),
                                 Fld("Int_Ded", T::Currency),        Fld("Wdrl_Date", T::Date),
                                 Fld("Wdrl_Amt", T::Currency),       Fld("Pnlt_Amt", T::Integer),
                                 Fld("Close_Bal", T::Currency),      Fld("Loan_Avail", T::Currency),
                                 Fld("Loan_Repay", T::Currency),     Fld("Misc_TDr", T::Currency),
                                 Fld("Misc_TCr", T::Currency),       Fld("Is_ForzenCB", T::Boolean),
                                 Fld("Forzen_LoanBal", T::Currency),
                             },
                             {
                                 Idx("O_PPF_IDNO", "PPF_Idno", false, false),
                                 Idx("O_PPF_IDNO_FINYR", "PPF_Idno;FinYearB", false, false),
                             },
                             " : PPF_FinYr"};
    return d;
}

// Holds one account with its opening, maturity, extension and loan columns in the same row, so
// saving one part must leave the others' values alone. The client column is spelt Indv_Idno here
// and Indv_Sno in the NSC and RD tables, so a query text cannot be carried over from those
// unchanged.
const TableDesc& PPF_Main() {
    // Agnt_Sno and Brnc_Sno are Long here and Integer in their masters, so every master number
    // fits; narrowing them would lose that. The O_ACNT_NO index spells its column ACNT_NO and the
    // field is Acnt_No: SQLite matches column names without regard to case, but code that compares
    // the two strings itself has to do the same. The account number is text, so the index orders
    // 100 before 99.
    static const TableDesc d{"PPF_Main",
                             {
                                 Fld("PPF_Idno", T::Long),
                                 Fld("Agnt_Sno", T::Long),
                                 Fld("Indv_Idno", T::Long),
                                 Text("Ldgr_FoNo", 12),
                                 Text("Acnt_No", 12),
                                 Fld("Brnc_Sno", T::Long),
                                 Fld("Open_Date", T::Date),
                                 Fld("Mat_Date", T::Date),
                                 Fld("Pass_Date", T::Date),
                                 Fld("Open_Amt", T::Currency),
                                 Fld("Mat_Amt", T::Currency),
                                 Fld("Tot_Amt", T::Currency),
                                 Fld("Non_IntBarBal", T::Currency),
                                 Fld("NoOf_Use", T::Integer),
                                 Fld("Noof_Extn", T::Byte),
                                 Fld("Lst_ExtDate", T::Date),
                                 Text("Ext_Type", 50),
                                 Fld("Acnt_Status", T::Byte),
                                 Fld("Acnt_Type", T::Single),
                                 Fld("Srv_Type", T::Single),
                                 Fld("PreMat_Amt", T::Currency),
                                 Fld("PreMat_Date", T::Date),
                                 Fld("Misc_TDr", T::Currency),
                                 Fld("Misc_TCr", T::Currency),
                                 Fld("Loan_Poss", T::Byte),
                                 Fld("LoanSt_Date", T::Date),
                                 Fld("LstRepay_Date", T::Date),
                                 Fld("Loan_Amt", T::Currency),
                                 Fld("Bal_Amt", T::Currency),
                                 Fld("LstPayBal_Amt", T::Currency),
                                 Fld("Int_Bal", T::Currency),
                                 Fld("IntPay_Cnt", T::Byte),
                                 Fld("IntDud_Date", T::Date),
                                 Fld("Misc_TotLnDr", T::Currency),
                                 Fld("Misc_TotLnCr", T::Currency),
                                 Text("PPF_NARRATION", 255),
                                 // Its payout went to another account by a standing instruction.
                                 Fld("bMat_BySIS", T::Boolean),
                             },
                             {
                                 Idx("O_PPF_IDNO", "PPF_Idno", false, false),
                                 Idx("O_PPF_INDV", "Indv_Idno", false, false),
                                 Idx("O_ACNT_NO", "ACNT_NO", false, false),
                             },
                             " : PPF_Main"};
    return d;
}

// Tran_Idno identifies a transaction and PPF_Idno its account, and each has its own index. The one
// on PPF_Idno and Tran_Type goes straight to one account's rows of a single type, without reading
// its other rows.
const TableDesc& PPF_Tran() {
    // In the date index Tran_Date comes first because a period is a range of dates; the columns
    // after it do not narrow that range but let rows be tested and summed without visiting the
    // table. A query that asks for one more column, such as Narration, has to fetch every matching
    // row from the table. Tran_Amt is Currency but Pnlt_Amt is Single, a binary fraction that
    // holds 0.10 only approximately, so totals of penalties need rounding before they are
    // compared.
    static const TableDesc d{"PPF_Tran",
                             {
                                 Fld("PPF_Idno", T::Long),
                                 Fld("Tran_Date", T::Date),
                                 Fld("Tran_Amt", T::Currency),
                                 Fld("Edit_Amt", T::Currency),
                                 Fld("ReCal_Int", T::Boolean),
                                 Fld("NonIntBar_Amt", T::Currency),
                                 Fld("Tran_Type", T::Byte),
                                 Fld("Tran_Idno", T::Long),
                                 Fld("Pnlt_Amt", T::Single),
                                 Fld("Depo_By", T::Byte),
                                 Text("Chk_No", 12),
                                 Fld("Chk_Date", T::Date),
                                 Text("Chk_Bank", 30),
                                 Fld("Chk_Amt", T::Currency),
                                 Text("Narration", 50),
                                 Text("Fin_Year", 12),
                                 Fld("Mach_Gen", T::Boolean),
                                 Text("Chln_No", 12),
                                 Fld("Chln_Date", T::Date),
                                 Fld("Bank_Sno", T::Long),
                                 Fld("IsDisHonoured", T::Boolean),
                                 Fld("DisHonouredDate", T::Date),
                             },
                             {
                                 Idx("O_PPF_TRANID", "Tran_Idno", false, false),
                                 Idx("O_PPF_IDNO", "PPF_Idno", false, false),
                                 Idx("O_PPF_IDNO_TYPE", "PPF_Idno;Tran_Type", false, false),
                                 // Commission Maintenance reads a period's deposits from the index alone.
                                 Idx("O_PPF_TRAN_DATE", "Tran_Date;Tran_Type;IsDisHonoured;PPF_Idno;Tran_Amt;Tran_Idno",
                                     false, false),
                             },
                             " : PPF_Tran"};
    return d;
}

}  // namespace kd::data::tables
