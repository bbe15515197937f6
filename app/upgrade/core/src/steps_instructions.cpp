// Standing instructions, SELF, Daily RD, SCSS and post-office holidays:
// their tables made where an older scheme file lacks them, their newer
// fields added and the older values converted.

#include "step_tools.h"
#include "sis_branch_field.h"

#include <upgrade/steps.h>

#include <kd/data/scheme_tables.h>
#include <kd/data/tables.h>

namespace kd::upgrade {

namespace {

namespace tables = data::tables;
using Definer = bool (*)(dao::Database&);

// A table the file lacks is made by its definer. The definer logs what fails
// and goes on; here a table made only in part fails the step, which is undone.
void sisEnsure(dao::Database& db, const std::string& table, Definer define)
{
    if (db.hasTable(table)) return;
    if (!define(db))
        throw StepError("The table " + table + " could not be made in the scheme file; ErrLog.txt says why.");
}

void sisEnsureSelfTran(StepFiles& f)
{
    sisEnsure(f.pos, "SELFTRAN", [](dao::Database& db) { return data::DBCreate::CreateTblSELFTRAN(db); });
}

void sisEnsureScssTables(StepFiles& f)
{
    sisEnsure(f.pos, "SCSS_MAIN", [](dao::Database& db) { return data::modLic_Conv::CreateTblSCSS_MAIN(db); });
    sisEnsure(f.pos, "SCSS_Tran", [](dao::Database& db) { return data::DBCreate::CreateTblSCSS_Tran(db); });
    // Tables the file had already get the indexes by account they may lack.
    data::DBCreate::UpgradeTranIndexesByAccount(f.pos);
}

void sisEnsureHolidayTables(StepFiles& f)
{
    sisEnsure(f.pos, "Hldy_Mast", [](dao::Database& db) { return data::DBCreate::CreateTblHldy_Mast(db); });
    sisEnsure(f.pos, "Hldy_Tran", [](dao::Database& db) { return data::DBCreate::CreateTblHldy_Tran(db); });
}

void sisEnsureSisTranChild(StepFiles& f)
{
    sisEnsure(f.pos, "SISTRAN_CHILD", [](dao::Database& db) { return data::DBCreate::CreateTblSISTRAN_CHILD(db); });
}

void sisCreateSisTables(StepFiles& f)
{
    sisEnsure(f.pos, "SISMaster", [](dao::Database& db) { return data::modLic_Conv::CreateTblSISMaster(db, false); });
    sisEnsure(f.pos, "SISTran", [](dao::Database& db) { return data::DBCreate::CreateTblSISTran(db); });
}

void sisConvertSisMaster(StepFiles& f)
{
    sis::replaceBranchSno(f.pos, "SISMaster");
    sis::replaceBranchSno(f.pos, "SISTran");
    // The master form's work copy is made again when the form opens.
    if (f.pos.hasTable("tmpSISMaster")) f.pos.deleteTableDef("tmpSISMaster");
}

void sisRenameSisCrDr(StepFiles& f)
{
    for (const char* table : {"SISTran", "SISMaster"}) {
        if (!f.pos.hasTable(table)) throw StepError(std::string("The scheme file has no table ") + table + ".");
        for (const auto& [was, now] : {std::pair{"CR", "DEPOSIT"}, std::pair{"DR", "WITHDRAWAL"}})
            f.pos.execute(std::string("UPDATE ") + table + " SET SISCrDr = ? WHERE SISCrDr = ?", dao::opt::FailOnError,
                          {now, was});
    }
}

void sisAddSisConfirmation(StepFiles& f)
{
    dao::Database& db = f.pos;
    if (!db.hasTable("SISTran")) throw StepError("The scheme file has no table SISTran.");
    steptools::addDescribedField(db, tables::SISTran(), "Confirmation");
    // Only dues without a confirmation get one by the rule; what the user or
    // the MIS interest posting confirmed stays as it is.
    const std::string unset = " WHERE (Confirmation IS NULL OR Confirmation = '')";
    db.execute("UPDATE SISTran SET Confirmation = ?" + unset + " AND Account_Type IN (?, ?)", dao::opt::FailOnError,
               {"CONFIRMED", std::uint8_t{8}, std::uint8_t{5}});
    // The savings and SELF dues of a settled MIS due: same instruction, same day.
    db.execute("UPDATE SISTran SET Confirmation = ?" + unset +
                   " AND Account_Type IN (?, ?) AND EXISTS (SELECT 1 FROM SISTran AS m WHERE m.SISNo = SISTran.SISNo"
                   " AND m.Account_Type = ? AND m.IsDeposited <> 0"
                   " AND DateValue(m.DueDate) = DateValue(SISTran.DueDate))",
               dao::opt::FailOnError, {"CONFIRMED", std::uint8_t{1}, std::uint8_t{10}, std::uint8_t{8}});
    db.execute("UPDATE SISTran SET Confirmation = ?" + unset + " AND Account_Type IN (?, ?)", dao::opt::FailOnError,
               {"UNCONFIRMED", std::uint8_t{1}, std::uint8_t{10}});
}

// A field added here gets `value` in every row (none when Empty); one the
// table has keeps what it holds.
void sisAdd(dao::Database& db, const dao::TableDesc& desc, const char* field, const dao::Variant& value = {})
{
    if (steptools::addDescribedField(db, desc, field) && !value.isEmpty()) steptools::setEveryRow(db, desc.name, field, value);
}

void sisAddDlyRdForceOB(StepFiles& f)
{
    dao::Database& db = f.pos;
    const dao::TableDesc& desc = tables::DlyRD_Main();
    if (!db.hasTable(desc.name)) return;
    // A forced opening balance already entered stays.
    if (steptools::addDescribedField(db, desc, "ForceOB_Date"))
        db.execute("UPDATE DlyRD_Main SET ForceOB_Date = Start_Date", dao::opt::FailOnError);
    sisAdd(db, desc, "ForceOB_Amt", dao::Currency{});
}

void sisAddDlyRdUserAccNoBlank(StepFiles& f)
{
    // The account numbers users gave stay: only a field added here is blanked.
    for (const dao::TableDesc* desc : {&tables::DlyRD_Main(), &tables::DlyRD_Temp()})
        if (f.pos.hasTable(desc->name)) sisAdd(f.pos, *desc, "UserDef_AccNo", "");
}

void sisAddDlyRdUserAccNoWhereMissing(StepFiles& f)
{
    dao::Database& db = f.pos;
    if (db.hasTable("DlyRD_Main")) {
        sisAdd(db, tables::DlyRD_Main(), "UserDef_AccNo", "");
        sisAdd(db, tables::DlyRD_Main(), "ForceOB_Date");
        sisAdd(db, tables::DlyRD_Main(), "ForceOB_Amt");
    }
    if (db.hasTable("DlyRD_Temp")) sisAdd(db, tables::DlyRD_Temp(), "UserDef_AccNo", "");
}

constexpr NamedStep kSisSteps[] = {
    {"modLic_Conv.EnsureSelfTran", sisEnsureSelfTran},
    {"modLic_Conv.EnsureScssTables", sisEnsureScssTables},
    {"modLic_Conv.EnsureHolidayTables", sisEnsureHolidayTables},
    {"modLic_Conv.EnsureSisTranChild", sisEnsureSisTranChild},
    {"modLic_Conv.CreateSisTables", sisCreateSisTables},
    {"DBCreate.ConvertSisMaster", sisConvertSisMaster},
    {"modLic_Conv.RenameSisCrDr", sisRenameSisCrDr},
    {"modLic_Conv.AddSisConfirmation", sisAddSisConfirmation},
    {"DBCreate.AddDlyRdForceOB", sisAddDlyRdForceOB},
    {"DBCreate.AddDlyRdUserAccNo", sisAddDlyRdUserAccNoBlank},
    {"modLic_Conv.AddDlyRdUserAccNo", sisAddDlyRdUserAccNoWhereMissing},
};

}  // namespace

std::span<const NamedStep> instructionSteps() { return kSisSteps; }

}  // namespace kd::upgrade
