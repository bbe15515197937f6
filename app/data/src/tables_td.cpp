// Time deposit, MIS and SCSS accounts and their interest payments.
#include "tables_impl.h"

namespace kd::data::tables {

// Unlike MIS_Main and SCSS_MAIN, this table has no Mat_Date, and its closing columns are Wdrl_Date
// and Wdrl_Amt where those have AcMat_Date and AcMat_Amt. A query meant for all three therefore
// needs its own column list here.
const TableDesc& FD_Main() {
    // Acnt_No is text, so account-number order is character order: "1000" comes before "999".
    // FD_IdNo follows it in O_FD_ACNTNO and settles ties, so rows with the same or an empty
    // account number still come in a fixed order from one page to the next.
    static const TableDesc d{"FD_Main",
                             {
                                 Fld("Agnt_Sno", T::Long),     Fld("Indv_Sno", T::Long),
                                 Fld("Brnc_Sno", T::Integer),  Fld("FD_IdNo", T::Long),
                                 Text("Acnt_No", 12),          Fld("Acnt_Type", T::Byte),
                                 Fld("Open_Date", T::Date),    Fld("Pass_Date", T::Date),
                                 Fld("FD_Amt", T::Currency),   Fld("Depo_By", T::Byte),
                                 Text("Chk_No", 12),           Fld("Chk_Date", T::Date),
                                 Text("Chk_Bank", 30),         Fld("FD_Code", T::Byte),
                                 Fld("Status", T::Byte),       Fld("Wdrl_Date", T::Date),
                                 Fld("Wdrl_Amt", T::Currency), Fld("IntDate_Upto", T::Date),
                                 Fld("Int_Bal", T::Currency),  Fld("Mat_IntBal", T::Currency),
                                 Fld("Bank_Sno", T::Long),     Text("Book_No", 20),
                                 Text("Rcpt_No", 20),          Text("FD_NARRATION", 255),
                                 // Its payout went to another account by a standing instruction.
                                 Fld("bMat_BySIS", T::Boolean),
                             },
                             {
                                 Idx("O_FD_IdNO", "FD_IdNo", false, false),
                                 // The account lists open in account-number order: read
                                 // in it, their first page needs no sort of every account.
                                 Idx("O_FD_ACNTNO", "Acnt_No;FD_IdNo", false, false),
                                 // The account windows list by the holder's name: read from the
                                 // clients in name order, each one's accounts found by this.
                                 Idx("O_FD_INDVSNO", "Indv_Sno", false, false),
                             },
                             " : FD_Main"};
    return d;
}

// A row has no type column, so nothing in it could mark a different kind of entry: a sum over an
// account's rows takes each as a drawing. Neither index enforces uniqueness, so the table itself
// does not refuse a second row with the same Tran_Idno, and the code that hands out the numbers
// has to keep them distinct.
const TableDesc& FD_Tran() {
    static const TableDesc d{"FD_Tran",
                             {
                                 Fld("FD_Idno", T::Long),
                                 Fld("Tran_Idno", T::Long),
                                 Fld("Tran_Date", T::Date),
                                 Fld("Tran_Amt", T::Currency),
                             },
                             {
                                 Idx("O_FD_TRANID", "Tran_Idno", false, false),
                                 // Every drawing and its undo read the account's drawings.
                                 Idx("O_FD_TRAN_FDIDNO", "FD_Idno", false, false),
                             },
                             " : FD_Tran"};
    return d;
}

// Book_No and Rcpt_No take 100 characters here but 20 in FD_Main and SCSS_MAIN, so a value that
// fits this table may not fit those. Mat_Date and Mat_Amt are separate from AcMat_Date and
// AcMat_Amt, so filling in one pair leaves the other readable.
const TableDesc& MIS_Main() {
    // O_MIS_ACNTNO holds Acnt_No alone, unlike the fixed deposit index that adds the account id.
    // Rows with equal account numbers have no set order from it, so a list read in pages needs
    // MIS_IdNo as a second sort column.
    static const TableDesc d{"MIS_Main",
                             {
                                 Fld("Agnt_Sno", T::Long),
                                 Fld("Indv_Sno", T::Long),
                                 Fld("Brnc_Sno", T::Integer),
                                 Fld("MIS_IdNo", T::Long),
                                 Text("Acnt_No", 12),
                                 Text("Book_No", 100),
                                 Text("Rcpt_No", 100),
                                 Fld("Acnt_Type", T::Byte),
                                 Fld("Open_Date", T::Date),
                                 Fld("Pass_Date", T::Date),
                                 Fld("MIS_Amt", T::Currency),
                                 Fld("Depo_By", T::Byte),
                                 Text("Chk_No", 12),
                                 Fld("Chk_Date", T::Date),
                                 Text("Chk_Bank", 30),
                                 Fld("Mat_Date", T::Date),
                                 Fld("Mat_Amt", T::Currency),
                                 Fld("AcMat_Date", T::Date),
                                 Fld("AcMat_Amt", T::Currency),
                                 Fld("Status", T::Byte),
                                 Fld("IntDate_Upto", T::Date),
                                 Fld("Int_Bal", T::Currency),
                                 Fld("Bank_Sno", T::Long),
                                 Text("MIS_NARRATION", 255),
                                 // Its payout went to another account by a standing instruction.
                                 Fld("bMat_BySIS", T::Boolean),
                             },
                             {
                                 Idx("O_MIS_IdNO", "MIS_IdNo", false, false),
                                 Idx("O_MIS_ACNTNO", "Acnt_No", false, false),
                                 // The lists by holder read the clients in name order, each one's accounts by this.
                                 Idx("O_MIS_INDVSNO", "Indv_Sno", false, false),
                             },
                             " : MIS_Main"};
    return d;
}

// The columns match FD_Tran and SCSS_Tran except for the name of the account id, so code shared by
// the three has to be given that name. The first index writes TRAN_IdNo where the column is
// Tran_Idno: names are matched without regard to case, and a case-sensitive look-up of index
// columns would miss it.
const TableDesc& MIS_Tran() {
    static const TableDesc d{"MIS_Tran",
                             {
                                 Fld("MIS_Idno", T::Long),
                                 Fld("Tran_Idno", T::Long),
                                 Fld("Tran_Date", T::Date),
                                 Fld("Tran_Amt", T::Currency),
                             },
                             {
                                 Idx("O_MIS_TRANID", "TRAN_IdNo", false, false),
                                 // Every drawing, its undo and the account's ledger read by account.
                                 Idx("O_MIS_TRAN_MISIDNO", "MIS_Idno", false, false),
                             },
                             " : MIS_Tran"};
    return d;
}

// An extension has its own columns, LstExtn_From, Extn_Yrs and ExtMat_Date, so Mat_Date can keep
// the first maturity. There is one set of them, so a row describes a single extension, and
// recording another overwrites the one before. They are plain stored values: changing Extn_Yrs
// from 3 to 2 does not move ExtMat_Date, which has to be written along with it. Indv_Age is
// likewise a stored number and does not grow with time.
const TableDesc& SCSS_MAIN() {
    // There is no bMat_BySIS here, though FD_Main and MIS_Main have it, so a query over the three
    // tables cannot ask this one for that flag.
    static const TableDesc d{"SCSS_MAIN",
                             {
                                 Fld("Agnt_Sno", T::Long),
                                 Fld("Indv_Sno", T::Long),
                                 Fld("Brnc_Sno", T::Integer),
                                 Fld("SCSS_IdNo", T::Long),
                                 Text("Acnt_No", 12),
                                 Text("Book_No", 20),
                                 Text("Rcpt_No", 20),
                                 Fld("Acnt_Type", T::Byte),
                                 Fld("Open_Date", T::Date),
                                 Fld("Pass_Date", T::Date),
                                 Fld("SCSS_Amt", T::Currency),
                                 Fld("Depo_By", T::Byte),
                                 Text("Chk_No", 12),
                                 Fld("Chk_Date", T::Date),
                                 Text("Chk_Bank", 30),
                                 Fld("Mat_Date", T::Date),
                                 Fld("Mat_Amt", T::Currency),
                                 Fld("AcMat_Date", T::Date),
                                 Fld("AcMat_Amt", T::Currency),
                                 Fld("Status", T::Byte),
                                 Fld("IntDate_Upto", T::Date),
                                 Fld("Int_Bal", T::Currency),
                                 Fld("Bank_Sno", T::Long),
                                 Fld("Retire_Date", T::Date),
                                 Fld("Retire_Type", T::Byte),
                                 Fld("Indv_Age", T::Integer),
                                 Fld("LstExtn_From", T::Date),
                                 Fld("Extn_Yrs", T::Byte),
                                 Fld("ExtMat_Date", T::Date),
                                 Fld("ExtOn_Date", T::Date),
                                 Text("SCSS_NARRATION", 255),
                             },
                             {
                                 Idx("O_SCSS_IdNO", "SCSS_IdNo", false, false),
                                 Idx("O_SCSS_ACNTNO", "Acnt_No", false, false),
                                 // The lists by holder read the clients in name order, each one's accounts by this.
                                 Idx("O_SCSS_INDVSNO", "Indv_Sno", false, false),
                             },
                             " : SCSS_Main"};
    return d;
}

// SCSS_Idno links a row to SCSS_IdNo in SCSS_MAIN, but the descriptor declares no such tie. Code
// that deletes an account has to remove its rows here too, or they stay behind with no account to
// belong to.
const TableDesc& SCSS_Tran() {
    static const TableDesc d{"SCSS_Tran",
                             {
                                 Fld("SCSS_Idno", T::Long),
                                 Fld("Tran_Idno", T::Long),
                                 Fld("Tran_Date", T::Date),
                                 Fld("Tran_Amt", T::Currency),
                             },
                             {
                                 Idx("O_SCSS_TRANID", "TRAN_IdNo", false, false),
                                 // Drawings and the schedules read an account's rows.
                                 Idx("O_SCSS_TRAN_SCSSIDNO", "SCSS_Idno", false, false),
                             },
                             " : SCSS_Tran"};
    return d;
}

}  // namespace kd::data::tables
