// NSC/KVP purchases, their certificates, holders, nominees, conversions and transfers.
#include "tables_impl.h"
#include "tables_groups.h"

namespace kd::data::tables {

// Describes the tables around an NSC or KVP purchase, one function per table, each returning a
// shared constant built on first use. NscKvpTransaction holds the purchase itself; the account,
// certificate, nomination, conversion and transfer tables carry its Trans_Sno, along with Agnt_Sno
// and Indv_Sno, to point back to it. Nothing in the descriptions enforces these links, so code
// that deletes a purchase has to deal with the dependent rows itself. The four tables read by
// purchase have an index on Trans_Sno, while the conversion and transfer tables have none.
const TableDesc& KVPConvertAB() {
    // A row keeps NK_Type and NK_TypeNew side by side, so a conversion can be read from this row
    // alone, whatever the purchase's own NK_Type says later. The empty braces hold the place of
    // the index list: the closing text is the fourth argument and cannot move up into the third.
    // Without an index, a search by Trans_Sno reads through the table.
    static const TableDesc d{"KVPConvertAB",
                             {
                                 Fld("Agnt_Sno", T::Byte),
                                 Fld("Brnc_Sno", T::Integer),
                                 Fld("Indv_Sno", T::Long),
                                 Fld("Trans_Sno", T::Long),
                                 Fld("NK_Type", T::Integer),
                                 Fld("NK_AccountType", T::Integer),
                                 Fld("NK_Amount", T::Currency),
                                 Fld("NK_Date", T::Date),
                                 Text("NK_Reason", 255),
                                 Fld("Trans_Date", T::Date),
                                 Fld("NK_TypeNew", T::Integer),
                             },
                             {},
                             " : KVPConvertAB"};
    return d;
}

// Holds the further persons of a purchase in two column sets, one named NK_A1 and one named BH
// with _1 at the end. Both sets sit in the same row, so reading a purchase's row by Trans_Sno
// brings both.
const TableDesc& NscKvpAccount() {
    // The two address groups show both forms of addressLines. The stem NK_A1Add without a suffix
    // gives NK_A1Add1 to NK_A1Add4, the 1 in A1 being part of the stem; the stem BH_Add with the
    // suffix _1 gives BH_Add1_1 to BH_Add4_1, the line number coming first. The 19 items thus make
    // 25 fields. The index name AH_CODE also stands in NscKvpNomination, so an index is identified
    // by its table and name together.
    static const TableDesc d{
        "NscKvpAccount",
        layout({
            Fld("Agnt_Sno", T::Byte),      Fld("Indv_Sno", T::Long),       Fld("Trans_Sno", T::Long),
            Fld("NK_A1Title", T::Integer), Text("NK_A1Name", 35),          Fld("NK_A1Dob", T::Date),
            addressLines("NK_A1Add", 30),         Fld("NK_A1City", T::Integer),   Fld("NK_A1State", T::Integer),
            Text("NK_A1Pin", 6),           Text("NK_A1Phone", 14),         Text("NK_A1Fax", 15),
            Text("NK_A1Pager", 15),        Fld("NK_Relation", T::Integer), Fld("BH_Title_1", T::Byte),
            Text("BH_Name_1", 30),         Fld("BH_Dob_1", T::Date),       addressLines("BH_Add", 30, "_1"),
            Fld("BH_Relation_1", T::Byte),
        }),
        {
            Idx("AH_CODE", "Indv_Sno", false, false),
            Idx("O_NKI_TRANS", "Trans_Sno", false, false),
        },
        " : NscKvpAccount"};
    return d;
}

// NK_PageNo is text, so its index finds and orders pages by character and not by value: page 10
// comes before page 9, and 0012 and 12 are two different pages. Code that looks a page up must
// spell it as it was stored, and a list in number order needs its own sort.
const TableDesc& NscKvpBookIssue() {
    // Client and certificate serials are 32-bit, as everywhere else; older
    // files held them in 16 bits (widened when the file is opened).
    static const TableDesc d{"NscKvpBookIssue",
                             {
                                 Fld("Agnt_Sno", T::Byte),
                                 Fld("Indv_Sno", T::Long),
                                 Fld("Trans_Sno", T::Long),
                                 Text("NK_PageNo", 12),
                                 Fld("NK_Amount", T::Currency),
                                 Fld("NK_Value", T::Integer),
                                 Fld("NK_Sno", T::Long),
                                 Text("NK_Rcpt", 20),
                                 Text("NK_BookNo", 20),
                             },
                             {
                                 Idx("O_Page_No", "NK_PageNo", false, false),
                                 // Every save, delete and view of a purchase reads its certificates.
                                 Idx("O_NKI_BOOK_TRANS", "Trans_Sno", false, false),
                             },
                             " : NscKvpBookIssue"};
    return d;
}

const TableDesc& NscKvpNomination() {
    // The 25 items make 31 fields, with NK_A1Add1 to NK_A1Add4 and NG_Add1 to NG_Add4 in place of
    // the two groups. The NK_A1 columns resemble those of NscKvpAccount but are not the same set:
    // here there is NK_A1Mobile where that table has NK_A1Pager, so one list of column names
    // cannot serve both. NK_Relation and NK_Relate are also two separate columns.
    static const TableDesc d{
        "NscKvpNomination",
        layout({
            Fld("Agnt_Sno", T::Byte),      Fld("Indv_Sno", T::Long),      Fld("Trans_Sno", T::Long),
            Fld("NK_SNO", T::Integer),     Fld("NK_A1Title", T::Integer), Text("NK_A1Name", 35),
            Fld("NK_A1Dob", T::Date),      addressLines("NK_A1Add", 30),         Fld("NK_A1City", T::Integer),
            Fld("NK_A1State", T::Integer), Text("NK_A1Pin", 6),           Text("NK_A1Phone", 14),
            Text("NK_A1Fax", 15),          Text("NK_A1Mobile", 15),       Fld("NK_Relation", T::Integer),
            Fld("NK_Amount", T::Currency), Fld("NK_Type", T::Integer),    Fld("NK_Date", T::Date),
            Fld("NK_Relate", T::Integer),  Text("NG_Name", 30),           Fld("NG_Relation", T::Byte),
            addressLines("NG_Add", 30),           Fld("NG_Title", T::Byte),      Fld("Nomi_From", T::Date),
            Fld("Nomi_Upto", T::Date),
        }),
        {
            Idx("AH_CODE", "Indv_Sno", false, false),
            // Every save of a purchase replaces its nominees.
            Idx("O_NKI_NOMI_TRANS", "Trans_Sno", false, false),
        },
        " : NscKvpNomination"};
    return d;
}

const TableDesc& NscKvpTransaction() {
    // NK_Narration and NscKvp_NARRATION are two columns of the same size, and writing one leaves
    // the other as it was. The bank likewise appears twice, as the text NK_Bank_Name and as the
    // number Bank_Sno, and nothing here keeps the two in step. The Indv_Sno index brings one
    // client's certificates together but names no second column, so a list that needs them by date
    // has to sort them.
    static const TableDesc d{"NscKvpTransaction",
                             {
                                 Fld("Agnt_Sno", T::Byte),
                                 Fld("Indv_Sno", T::Long),
                                 Fld("Trans_Sno", T::Long),
                                 Fld("NK_Type", T::Integer),
                                 Fld("NK_Year", T::Integer),
                                 Fld("NK_DepositBy", T::Integer),
                                 Fld("NK_Amount", T::Currency),
                                 Fld("NK_Date", T::Date),
                                 Fld("NK_Sno", T::Integer),
                                 Text("NK_Narration", 255),
                                 Text("NK_Chk_Numb", 15),
                                 Fld("NK_Chk_Date", T::Date),
                                 Text("NK_Bank_Name", 30),
                                 Fld("Brnc_Sno", T::Integer),
                                 Fld("NK_Status", T::Integer),
                                 Fld("NK_NoOfPages", T::Integer),
                                 Fld("NK_AccountType", T::Integer),
                                 Fld("NK_MaturityDate", T::Date),
                                 Fld("NK_Nomination", T::Integer),
                                 Fld("NK_MaturityAmount", T::Currency),
                                 Fld("NK_TotalAmount", T::Currency),
                                 Fld("NK_Report", T::Integer),
                                 Fld("NK_Transfer", T::Integer),
                                 Fld("NK_Convert", T::Integer),
                                 Fld("NK_Prematurity", T::Integer),
                                 Fld("NK_PrematAmt", T::Currency),
                                 Fld("NK_PrematDate", T::Date),
                                 Text("NK_RegNo", 10),
                                 Fld("Bank_Sno", T::Long),
                                 Text("NscKvp_NARRATION", 255),
                                 // Its payout went to another account by a standing instruction.
                                 Fld("bMat_BySIS", T::Boolean),
                             },
                             {
                                 Idx("O_NKITrans", "Trans_Sno", false, false),
                                 // The lists by holder read the clients in name order, each one's certificates by this.
                                 Idx("O_NKI_INDVSNO", "Indv_Sno", false, false),
                             },
                             " : NscKvpTransaction"};
    return d;
}

const TableDesc& NscKvpTransfer() {
    // NK_AccountType is paired here with NK_AccountTypeOld, whereas KVPConvertAB pairs its plain
    // NK_Type with NK_TypeNew. The plain column therefore stands beside an old value in this table
    // and beside a new one in that table, and code that handles both must not treat the plain
    // columns alike.
    static const TableDesc d{"NscKvpTransfer",
                             {
                                 Fld("Agnt_Sno", T::Byte),
                                 Fld("Brnc_Sno", T::Integer),
                                 Fld("Indv_Sno", T::Long),
                                 Fld("Trans_Sno", T::Long),
                                 Fld("Trans_Date", T::Date),
                                 Fld("NK_Type", T::Integer),
                                 Fld("NK_Year", T::Integer),
                                 Fld("NK_AccountType", T::Integer),
                                 Fld("NK_Amount", T::Currency),
                                 Fld("NK_Date", T::Date),
                                 Text("NK_Reason", 255),
                                 Fld("NK_AccountTypeOld", T::Integer),
                             },
                             {},
                             " : NscKvpTransfer"};
    return d;
}

const TableDesc& NscKvpTransferBranch() {
    // The old branch is kept by number and name, the new one by number only, so showing the new
    // branch's name takes a lookup in BranchMaster by Brnc_Sno. Brnc_NameOld has the size of
    // Brnc_NameD, 45; a name of 48 characters fits Brnc_Name there but is longer than the size
    // given here.
    static const TableDesc d{"NscKvpTransferBranch",
                             {
                                 Fld("Agnt_Sno", T::Byte),
                                 Fld("Indv_Sno", T::Long),
                                 Fld("Trans_Sno", T::Long),
                                 Fld("Brnc_SnoOld", T::Integer),
                                 Text("Brnc_NameOld", 45),
                                 Fld("Brnc_SnoNew", T::Integer),
                                 Fld("NK_Date", T::Date),
                                 Text("NK_Reason", 255),
                                 Fld("Trans_Date", T::Date),
                             },
                             {},
                             " : NscKvpTransferBranch"};
    return d;
}

}  // namespace kd::data::tables
