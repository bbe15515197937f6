// Agency masters shared by every agency of the installation (common data file).
#include "tables_impl.h"
#include "tables_groups.h"

namespace kd::data::tables {

// Builds the descriptions of four master tables as constant data: the table name, its fields in
// order, its indexes and a closing text. Each function fills a local static on its first call and
// from then on returns a reference to that same object, so all callers share one description and
// none can change it. The functions open no file and do not call one another. Tables are tied by
// number columns of the same name, such as Agnt_Sno in the agent and family tables, and nothing in
// a description enforces the tie.
const TableDesc& AgentMaster() {
    // After Agnt_Sno come six blocks, PPF, KVP, NSC, RD, FD and MIS, with the same six columns
    // each; RD alone adds a seventh, RD_AslassLimit, which makes 38 fields. KVP lists Branch
    // before City while the other five list City first. Counting from 0, PPF_City is field 5 but
    // field 11 is KVP_Branch, so an offset worked out from one block must not be applied to
    // another; go by name.
    static const TableDesc d{"AgentMaster",
                             {
                                 Fld("Agnt_Sno", T::Integer),      Fld("PPF_AgentSince", T::Date),
                                 Fld("PPF_AgencyRenual", T::Date), Text("PPF_CertificateNo", 20),
                                 Text("PPF_AuthorityNumber", 20),  Fld("PPF_City", T::Integer),
                                 Fld("PPF_Branch", T::Integer),    Fld("KVP_AgentSince", T::Date),
                                 Fld("KVP_AgencyRenual", T::Date), Text("KVP_CertificateNo", 20),
                                 Text("KVP_AuthorityNumber", 20),  Fld("KVP_Branch", T::Integer),
                                 Fld("KVP_City", T::Integer),      Fld("NSC_AgentSince", T::Date),
                                 Fld("NSC_AgencyRenual", T::Date), Text("NSC_CertificateNo", 20),
                                 Text("NSC_AuthorityNumber", 20),  Fld("NSC_City", T::Integer),
                                 Fld("NSC_Branch", T::Integer),    Fld("RD_AgentSince", T::Date),
                                 Fld("RD_AgencyRenual", T::Date),  Text("RD_CertificateNo", 20),
                                 Text("RD_AuthorityNumber", 20),   Fld("RD_City", T::Integer),
                                 Fld("RD_Branch", T::Integer),     Fld("RD_AslassLimit", T::Currency),
                                 Fld("FD_AgentSince", T::Date),    Fld("FD_AgencyRenual", T::Date),
                                 Text("FD_CertificateNo", 20),     Text("FD_AuthorityNumber", 20),
                                 Fld("FD_City", T::Integer),       Fld("FD_Branch", T::Integer),
                                 Fld("MIS_AgentSince", T::Date),   Fld("MIS_AgencyRenual", T::Date),
                                 Text("MIS_CertificateNo", 20),    Text("MIS_AuthorityNumber", 20),
                                 Fld("MIS_City", T::Integer),      Fld("MIS_Branch", T::Integer),
                             },
                             {
                                 Idx("OPPF_AGNT_SNO", "Agnt_Sno", false, false),
                             },
                             " : AgentMaster"};
    return d;
}

const TableDesc& BranchMaster() {
    // The plain fields and the address group are different types, so the list goes through layout,
    // which puts the group's fields where the group stands. The 20 items here give 23 fields:
    // Brnc_Add1 to Brnc_Add4 follow Brnc_Name as the fifteenth to eighteenth. Brnc_NameD (45) and
    // Brnc_Name (50) are separate columns of different sizes, and only Brnc_Name has an index.
    static const TableDesc d{
        "BranchMaster",
        layout({
            Fld("Brnc_Sno", T::Integer),   Text("Brnc_NameD", 45),        Fld("BR_TYPE", T::Integer),
            Text("BR_DESIGNA", 20),        Text("CNT_Title", 10),         Fld("Cnt_TitleCode", T::Integer),
            Text("CNT_Name", 35),          Text("BRH_Title", 10),         Fld("BRH_TitleCode", T::Integer),
            Text("BRH_Name", 35),          Text("BR_Phone", 15),          Text("BR_BranchOf", 6),
            Fld("BR_HeadBranch", T::Byte), Text("Brnc_Name", 50),         addressLines("Brnc_Add", 30),
            Text("Brnc_Mobil", 20),        Text("Brnc_FaxNo", 20),        Text("Brnc_PinCode", 6),
            Fld("Brnc_City", T::Integer),  Fld("Brnc_State", T::Integer),
        }),
        {
            Idx("O_BRNC_SNO", "Brnc_Sno", false, false),
            Idx("O_BRNC_Name", "Brnc_Name", false, false),
        },
        " : BranchMaster"};
    return d;
}

const TableDesc& FamilyMaster() {
    // The address group expands to FH_PAdd1 to FH_PAdd4, the fifth to eighth fields, so 13 items
    // give 16 fields. The index covers Fmly_Sno alone; finding the families of one agent by
    // Agnt_Sno gets no help from it.
    static const TableDesc d{"FamilyMaster",
                             layout({
                                 Fld("Agnt_Sno", T::Integer),  // as in AgentMaster: numbers above 255
                                 Fld("Fmly_Sno", T::Integer),
                                 Fld("FH_Dob", T::Date),
                                 Fld("FM_DateCreate", T::Date),
                                 addressLines("FH_PAdd", 30),
                                 Fld("FH_PCity", T::Integer),
                                 Fld("FH_PState", T::Integer),
                                 Text("FH_PPin", 6),
                                 Text("FH_PPhone", 27),
                                 Text("FH_PFax", 10),
                                 Text("FH_PMobile", 15),
                                 Fld("NO_OF_Acnt", T::Integer),
                                 Fld("FH_Religion", T::Integer),
                             }),
                             {
                                 Idx("OPPF_FMLY_SNO", "Fmly_Sno", false, false),
                             },
                             " : FamilyMaster"};
    return d;
}

const TableDesc& Bank_Mast() {
    // Bank_Sno is the number that the NscKvpTransaction and PPF_Tran rows carry in a column of the
    // same name, there as Long, so any number that fits here fits there too. The closing text says
    // Bank_Master while the table is Bank_Mast; the first argument is the table's name, and the
    // two must not be taken for each other.
    static const TableDesc d{"Bank_Mast",
                             {
                                 Fld("Bank_Sno", T::Integer),
                                 Text("Bank_Code", 20),
                                 Text("Bank_Name", 50),
                             },
                             {
                                 Idx("O_BANK_SNO", "Bank_Sno", false, false),
                                 Idx("O_BANK_CODE", "Bank_Code", false, false),
                                 Idx("O_BANK_NAME", "Bank_Name", false, false),
                             },
                             " : Bank_Master"};
    return d;
}

}  // namespace kd::data::tables
