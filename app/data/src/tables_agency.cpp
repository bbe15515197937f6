// Layouts of the agency data file's own tables, in the order their definers
// create the fields. Index lists come from the re-index routines, so creation
// and re-index can never drift apart; only the tables that the re-index does
// not cover keep their index list here.

#include "tables_groups.h"
#include "tables_agency_plans.h"

#include <kd/data/agency_tables.h>
#include <kd/data/db_helpers.h>
#include <kd/data/indexes.h>

#include <stdexcept>
#include <string>

namespace kd::data {

namespace {

using T = dao::DataType;

// The no-date value that several defaults use: 31/12/1899.
const dao::Date kNoDate = dao::Date::fromSerial(1.0);

// Also the base of TEMPADD: fields_TEMPADD takes this list and appends Flag. A field added here
// therefore reaches both tables, and in TEMPADD it lands ahead of Flag.
std::vector<FieldDesc> fields_ADDRESS() {
    // The list goes through layout() because addressLines stands for a group of fields among
    // single ones. Every list in this file with such a group is built this way; the lists without
    // one are returned as plain braces.
    return layout({
        Fld("Indv_Sno", T::Long), Text("Indv_Name", 30),  Text("Indv_PostN", 5),  addressLines("Indv_Add", 40),  Text("Indv_PhnR", 20),
        Text("Indv_PhnO", 20),    Text("Indv_Mobil", 20), Text("Indv_Email", 30), Text("Reference", 40),
        Fld("Category", T::Byte), Fld("DOB", T::Date),    Fld("DOM", T::Date),
    });
}

// Policy_No and Loan_No open both this list and Loan_Detl's, with the same types, so rows of the
// two can be matched on the pair. Change the type or name of either field in both lists together.
// Policy_No is Long here, while POLICY and LOAN_DBF hold their Plcy_LNum as Double.
std::vector<FieldDesc> fields_Loan_Head() {
    return {
        Fld("Policy_No", T::Long),      Fld("Loan_No", T::Integer),    Fld("Repay_Mode", T::Integer),
        Fld("int_cmpMode", T::Integer), Fld("loan_date", T::Date),     Fld("Last_TranDate", T::Date),
        Fld("INT_RATE", T::Double),     Fld("Repay_Amt", T::Currency), Fld("Loan_Amt", T::Currency),
        Fld("repay_Term", T::Integer),  Fld("Baln_Amt", T::Currency),  Fld("Loan_Status", T::Integer),
    };
}

// The paid total, interest and principal are three independent Currency fields. Nothing in the
// layout ties the total to the other two, so the code that writes a row has to keep them in step.
std::vector<FieldDesc> fields_Loan_Detl() {
    return {
        Fld("Policy_No", T::Long),       Fld("Loan_No", T::Integer),       Fld("loan_SrNo", T::Integer),
        Fld("TotAmt_Paid", T::Currency), Fld("Int_Amt", T::Currency),      Fld("prin_Amt", T::Currency),
        Fld("Depo_Date", T::Date),       Fld("Policy_Status", T::Integer),
    };
}

// Fmly_NmPst is 36 wide, which is room for Fmly_Name (30), one separator and Fmly_PostN (5).
// Widening either part means widening it too. The address group comes twice under the stem
// Fmly_Add, 30 wide and then 40 wide; the "H" passed with the second sets its names apart from the
// first.
std::vector<FieldDesc> fields_FAMILY() {
    return layout({
        Fld("Fmly_Sno", T::Long),     Fld("Fmly_Title", T::Integer), Text("Fmly_Name", 30),
        Text("Fmly_PostN", 5),        Text("Fmly_NmPst", 36),        Fld("Fmly_INum", T::Integer),
        Fld("Fmly_City", T::Integer), Fld("City_Locat", T::Integer), addressLines("Fmly_Add", 30),
        Text("Fmly_CityNm", 30),      Text("Fmly_LocatNm", 30),      Text("Fmly_PhnR", 20),
        Text("Fmly_PhnO", 20),        Text("Fmly_Mobil", 20),        Text("Fmly_PagNo", 20),
        Text("Fmly_EMail", 30),       Text("Fmly_FaxNo", 20),        Text("Fmly_Sele", 6),
        Text("Fmly_NameH", 40),       Text("Fmly_PostNH", 8),        addressLines("Fmly_Add", 40, "H"),
        Text("Fmly_ScheduleNo", 11),
    });
}

// Indv_Sno, Indv_City and City_Locat keep the types they have in INDIVIDUAL, so a client's values
// can be carried over without conversion. Chng_Date belongs to this table alone and has no
// counterpart there to copy from.
std::vector<FieldDesc> fields_INDV_OADD() {
    return layout({
        Fld("Indv_Sno", T::Long),  Text("Indv_Name", 30),        Text("Indv_PostN", 5),
        // The old lines are the client's lines: as wide as INDIVIDUAL's.
        Text("Indv_MorP", 1),      addressLines("Indv_Add", 40),        Text("Indv_PhnR", 20),
        Text("Indv_PhnO", 20),     Fld("Indv_City", T::Integer), Fld("City_Locat", T::Integer),
        Fld("Chng_Date", T::Date), Text("Indv_Mobil", 20),       Text("Indv_PagNo", 20),
        Text("Indv_EMail", 30),    Text("Indv_FaxNo", 20),
    });
}

// Appt_Time is four characters of text, not a date type: "0930" fits, "09:30" is five characters
// and does not. With leading zeros kept, such values also sort in clock order as plain text.
std::vector<FieldDesc> fields_APPT_DBF() {
    return {
        Fld("Clnt_Sno", T::Long), Fld("Curr_Date", T::Date), Fld("Appt_Date", T::Date),
        Text("Appt_Time", 4),     Memo("Appt_Pad"),
    };
}

// The three ids at the end default to 0, so a row added without them holds 0 and not Null. A test
// for "not set" on these fields has to look for 0; the fields above them have no default and stay
// Null when left out.
std::vector<FieldDesc> fields_DESPATCH_DBF() {
    return {
        Fld("Comp_Sno", T::Integer),
        Text("Indv_Name", 30),
        Text("Indv_PostN", 5),
        Text("Repo_Name", 30),
        Fld("Desp_Date", T::Date),
        Fld("Stamp_Val", T::Currency),
        Dflt(Fld("Indv_Sno", T::Long), 0),
        Dflt(Fld("Rpt_ID", T::Long), 0),
        Dflt(Fld("User_Id", T::Long), 0),
    };
}

// Comp_Sno is Long here but Integer in this file's other tables that have it, so code that reads
// the field by its exact type must allow for both. TDS_Prcnt is a Single, a binary fraction:
// compare it with a tolerance, or round it before working out a Currency amount.
std::vector<FieldDesc> fields_COMM_SUMR_DBF() {
    return {
        Fld("Comp_Sno", T::Long),      Fld("Agnt_Sno", T::Integer),    Fld("CSumr_Idno", T::Long),
        Fld("CSumr_Srno", T::Integer), Fld("Sumr_BillD", T::Date),     Text("Sumr_BillN", 8),
        Fld("sAcnt_Code", T::Integer), Fld("sIncom_Amt", T::Currency), Fld("sDedu_Amt", T::Currency),
        Fld("TDS_Prcnt", T::Single),
    };
}

// Two address groups share the stem Docr_Add, 30 wide and then 40 wide with the "H" suffix.
// Without that suffix both would produce the same field names, and a table cannot hold two fields
// of one name.
std::vector<FieldDesc> fields_DOCTOR_DBF() {
    return layout({
        Fld("Comp_Sno", T::Integer),    Fld("Docr_Sno", T::Integer), Fld("Docr_Title", T::Integer),
        Text("Docr_Name", 30),          Text("Docr_PostN", 5),       Text("Docr_Code", 15),
        Fld("Docr_Limit", T::Currency), Fld("Docr_INum", T::Byte),   Fld("Docr_City", T::Integer),
        Fld("City_Locat", T::Integer),  addressLines("Docr_Add", 30),       Text("Docr_PhnR", 20),
        Text("Docr_PhnO", 20),          Text("Docr_Mobil", 20),      Text("Docr_PagNo", 20),
        Text("Docr_EMail", 30),         Text("Docr_FaxNo", 20),      Text("Docr_NameH", 40),
        Text("Docr_PostNH", 8),         addressLines("Docr_Add", 40, "H"),
    });
}

// The three _MmDd fields are four-character text beside the full dates: 7 March fits as "0307",
// which lets rows be sorted or matched by day of the year whatever the year of birth. The layout
// does not derive them, so code that changes Indv_Dob, Indv_DobAc or Indv_DoM must write the
// matching text as well. Indv_NmPst is 36 wide for a name of 30, a separator and 5 more
// characters.
std::vector<FieldDesc> fields_INDIVIDUAL() {
    return layout({
        Fld("Indv_Sno", T::Long),      Fld("Fmly_Sno", T::Long),
        Fld("FmlySno_Id", T::Integer), Fld("Indv_Catg1", T::Integer),
        Fld("Indv_Catg2", T::Integer), Fld("Indv_Catg3", T::Integer),
        Fld("Indv_Catg4", T::Integer), Fld("Indv_Catg5", T::Integer),
        Fld("Indv_TPol", T::Integer),  Fld("Indv_Ttle", T::Integer),
        Text("Indv_Name", 30),         Text("Indv_PostN", 5),
        Text("Indv_NmPst", 36),        Text("Indv_FNam", 30),
        Text("Indv_Sex", 1),           Fld("Indv_HSno", T::Long),
        Fld("Indv_Rlgn", T::Integer),  Fld("Indv_AskECS", T::Boolean),
        Fld("ECS_IdNo", T::Long),      addressLines("Indv_Add", 40),         Text("Indv_PhnR", 20),
        Text("Indv_AddO", 80),         Text("Indv_PhnO", 20),
        Text("Indv_Mobil", 20),        Text("Indv_PagNo", 20),
        Text("Indv_EMail", 50),        Text("Indv_FaxNo", 20),
        Fld("Indv_City", T::Integer),  Fld("City_Locat", T::Integer),
        Text("Indv_CityNm", 30),       Text("Indv_LocatNm", 30),
        Fld("Indv_BPlac", T::Integer), Fld("Indv_Natio", T::Integer),
        Fld("Indv_Occ1", T::Integer),  Text("Indv_Occ2", 20),
        Text("Indv_Dsgn", 20),         Text("Indv_Sinc", 20),
        Text("Indv_INum", 20),         Fld("Indv_InPm", T::Currency),
        Fld("Indv_IcTx", T::Boolean),  Text("Indv_ENam", 30),
        Fld("Indv_DSer", T::Currency), Text("Indv_Edqu", 15),
        Text("Indv_PENm", 30),         Fld("Indv_Dob", T::Date),
        Fld("Indv_DobAc", T::Date),    Dflt(Fld("Indv_AgeProof", T::Byte), 0),
        Fld("Indv_DoM", T::Date),      Dflt(Fld("Indv_MStat", T::Byte), 0),
        Text("IndvDob_MmDd", 4),       Text("IndvDobAc_MmDd", 4),
        Text("IndvDoM_MmDd", 4),       Fld("Indv_DoExp", T::Date),
        Text("Indv_Expir", 1),         Text("Indv_Sele", 6),
        Text("Indv_PanNo", 15),        Text("Bank_Branch", 50),
        Text("Indv_BankAcnt", 20),     Text("Indv_Bank", 50),
        Text("Indv_Email2", 50),       Text("Indv_Idty", 100),
        Text("Indv_NameH", 40),        Text("Indv_FNamH", 40),
        Text("Indv_PostNH", 8),        addressLines("Indv_Add", 50, "H"),        Text("Indv_ScheduleNo", 11),
    });
}

// Apart from Indv_Sno, the names carry an extra P after the prefix, as in Indv_PPhnR against
// INDIVIDUAL's Indv_PhnR. A query that joins the two tables on Indv_Sno can thus select these
// columns without an alias.
std::vector<FieldDesc> fields_INDV_PADD() {
    return layout({
        Fld("Indv_Sno", T::Long), addressLines("Indv_PAdd", 40),   Text("Indv_PPhnR", 20),  Text("Indv_PPhnO", 20), Text("Indv_PMobil", 20),
        Text("Indv_PPagNo", 20),  Text("Indv_PEMail", 20), Text("Indv_PFax", 20),
    });
}

// ECS_IdNo is Long, the type of INDIVIDUAL's ECS_IdNo and of POLICY's PECS_IdNo. The validity
// period is a pair of dates with no default, so either end can be Null and a range test has to
// handle that.
std::vector<FieldDesc> fields_INDV_ECS() {
    return {
        Fld("Indv_Sno", T::Long),     Fld("ECS_IdNo", T::Long),       Text("ECS_BankAcno", 16),
        Fld("ECS_EffFrom", T::Date),  Fld("ECS_EffUpto", T::Date),    Fld("ECS_Bank", T::Integer),
        Fld("ECS_BBrnc", T::Integer), Fld("ECS_BnkCity", T::Integer),
    };
}

// Child_Sno and Child_Age are Byte fields, limited to 0 to 255. Child_Age is a stored value and
// does not follow Child_Dob as time passes. ChildDob_MmDd likewise has to be written whenever the
// date is.
std::vector<FieldDesc> fields_CHILD_DBF() {
    return {
        Fld("Indv_Sno", T::Long),       Fld("Child_Sno", T::Byte), Fld("Child_Rela", T::Integer),
        Fld("Child_ALive", T::Boolean), Fld("Child_Dob", T::Date), Text("ChildDob_MmDd", 4),
        Fld("Child_Age", T::Byte),      Text("Child_Helth", 30),   Text("Child_Name", 30),
        Text("Child_Email", 30),        Text("Child_Mobile", 20),
    };
}

// The parents' ages are Byte, one number each, but Broth_Age and Sist_Age are text. They can hold
// several ages in one field, so they cannot be compared or averaged as numbers without being split
// first.
std::vector<FieldDesc> fields_FMHT_DBF() {
    return {
        Fld("Indv_Sno", T::Long),       Fld("Fmht_AsOn", T::Date),     Fld("Fath_Age", T::Byte),
        Fld("FDth_Age", T::Byte),       Text("FDth_Cause", 30),        Fld("Math_Age", T::Byte),
        Fld("MDth_Age", T::Byte),       Text("MDth_Cause", 30),        Text("Broth_Age", 20),
        Text("Sist_Age", 30),           Text("Fmht_Remk1", 30),        Text("Fmht_Remk2", 30),
        Fld("Fmht_Alcho", T::Boolean),  Fld("Fmht_Narco", T::Boolean), Fld("Fmht_AnyOt", T::Boolean),
        Fld("Fmht_Tobaco", T::Boolean),
    };
}

// Plcy_LNum is a Double because a Long ends at 2,147,483,647. A Double holds whole numbers exactly
// up to 9,007,199,254,740,992, so long policy numbers still compare equal. The paid and balance
// amounts are stored fields, not computed ones, and must be updated together when a payment is
// entered.
std::vector<FieldDesc> fields_LOAN_DBF() {
    return {
        Fld("Comp_Sno", T::Integer),   Fld("Indv_Sno", T::Long),      Fld("Plcy_LNum", T::Double),
        Fld("Loan_Code", T::Long),     Fld("Loan_Amt", T::Currency),  Fld("Loan_Date", T::Date),
        Fld("Depo_Date", T::Date),     Text("Loan_BillN", 8),         Fld("Loan_Inst", T::Currency),
        Fld("Loan_Paid", T::Currency), Fld("Loan_Baln", T::Currency), Fld("Intr_Amt", T::Currency),
        Fld("Intr_Inst", T::Currency), Fld("Intr_Paid", T::Currency), Fld("Intr_Baln", T::Currency),
    };
}

// The measurements use Currency for its exact four decimals: 170.2 is kept as the scaled integer
// 1702000, where a Double would hold only a near value. Anything finer than four decimals is lost
// on storing.
std::vector<FieldDesc> fields_MEDD_DBF() {
    return {
        Fld("Indv_Sno", T::Long),
        Fld("Indv_DMed", T::Date),
        Fld("Indv_DSno", T::Integer),
        Fld("Indv_Hght", T::Currency),
        Fld("Indv_Wght", T::Currency),
        Fld("Indv_Chst1", T::Currency),
        Fld("Indv_Chst2", T::Currency),
        Fld("Indv_Abdn", T::Currency),
        Fld("Indv_PRat", T::Byte),
        Text("Indv_BdPs", 7),
        Fld("Indv_Spgv", T::Integer),
        Fld("Indv_LmDt", T::Date),
        Fld("Indv_LdDt", T::Date),
        Text("Indv_IMar", 50),
        Text("Indv_PLft", 5),
        Text("Indv_PRgt", 5),
        Memo("Indv_Remk"),
    };
}

// Indv_Remk is text of at most 35 characters here but a Memo in MEDD_DBF. Qualify the name with
// its table in a query that uses both. A longer remark has to be split over several rows, which
// Remk_Sno can number.
std::vector<FieldDesc> fields_MDRMK_DBF() {
    return {
        Fld("Indv_Sno", T::Long),
        Fld("Remk_Sno", T::Integer),
        Text("Indv_Remk", 35),
    };
}

// The two address lines are written out as single fields, not made by addressLines, so a change to
// that helper does not reach this table. Plcy_Sno has the same type as in POLICY, which lets rows
// be matched to their policy.
std::vector<FieldDesc> fields_NMAS_DBF() {
    return {
        Fld("Comp_Sno", T::Integer),  Fld("Plcy_Sno", T::Long), Fld("NmAs_Sno", T::Long),
        Fld("NmAs_NmAs", T::Integer), Text("NmAs_Name", 30),    Fld("NmAs_Rela", T::Integer),
        Fld("NmAs_MAge", T::Byte),    Text("NmAs_Add1", 30),    Text("NmAs_Add2", 30),
    };
}

// Plcy_PASs is 11 characters wide here, in POLICY and in TRAN_DBF. Keep the three widths equal: a
// code wider than the field in one of those tables could be stored here and never found there.
std::vector<FieldDesc> fields_PACODE_DBF() {
    return layout({
        Fld("Pa_Sno", T::Integer), Text("Plcy_PASs", 11), Text("Pa_Desgn", 15), Text("Pa_Orgn", 35),
        addressLines("Pa_Add", 30),
        Text("Pa_Mobil", 20),      Text("Pa_PagNo", 20),  Text("Pa_EMail", 30), Text("Pa_FaxNo", 20),
    });
}

// This list serves both POLICY and DRMNT_DBF, so the two have the same columns and a row can be
// carried from one to the other field by field. A field added here appears in both tables. The
// list is built in stages because groups made by helpers sit between the fields that are spelled
// out.
std::vector<FieldDesc> fields_POLICY() {
    // Held in a named vector because the helpers below append to it in place. Plcy_LNumA is text,
    // so its default is the string "1" and not a number; SUGST2_DBF gives its Plcy_LNumA the same
    // default. The fields without a default start as Null, unlike those set to 0.
    std::vector<FieldDesc> f = {
        Fld("Comp_Sno", T::Integer),
        Fld("Agnt_Sno", T::Integer),
        Fld("Brnc_Sno", T::Integer),
        Fld("Plcy_Sno", T::Long),
        Fld("Plcy_LNum", T::Double),
        Dflt(Text("Plcy_LNumA", 10), "1"),
        Fld("Plcy_Indv1", T::Long),
        Fld("Plcy_EAge1", T::Byte),
        Dflt(Fld("Plcy_Indv2", T::Long), 0),
        Fld("Plcy_EAge2", T::Byte),
        Fld("Plcy_CDate", T::Date),
        Fld("Compl_Date", T::Date),
        Fld("Plcy_Tbl", T::Integer),
        Text("Plcy_Type", 1),
        Fld("Plcy_Term", T::Byte),
        Fld("Plcy_Mode", T::Integer),
        Fld("Plcy_SAss", T::Currency),
        Fld("Plcy_DABA", T::Currency),
        Fld("Plcy_PAmt", T::Currency),
        Fld("Plcy_Fupm", T::Date),
        Fld("Plcy_LDate", T::Date),
        Fld("Plcy_MDate", T::Date),
        Fld("Rebat_Catg", T::Integer),
        Fld("PECS_IdNo", T::Long),
        Dflt(Fld("TaxBenf_Sn", T::Long), 0),
        Fld("Plcy_SvBn", T::Boolean),
        Fld("Plcy_SbFup", T::Date),
        Fld("With_LifeC", T::Boolean),
        Fld("Optn_1Or2", T::Byte),
        Text("Pens_Optn", 1),
        Fld("Annu_Date", T::Date),
        Text("Annu_Mode", 1),
        Fld("Plcy_AnAmt", T::Currency),
        Dflt(Fld("Basic_Prem", T::Currency), 0),
        Fld("Matu_Amt", T::Currency),
        Fld("Plcy_ApCd1", T::Integer),
        Fld("Plcy_ApCd2", T::Integer),
        Fld("Plcy_PStat", T::Integer),
        Dflt(Fld("Plcy_DSA", T::Currency), 0),
        Text("Plcy_PNum", 10),
        Text("Prop_FYear", 5),
        Fld("Prop_Date", T::Date),
        Fld("Desir_CDat", T::Date),
        Fld("Plcy_PDate", T::Date),
        Fld("Plcy_PbDt", T::Boolean),
        Text("Plcy_PNam", 30),
        Fld("Plcy_PSum", T::Currency),
        Fld("Plcy_PTbl", T::Integer),
        Fld("Plcy_PTrm", T::Byte),
        Fld("Plcy_PPTrm", T::Byte),
        Dflt(Fld("Plcy_DefrPerd", T::Byte), 0),
        Fld("Plcy_PAge", T::Byte),
        Fld("Plcy_PMod", T::Integer),
        Fld("Plcy_PPrm", T::Currency),
        Fld("Plcy_PdAmt", T::Currency),
        Fld("Plcy_AAmt", T::Currency),
        Fld("Plcy_Loan", T::Boolean),
        Fld("Plcy_PLAmt", T::Currency),
        Fld("Plcy_LBal", T::Currency),
        Fld("Plcy_LnDt", T::Date),
        Fld("Loan_IRat", T::Currency),
        Fld("Plcy_ItDd", T::Date),
        Fld("Plcy_IsDd", T::Date),
        Text("Plcy_PASs", 11),
        Fld("Plcy_StCd", T::Integer),
        Fld("Plcy_SDate", T::Date),
        Fld("Plcy_EPrm", T::Boolean),
        Fld("Plcy_MdCd", T::Integer),
        Fld("Plcy_EPmR", T::Currency),
        Dflt(Fld("Plcy_NmAs", T::Long), 0),
        Text("Plcy_UDes", 20),
        Fld("Plcy_NpDtc", T::Boolean),
        Fld("Conv_Code", T::Byte),
        Fld("Plcy_NpDt", T::Date),
        Fld("Plcy_NpRat", T::Currency),
        Fld("Plcy_BPay", T::Boolean),
        Fld("Plcy_PWBCD", T::Boolean),
        Fld("Term_Ridr", T::Boolean),
        Fld("Plcy_BDate", T::Date),
        Fld("Plcy_PBAmt", T::Currency),
        Text("Plcy_Rem1", 30),
        Text("Plcy_Rem2", 30),
        Fld("Addl_PrmYn", T::Boolean),
        Fld("TAddl_Prem", T::Currency),
        Fld("TUnit_Qty", T::Currency),
        Fld("TAddl_QAmt", T::Currency),
        Fld("TAddl_Amt", T::Currency),
        Fld("TActl_Prem", T::Currency),
        Fld("AUnit_Qty", T::Currency),
        Fld("TActl_QAmt", T::Currency),
        Fld("TActl_Amt", T::Currency),
        Dflt(Fld("Plcy_PAmtWORider", T::Currency), 0),
        Fld("Bid_Date", T::Date),
        Fld("Bid_Price", T::Currency),
        Fld("Fund_Type", T::Byte),
        Fld("Fund_Cnt", T::Byte),
        Fld("Fund_ChgD1", T::Date),
        Fld("Fund_ChgD2", T::Date),
    };
    // The position of this call decides where the unit fields stand: after Fund_ChgD2 and before
    // Policy_Fees. SUGST2_DBF has the same group, made with the same arguments, but at the very
    // end, so copy between the two by field name and not by position.
    numberedFields(f, "No_Unit", "", 4, T::Currency, 0);
    f.insert(f.end(), {
                          Fld("Policy_Fees", T::Currency),
                          Fld("Total_Riders", T::Integer),
                          Text("Rider_Sno", 60),
                          Text("Rider_PWB", 30),
                          Fld("Flexible_Plan", T::Boolean),
                      });
    // The flag is true here and false for both suggestion tables that take the rider group. Do not
    // assume that their rider fields are the same as these, and keep the flag when this call is
    // moved or copied.
    riderFields(f, true);
    // The dates in this block default to kNoDate, not Null, so a new row reads back a real date.
    // DAO counts days from 30/12/1899 as 0, which makes serial 1 the 31/12/1899. Code that asks
    // whether such a date was entered must compare with kNoDate; testing for Null alone would take
    // every new row as filled. Dates in the first block, such as Plcy_Fupm, have no default and do
    // start as Null.
    f.insert(f.end(), {
                          Dflt(Fld("Plcy_BOCDt1", T::Date), kNoDate),
                          Text("Plcy_BOCNo1", 15),
                          Dflt(Fld("Plcy_BOCAmt1", T::Currency), 0),
                          Dflt(Fld("Plcy_BOCDt2", T::Date), kNoDate),
                          Text("Plcy_BOCNo2", 15),
                          Dflt(Fld("Plcy_BOCAmt2", T::Currency), 0),
                          Dflt(Fld("Plcy_BOCDt3", T::Date), kNoDate),
                          Text("Plcy_BOCNo3", 15),
                          Dflt(Fld("Plcy_BOCAmt3", T::Currency), 0),
                          Dflt(Fld("Plcy_PropDt", T::Date), kNoDate),
                          Dflt(Fld("Plcy_BkDtInt", T::Currency), 0),
                          Dflt(Fld("Adv_FUP", T::Date), kNoDate),
                          Dflt(Fld("Bsc_ExtraPrm", T::Currency), 0),
                          Dflt(Fld("DAB_ExtraPrm", T::Currency), 0),
                          Text("Plcy_Sele", 6),
                          Dflt(Fld("Fem_Categ", T::Integer), 0),
                      });
    return f;
}

// The identifying fields have the types they have in POLICY, so a row can be matched by Plcy_Sno
// or by Plcy_LNum. The Prev_ amounts are stored beside the Surr_ ones, so the row keeps its own
// figures and does not change when the policy's do.
std::vector<FieldDesc> fields_PART_SURR() {
    return {
        Fld("Comp_Sno", T::Integer),
        Fld("Plcy_Sno", T::Long),
        Fld("Plcy_Indv1", T::Long),
        Fld("Plcy_LNum", T::Double),
        Fld("Surr_Date", T::Date),
        Fld("TActl_Amt", T::Currency),
        Dflt(Fld("Plcy_PAmtWORider", T::Currency), 0),
        Dflt(Fld("Prev_Basic_Prem", T::Currency), 0),
        Fld("Surr_Basic_Prem", T::Currency),
        Fld("Surr_Value_Amt", T::Currency),
        Fld("Matu_Amt", T::Currency),
        Fld("Prev_SAss", T::Currency),
        Fld("Prev_DAB", T::Currency),
        Fld("Prev_PAmt", T::Currency),
    };
}

// A semicolon separates the fields of one index, and their order counts: "Plcy_LNum;Surr_Date"
// gives the rows of one policy number in date order, but does not help a search by date alone. The
// field names are plain strings, so renaming a field in fields_PART_SURR means changing it here
// too, or the index would name a field that the table does not have.
std::vector<IndexDesc> indexes_PART_SURR() {
    return {
        Idx("O_PART_SURR_SNO", "Plcy_Sno", false, false),
        Idx("O_PART_SURR_INDV1", "Plcy_Indv1;Plcy_LNum;Surr_Date", false, false),
        Idx("O_PART_SURR_LNUM", "Plcy_LNum;Surr_Date", false, false),
    };
}

// SBonus_Amt is text of 12 characters, so it must be converted before it is added up, and sorting
// it as it stands puts "1000" before "200". Pol_NoA has the width of POLICY's Plcy_LNumA but not
// its default of "1": a row added without it holds Null.
std::vector<FieldDesc> fields_SBFT_DBF() {
    return {
        Fld("Comp_Sno", T::Integer), Fld("Plcy_Tbl", T::Integer), Fld("Agnt_Sno", T::Integer),
        Fld("Ind_Code", T::Long),    Fld("Pol_No", T::Double),    Text("Pol_NoA", 10),
        Fld("S_Amt", T::Currency),   Fld("Pro_Ind", T::Boolean),  Fld("Whl_life", T::Boolean),
        Fld("D_O_B", T::Date),       Fld("D_O_C", T::Date),       Fld("Due_Date", T::Date),
        Fld("At_Age", T::Byte),      Fld("Cl_Type", T::Byte),     Fld("Sb_Title", T::Integer),
        Text("Indv_Name", 30),       Text("Indv_PostN", 5),       Text("SBonus_Amt", 12),
        Text("Pens_Optn", 1),        Text("Annu_Mode", 1),
    };
}

// Plcy_SbAmt is Currency here, whereas SBFT_DBF keeps its SBonus_Amt as text, so the two need
// different handling when totals are made over both tables. At_Age is a Byte in each of them.
std::vector<FieldDesc> fields_SBNFT_DBF() {
    return {
        Fld("Comp_Sno", T::Integer), Fld("Agnt_Sno", T::Integer),    Fld("Plcy_Sno", T::Long),
        Fld("Plcy_LNum", T::Double), Fld("Plcy_Indv1", T::Long),     Text("Indv_Name", 30),
        Text("Indv_PostN", 5),       Fld("Plcy_SbAmt", T::Currency), Fld("Plcy_SbFup", T::Date),
        Fld("At_Age", T::Byte),      Fld("SB_ColDate", T::Date),     Fld("Plcy_ClTyp", T::Byte),
    };
}

// Intr_Amt and Int_Amt are two separate Currency fields with nearly the same name. Int_Amt
// defaults to 0 while Intr_Amt starts as Null, and Null added to an amount in SQL gives Null.
// PremCDate_YyyyMm is text: a value such as "202403" sorts before "202412", so months can be
// grouped and ordered without date functions, but it must be rewritten whenever Prem_CDate
// changes.
std::vector<FieldDesc> fields_TRAN_DBF() {
    return {
        Fld("Comp_Sno", T::Integer),  Fld("Agnt_Sno", T::Integer),  Fld("Plcy_No", T::Double),
        Text("Prop_No", 10),          Text("Prop_FYear", 5),        Fld("Plcy_INum", T::Long),
        Text("Plcy_PASs", 11),        Fld("Plcy_Mode", T::Integer), Fld("Plcy_PrSb", T::Byte),
        Fld("Tran_Type", T::Byte),    Fld("Prem_DDate", T::Date),   Fld("Prem_Amt", T::Currency),
        Fld("Prem_CDate", T::Date),   Fld("Yrof_Plcy", T::Byte),    Text("Comm_BillN", 10),
        Fld("Comm_Billd", T::Date),   Fld("Comm_Amt", T::Currency), Fld("Plcy_StCd", T::Integer),
        Text("Comm_PendRcvd", 10),    Text("PremCDate_YyyyMm", 10), Fld("Instl_Prem", T::Currency),
        Fld("Intr_Amt", T::Currency), Text("Tran_Narr", 50),        Text("Tran_Sele", 6),
        Fld("Chq_Type", T::Integer),  Text("Chq_No", 15),           Dflt(Fld("Int_Amt", T::Currency), 0),
    };
}

// The fields from Comp_Sno to Prop_FYear, with Plcy_INum, Plcy_PrSb, Tran_Type and the two premium
// dates, have the types and widths of TRAN_DBF, so a narration can be matched to its transaction.
// The texts differ: Tran_Narr is 60 here and 50 there, Comm_BillN 8 here and 10 there. Check the
// length before moving either across.
std::vector<FieldDesc> fields_TRAN_NARRDBF() {
    return {
        Fld("Comp_Sno", T::Integer), Fld("Agnt_Sno", T::Integer), Fld("Plcy_No", T::Double),
        Text("Prop_No", 10),         Text("Prop_FYear", 5),       Fld("Plcy_INum", T::Long),
        Fld("Plcy_PrSb", T::Byte),   Fld("Tran_Type", T::Byte),   Fld("Prem_DDate", T::Date),
        Fld("Prem_CDate", T::Date),  Text("Comm_BillN", 8),       Text("Tran_Sele", 6),
        Text("Tran_Narr", 60),
    };
}

// The prefix changes from Prosp_ to Pros_ at the mobile number and stays so to the end. Queries
// must spell the names exactly as they stand here. Indv_Sno is Long as in INDIVIDUAL, so a
// prospect can be matched to a client.
std::vector<FieldDesc> fields_PROSP_CLIENT_DBF() {
    return layout({
        Fld("Prosp_Sno", T::Integer), Fld("Prosp_Title", T::Integer), Text("Prosp_Name", 30),
        Fld("Indv_Sno", T::Long),     Text("Refr_Name", 30),          Text("Prosp_Post", 5),
        Fld("Prosp_INum", T::Byte),   Fld("Prosp_City", T::Integer),  Fld("Prosp_Loca", T::Integer),
        addressLines("Prosp_Add", 30),       Text("Prosp_PhnR", 20),         Text("Prosp_PhnO", 20),
        Text("Pros_Mobil", 20),       Text("Pros_PagNo", 20),         Text("Pros_EMail", 30),
        Text("Pros_FaxNo", 20),
    });
}

// Task_Dept has the Integer type of TDEPT_DBF's TDept_Code. Task_IsRem is one character of text
// and not a Boolean, so it has to be compared with a letter or digit and can also be Null.
// Task_IndvN is a stored name of 30 characters beside the code and does not follow a later change
// of name.
std::vector<FieldDesc> fields_TASK_DBF() {
    return {
        Fld("Task_Srno", T::Integer), Fld("Task_Date", T::Date),    Fld("Task_IndvC", T::Long),
        Text("Task_IndvN", 30),       Fld("Task_Dept", T::Integer), Fld("Task_DueOn", T::Date),
        Text("Task_IsRem", 1),        Fld("Task_RmDt", T::Date),    Text("Task_Desc", 60),
    };
}

// TDept_ becomes TDep_ after the phone number, so a field name built from one prefix would miss
// the last four fields.
std::vector<FieldDesc> fields_TDEPT_DBF() {
    return layout({
        Fld("TDept_Code", T::Integer), Text("TDept_Name", 30), addressLines("TDept_Add", 30),
        Text("TDept_Phone", 20),       Text("TDep_Mobil", 20), Text("TDep_PagNo", 20),
        Text("TDep_EMail", 30),        Text("TDep_FaxNo", 20),
    });
}

// Indv_Age is stored next to Indv_Dob, so it stays as it was when written and must be worked out
// again if the row is used later. Fmly_IdNo is text of 5 characters, the same as in SUGST2_DBF.
std::vector<FieldDesc> fields_QUOTE_DBF() {
    return {
        Fld("Fmly_Sno", T::Long),     Fld("FmlySno_Id", T::Integer), Fld("Indv_TPol", T::Integer),
        Fld("Indv_Ttle", T::Integer), Text("Indv_Name", 30),         Text("Indv_PostN", 5),
        Text("Indv_Sex", 1),          Fld("Indv_HSno", T::Integer),  Fld("Indv_Sno", T::Long),
        Fld("Indv_Dob", T::Date),     Fld("Indv_Age", T::Byte),      Fld("Exist_New", T::Boolean),
        Fld("Indv_DoExp", T::Date),   Text("Fmly_IdNo", 5),
    };
}

// fields_ADDRESS returns a new vector on each call, so the push_back leaves ADDRESS untouched.
// Flag goes last, which keeps the other fields at the same positions in both tables.
std::vector<FieldDesc> fields_TEMPADD() {
    auto f = fields_ADDRESS();
    f.push_back(Fld("Flag", T::Byte));
    return f;
}

}  // namespace

// The list is built on the first call and kept for the rest of the run; C++ makes that first
// initialisation happen once even with several threads. If building throws, nothing is kept and
// the next call tries again. References to the entries stay valid because the vector is const and
// never grows. Do not call this from another file's static initialiser: kNoDate may not have its
// value yet.
const std::vector<TableDesc>& agencyFileTables() {
    static const std::vector<TableDesc> tables = [] {
        std::vector<TableDesc> t;
        // Both vectors are taken by value and moved into the new entry, so the lists returned by
        // the calls below are not copied again. The last TableDesc member is left empty for every
        // table.
        auto add = [&t](const std::string& name, std::vector<FieldDesc> fields,
                        std::vector<IndexDesc> indexes) {
            t.push_back(TableDesc{name, std::move(fields), std::move(indexes), {}});
        };
        // The table name is written twice per line, once for the entry and once to fetch its index
        // list. Both must agree when a line is copied for a new table, or it would get another
        // table's indexes. The order of these calls is the order in which callers walk the tables.
        add("FAMILY", fields_FAMILY(), agencyFileIndexes("FAMILY"));
        add("INDIVIDUAL", fields_INDIVIDUAL(), agencyFileIndexes("INDIVIDUAL"));
        add("INDV_PADD", fields_INDV_PADD(), agencyFileIndexes("INDV_PADD"));
        add("INDV_OADD", fields_INDV_OADD(), agencyFileIndexes("INDV_OADD"));
        add("PROSP_CLIENT_DBF", fields_PROSP_CLIENT_DBF(), agencyFileIndexes("PROSP_CLIENT_DBF"));
        add("POLICY", fields_POLICY(), agencyFileIndexes("POLICY"));
        add("FMHT_DBF", fields_FMHT_DBF(), agencyFileIndexes("FMHT_DBF"));
        add("CHILD_DBF", fields_CHILD_DBF(), agencyFileIndexes("CHILD_DBF"));
        add("NMAS_DBF", fields_NMAS_DBF(), agencyFileIndexes("NMAS_DBF"));
        add("MEDD_DBF", fields_MEDD_DBF(), agencyFileIndexes("MEDD_DBF"));
        add("MDRMK_DBF", fields_MDRMK_DBF(), agencyFileIndexes("MDRMK_DBF"));
        add("DOCTOR_DBF", fields_DOCTOR_DBF(), agencyFileIndexes("DOCTOR_DBF"));
        add("TRAN_DBF", fields_TRAN_DBF(), agencyFileIndexes("TRAN_DBF"));
        add("TRAN_NARRDBF", fields_TRAN_NARRDBF(), agencyFileIndexes("TRAN_NARRDBF"));
        // Takes its index list from this file, as the re-index does not cover it; asking
        // agencyFileIndexes for it would go to the wrong source.
        add("PART_SURR", fields_PART_SURR(), indexes_PART_SURR());
        add("COMM_SUMR_DBF", fields_COMM_SUMR_DBF(), agencyFileIndexes("COMM_SUMR_DBF"));
        add("SBFT_DBF", fields_SBFT_DBF(), agencyFileIndexes("SBFT_DBF"));
        // DRMNT_DBF shares POLICY's fields but asks for indexes under its own name, so a new field
        // reaches both tables while a new index has to be given to each.
        add("DRMNT_DBF", fields_POLICY(), agencyFileIndexes("DRMNT_DBF"));
        add("INDV_ECS", fields_INDV_ECS(), agencyFileIndexes("INDV_ECS"));
        add("APPT_DBF", fields_APPT_DBF(), agencyFileIndexes("APPT_DBF"));
        add("SUGST1_DBF", agency_plans::fields_SUGST1_DBF(), agencyFileIndexes("SUGST1_DBF"));
        add("SUGST2_DBF", agency_plans::fields_SUGST2_DBF(), agencyFileIndexes("SUGST2_DBF"));
        add("SUGST_PLAN", agency_plans::fields_SUGST_PLAN(), agencyFileIndexes("SUGST_PLAN"));
        add("SUGST_FOLLOW", agency_plans::fields_SUGST_FOLLOW(), agency_plans::indexes_SUGST_FOLLOW());
        add("SUGST_RATE", agency_plans::fields_SUGST_RATE(), agencyFileIndexes("SUGST_RATE"));
        // The empty braces mean that the layout gives these two tables no index at all. Nothing in
        // it stops a second row with the same Policy_No and Loan_No, so the writer has to check
        // for duplicates.
        add("Loan_Head", fields_Loan_Head(), {});
        add("Loan_Detl", fields_Loan_Detl(), {});
        add("PACODE_DBF", fields_PACODE_DBF(), agencyFileIndexes("PACODE_DBF"));
        add("DESPATCH_DBF", fields_DESPATCH_DBF(), agencyFileIndexes("DESPATCH_DBF"));
        add("SBNFT_DBF", fields_SBNFT_DBF(), agencyFileIndexes("SBNFT_DBF"));
        add("TASK_DBF", fields_TASK_DBF(), agencyFileIndexes("TASK_DBF"));
        add("TDEPT_DBF", fields_TDEPT_DBF(), agencyFileIndexes("TDEPT_DBF"));
        add("QUOTE_DBF", fields_QUOTE_DBF(), agencyFileIndexes("QUOTE_DBF"));
        add("ADDRESS", fields_ADDRESS(), agencyFileIndexes("ADDRESS"));
        add("TEMPADD", fields_TEMPADD(), agencyFileIndexes("TEMPADD"));
        add("LOAN_DBF", fields_LOAN_DBF(), agencyFileIndexes("LOAN_DBF"));
        return t;
    }();
    return tables;
}

// Searches the list from the front and returns a reference into it, valid until the program ends.
// An unknown name throws, so callers need no check for a missing result but must be ready for the
// exception. Names are compared through sameName, the one place that decides what counts as equal.
const TableDesc& agencyTable(std::string_view name) {
    // The loop variable must stay a reference. With a copy, the return would hand out a reference
    // to a local object that is gone once the function ends.
    for (const auto& t : agencyFileTables())
        if (sameName(t.name, name)) return t;
    // The string_view is turned into a std::string first, because a string literal and a
    // string_view cannot be joined with +.
    throw std::out_of_range("no agency-file table " + std::string(name));
}

// Gives the same fields and indexes under another table name, as when a second table with POLICY's
// layout is wanted. The work is done on a copy, since agencyTable returns a const reference to the
// shared list. Only the table name changes: the index names stay as they were, which is fine as
// long as they need to be unique only within their table.
TableDesc renamedTable(const TableDesc& layout, const std::string& name) {
    TableDesc copy = layout;
    copy.name = name;
    return copy;
}

}  // namespace kd::data
