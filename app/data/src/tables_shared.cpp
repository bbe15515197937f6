// Holders, nominees, branch transfers and receipts of every scheme.
#include "tables_impl.h"
#include "tables_groups.h"

namespace kd::data::tables {

// The descriptor is a function-local static: the first call builds it, C++ lets just one thread do
// so, and every call returns a reference to that same object. A caller may keep the reference
// while the program runs but must not alter it.
const TableDesc& BH_Holder() {
    // The second addressLines call repeats the base name BH_Add, and its "_1" suffix is what keeps
    // its columns apart from the first holder's, in step with BH_Name_1 and BH_Dob_1.
    static const TableDesc d{
        "BH_Holder",
        layout({
            Fld("Schm_Idno", T::Long),     Fld("Scheme", T::Byte),      Fld("BH_Srno", T::Long),
            Fld("BH_Title", T::Byte),      Text("BH_Name", 30),         Fld("BH_Dob", T::Date),
            addressLines("BH_Add", 30),           Fld("BH_Relation", T::Byte), Fld("BH_Title_1", T::Byte),
            Text("BH_Name_1", 30),         Fld("BH_Dob_1", T::Date),    addressLines("BH_Add", 30, "_1"),
            Fld("BH_Relation_1", T::Byte), Fld("Indv_Sno", T::Long),
        }),
        {
            Idx("O_BH_Idno_Sch", "Schm_Idno;Scheme", false, false),
            Idx("O_BH_Name", "BH_Name", false, false),
            Idx("O_BH_SrNo", "BH_SrNo", true, true),
            Idx("O_Indv_SNo", "Indv_SNo", false, false),
        },
        " : BH_Holder"};
    return d;
}

// An account is named by Schm_Idno together with Scheme, since the id alone does not say which
// scheme's table it belongs to. The index does not force the pair to be unique, so an account can
// have several rows, told apart by their dates.
const TableDesc& Branch_Tran() {
    static const TableDesc d{"Branch_Tran",
                             {
                                 Fld("Schm_Idno", T::Long),
                                 Fld("Scheme", T::Byte),
                                 Fld("Old_Brch", T::Long),
                                 Fld("BrDt_From", T::Date),
                                 Fld("BrDT_Upto", T::Date),
                             },
                             {
                                 Idx("O_IDNO_SCH", "Schm_Idno;Scheme", false, false),
                             },
                             " : Branch_Transfer"};
    return d;
}

// In the longer index Nomi_Date stands before Scheme. A search by Schm_Idno and Scheme without a
// date can therefore seek on Schm_Idno alone and has to test Scheme on each entry it reads.
const TableDesc& Nominee() {
    static const TableDesc d{
        "Nominee",
        layout({
            Fld("Schm_Idno", T::Long),    Fld("Scheme", T::Byte),    Fld("Indv_Idno", T::Long),
            Fld("Nomi_Sno", T::Long),     Text("Nomi_Name", 30),     Fld("Nomi_Relation", T::Byte),
            Fld("Nomi_Dob", T::Date),     Fld("Nomi_Date", T::Date), addressLines("Nomi_Add", 30),
            Fld("Nomi_Share", T::Single), Text("NG_Name", 30),       Fld("NG_Relation", T::Byte),
            addressLines("NG_Add", 30),          Fld("NG_Title", T::Byte),  Fld("Nomi_From", T::Date),
            Fld("Nomi_Upto", T::Date),
        }),
        {
            Idx("O_NOMI_INDV_SCH_NMSN", "Schm_Idno;Nomi_Date;Scheme;Nomi_Sno", false, false),
            Idx("O_NOMI_SNO", "Nomi_Sno", false, false),
        },
        " : Nominee"};
    return d;
}

// Amount is a Long, not Currency as in the account tables, so it holds whole units: 100.50 cannot
// keep its fraction. The one index is on URcpt_SNo, so it gives no help to a search by Tran_Idno
// or by date.
const TableDesc& Receipt() {
    static const TableDesc d{"Receipt",
                             {
                                 Fld("URcpt_Sno", T::Long),
                                 Fld("Rcpt_Idno", T::Long),
                                 Fld("Rcpt_Date", T::Date),
                                 Fld("Agnt_Sno", T::Long),
                                 Fld("Indv_Sno", T::Integer),
                                 Text("Acnt_No", 12),
                                 Fld("Scheme", T::Byte),
                                 Fld("Amount", T::Long),
                                 Fld("Depo_By", T::Byte),
                                 Text("Chk_No", 12),
                                 Fld("Chk_Date", T::Date),
                                 Fld("Bank_Sno", T::Long),
                                 Fld("PeriodFrom", T::Date),
                                 Fld("PeriodUpto", T::Date),
                                 Fld("Deposited", T::Boolean),
                                 Fld("Deposit_Date", T::Date),
                                 Fld("Tran_Idno", T::Long),
                             },
                             {
                                 Idx("O_URCPT_SNO", "URcpt_SNo", true, true),
                             },
                             " : Receipt"};
    return d;
}

}  // namespace kd::data::tables
