/*
 * Brings recurring deposit accounts from the source table "RDMAST" into RD_Main and files one
 * opening deposit for each account it inserts. Unlike a plain copy, much of the record is worked
 * out here: the maturity date and value, the paid-up dates and the numeric account number. A row
 * passes through checks, the branch choice, the derived fields and the repeat test, in that order.
 * The account is inserted first, then its deposit, and then the account is updated to point at
 * that deposit.
 */
#include <upkeep/import.h>
#include <upkeep/import_rules.h>

#include "acct_rows.h"

#include <rd/records.h>

#include <kd/data/rules_codes.h>
#include <kd/data/rules_listcodes.h>
#include <kd/data/rules_rates.h>

#include <dao/format.h>

namespace kd::upkeep {

namespace {

using ImpRdAccount = kd::schemes::rd::RDAccount;
using ImpRdTran = kd::schemes::rd::RDTransaction;
namespace rdrec = kd::schemes::rd;
namespace rdimp = kd::upkeep::import::acct;

// An RD account runs five years.
constexpr int kRdTermMonths = 60;

// Uses the instalment after rounding to whole rupees, which is also what is stored. A source cell
// of 500.40 gives 500 on both sides, so a second import still finds the account.
std::string rdKey(const ImpRdAccount& a)
{
    return rdimp::keyOf({std::to_string(a.agntSno), std::to_string(a.indvSno), std::to_string(a.brncSno), a.acntNo,
                         rdimp::keyDate(a.openDate), a.deno.toString()});
}

import::PriorRows rdPriorRows(dao::Database& pos)
{
    import::PriorRows prior;
    dao::Recordset rs = pos.openRecordset("RD_Main", dao::RecordsetType::Table);
    for (; !rs.eof(); rs.moveNext()) {
        ImpRdAccount a;
        ImpRdAccount::rowMap().read(rs, a);
        prior.add(rdKey(a));
    }
    rs.close();
    return prior;
}

// The branch the agent's RD accounts go to (its own setting), 0 when unset.
std::int16_t rdAgentBranch(ImportFiles& files, std::int32_t agntSno)
{
    dao::Recordset rs = files.common.openRecordset("SELECT RD_Branch FROM AgentMaster WHERE Agnt_Sno = ?",
                                                   dao::RecordsetType::Snapshot, dao::opt::None, {agntSno});
    // Stays 0 when the agent has no row or the setting is null, which the caller treats as no
    // branch.
    std::int16_t branch = 0;
    if (!rs.eof() && !rs.field(0).value().isNull()) branch = static_cast<std::int16_t>(rs.field(0).value().toLong());
    rs.close();
    return branch;
}

// What the account pays back after its five years, in whole rupees, by the
// rate in force on its pass date.
dao::Currency rdMaturityValue(dao::Date pass, dao::Currency deno)
{
    // The result is used as a money amount, not as a percentage.
    const dao::Currency v = data::rules::GetRDRate(pass, deno, dao::dateAdd("yyyy", 5, pass));
    // Integer division drops the paise instead of rounding them: 72,850.75 becomes 72,850.
    return dao::Currency::fromWhole(v.units() / dao::Currency::Scale);
}

// Files the account's opening deposit; its number is drawn over RD_Tran,
// and the account names it.
void fileRdOpeningDeposit(ImportFiles& files, ImpRdAccount& a)
{
    namespace codes = data::rules;
    // Needs an account that has been inserted already, since its rdId ties the deposit to it and
    // the update at the end needs a stored row to change.
    ImpRdTran d;
    d.rdId = a.rdId;
    d.tranDate = a.dltCalc;
    d.tranAmt = a.deno;
    d.tranType = 1;
    d.depoBy = codes::DepoMode::Cash;
    d.chkNo = std::string();
    d.chkBank = std::string();
    d.forMnth = codes::GetRDForMnth(a.openDate, a.deno, a.deno, 0);
    d.bankSno = 0;
    ImpRdTran::record().insert(files.pos, d);
    // Copied before openingTranId is set, so the update receives the record both as it was stored
    // and as it should become.
    const ImpRdAccount before = a;
    a.openingTranId = d.tranId;
    ImpRdAccount::record().update(files.pos, a, before);
}

}  // namespace

ImportReport ImportRD(const jet::Source& source, ImportFiles& files)
{
    namespace codes = data::rules;
    ImportReport report;
    report.step = "RD";
    const jet::Table t = source.readTable("RDMAST");
    const int cAgent = kd::upkeep::import::needColumn(t, "AGENT");
    const int cClient = kd::upkeep::import::needColumn(t, "name");
    const int cAcntNo = kd::upkeep::import::needColumn(t, "ACNO");
    const int cOpened = kd::upkeep::import::needColumn(t, "DOC");
    const int cDeno = kd::upkeep::import::needColumn(t, "RDAMT");
    const int cCount = kd::upkeep::import::needColumn(t, "mi");
    const int cRegular = kd::upkeep::import::needColumn(t, "mibb");
    const int cPaid = kd::upkeep::import::needColumn(t, "PAIDDATE");
    // A source that names each account's post office has it looked up;
    // else the account goes to its agent's RD branch.
    const int cBranch = t.column("POSTOFFICE");

    import::PriorRows prior = rdPriorRows(files.pos);
    for (std::size_t i = 0; i < t.rows.size(); ++i) {
        const auto& row = t.rows[i];
        const rdimp::SourceRow at{t.name, i};
        const std::optional<dao::Date> opened = import::sourceDate(rdimp::cellOf(row, cOpened));
        const std::optional<dao::Date> paidUpTo = import::sourceDate(rdimp::cellOf(row, cPaid));
        std::optional<dao::Currency> deno = import::sourceMoney(rdimp::cellOf(row, cDeno));
        // Whole rupees, as the account form keeps them; nothing a month is no account.
        if (deno) deno = deno->roundedBankers(0);
        // Runs after the rounding on purpose of order: 0.50 has become 0 by now and is refused
        // along with zero and negative cells, and the row is noted as lacking its instalment.
        if (deno && *deno <= dao::Currency()) deno.reset();
        if (!opened) rdimp::noteMissing(report, at, "opening date");
        if (!paidUpTo) rdimp::noteMissing(report, at, "paid-up date");
        if (!deno) rdimp::noteMissing(report, at, "monthly instalment");
        const std::optional<rdimp::Owner> owner =
            rdimp::findAgentAndClient(files, report, at, import::cellText(rdimp::cellOf(row, cAgent)),
                                      import::cellText(rdimp::cellOf(row, cClient)));
        std::int16_t branch = 0;  // none found
        // A negative index means the source has no such column. When the column exists, a name
        // that is not found drops the row; the agent's own branch is not used in its place.
        if (cBranch >= 0) {
            branch = rdimp::findBranchNamed(files, report, at, import::cellText(rdimp::cellOf(row, cBranch))).value_or(0);
        } else if (owner) {
            // Reached only with a known owner, because the setting is read by agent number. A row
            // without an owner is dropped below in any case.
            branch = rdAgentBranch(files, owner->agntSno);
            if (branch == 0)
                report.notes.push_back("no RD branch set for agent " + import::cellText(rdimp::cellOf(row, cAgent)) +
                                       " (" + t.name + " row " + std::to_string(i + 1) + ")");
        }
        if (!opened || !paidUpTo || !deno || !owner || branch == 0) continue;

        ImpRdAccount a;
        a.agntSno = owner->agntSno;
        a.indvSno = owner->indvSno;
        a.brncSno = branch;
        a.acntNo = rdimp::fitted(report, at, "account number", import::cellText(rdimp::cellOf(row, cAcntNo)),
                                 ImpRdAccount::record().table(), "Acnt_No");
        a.cardNo = a.acntNo;
        a.openDate = opened->dateOnly();
        a.passDate = a.openDate;
        a.deno = *deno;
        // A blank cell or one with a fraction, such as 12.5, gives a count of 0.
        a.denoCnt = static_cast<std::int32_t>(import::sourceWhole(rdimp::cellOf(row, cCount)).value_or(0));
        a.status = codes::AcntStatus::Normal;
        a.acntType = codes::AcntType::Single;
        a.regularBal = import::sourceMoney(rdimp::cellOf(row, cRegular)).value_or(dao::Currency());
        a.matDate = codes::TermMaturityDate(a.openDate, kRdTermMonths);
        // Reads passDate and deno from the record, so both must be set above this line.
        a.matAmt = rdMaturityValue(a.passDate, a.deno);
        a.acMatDate = a.matDate;
        a.acMatAmt = a.matAmt;
        a.fupDate = paidUpTo->dateOnly();
        a.wdrlPoss = a.deno;
        // One month before the paid-up date: paid up to 15 June gives 15 May. The opening deposit
        // takes this as its transaction date.
        a.dltCalc = codes::AddMonths(a.fupDate, -1);
        a.iAcntNo = rdrec::RDNumericAcntNo(a.acntNo);
        if (prior.take(rdKey(a))) {
            ++report.skipped;
            continue;
        }
        // Has to come before the opening deposit, which reads the account's rdId; nothing above
        // sets that field.
        ImpRdAccount::record().insert(files.pos, a);

        fileRdOpeningDeposit(files, a);
        ++report.imported;
    }
    return report;
}

}  // namespace kd::upkeep
