/*
 * Copies monthly deposit rows of the source table "MIS" into the agency's own account table. The
 * source columns are resolved first, so a table of the wrong shape throws before a row is written.
 * The accounts already stored are then counted by key, and each source row is either dropped with
 * notes, skipped because a stored account matches it, or inserted. Agents, clients and branches
 * are looked up by name, so the steps that bring those in have to run earlier.
 */
#include <upkeep/import.h>
#include <upkeep/import_rules.h>

#include "acct_rows.h"

#include <mis/mis_rules.h>
#include <mis/records.h>

#include <kd/data/rules_codes.h>
#include <kd/data/scheme_table.h>

namespace kd::upkeep {

namespace {

using ImpMisAccount = kd::schemes::mis::MISAccount;
namespace misrules = kd::schemes::mis;
namespace misimp = kd::upkeep::import::acct;

// The maturity amount sits in the eleventh column, whatever its name.
constexpr int kMisMatAmtColumn = 10;

// Two accounts count as the same when these six values agree. Stored and incoming rows both go
// through this function, so a change to the fields or their form changes what a repeated import
// recognises.
std::string misKey(const ImpMisAccount& a)
{
    return misimp::keyOf({std::to_string(a.agntSno), std::to_string(a.indvSno), std::to_string(a.brncSno), a.acntNo,
                          misimp::keyDate(a.openDate), a.misAmt.toString()});
}

import::PriorRows misPriorRows(dao::Database& pos)
{
    import::PriorRows prior;
    dao::Recordset rs = pos.openRecordset(data::scheme(data::Scheme::MIS).mainTable, dao::RecordsetType::Table);
    for (; !rs.eof(); rs.moveNext()) {
        ImpMisAccount a;
        ImpMisAccount::rowMap().read(rs, a);
        prior.add(misKey(a));
    }
    rs.close();
    return prior;
}

}  // namespace

ImportReport ImportMIS(const jet::Source& source, ImportFiles& files)
{
    namespace codes = data::rules;
    ImportReport report;
    report.step = "MIS";
    const jet::Table t = source.readTable("MIS");
    const int cAgent = kd::upkeep::import::needColumn(t, "AgentName");
    const int cClient = kd::upkeep::import::needColumn(t, "Name1");
    const int cBranch = kd::upkeep::import::needColumn(t, "POSTOFFICE");
    const int cAcntNo = kd::upkeep::import::needColumn(t, "ACCOUNTNO");
    const int cOpened = kd::upkeep::import::needColumn(t, "OPDATE");
    const int cAmount = kd::upkeep::import::needColumn(t, "DENOMINATION");
    // Only the width of the table is tested here: position 10 needs at least eleven columns.
    const int cMatAmt = kd::upkeep::import::needPosition(t, kMisMatAmtColumn);

    import::PriorRows prior = misPriorRows(files.pos);
    for (std::size_t i = 0; i < t.rows.size(); ++i) {
        const auto& row = t.rows[i];
        const misimp::SourceRow at{t.name, i};
        const std::optional<dao::Date> opened = import::sourceDate(misimp::cellOf(row, cOpened));
        const std::optional<dao::Currency> amount = import::sourceMoney(misimp::cellOf(row, cAmount));
        if (!opened) misimp::noteMissing(report, at, "opening date");
        if (!amount) misimp::noteMissing(report, at, "deposit amount");
        std::optional<misimp::Owner> owner =
            misimp::findAgentAndClient(files, report, at, import::cellText(misimp::cellOf(row, cAgent)),
                                       import::cellText(misimp::cellOf(row, cClient)));
        const std::optional<std::int16_t> branch =
            misimp::findBranchNamed(files, report, at, import::cellText(misimp::cellOf(row, cBranch)));
        // The row is dropped only after all the lookups have been tried, so one bad row can leave
        // several notes in a single run.
        if (!opened || !amount || !owner || !branch) continue;

        ImpMisAccount a;
        a.agntSno = owner->agntSno;
        a.indvSno = owner->indvSno;
        a.brncSno = *branch;
        // Set before the key is built, so the key holds the fitted number that would be stored and
        // not the raw source text.
        a.acntNo = misimp::fitted(report, at, "account number", import::cellText(misimp::cellOf(row, cAcntNo)),
                                  ImpMisAccount::record().table(), "Acnt_No");
        a.acntType = codes::AcntType::Single;
        a.openDate = opened->dateOnly();
        a.passDate = a.openDate;
        a.misAmt = *amount;
        a.depoBy = codes::DepoMode::Cash;
        a.chkNo = "0";
        a.matDate = misrules::MISMaturityDate(a.openDate);
        // A blank or unreadable maturity amount becomes zero and does not hold the row back.
        a.matAmt = import::sourceMoney(misimp::cellOf(row, cMatAmt)).value_or(dao::Currency());
        a.status = codes::AcntStatus::Normal;
        // Each match uses up one stored account. With one stored and three equal source rows, the
        // first is skipped and the other two are imported.
        if (prior.take(misKey(a))) {
            ++report.skipped;
            continue;
        }
        // Drawn after the repeat test, so a skipped row asks for no number.
        a.misId = misrules::NextMISId(files.pos);
        ImpMisAccount::record().insert(files.pos, a);
        ++report.imported;
    }
    return report;
}

}  // namespace kd::upkeep
