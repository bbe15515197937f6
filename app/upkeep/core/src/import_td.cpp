/*
 * Reads the TD table of a source file and adds its rows to FD_Main as deposit accounts, leaving
 * out those already there. The source columns are resolved first, then the stored accounts are
 * reduced to keys, and each source row is checked, built into a record, compared by key and
 * inserted. Owner and branch are looked up from the names the row carries. The returned report
 * gathers the notes and counts of the whole walk.
 */
#include <upkeep/import.h>
#include <upkeep/import_rules.h>

#include "acct_rows.h"

#include <td/records.h>
#include <td/td_rules.h>

#include <kd/data/rules_codes.h>

#include <array>
#include <utility>

namespace kd::upkeep {

namespace {

using ImpFdAccount = kd::schemes::td::FDAccount;
namespace tdrules = kd::schemes::td;
namespace tdimp = kd::upkeep::import::acct;

// Read by position, whatever the other program named them.
constexpr int kTdBranchColumn = 6;
constexpr int kTdMatDateColumn = 9;

// The other program's term names, compared exactly; any other text leaves the term unset.
constexpr std::array<std::pair<const char*, std::int16_t>, 5> kTdTerms{
    {{"One Td", 1}, {"Two Td", 2}, {"Three Td", 3}, {"Four Td", 4}, {"Five Td", 5}}};

// "Three Td" gives 3, while "three td" or an empty text falls through to 0.
std::int16_t tdTermOf(const std::string& scheme)
{
    for (const auto& [name, years] : kTdTerms)
        if (scheme == name) return years;
    return 0;
}

// What makes two accounts the same: agent, client, branch, account number, opening date and
// amount. Stored rows and source rows must both be keyed here, or they would not match. Term,
// interest and maturity date are left out, so a row that differs just in those counts as already
// present.
std::string tdKey(const ImpFdAccount& a)
{
    return tdimp::keyOf({std::to_string(a.agntSno), std::to_string(a.indvSno), std::to_string(a.brncSno), a.acntNo,
                         tdimp::keyDate(a.openDate), a.fdAmt.toString()});
}

import::PriorRows tdPriorRows(dao::Database& pos)
{
    import::PriorRows prior;
    dao::Recordset rs = pos.openRecordset("FD_Main", dao::RecordsetType::Table);
    for (; !rs.eof(); rs.moveNext()) {
        ImpFdAccount a;
        ImpFdAccount::rowMap().read(rs, a);
        prior.add(tdKey(a));
    }
    rs.close();
    return prior;
}

}  // namespace

ImportReport ImportTD(const jet::Source& source, ImportFiles& files)
{
    namespace codes = data::rules;
    ImportReport report;
    report.step = "FD";
    const jet::Table t = source.readTable("TD");
    const int cAgent = kd::upkeep::import::needColumn(t, "AgentName");
    const int cClient = kd::upkeep::import::needColumn(t, "Name1");
    const int cAcntNo = kd::upkeep::import::needColumn(t, "ACCOUNTNO");
    const int cOpened = kd::upkeep::import::needColumn(t, "OPDATE");
    const int cAmount = kd::upkeep::import::needColumn(t, "DENOMINATION");
    const int cScheme = kd::upkeep::import::needColumn(t, "Scheme");
    const int cInterest = kd::upkeep::import::needColumn(t, "Interest");
    const int cBranch = kd::upkeep::import::needPosition(t, kTdBranchColumn);
    const int cMatDate = kd::upkeep::import::needPosition(t, kTdMatDateColumn);

    import::PriorRows prior = tdPriorRows(files.pos);
    // prior holds what FD_Main had before this loop; the loop adds no keys for the rows it
    // inserts.
    for (std::size_t i = 0; i < t.rows.size(); ++i) {
        const auto& row = t.rows[i];
        const tdimp::SourceRow at{t.name, i};
        // Everything the row must have is looked up before the test that drops it, so a row
        // lacking both date and amount gets both notes.
        const std::optional<dao::Date> opened = import::sourceDate(tdimp::cellOf(row, cOpened));
        const std::optional<dao::Currency> amount = import::sourceMoney(tdimp::cellOf(row, cAmount));
        if (!opened) tdimp::noteMissing(report, at, "opening date");
        if (!amount) tdimp::noteMissing(report, at, "deposit amount");
        const std::optional<tdimp::Owner> owner =
            tdimp::findAgentAndClient(files, report, at, import::cellText(tdimp::cellOf(row, cAgent)),
                                      import::cellText(tdimp::cellOf(row, cClient)));
        const std::optional<std::int16_t> branch =
            tdimp::findBranchNamed(files, report, at, import::cellText(tdimp::cellOf(row, cBranch)));
        if (!opened || !amount || !owner || !branch) continue;

        ImpFdAccount a;
        a.agntSno = owner->agntSno;
        a.indvSno = owner->indvSno;
        a.brncSno = *branch;
        // Fitted to the column before the key is built, so the key compares the number in the form
        // that is stored.
        a.acntNo = tdimp::fitted(report, at, "account number", import::cellText(tdimp::cellOf(row, cAcntNo)),
                                 ImpFdAccount::record().table(), "Acnt_No");
        a.acntType = codes::AcntType::Single;
        a.openDate = opened->dateOnly();
        a.passDate = a.openDate;
        a.fdAmt = *amount;
        a.depoBy = codes::DepoMode::Cash;
        a.chkNo = "0";
        a.fdCode = tdTermOf(import::cellText(tdimp::cellOf(row, cScheme)));
        a.status = codes::AcntStatus::Normal;
        // A running account keeps its maturity date here.
        if (const auto d = import::sourceDate(tdimp::cellOf(row, cMatDate))) a.wdrlDate = d->dateOnly();
        // Unlike the amount, a missing interest does not drop the row: it is taken as zero.
        a.matIntBal = import::sourceMoney(tdimp::cellOf(row, cInterest)).value_or(dao::Currency());
        a.bookNo = "0";
        // Running the import again finds the earlier accounts here, as long as their keyed fields
        // are unchanged.
        if (prior.take(tdKey(a))) {
            ++report.skipped;
            continue;
        }
        // Numbered after the duplicate test, so a skipped row asks for no number.
        a.fdId = tdrules::NextFDId(files.pos);
        ImpFdAccount::record().insert(files.pos, a);
        ++report.imported;
    }
    return report;
}

}  // namespace kd::upkeep
