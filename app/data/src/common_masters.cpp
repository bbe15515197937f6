#include <kd/data/common_masters.h>

#include <kd/data/databases.h>
#include <kd/data/schema.h>
#include <kd/data/tables.h>
#include <kd/data/upgrade_helpers.h>

#include <dao/text.h>

#include <algorithm>
#include <array>

namespace kd::data::modLic_Conv {

namespace {

using dao::upper;

struct DefaultBranch {
    std::int16_t sno;
    const char* nameD;
    const char* designa;
    const char* name;
    const char* branchOf;
    std::int16_t headBranch;
};

constexpr const char* kPostOffice = "Post Office";
constexpr const char* kBank1 = "State Bank of India";
constexpr const char* kBank2 = "Bank of Baroda";
constexpr const char* kBank3 = "Punjab National Bank";

// Numbers 1, 2, 13 and 14 stay free. "Manager " keeps its trailing blank.
const std::array<DefaultBranch, 16> kDefaultBranches{{
    {3, kPostOffice, "", "General Post Office,Fort", "RP", 0},
    {4, kBank1, "Manager P.B.D", "State Bank of India,Main", "P", 0},
    {5, kBank1, "Manager", "State Bank of India,Dadar", "NKRP", 0},
    {6, kBank1, "Manager", "State Bank of India,Andheri", "NKP", 1},
    {7, kBank1, "Manager", "State Bank of India,Borivali", "RP", 0},
    {8, kBank1, "", "State Bank of India,Thane", "NKRP", 0},
    {9, kBank1, "Manager", "State Bank of India,Vashi", "P", 0},
    {10, kBank2, "Manager ", "Bank of Baroda,1", "NKP", 0},
    {11, kBank2, "Manager ", "Bank of Baroda,2", "RP", 1},
    {12, kBank2, "Manager ", "Bank of Baroda,3", "P", 0},
    {15, kBank3, "Manager", "Punjab National Bank", "NKRP", 1},
    {16, kBank3, "", "Punjab National Bank,1", "NKP", 0},
    {17, kPostOffice, "", "Post Office,1", "NKP", 1},
    {18, kBank2, "", "Bank of Baroda,4", "NKRP", 1},
    {19, kBank1, "", "State Bank of India,5", "RP", 0},
    {20, kBank1, "", "State Bank of India,6", "NKRP", 2},
}};

}  // namespace

void EnsureCommonMasters(dao::Database& db) {
    bool agent = false, branch = false, family = false, bank = false;
    for (const dao::TableDef& td : db.tableDefs()) {
        const std::string name = upper(td.name());
        agent = agent || name == "AGENTMASTER";
        branch = branch || name == "BRANCHMASTER";
        family = family || name == "FAMILYMASTER";
        bank = bank || name == "BANK_MAST";
    }
    if (!agent) CreateTblAgentMaster(db);
    if (!branch) CreateTblBranchMaster(db);
    if (!family) CreateTblFamilyMaster(db);
    if (!bank) DBCreate::CreateTblBank_Mast(db);
}
void EnsureCommonMasters() {
    EnsureCommonMasters(gdbCommon);
}

bool CreateTblAgentMaster(dao::Database& db) {
    return buildTable(db, tables::AgentMaster());
}
bool CreateTblAgentMaster() {
    return CreateTblAgentMaster(gdbCommon);
}

bool CreateTblBranchMaster(dao::Database& db) {
    const TableDesc& desc = tables::BranchMaster();
    SchemaSteps steps(desc.logLabel);
    dao::TableDef td = defineTable(db, desc, steps);
    // A table that was there already keeps its rows: no second set of defaults.
    if (!td) return false;
    steps.run([&] { appendIndexes(td, desc.indexes); });
    steps.run([&] { AddDefaultBranches(db); });
    return steps.ok();
}
bool CreateTblBranchMaster() {
    return CreateTblBranchMaster(gdbCommon);
}

bool CreateTblFamilyMaster(dao::Database& db) {
    return buildTable(db, tables::FamilyMaster());
}
bool CreateTblFamilyMaster() {
    return CreateTblFamilyMaster(gdbCommon);
}

void CreateIdxAgentMaster(dao::TableDef& tableDef) {
    appendIndexes(tableDef, tables::AgentMaster().indexes);
}
void CreateIdxBranchMaster(dao::TableDef& tableDef) {
    appendIndexes(tableDef, tables::BranchMaster().indexes);
}
void CreateIdxFamilyMaster(dao::TableDef& tableDef) {
    appendIndexes(tableDef, tables::FamilyMaster().indexes);
}

void AddDefaultBranches(dao::Database& db) {
    dao::Recordset rs = db.openRecordset("Select * From BranchMaster");
    for (const DefaultBranch& b : kDefaultBranches) {
        AddBranchRow(rs, b.sno, b.nameD, 0, b.designa, b.name, b.branchOf, b.headBranch, 0, 0);
    }
    rs.close();
}

void AddBranchRow(dao::Recordset& branches, std::int16_t brncSno, const std::string& brncNameD,
                  std::int16_t brType, const std::string& brDesigna, const std::string& brncName,
                  const std::string& brBranchOf, std::int16_t brHeadBranch, std::int16_t brncCity,
                  std::int16_t brncState) {
    branches.addNew();
    branches.setValue("Brnc_Sno", brncSno);
    branches.setValue("Brnc_NameD", brncNameD);
    branches.setValue("BR_TYPE", brType);
    branches.setValue("BR_DESIGNA", brDesigna);
    branches.setValue("Brnc_Name", brncName);
    branches.setValue("BR_BranchOf", brBranchOf);
    branches.setValue("BR_HeadBranch", static_cast<std::uint8_t>(brHeadBranch));
    branches.setValue("Brnc_City", brncCity);
    branches.setValue("Brnc_State", brncState);
    branches.update();
}

void AddAslassLimit(dao::Database& db) {
    dao::TableDef td = db.tableDef("AgentMaster");
    if (FieldExists(td, "RD_AslassLimit")) return;
    appendField(td, Fld("RD_AslassLimit", dao::DataType::Currency));
    db.execute("Update AgentMaster Set RD_AslassLimit=10000");
}
void AddAslassLimit() {
    AddAslassLimit(gdbCommon);
}

}  // namespace kd::data::modLic_Conv

namespace kd::data::DBCreate {

bool CreateTblBank_Mast(dao::Database& db) {
    return buildTable(db, tables::Bank_Mast());
}
bool CreateTblBank_Mast() {
    return CreateTblBank_Mast(gdbCommon);
}

void IndexBankMast(dao::TableDef& tableDef) {
    appendIndexes(tableDef, tables::Bank_Mast().indexes);
}

void AddAgentMasterFdMisFields(dao::Database& db) {
    dao::TableDef td = db.tableDef("AgentMaster");
    // The FD and MIS fields are the description's fields 27 to 38.
    const auto& fields = tables::AgentMaster().fields;
    auto first = std::find_if(fields.begin(), fields.end(),
                              [](const FieldDesc& f) { return f.name == "FD_AgentSince"; });
    for (auto it = first; it != fields.end(); ++it) appendField(td, *it);
    db.execute("Update BranchMaster set Brnc_Name = trim(Brnc_Name)");
}
void AddAgentMasterFdMisFields() {
    AddAgentMasterFdMisFields(gdbCommon);
}

}  // namespace kd::data::DBCreate
