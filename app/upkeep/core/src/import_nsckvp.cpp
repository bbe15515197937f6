/*
 * Turns rows of the source table "NscKvp" into certificate purchases in NscKvpTransaction. Columns
 * are found partly by name and partly by position, and a missing one ends the step before a row is
 * written. Purchases already stored are counted by key, then each source row is checked, matched
 * to its agent, client and branch, and inserted unless a stored purchase accounts for it. Both
 * kinds of certificate share the one table and are told apart by the type field.
 */
#include <upkeep/import.h>
#include <upkeep/import_rules.h>

#include "acct_rows.h"

#include <nsckvp/records.h>

#include <kd/data/rules_codes.h>

namespace kd::upkeep {

namespace {

using ImpNkPurchase = kd::schemes::nsckvp::NkPurchase;
namespace nkrec = kd::schemes::nsckvp;
namespace nkimp = kd::upkeep::import::acct;

// Read by position, whatever the other program named them.
constexpr int kNkBranchColumn = 7;
constexpr int kNkMatDateColumn = 10;
constexpr int kNkMatAmtColumn = 11;

// The type is part of the key, so an NSC and a KVP that agree in all else stay two purchases. The
// maturity date and amount are left out: a row whose maturity figures alone differ from the stored
// ones still counts as imported before.
std::string nkKey(const ImpNkPurchase& p)
{
    return nkimp::keyOf({std::to_string(p.agntSno), std::to_string(p.indvSno), std::to_string(p.brncSno),
                         std::to_string(p.type), p.regNo, nkimp::keyDate(p.date), p.amount.toString()});
}

import::PriorRows nkPriorRows(dao::Database& pos)
{
    import::PriorRows prior;
    // Read in full before the first insert, so the counts hold only purchases from earlier runs
    // and equal rows within one source do not cancel each other.
    dao::Recordset rs = pos.openRecordset("NscKvpTransaction", dao::RecordsetType::Table);
    for (; !rs.eof(); rs.moveNext()) {
        // A fresh record for each row keeps values of the previous row from carrying over.
        ImpNkPurchase p;
        ImpNkPurchase::rowMap().read(rs, p);
        prior.add(nkKey(p));
    }
    rs.close();
    return prior;
}

}  // namespace

ImportReport ImportNscKvp(const jet::Source& source, ImportFiles& files)
{
    namespace codes = data::rules;
    ImportReport report;
    report.step = "NSC/KVP";
    const jet::Table t = source.readTable("NscKvp");
    const int cAgent = kd::upkeep::import::needColumn(t, "AgentName");
    const int cClient = kd::upkeep::import::needColumn(t, "Name1");
    const int cScheme = kd::upkeep::import::needColumn(t, "Scheme");
    const int cAmount = kd::upkeep::import::needColumn(t, "Amount");
    const int cBought = kd::upkeep::import::needColumn(t, "OPDATE");
    const int cRegNo = kd::upkeep::import::needColumn(t, "REGNO");
    // Positions count from zero, so these are the eighth, eleventh and twelfth columns, and the
    // table needs at least twelve. A source with its columns reordered would pass this test and be
    // read wrongly.
    const int cBranch = kd::upkeep::import::needPosition(t, kNkBranchColumn);
    const int cMatDate = kd::upkeep::import::needPosition(t, kNkMatDateColumn);
    const int cMatAmt = kd::upkeep::import::needPosition(t, kNkMatAmtColumn);

    import::PriorRows prior = nkPriorRows(files.pos);
    for (std::size_t i = 0; i < t.rows.size(); ++i) {
        const auto& row = t.rows[i];
        const nkimp::SourceRow at{t.name, i};
        const std::optional<dao::Date> bought = import::sourceDate(nkimp::cellOf(row, cBought));
        const std::optional<dao::Currency> amount = import::sourceMoney(nkimp::cellOf(row, cAmount));
        if (!bought) nkimp::noteMissing(report, at, "purchase date");
        if (!amount) nkimp::noteMissing(report, at, "purchase amount");
        const std::optional<nkimp::Owner> owner =
            nkimp::findAgentAndClient(files, report, at, import::cellText(nkimp::cellOf(row, cAgent)),
                                      import::cellText(nkimp::cellOf(row, cClient)));
        const std::optional<std::int16_t> branch =
            nkimp::findBranchNamed(files, report, at, import::cellText(nkimp::cellOf(row, cBranch)));
        // These four values are required. The scheme, registration number and maturity cells are
        // not tested here, so a blank in one of them does not drop the row.
        if (!bought || !amount || !owner || !branch) continue;

        ImpNkPurchase p;
        p.agntSno = owner->agntSno;
        p.indvSno = owner->indvSno;
        p.brncSno = *branch;
        // Only the other program's own spelling means NSC.
        p.type = import::cellText(nkimp::cellOf(row, cScheme)) == "Nsc" ? nkrec::CertName::NSC : nkrec::CertName::KVP;
        p.depositBy = codes::DepoMode::Cash;
        p.amount = *amount;
        p.date = bought->dateOnly();
        p.status = codes::AcntStatus::Normal;
        p.noOfPages = 1;
        p.accountType = codes::AcntType::Single;
        // Copied as the other program worked them out.
        if (const auto d = import::sourceDate(nkimp::cellOf(row, cMatDate))) p.maturityDate = d->dateOnly();
        // An unreadable maturity date leaves the field as the new record had it, while an
        // unreadable amount becomes zero.
        p.maturityAmount = import::sourceMoney(nkimp::cellOf(row, cMatAmt)).value_or(dao::Currency());
        p.regNo = nkimp::fitted(report, at, "registration number", import::cellText(nkimp::cellOf(row, cRegNo)),
                                ImpNkPurchase::record().table(), "NK_RegNo");
        // The key needs the owner, branch, type, date, amount and fitted registration number, so
        // this test has to stay below all of those assignments.
        if (prior.take(nkKey(p))) {
            ++report.skipped;
            continue;
        }
        ImpNkPurchase::record().insert(files.pos, p);
        ++report.imported;
    }
    return report;
}

}  // namespace kd::upkeep
