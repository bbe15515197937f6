// The sibling product's target, summary and combination-plan tables of the
// common file. Only the two plan tables get rows.

#include <kd/data/common_file.h>

#include <kd/data/common_tables.h>
#include <kd/data/db_helpers.h>
#include <kd/data/schema.h>

namespace kd::data::modLic1Cret {

namespace {

using I16 = std::int16_t;
using U8 = std::uint8_t;

void define(dao::Database& db, const TableDesc& desc) {
    createDescribedTable(db, desc);
}

struct CombiPlan {
    I16 id;
    const char* name;
    const char* remarks;
    bool flexibleTerm;
    bool calcBySA;
    long minTotalSA;
};

// Our own brand family of combination plans ("Sangam").
const CombiPlan kPlans[] = {
    {2, "Retire", "Sangam - Retire", false, true, 500000},
    {3, "Child", "Sangam - Child", false, true, 500000},
    {4, "Torvanel", "Sangam - Torvanel", false, true, 200000},
    {5, "Teen", "Sangam - Teen", false, true, 200000},
    {11, "Retire Flexi", "Sangam - Retire Flexi", true, true, 200000},
    {12, "Child Flexi", "Sangam - Child Flexi", true, false, 50000},
    {13, "Retire Plus", "Retire Plus - Endowment", true, true, 200000},
};

struct Member {
    I16 planId, srNo, table;
    U8 term, ppTerm;
    bool flexibleTerm, calcBySA;
    int saPercent, premPercent;
};

const Member kMembers[] = {
    {2, 1, 5, 80, 25, false, true, 20, 0},    {2, 2, 152, 80, 25, false, true, 40, 0},
    {2, 3, 14, 25, 25, false, true, 40, 0},   {3, 1, 90, 15, 15, false, true, 20, 0},
    {3, 2, 90, 16, 16, false, true, 20, 0},   {3, 3, 90, 17, 17, false, true, 20, 0},
    {3, 4, 90, 18, 18, false, true, 20, 0},   {3, 5, 90, 19, 19, false, true, 20, 0},
    {4, 1, 103, 18, 18, false, true, 50, 0},  {4, 2, 103, 22, 22, false, true, 50, 0},
    {5, 1, 41, 21, 21, false, true, 50, 0},   {5, 2, 102, 21, 21, false, true, 50, 0},
    {11, 1, 14, 21, 21, true, true, 100, 0},  {11, 2, 5, 21, 21, false, true, 100, 0},
    {12, 1, 90, 16, 16, false, false, 0, 20}, {12, 2, 90, 17, 17, true, false, 0, 50},
    {12, 3, 90, 22, 22, false, false, 0, 20}, {12, 4, 14, 22, 22, false, false, 0, 10},
    {13, 1, 149, 21, 21, true, true, 100, 0}, {13, 2, 5, 21, 21, false, true, 100, 0},
};

}  // namespace

void CreateTblDo_Target(dao::Database& db) {
    define(db, tblDo_Target());
}
void CreateTblDo_Agent_Target_Summary(dao::Database& db) {
    define(db, tblDo_Agent_Target_Summary());
}
void CreateTblAgentTarget(dao::Database& db, const std::string& tableName) {
    define(db, agentTargetTable(tableName));
}
void CreateTblBV(dao::Database& db, const std::string& tableName, bool withCommission) {
    define(db, businessSummaryTable(tableName, withCommission));
}
void CreateTblLaps(dao::Database& db, const std::string& tableName) {
    define(db, policyListTable(tableName));
}
void CreateTblClubData(dao::Database& db, const std::string& tableName) {
    define(db, clubDataTable(tableName));
}

void CreateTblCOMBI_NMAST(dao::Database& db) {
    createDescribedTable(db, tblCOMBI_NMAST(), [&] { AddDefaultCombiPlans(db); });
}

void CreateTblCOMBI_COMBINATION(dao::Database& db) {
    createDescribedTable(db, tblCOMBI_COMBINATION(), [&] { AddDefaultCombinations(db); });
}

void AddDefaultCombiPlans(dao::Database& db) {
    dao::Recordset rs = db.openRecordset("COMBI_NMAST", dao::RecordsetType::Table);
    for (const CombiPlan& p : kPlans) {
        rs.addNew();
        rs.setValue("Combi_Plan_Id", p.id);
        rs.setValue("Combi_Plan_Name", p.name);
        rs.setValue("Combi_Efft_From", dao::Date::fromYmd(2003, 4, 1));
        rs.setValue("Combi_Efft_Upto", dao::Date::fromYmd(2099, 12, 31));
        rs.setValue("Combi_Multi_Company", false);
        rs.setValue("Combi_Flexible_Term", p.flexibleTerm);
        rs.setValue("Combi_Visible", true);
        rs.setValue("Combi_Remarks", p.remarks);
        rs.setValue("Combi_CalcBySAOrPrem", p.calcBySA);
        rs.setValue("Combi_Min_Total_SA", dao::Currency::fromWhole(p.minTotalSA));
        rs.setValue("Combi_Min_Total_Prem", dao::Currency::fromWhole(50000));
        rs.update();
        rs.setBookmark(rs.lastModified());
    }
    rs.close();
}

void AddDefaultCombinations(dao::Database& db) {
    dao::Recordset rs = db.openRecordset("COMBI_COMBINATION", dao::RecordsetType::Table);
    for (const Member& m : kMembers) {
        rs.addNew();
        rs.setValue("Combi_Plan_Id", m.planId);
        rs.setValue("Combi_Plan_SrNo", m.srNo);
        rs.setValue("CP_Comp_Sno", I16{0});
        rs.setValue("CP_Plcy_Tbl", m.table);
        rs.setValue("CP_Plcy_Type", "");
        rs.setValue("CP_Plcy_Term", m.term);
        rs.setValue("CP_Plcy_PPTrm", m.ppTerm);
        rs.setValue("CP_Flexible_Term", m.flexibleTerm);
        rs.setValue("CP_CalcBySAOrPrem", m.calcBySA);
        rs.setValue("CP_SA_PrCntg", dao::Currency::fromWhole(m.saPercent));
        rs.setValue("CP_Prmm_PrCntg", dao::Currency::fromWhole(m.premPercent));
        rs.setValue("CP_Add_This_Plan", true);
        rs.setValue("CP_Plcy_EAge1", U8{0});
        rs.update();
        rs.setBookmark(rs.lastModified());
    }
    rs.close();
}

}  // namespace kd::data::modLic1Cret
