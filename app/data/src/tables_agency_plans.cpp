// Layouts of the agency data file's suggestion (quotation plan) tables.

#include "tables_agency_plans.h"

#include "tables_groups.h"

namespace kd::data::agency_plans {

namespace {

using T = dao::DataType;

// First of the three parts that fields_SUGST_PLAN joins. This part has to stay first for Quot_SrNo
// to open the table. A field added at its end comes just before the rider group, not at the end of
// the table.
std::vector<FieldDesc> fields_SUGST_PLAN_A() {
    return {
        Fld("Quot_SrNo", T::Long),
        Fld("Comp_Sno", T::Integer),
        Dflt(Fld("Plcy_DSAAmt", T::Currency), 0),
        Text("Rider_Sno", 60),
        Text("Rider_PWB", 30),
        Fld("Flexible_Plan", T::Boolean),
        Fld("Run_Date", T::Date),
        Fld("Indv_Sno", T::Long),
        Fld("Indv_Dob", T::Date),
        Fld("Indv_Age", T::Byte),
        Text("Indv_Name", 30),
        Fld("Exist_New", T::Boolean),
        Text("Indv_NameH", 40),
        Fld("Joint_Sno", T::Long),
        Fld("Joint_Dob", T::Date),
        Fld("Joint_Age", T::Byte),
        Fld("Conv_Code", T::Byte),
        Fld("Rebat_Catg", T::Integer),
        Fld("With_LifeC", T::Boolean),
        Fld("Optn_1Or2", T::Byte),
        Text("Pens_Optn", 1),
        Fld("Annu_Date", T::Date),
        Text("Annu_Mode", 1),
        Fld("Plcy_AnAmt", T::Currency),
        Fld("Indv_Plan", T::Integer),
        Text("Plcy_Type", 1),
        Fld("Indv_Term", T::Byte),
        Fld("Indv_PPTrm", T::Byte),
        Dflt(Fld("Plcy_DefrPerd", T::Byte), 0),
        Fld("Plcy_PWBCD", T::Boolean),
        Fld("Term_Ridr", T::Boolean),
        Fld("Plan_Mode", T::Integer),
        Fld("Sum_Ass", T::Currency),
        Fld("Plcy_DABA", T::Currency),
        Fld("Risk_Cover", T::Currency),
        Fld("Prem_Amt", T::Currency),
        Fld("Matu_Date", T::Date),
        Fld("TActl_Prem", T::Currency),
        Dflt(Fld("Plcy_PAmtWORider", T::Currency), 0),
        Dflt(Fld("Basic_Prem", T::Currency), 0),
        Fld("Matu_Amt", T::Currency),
    };
}

// Starts from an empty vector, so the result is the rider group and nothing else. The flag is
// false as in SUGST2_DBF, while POLICY passes true.
std::vector<FieldDesc> fields_SUGST_PLAN_RIDER() {
    std::vector<FieldDesc> f;
    riderFields(f, false);
    return f;
}

// Last part of SUGST_PLAN. Nearly all of its fields have a default, so a row written without them
// holds 0 or false where Null would otherwise be; IT_Sec and Agnt_Comment have none and can be
// Null.
std::vector<FieldDesc> fields_SUGST_PLAN_B() {
    // Incd_Loyalty is the one flag that starts as true, so a row that leaves it out counts as a
    // yes. Dt_Remind starts at 1/1/2100 and not at the 1899 dates used elsewhere: a test such as
    // Dt_Remind <= today passes over new rows, where an 1899 date would make each of them due at
    // once.
    std::vector<FieldDesc> f = {
        Dflt(Fld("Prop_Age", T::Byte), 0),
        Dflt(Fld("Age_Extr", T::Boolean), false),
        Dflt(Fld("Age_Extr_Rate", T::Currency), 0),
        Dflt(Fld("Hlth_Extr", T::Boolean), false),
        Dflt(Fld("Hlth_Extr_Rate", T::Currency), 0),
        Dflt(Fld("Incd_Loyalty", T::Boolean), true),
        Dflt(Fld("SB_ReInvt_Rate", T::Currency), 0),
        Dflt(Fld("Bnus_Step", T::Currency), 0),
        Text("IT_Sec", 10),
        Dflt(Fld("IT_Rate", T::Currency), 0),
        Dflt(Fld("Conv_plcy", T::Boolean), false),
        Dflt(Fld("Dt_Remind", T::Date), dao::Date::fromYmd(2100, 1, 1)),
        Dflt(Fld("Yly_InCome", T::Currency), 0),
        Dflt(Fld("UnitFundType", T::Byte), 0),
    };
    // Both unit groups are made with the same count of 4. Keep the counts equal if unit n is to
    // have its growth rate n, and remember that POLICY and SUGST2_DBF create their No_Unit group
    // with 4 as well.
    numberedFields(f, "No_Unit", "", 4, T::Currency, 0);
    numberedFields(f, "GrowthRate_Unit", "", 4, T::Currency, 0);
    f.insert(f.end(), {
                          Memo("Agnt_Comment"),
                          Dflt(Fld("Fem_Categ", T::Integer), 0),
                      });
    return f;
}

}  // namespace

// Dt_Follow defaults to 1/1/1899, which is not the no-date value of the policy tables. That one is
// 31/12/1899, serial 1; this one lies 364 days earlier, serial -363. A check for an unset
// follow-up date has to compare with this value.
std::vector<FieldDesc> fields_SUGST_FOLLOW() {
    return {
        Dflt(Fld("Quot_SrNo", T::Long), 0),
        Dflt(Fld("Dt_Follow", T::Date), dao::Date::fromYmd(1899, 1, 1)),
        Text("Remarks", 100),
    };
}

// The index runs by quotation and then by date, so the follow-ups of one quotation come out in
// date order, with rows still at the 1899 default first. The names must match those in
// fields_SUGST_FOLLOW.
std::vector<IndexDesc> indexes_SUGST_FOLLOW() {
    return {
        Idx("O_SF_QUOT_SRNO_DATE", "Quot_SrNo;Dt_Follow", false, false),
    };
}

// Quote_No is text of 10 characters, as in SUGST1_DBF and SUGST2_DBF, and is what rows here can be
// matched on; there is no Quot_SrNo. The rates are Currency, exact to four decimals, so 7.125 is
// kept as it is.
std::vector<FieldDesc> fields_SUGST_RATE() {
    return {
        Text("Quote_No", 10),
        Fld("Comp_Sno", T::Integer),
        Text("IT_Sec_Id", 10),
        Fld("IT_Sec_Slab_Id", T::Currency),
        Fld("IT_Tax_Limit", T::Currency),
        Fld("Re_Invst_Rate", T::Currency),
        Fld("Loan_Int_Rate", T::Currency),
        Fld("Int_112_Rate", T::Currency),
        Fld("Gross_IT_Rate", T::Currency),
        Fld("ReInvst_Recv_Rate", T::Currency),
        Fld("Bonus_Rate", T::Currency),
        Fld("Bonus_Step_Rate", T::Currency),
        Fld("Incr_NAV_Secu", T::Currency),
        Fld("Incr_NAV_Bal", T::Currency),
        Fld("Incr_NAV_Risk", T::Currency),
    };
}

// Indv_Sex is a Byte here, an Integer in SUGST2_DBF and one character of text in INDIVIDUAL. A
// value taken from the client's row has to be converted, not copied. The ages are stored next to
// the dates of birth and stay as they were when the row was written.
std::vector<FieldDesc> fields_SUGST1_DBF() {
    return {
        Fld("Comp_Sno", T::Integer),
        Fld("CPQ_Combi_Plan_ID", T::Integer),
        Fld("Quot_SrNo", T::Long),
        Fld("Run_Date", T::Date),
        Text("Quote_No", 10),
        Fld("Fmly_Sno", T::Long),
        Fld("Fmly_Title", T::Integer),
        Text("Fmly_Name", 30),
        Fld("Indv_Sno", T::Long),
        Fld("Indv_Dob", T::Date),
        Fld("Indv_Age", T::Byte),
        Text("Indv_NameF", 30),
        Fld("Exist_New", T::Boolean),
        Fld("Joint_Sno", T::Long),
        Fld("Joint_Dob", T::Date),
        Fld("Joint_Age", T::Byte),
        Text("Joint_NameF", 30),
        Fld("Plcy_PAge", T::Byte),
        Fld("Prop_DOB", T::Date),
        Text("Prop_NameF", 30),
        Fld("CPQ_Total_SA", T::Currency),
        Fld("CPQ_Total_Prmm", T::Currency),
        Fld("Bnus_Rate", T::Currency),
        Fld("Step_Rate", T::Currency),
        Fld("Bnus_RateFixed", T::Boolean),
        Fld("Retu_Rate", T::Currency),
        Fld("Lic_Rate", T::Currency),
        Fld("LoanRe_Rat", T::Currency),
        Text("ITax_US", 5),
        Fld("ITax_Slab", T::Currency),
        Fld("TaxOn_Gros", T::Currency),
        Fld("Invst_From", T::Integer),
        Fld("Invst_Upto", T::Integer),
        Fld("Indv_Sex", T::Byte),
        Fld("SmplCmpr_QtNo", T::Long),
        Fld("Retir_Age", T::Integer),
        Fld("Retir_Year", T::Integer),
        Fld("Retir_Amt", T::Currency),
        Fld("WLif_SA", T::Currency),
        Fld("Infla_Rate", T::Currency),
        Fld("ITax_Limit", T::Currency),
        Fld("Child_Sno", T::Long),
        Fld("Child_Dob", T::Date),
        Fld("Child_Age", T::Byte),
        Text("Child_Name", 30),
        Fld("Child_Exist_New", T::Boolean),
        Fld("Child_Sex", T::Byte),
        Fld("ColgSt_Age", T::Byte),
        Fld("Colg_Period", T::Byte),
        Fld("LumpSum_RqAge", T::Byte),
        Fld("LumpSum_For", T::Integer),
        Fld("Desired_Premium", T::Currency),
    };
}

// Built in stages like POLICY, with the Sb_ pairs, the rider group and the unit fields between or
// after the fields that are spelled out. Many names are POLICY's, but the order is not, so copy
// between the two by name.
std::vector<FieldDesc> fields_SUGST2_DBF() {
    // Plan_Group starts at 1 while Exist_Proposed starts at 0, so a row written without them
    // belongs to group 1. The 1 is given as a std::uint8_t, the C++ type that matches the Byte
    // field.
    std::vector<FieldDesc> f = {
        Fld("Comp_Sno", T::Integer),
        Text("Quote_No", 10),
        Fld("CPQ_Combi_Plan_ID", T::Integer),
        Fld("Quot_SrNo", T::Long),
        Dflt(Fld("Plan_Group", T::Byte), std::uint8_t{1}),
        Dflt(Fld("Exist_Proposed", T::Byte), 0),
        Fld("Run_Date", T::Date),
        Fld("Fmly_Sno", T::Long),
        Fld("FmlySno_Id", T::Integer),
        Fld("Indv_Sno", T::Long),
        Fld("Indv_Dob", T::Date),
        Fld("Indv_Age", T::Byte),
        Text("Indv_Name", 30),
        Fld("Exist_New", T::Boolean),
        Fld("Joint_Sno", T::Long),
        Fld("Joint_Dob", T::Date),
        Fld("Joint_Age", T::Byte),
        Fld("Plcy_LNum", T::Double),
        Dflt(Text("Plcy_LNumA", 10), "1"),
        Fld("Plcy_Fupm", T::Date),
        Fld("Conv_Code", T::Byte),
        Fld("Plcy_NpDt", T::Date),
        Fld("Plcy_NpRat", T::Currency),
        Fld("Rebat_Catg", T::Integer),
        Fld("With_LifeC", T::Boolean),
        Fld("Optn_1Or2", T::Byte),
        Text("Pens_Optn", 1),
        Fld("Annu_Date", T::Date),
        Text("Annu_Mode", 1),
        Fld("Plcy_AnAmt", T::Currency),
        Fld("Indv_Plan", T::Integer),
        Text("Plcy_Type", 1),
        Fld("Indv_Term", T::Byte),
        Fld("Indv_PPTrm", T::Byte),
        Dflt(Fld("Plcy_DefrPerd", T::Byte), 0),
        Fld("Plcy_PWBCD", T::Boolean),
        Dflt(Fld("Plan_KMI", T::Boolean), false),
        Fld("Term_Ridr", T::Boolean),
        Fld("Plan_Mode", T::Integer),
        Fld("Sum_Ass", T::Currency),
        Fld("Plcy_DABA", T::Currency),
        Dflt(Fld("Plcy_DSAAmt", T::Currency), 0),
        Dflt(Fld("TaxBenf_Sn", T::Long), 0),
        Fld("Risk_Cover", T::Currency),
        Fld("Min_RiskCover", T::Currency),
        Fld("Max_RiskCover", T::Currency),
        Fld("Prem_Amt", T::Currency),
        Dflt(Fld("Basic_Prem", T::Currency), 0),
        Fld("Matu_Amt", T::Currency),
        Fld("Year_Prem", T::Currency),
    };
    // Adds 46 fields in pairs: Sb_Fup1, Sb_Amt1, Sb_Fup2, and so on to Sb_Amt23. Counting starts
    // at 1 because the number is part of the name. With the 50 fields above, 96 stand before
    // Matu_Date. Each further step costs two fields, and a Jet table can hold no more than 255.
    for (int n = 1; n <= 23; ++n) {
        f.push_back(Fld("Sb_Fup" + std::to_string(n), T::Date));
        f.push_back(Fld("Sb_Amt" + std::to_string(n), T::Currency));
    }
    f.insert(f.end(), {
                          Fld("Matu_Date", T::Date),
                          Fld("Plan_MatuA", T::Currency),
                          Fld("Plan_BnusA", T::Currency),
                          Text("Fmly_IdNo", 5),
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
                          Text("Rider_Sno", 60),
                          Text("Rider_PWB", 30),
                          Fld("Flexible_Plan", T::Boolean),
                      });
    // The rider fields follow Rider_Sno, Rider_PWB and Flexible_Plan, the same neighbours in the
    // same order as in POLICY, but with the flag false.
    riderFields(f, false);
    f.insert(f.end(), {
                          Fld("Indv_Sex", T::Integer),
                          Dflt(Fld("Plan_FBnusA", T::Currency), 0),
                          Fld("Bnus_Rate", T::Currency),
                          Fld("ABnus_Rate", T::Currency),
                          Fld("Desired_MatuSA", T::Currency),
                          Fld("Prem_Sss", T::Currency),
                          Fld("Prem_Mly", T::Currency),
                          Fld("Prem_Qly", T::Currency),
                          Fld("Prem_Hly", T::Currency),
                          Fld("Prem_Yly", T::Currency),
                      });
    // Here the unit fields close the table, after the premiums for each mode. A field added to the
    // list above comes before them.
    numberedFields(f, "No_Unit", "", 4, T::Currency, 0);
    return f;
}

// Joins the three parts in the order A, riders, B, which is the order of the fields in the table.
// Moving a part moves its whole block.
std::vector<FieldDesc> fields_SUGST_PLAN() {
    auto f = fields_SUGST_PLAN_A();
    // The parts are kept in named variables because begin() and end() must come from the same
    // vector. Calling the function twice inside insert would mix iterators of two different
    // temporaries.
    auto r = fields_SUGST_PLAN_RIDER();
    auto b = fields_SUGST_PLAN_B();
    f.insert(f.end(), r.begin(), r.end());
    f.insert(f.end(), b.begin(), b.end());
    return f;
}

}  // namespace kd::data::agency_plans
