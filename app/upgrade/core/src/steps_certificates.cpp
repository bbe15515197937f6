// The NSC/KVP purchases, the time-deposit master and the MIS master brought
// to their current layout.

#include "cert_fd_interest.h"
#include "step_tools.h"

#include <upgrade/steps.h>

#include <kd/data/table_rebuild.h>
#include <kd/data/tables.h>
#include <kd/data/upgrade_helpers.h>

#include <dao/text.h>

namespace kd::upgrade {

namespace {

namespace tables = data::tables;

// The table as described, its rows kept. A table already as described is
// left alone unless an older program's cut-off conversion left its rows in
// the work copy while the table itself stands empty: the rebuild restores them.
void certConvert(dao::Database& db, const dao::TableDesc& desc, const std::string& work)
{
    if (!db.hasTable(desc.name) && !db.hasTable(work))
        throw StepError("The scheme file has no table " + desc.name + ".");
    const bool leftover = db.hasTable(work) && (!db.hasTable(desc.name) || steptools::rowCount(db, desc.name) == 0);
    if (!leftover && dao::checkTable(db, desc).matches()) return;
    data::RebuildOptions options;
    options.workName = work;
    data::rebuildToDescription(db, desc, options);
}

void certNoTermToZero(dao::Database& db, const std::string& table)
{
    db.execute("UPDATE " + dao::bracketName(table) + " SET NK_Year = ? WHERE NK_Year IS NULL", dao::opt::FailOnError,
               {dao::Variant(std::int16_t{0})});
}

void certAddNscKvpRegNo(StepFiles& f)
{
    const dao::TableDesc& desc = tables::NscKvpTransaction();
    // A purchase table without the field gets it as described, empty text allowed.
    if (steptools::addDescribedField(f.pos, desc, "NK_RegNo")) return;
    if (f.pos.tableDef(desc.name).field("NK_RegNo").allowZeroLength()) return;
    // The stored check refusing empty text goes only with the table itself:
    // the table is made again as it stands, the one flag changed.
    dao::TableDesc layout = steptools::storedLayout(f.pos, desc.name);
    for (dao::FieldDesc& field : layout.fields)
        if (dao::iequals(field.name, "NK_RegNo")) field.allowZeroLength = true;
    data::RebuildOptions options;
    options.workName = "NscKvpTransaction_Old";
    data::rebuildToDescription(f.pos, layout, options);
}

void certConvertNscKvpTranTable(StepFiles& f)
{
    certConvert(f.pos, tables::NscKvpTransaction(), "NscKvpTransaction_Old");
    certNoTermToZero(f.pos, tables::NscKvpTransaction().name);
}

void certConvertNscKvpTransferTable(StepFiles& f)
{
    certConvert(f.pos, tables::NscKvpTransfer(), "NSCKVPTransfer_Old");
    certNoTermToZero(f.pos, tables::NscKvpTransfer().name);
}

void certResetNscKvpBookRcpt(StepFiles& f)
{
    const dao::TableDesc& desc = tables::NscKvpBookIssue();
    if (data::modLic_Conv::FieldExists(f.pos.tableDef(desc.name), "NK_Rcpt")) return;
    // Only a field added here is given "0": a book number already kept stays.
    for (const char* field : {"NK_Rcpt", "NK_BookNo"})
        if (steptools::addDescribedField(f.pos, desc, field)) steptools::setEveryRow(f.pos, desc.name, field, "0");
}

void certIndexMisAcntNo(StepFiles& f)
{
    const dao::TableDesc& desc = tables::MIS_Main();
    if (!f.pos.hasTable(desc.name) || !f.pos.tableDef(desc.name).hasField("Acnt_No")) return;
    steptools::addMissingIndex(f.pos, desc, "O_MIS_ACNTNO");
}

void certConvertFdMainTable(StepFiles& f)
{
    certConvert(f.pos, tables::FD_Main(), "FD_Main_Old");
    f.say("Time deposits: interest due at maturity");
    cert::recomputeMatIntBal(f.pos);
}

// A field added here is blanked (or set); one already there keeps its values,
// so the book and receipt numbers and the recalculation marks the user set stay.
void certAddBlanked(dao::Database& db, const dao::TableDesc& desc, const char* field, const dao::Variant& value)
{
    if (!db.hasTable(desc.name)) return;
    if (steptools::addDescribedField(db, desc, field)) steptools::setEveryRow(db, desc.name, field, value);
}

void certAddMisBookRcpt(StepFiles& f)
{
    certAddBlanked(f.pos, tables::MIS_Main(), "Book_No", "");
    certAddBlanked(f.pos, tables::MIS_Main(), "Rcpt_No", "");
    certAddBlanked(f.pos, tables::PPF_Tran(), "ReCal_Int", true);
}

void certAddFdBookRcpt(StepFiles& f)
{
    certAddBlanked(f.pos, tables::FD_Main(), "Book_No", "");
    certAddBlanked(f.pos, tables::FD_Main(), "Rcpt_No", "");
}

constexpr NamedStep kCertSteps[] = {
    {"modLic_Conv.AddNscKvpRegNo", certAddNscKvpRegNo},
    {"DBCreate.ConvertNscKvpTranTable", certConvertNscKvpTranTable},
    {"DBCreate.ConvertNscKvpTransferTable", certConvertNscKvpTransferTable},
    {"DBCreate.ResetNscKvpBookRcpt", certResetNscKvpBookRcpt},
    {"DBCreate.IndexMisAcntNo", certIndexMisAcntNo},
    {"DBCreate.ConvertFdMainTable", certConvertFdMainTable},
    {"DBCreate.AddMisBookRcpt", certAddMisBookRcpt},
    {"DBCreate.AddFdBookRcpt", certAddFdBookRcpt},
};

}  // namespace

std::span<const NamedStep> certificateSteps() { return kCertSteps; }

}  // namespace kd::upgrade
