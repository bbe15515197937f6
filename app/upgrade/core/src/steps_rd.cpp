// The RD steps: RD_Main, RD_Tran and the lodgement groups brought to their
// current layout, with the values the newer fields hold.
#include <upgrade/steps.h>

#include "rd_fills.h"
#include "rd_step_tools.h"
#include "step_tools.h"

#include <kd/data/table_rebuild.h>
#include <kd/data/tables.h>

#include <dao/text.h>

#include <algorithm>
#include <map>

namespace kd::upgrade {

namespace rdsteps {
namespace {

namespace rdtbl = data::tables;

// The table rebuilt to its description through the work copy older
// programs also named so (a leftover one is restored, never dropped beside
// rows); a missing table is made empty.
void rdRebuild(dao::Database& pos, const dao::TableDesc& desc, const std::string& work) {
    if (!pos.hasTable(desc.name) && !pos.hasTable(work)) {
        dao::createTable(pos, desc);
        return;
    }
    data::RebuildOptions o;
    o.workName = work;
    data::rebuildToDescription(pos, desc, o);
}

// iAcnt_No from Acnt_No: of every row, or (`unsetOnly`) of the rows where
// it is Null, as a table rebuilt from a layout without it leaves them.
void rdFillAccountNumbers(dao::Database& pos, bool unsetOnly) {
    dao::Recordset rs = pos.openRecordset(
        std::string("SELECT Acnt_No, iAcnt_No FROM RD_Main") + (unsetOnly ? " WHERE iAcnt_No IS NULL" : ""),
        dao::RecordsetType::Dynaset);
    for (; !rs.eof(); rs.moveNext()) {
        const dao::Variant n = rdtools::accountNumber(rs["Acnt_No"]);
        // An older integer iAcnt_No cannot hold every number; a later step re-makes it.
        if (unsetOnly && (n.isNull() || !rs.field("iAcnt_No").accepts(n))) continue;
        rs.edit();
        rs.setValue("iAcnt_No", n);
        rs.update();
    }
}

void ConvertRdMainTable(StepFiles& f) {
    rdRebuild(f.pos, rdtbl::RD_Main(), "RD_Main_Old");
    // An older layout had no number: the step that adds it later finds it there.
    rdFillAccountNumbers(f.pos, true);
}

void ConvertRdTranTable(StepFiles& f) {
    rdRebuild(f.pos, rdtbl::RD_Tran(), "RD_Tran_Old");
    if (f.pos.hasTable("RD_Main")) rdfills::recomputeForMonths(f.pos);
}

void ConvertRdTranAslass(StepFiles& f) {
    rdRebuild(f.pos, rdtbl::RD_Tran(), "RD_Tran_Old");
    // The lodgement lots older files kept; RD_Aslass_Grp holds them now.
    for (const char* t : {"Aslass", "AslassOld"})
        if (f.pos.hasTable(t)) f.pos.deleteTableDef(t);
}

// Added as described (Double): a Long lost every account number past
// 2147483647. Each field is added on its own when missing, and its unset
// values filled: a rebuild to the current layout brings the fields empty.
void AddRdIAcntNo(StepFiles& f) {
    if (f.pos.hasTable("RD_Main")) {
        steptools::addDescribedField(f.pos, rdtbl::RD_Main(), "iAcnt_No");
        rdFillAccountNumbers(f.pos, true);
    }
    if (f.pos.hasTable("RD_Tran")) {
        steptools::addDescribedField(f.pos, rdtbl::RD_Tran(), "OldTran_Amt");
        f.pos.execute("UPDATE RD_Tran SET OldTran_Amt = ? WHERE OldTran_Amt IS NULL", dao::opt::FailOnError,
                      {dao::Variant(dao::Currency{})});
    }
}

void AddRdIAcntNoNew(StepFiles& f) {
    if (!f.pos.hasTable("RD_Main")) return;
    dao::TableDef td = f.pos.tableDef("RD_Main");
    const bool current = td.hasField("iAcnt_No") && td.field("iAcnt_No").type() == dao::DataType::Double;
    if (current && !td.hasField("iAcnt_NoNew")) return;
    dao::TableDesc d = rdtools::layoutWithout(f.pos, "RD_Main", {"iAcnt_NoNew"});
    if (dao::FieldDesc* a = rdtools::fieldIn(d, "iAcnt_No")) {
        a->type = dao::DataType::Double;
    } else {
        const auto at = std::find_if(d.fields.begin(), d.fields.end(),
                                     [](const dao::FieldDesc& x) { return dao::iequals(x.name, "Acnt_No"); });
        d.fields.insert(at == d.fields.end() ? at : at + 1, *rdtbl::RD_Main().field("iAcnt_No"));
    }
    data::RebuildOptions o;
    o.fills = {{d.field("iAcnt_No")->name, dao::Variant(dao::Null)}};
    data::rebuildToDescription(f.pos, d, o);
    rdFillAccountNumbers(f.pos, false);
}

// Through the agency's own scheme file: the number the ladder hands names
// no other file this opening can write to.
void ConvertRdIAcntNoLong(StepFiles& f) {
    const auto type = rdtools::storedType(f.pos, "RD_Main", "iAcnt_No");
    if (!type) return;
    // Only the older, integer iAcnt_No: a Double or Currency holds every number already.
    if (*type != dao::DataType::Byte && *type != dao::DataType::Integer && *type != dao::DataType::Long)
        return;
    dao::TableDef td = f.pos.tableDef("RD_Main");
    if (td.hasField("IAcnt_no_long")) return;
    td.field("iAcnt_No").setName("IAcnt_no_long");
    dao::appendField(td, dao::Fld("iAcnt_No", dao::DataType::Currency));
    dao::Recordset rs =
        f.pos.openRecordset("SELECT iAcnt_No, IAcnt_no_long FROM RD_Main", dao::RecordsetType::Dynaset);
    for (; !rs.eof(); rs.moveNext()) {
        const dao::Variant was = rs["IAcnt_no_long"];
        rs.edit();
        rs.setValue("iAcnt_No", was.isNull() ? dao::Variant(dao::Null) : dao::Variant(was.toCurrency()));
        rs.update();
    }
    // Numbers the Long could not hold are Null there: the new type takes them.
    rdFillAccountNumbers(f.pos, true);
}

void ConvertRdIndvSno(StepFiles& f) {
    if (!f.pos.hasTable("RD_Main")) return;
    dao::TableDef td = f.pos.tableDef("RD_Main");
    const bool hasTemp = td.hasField("Indv_SNo_Temp");
    if (!td.hasField("Indv_SNo") && !hasTemp) return;
    if (td.hasField("Indv_SNo") && td.field("Indv_SNo").type() == dao::DataType::Long && !hasTemp) return;
    dao::TableDesc d = rdtools::layoutWithout(f.pos, "RD_Main", {"Indv_SNo_Temp"});
    data::RebuildOptions o;
    if (dao::FieldDesc* s = rdtools::fieldIn(d, "Indv_SNo")) {
        s->type = dao::DataType::Long;
    } else {
        // An older run cut off after it dropped the field: its values are in the work column.
        d.fields.push_back(dao::Fld("Indv_SNo", dao::DataType::Long));
        o.renamed = {{"Indv_SNo", td.field("Indv_SNo_Temp").name()}};
    }
    data::rebuildToDescription(f.pos, d, o);
}

void rdAddDltFieldsAndFill(dao::Database& pos, bool addFields) {
    if (addFields) {
        steptools::addDescribedField(pos, rdtbl::RD_Main(), "DLT_Calc");
        steptools::addDescribedField(pos, rdtbl::RD_Main(), "DLT_ByUser");
    }
    rdfills::fillLastDepositDates(pos);
}

void AddRdDltFields(StepFiles& f) {
    if (f.pos.hasTable("RD_Main")) rdAddDltFieldsAndFill(f.pos, true);
}

void AddRdMainScheduleNo(StepFiles& f) {
    if (!f.pos.hasTable("RD_Main")) return;
    steptools::addDescribedField(f.pos, rdtbl::RD_Main(), "RD_Indv_SchduleNo");
    rdAddDltFieldsAndFill(f.pos, false);
}

void AddRdTranScheduleNo(StepFiles& f) {
    if (!f.pos.hasTable("RD_Tran")) return;
    steptools::addDescribedField(f.pos, rdtbl::RD_Tran(), "RD_Indv_SchduleNo");
    if (f.pos.hasTable("RD_Main")) rdAddDltFieldsAndFill(f.pos, false);
}

void AddRdDishonourFields(StepFiles& f) {
    if (!f.pos.hasTable("RD_Tran")) return;
    steptools::addDescribedField(f.pos, rdtbl::RD_Tran(), "IsDisHonoured");
    steptools::addDescribedField(f.pos, rdtbl::RD_Tran(), "DisHonouredDate");
}

void AddRdChqRecDate(StepFiles& f) {
    if (f.pos.hasTable("RD_Tran")) steptools::addDescribedField(f.pos, rdtbl::RD_Tran(), "ChqRecDate");
}

void AddRdTotalChequeAmount(StepFiles& f) {
    if (f.pos.hasTable("RD_Tran")) {
        steptools::addDescribedField(f.pos, rdtbl::RD_Tran(), "TotalChequeAmount");
        rdfills::fillChequeTotals(f.pos);
    }
    if (f.pos.hasTable("MIS_Main")) steptools::addMissingIndex(f.pos, rdtbl::MIS_Main(), "O_MIS_ACNTNO");
}

void IndexRdMainAcntCard(StepFiles& f) {
    if (!f.pos.hasTable("RD_Main")) return;
    steptools::addMissingIndex(f.pos, rdtbl::RD_Main(), "O_RD_ACNTNO");
    steptools::addMissingIndex(f.pos, rdtbl::RD_Main(), "O_RD_CARDNO");
}

void AddAslassMonthSrNo(StepFiles& f) {
    if (f.pos.hasTable("RD_Aslass_Grp"))
        steptools::addDescribedField(f.pos, rdtbl::RD_Aslass_Grp(), "Form_Grp_Month_SrNo");
}

// The groups' owners stay Null until a rewriting run sets them and numbers
// the groups within agency, branch and day. A table made in the current
// layout by an earlier step has the number already, unset.
void AddAslassGrpSrNo(StepFiles& f) {
    rdtools::requireTable(f.pos, "RD_Aslass_Grp");
    for (const char* n : {"Agnt_Sno", "Brnc_Sno", "Form_Grp_SrNo"})
        steptools::addDescribedField(f.pos, rdtbl::RD_Aslass_Grp(), n);
    f.pos.execute("UPDATE RD_Aslass_Grp SET Form_Grp_SrNo = ? WHERE Form_Grp_SrNo IS NULL",
                  dao::opt::FailOnError, {dao::Variant(1)});
}

void AddAslassPrintTranType(StepFiles& f) {
    if (!f.pos.hasTable("TempAslassPrint1")) return;
    dao::TableDef td = f.pos.tableDef("TempAslassPrint1");
    if (!td.hasField("Tran_Type")) dao::appendField(td, dao::Fld("Tran_Type", dao::DataType::Byte));
    if (!td.hasField("Tran_IdNo") || !f.pos.hasTable("RD_Tran")) return;
    std::map<std::int64_t, dao::Variant> types;
    {
        dao::Recordset rs =
            f.pos.openRecordset("SELECT Tran_Idno, Tran_Type FROM RD_Tran WHERE Tran_Idno IS NOT NULL",
                                dao::RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext()) types.emplace(rs["Tran_Idno"].toLongLong(), rs["Tran_Type"]);
    }
    dao::Recordset rs =
        f.pos.openRecordset("SELECT Tran_IdNo, Tran_Type FROM TempAslassPrint1 WHERE Tran_IdNo IS NOT NULL",
                            dao::RecordsetType::Dynaset);
    for (; !rs.eof(); rs.moveNext()) {
        const auto it = types.find(rs["Tran_IdNo"].toLongLong());
        if (it == types.end()) continue;
        rs.edit();
        rs.setValue("Tran_Type", it->second);
        rs.update();
    }
}

constexpr NamedStep kRdSteps[] = {
    {"DBCreate.ConvertRdMainTable", ConvertRdMainTable},
    {"DBCreate.ConvertRdTranTable", ConvertRdTranTable},
    {"DBCreate.ConvertRdTranAslass", ConvertRdTranAslass},
    {"DBCreate.AddRdIAcntNo", AddRdIAcntNo},
    {"DBCreate.AddRdIAcntNoNew", AddRdIAcntNoNew},
    {"modLic_Conv.ConvertRdIAcntNoLong", ConvertRdIAcntNoLong},
    {"modLic_Conv.ConvertRdIndvSno", ConvertRdIndvSno},
    {"modLic_Conv.AddRdDltFields", AddRdDltFields},
    {"modLic_Conv.AddRdMainScheduleNo", AddRdMainScheduleNo},
    {"modLic_Conv.AddRdTranScheduleNo", AddRdTranScheduleNo},
    {"modLic_Conv.AddRdDishonourFields", AddRdDishonourFields},
    {"modLic_Conv.AddRdChqRecDate", AddRdChqRecDate},
    {"DBCreate.AddRdTotalChequeAmount", AddRdTotalChequeAmount},
    {"DBCreate.IndexRdMainAcntCard", IndexRdMainAcntCard},
    {"modLic_Conv.AddAslassMonthSrNo", AddAslassMonthSrNo},
    {"modLic_Conv.AddAslassGrpSrNo", AddAslassGrpSrNo},
    {"modLic_Conv.AddAslassPrintTranType", AddAslassPrintTranType},
};

}  // namespace
}  // namespace rdsteps

std::span<const NamedStep> rdSteps() {
    return rdsteps::kRdSteps;
}

}  // namespace kd::upgrade
