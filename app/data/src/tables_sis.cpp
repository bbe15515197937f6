// Standing instructions, SELF transactions, suggestions and post-office holidays.
#include "tables_impl.h"

namespace kd::data::tables {

// Two numbers stand side by side: SNo is a counter, while Suggestion_SNo is an ordinary Long that
// the inserting code has to supply, and it is the one the index is keyed on. The customer is held
// as a name, with no holder number beside it, so two customers of the same name cannot be told
// apart by this row.
const TableDesc& Suggestive_Plan() {
    static const TableDesc d{"Suggestive_Plan",
                             {
                                 Counter("SNo"),
                                 Fld("Agnt_Sno", T::Long),
                                 Fld("Suggestion_SNo", T::Long),
                                 Fld("Suggestion_Date", T::Date),
                                 Fld("Account_Type", T::Long),
                                 Text("Customer_Name", 255),
                                 Fld("Proposed_Amount", T::Currency),
                                 Fld("Proposed_Date", T::Date),
                             },
                             {
                                 Idx("O_SUGGESTIONSNO", "Suggestion_SNo", true, true),
                                 Idx("O_CUSTOMERNAME", "Customer_Name", false, false),
                             },
                             " : Suggestive Plan"};
    return d;
}

// SISNo and SISIdNo are different numbers, and only SISNo is indexed. With rows (7, 1), (7, 2) and
// (8, 1) as SISNo and Account_Type, a search for SISNo 7 reads two neighbouring entries and one
// for (7, 2) goes straight to its entry, but a search by Account_Type alone cannot seek.
// Account_IdNo is text, while the account tables keep their ids as Long, so matching the two needs
// a conversion.
const TableDesc& SISMaster() {
    static const TableDesc d{"SISMaster",
                             {
                                 Counter("SNo"),
                                 Fld("SISIdNo", T::Long),
                                 Fld("SISNo", T::Long),
                                 Fld("SISDefnDt", T::Date),
                                 Fld("SISEffFromDt", T::Date),
                                 Fld("SISEffUptoDt", T::Date),
                                 Text("SISCrDr", 50),
                                 Fld("Account_Type", T::Byte),
                                 Text("Account_IdNo", 100),
                                 Fld("Account_Start_Date", T::Date),
                                 Fld("Amount", T::Currency),
                                 Fld("Brnc_Sno", T::Integer),
                                 Fld("IndividualSNo", T::Long),
                                 Fld("Agnt_Sno", T::Long),
                             },
                             {
                                 // The SELF entry's look-up of a relationship's row of one scheme.
                                 Idx("O_SISNo_SCHMEME", "SISNo;Account_Type", false, false),
                             },
                             " : SISMaster"};
    return d;
}

// OpenDate and MaturityDate are text here, not dates, so they sort and compare character by
// character: "02/01/2024" comes before "15/01/2020". Work that depends on date order has to use
// the date columns of the account tables. Money is split into AmtRecvd and AmtDeposit, where
// SISMaster has one Amount and the SISCrDr text beside it.
const TableDesc& tmpSISMaster() {
    static const TableDesc d{"tmpSISMaster",
                             {
                                 Counter("SNo"),
                                 Fld("Account_Type", T::Byte),
                                 Text("IndividualName", 255),
                                 Text("Account_IdNo", 100),
                                 Fld("AmtRecvd", T::Currency),
                                 Fld("AmtDeposit", T::Currency),
                                 Text("OpenDate", 50),
                                 Text("Branch", 255),
                                 Text("MaturityDate", 50),
                                 Text("Key", 100),
                                 Fld("Brnc_Sno", T::Integer),
                                 Fld("IndividualSNo", T::Long),
                             },
                             {
                                 Idx("O_KEY", "Key", false, true),
                             },
                             " : SISMaster"};
    return d;
}

// This table and SIS_Tran differ in name by one underscore but have different columns, so check
// which one a query means. A row repeats the account, holder, branch, agent, amount and SISCRDR
// columns of SISMaster, so it can be read without a join, and a later edit of the master row does
// not reach it by itself. Keep Account_IdNo and SISCRDR at least as wide as they are there, or a
// copied value may not fit.
const TableDesc& SISTran() {
    // The index list is empty but still has to be passed, because the text after it is matched by
    // position. With no index declared, a search by SISNo or DueDate reads the whole table.
    static const TableDesc d{"SISTran",
                             {
                                 Counter("SNo"),
                                 Fld("SISNo", T::Long),
                                 // Long, not Byte: it receives SISMaster.SISIdNo, which grows past 255.
                                 Fld("SISIdNo", T::Long),
                                 Fld("Account_Type", T::Byte),
                                 Text("Account_IdNo", 100),
                                 Fld("DueDate", T::Date),
                                 Fld("IsDeposited", T::Boolean),
                                 Fld("IsForced", T::Boolean),
                                 Fld("Brnc_Sno", T::Integer),
                                 Fld("IndividualSNo", T::Long),
                                 Fld("Amount", T::Currency),
                                 Text("SISCRDR", 50),
                                 Fld("Agnt_Sno", T::Long),
                                 Text("Confirmation", 12),
                             },
                             {},
                             " : SIS Tran"};
    return d;
}

// One transaction can have rows for several due dates. O_TranIdNo finds them all, and
// O_TranId_DueDate goes straight to one of them. O_SchmIdNo leaves out Scheme, so if two schemes
// both have an account 12, a search for 12 returns the rows of both and the query must test Scheme
// as well. SIS_CRDR holds 25 characters against 50 in SISTran, so a value brought from there must
// fit the shorter width.
const TableDesc& SISTRAN_CHILD() {
    static const TableDesc d{"SISTRAN_CHILD",
                             {
                                 Fld("Agnt_Sno", T::Long),
                                 Fld("Schm_IdNo", T::Long),
                                 Fld("Tran_IdNo", T::Long),
                                 Fld("SIS_No", T::Long),
                                 Fld("SIS_IdNo", T::Long),
                                 Fld("Scheme", T::Byte),
                                 Text("SIS_CRDR", 25),
                                 Fld("Tran_Amount", T::Currency),
                                 Fld("Tran_Date", T::Date),
                                 Fld("Due_Date", T::Date),
                             },
                             {
                                 Idx("O_SISNo", "SIS_No", false, false),
                                 Idx("O_SchmIdNo", "Schm_IdNo", false, false),
                                 Idx("O_TranIdNo", "Tran_IdNo", false, false),
                                 Idx("O_TranId_DueDate", "Tran_IdNo;Due_Date", false, false),
                             },
                             " : SISTRAN CHILD"};
    return d;
}

// A standing instruction: move the payout of a source account into a
// receiving SB, RD or Daily RD account.
const TableDesc& SIS_Main() {
    // Each side is a scheme byte plus an account id, and the id means nothing without its scheme.
    // The two sides carry their own holder numbers, so the receiving account may belong to someone
    // other than the source's holder. The one index is on SIS_IdNo, so finding the instructions of
    // a given source account reads the whole table.
    static const TableDesc d{"SIS_Main",
                             {
                                 Fld("SIS_IdNo", T::Long),
                                 Fld("Src_Schm", T::Byte),
                                 Fld("Src_SchmIdNo", T::Long),
                                 Fld("Src_Action", T::Byte),
                                 Fld("Src_IndvSno", T::Long),
                                 Fld("Recv_Schm", T::Byte),
                                 Fld("Recv_SchmIdNo", T::Long),
                                 Fld("Recv_IndvSno", T::Long),
                                 Fld("Status", T::Byte),
                                 Fld("Start_Date", T::Date),
                                 Fld("SIS_AMT", T::Currency),
                                 Fld("bExist_Amt", T::Boolean),
                             },
                             {
                                 Idx("O_SIS_IdNO", "SIS_IdNo", true, true),
                             },
                             " : SIS Main"};
    return d;
}

// One execution of a standing instruction, with the rows its two postings added.
const TableDesc& SIS_Tran() {
    // SIS_TranIdNo is the indexed key and SIS_IdNo merely points to the instruction, so one
    // instruction can have many executions. SrcSchm_TranId and RecvSchm_TranId have to be read
    // with Src_Schm and Recv_Schm, which tell whose transactions each belongs to. Both sides are
    // stored again here, so a past execution still shows its accounts after the instruction is
    // changed.
    static const TableDesc d{"SIS_Tran",
                             {
                                 Fld("SIS_TranIdNo", T::Long),
                                 Fld("SIS_IdNo", T::Long),
                                 Fld("SIS_Date", T::Date),
                                 Fld("SIS_AMT", T::Currency),
                                 Fld("SrcSchm_TranId", T::Long),
                                 Fld("RecvSchm_TranId", T::Long),
                                 Fld("Src_IndvSno", T::Long),
                                 Fld("Src_Action", T::Byte),
                                 Fld("Src_Schm", T::Byte),
                                 Fld("Src_SchmIdNo", T::Long),
                                 Fld("Recv_IndvSno", T::Long),
                                 Fld("Recv_Schm", T::Byte),
                                 Fld("Recv_SchmIdNo", T::Long),
                             },
                             {
                                 Idx("O_SIS_TRANIdNO", "SIS_TranIdNo", true, true),
                             },
                             " : SIS Tran"};
    return d;
}

// There is no Bank_Sno beside Chk_Bank, so the cheque's bank is known by its text alone, up to 30
// characters. The first index serves a search by SIS_No with or without Indv_Sno, but not one by
// Indv_Sno alone.
const TableDesc& SELFTRAN() {
    static const TableDesc d{"SELFTRAN",
                             {
                                 Fld("Tran_IdNo", T::Long),
                                 Fld("Indv_Sno", T::Long),
                                 Fld("SIS_No", T::Long),
                                 Fld("Tran_Type", T::Byte),
                                 Fld("Tran_Amount", T::Currency),
                                 Fld("Tran_Date", T::Date),
                                 Fld("Due_Date", T::Date),
                                 Fld("Depo_By", T::Byte),
                                 Text("Chk_No", 12),
                                 Fld("Chk_Date", T::Date),
                                 Text("Chk_Bank", 30),
                                 Fld("Agnt_Sno", T::Long),
                                 Fld("Brnc_Sno", T::Integer),
                             },
                             {
                                 Idx("O_SISNo_IndvSno", "SIS_No;Indv_Sno", false, false),
                                 Idx("O_TranIdNo", "Tran_IdNo", false, false),
                             },
                             " : SELFTRAN"};
    return d;
}

// The index narrows a search to one Hldy_Type and a range of EffDt_From. To find what applies on
// 15 June, it yields the entries that start on or before that day, and EffDt_UpTo must then be
// checked on each row because it is not in the key. Occassion is the stored spelling, and queries
// have to use it as it stands.
const TableDesc& Hldy_Mast() {
    static const TableDesc d{"Hldy_Mast",
                             {
                                 Fld("ID_No", T::Long),
                                 Fld("Sr_No", T::Integer),
                                 Fld("Hldy_Type", T::Byte),
                                 Fld("EffDt_From", T::Date),
                                 Fld("EffDt_UpTo", T::Date),
                                 Text("Fest_Year", 4),
                                 Fld("Whichth_Day", T::Byte),
                                 Fld("Day_Week", T::Byte),
                                 Text("Occassion", 30),
                             },
                             {
                                 Idx("O_HType_EffDtFrom", "Hldy_Type;EffDt_From", false, false),
                             },
                             " : Holiday Master"};
    return d;
}

// The index on Hldy_Date does not demand unique dates, so two occasions can share a day: a count
// of days off has to count distinct dates, not rows. Year is text kept apart from Hldy_Date, and
// nothing in the table ties the two, so code that changes one must see to the other.
const TableDesc& Hldy_Tran() {
    static const TableDesc d{"Hldy_Tran",
                             {
                                 Text("Year", 4),
                                 Fld("Hldy_Date", T::Date),
                                 Text("Hldy_Occass", 30),
                                 Fld("AutoGener", T::Boolean),
                             },
                             {
                                 Idx("O_HldyDate", "Hldy_Date", false, false),
                             },
                             " : Holiday Master"};
    return d;
}

}  // namespace kd::data::tables
