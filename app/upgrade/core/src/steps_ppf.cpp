// The PPF steps: accounts and transactions brought to their current layout,
// the yearly penalty as a whole number, maturities on 31 March, and the
// rows of accounts that no longer exist.
#include <upgrade/steps.h>

#include "ppf_penalty.h"
#include "rd_step_tools.h"
#include "step_tools.h"

#include <kd/data/table_rebuild.h>
#include <kd/data/tables.h>

#include <ppf/ledger_rules.h>

namespace kd::upgrade {

namespace ppfsteps {
namespace {

namespace rdtbl = data::tables;

constexpr int kPpfScheme = 6;  // Scheme of the shared tables' PPF rows

void ppfRebuild(dao::Database& pos, const dao::TableDesc& desc, const std::string& work) {
    // A work copy an older program left is restored by the rebuild.
    if (!pos.hasTable(work)) rdtools::requireTable(pos, desc.name);
    data::RebuildOptions o;
    o.workName = work;
    data::rebuildToDescription(pos, desc, o);
}

// Accounts without a transaction go, and with them (and with accounts gone
// before) their years, transfers, holders and nominees. Transactions whose
// account is missing stay.
void DeletePPFOrphans(StepFiles& f) {
    rdtools::requireTable(f.pos, "PPF_Main");
    rdtools::requireTable(f.pos, "PPF_Tran");
    // A Null in the list would make NOT IN keep every row.
    const std::string accounts = " NOT IN (SELECT PPF_Idno FROM PPF_Main WHERE PPF_Idno IS NOT NULL)";
    f.pos.execute(
        "DELETE FROM PPF_Main WHERE PPF_Idno NOT IN (SELECT PPF_Idno FROM PPF_Tran WHERE PPF_Idno IS NOT "
        "NULL)",
        dao::opt::FailOnError);
    if (f.pos.hasTable("PPF_FinYr"))
        f.pos.execute("DELETE FROM PPF_FinYr WHERE PPF_Idno" + accounts, dao::opt::FailOnError);
    for (const char* shared : {"Branch_Tran", "BH_Holder", "Nominee"}) {
        if (!f.pos.hasTable(shared)) continue;  // nothing of theirs to delete
        f.pos.execute("DELETE FROM " + std::string(shared) + " WHERE Scheme = ? AND Schm_Idno" + accounts,
                      dao::opt::FailOnError, {dao::Variant(kPpfScheme)});
    }
}

void ConvertPPFMainTable(StepFiles& f) {
    ppfRebuild(f.pos, rdtbl::PPF_Main(), "PPF_Main_Old");
}

void ConvertPPFTranTable(StepFiles& f) {
    ppfRebuild(f.pos, rdtbl::PPF_Tran(), "PPF_Tran_Old");
}

void IndexPPFAcntNo(StepFiles& f) {
    if (f.pos.hasTable("PPF_Main")) steptools::addMissingIndex(f.pos, rdtbl::PPF_Main(), "O_ACNT_NO");
}

void AddPPFDishonourFields(StepFiles& f) {
    if (!f.pos.hasTable("PPF_Tran")) return;
    steptools::addDescribedField(f.pos, rdtbl::PPF_Tran(), "IsDisHonoured");
    steptools::addDescribedField(f.pos, rdtbl::PPF_Tran(), "DisHonouredDate");
}

void AddPPFPenaltyAmt1(StepFiles& f) {
    rdtools::requireTable(f.pos, "PPF_FinYr");
    ppfpenalty::remakeAsWholeNumbers(f.pos);
}

void AddPPFFrozenFields(StepFiles& f) {
    if (!f.pos.hasTable("PPF_FinYr")) return;
    steptools::addDescribedField(f.pos, rdtbl::PPF_FinYr(), "Is_ForzenCB");
    steptools::addDescribedField(f.pos, rdtbl::PPF_FinYr(), "Forzen_LoanBal");
}

void RecalcPPFMatDates(StepFiles& f) {
    rdtools::requireTable(f.pos, "PPF_Main");
    dao::Recordset rs = f.pos.openRecordset(
        "SELECT PPF_Idno, Mat_Date FROM PPF_Main WHERE Mat_Date IS NOT NULL", dao::RecordsetType::Dynaset);
    for (; !rs.eof(); rs.moveNext()) {
        const dao::Date d = rs["Mat_Date"].toDate();
        // The zero date is no maturity: it stays unset.
        if (d.isZero() || (d.month() == 3 && d.day() == 31)) continue;
        rs.edit();
        rs.setValue("Mat_Date", dao::Variant(schemes::ppf::FinYearEnd(d)));
        rs.update();
    }
}

constexpr NamedStep kPpfSteps[] = {
    {"DBCreate.DeletePPFOrphans", DeletePPFOrphans},
    {"DBCreate.ConvertPPFMainTable", ConvertPPFMainTable},
    {"DBCreate.ConvertPPFTranTable", ConvertPPFTranTable},
    {"modLic_Conv.IndexPPFAcntNo", IndexPPFAcntNo},
    {"modLic_Conv.AddPPFDishonourFields", AddPPFDishonourFields},
    {"DBCreate.AddPPFPenaltyAmt1", AddPPFPenaltyAmt1},
    {"DBCreate.AddPPFFrozenFields", AddPPFFrozenFields},
    {"DBCreate.RecalcPPFMatDates", RecalcPPFMatDates},
};

}  // namespace
}  // namespace ppfsteps

std::span<const NamedStep> ppfSteps() {
    return ppfsteps::kPpfSteps;
}

}  // namespace kd::upgrade
