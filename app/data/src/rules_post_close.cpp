/*
 * Posts the closing of savings accounts and certificates, takes a closing back, and holds the date
 * and status rules both rest on. Each posting runs in one transaction on the database's workspace:
 * it reads the account row, works out the new status and writes it with the date and amount. MIS,
 * SCSS and RD share one pair of helpers driven by the scheme table's column names, while FD, PPF
 * and certificates have their own postings. No earlier state is saved at closing, so an undo works
 * it out again from fields the closing leaves alone, such as the pass date.
 */
#include <kd/data/rules_post_close.h>

#include <kd/data/account_closing.h>
#include <kd/data/rules_codes.h>
#include <kd/data/scheme_table.h>

#include <dao/error.h>

#include <string>
#include <utility>

namespace kd::data::rules {

namespace {

// While nothing has joined this slot, PPFCloseApply skips the ledger steps and writes the account
// row alone.
kit::ServiceSlot<PPFClosureCredit> gPPFClosureCredit{"data::rules::ppfClosureCredit"};

// A Null date becomes the zero date, which the rules here read as "not set".
dao::Date pcDate(const dao::Variant& v) { return v.isNull() ? dao::Date() : v.toDate(); }
std::int16_t pcStatus(const dao::Variant& v) { return v.isNull() ? std::int16_t{0} : static_cast<std::int16_t>(v.toLong()); }

// A certificate already paid out: the codes an encashment writes (3 before
// its maturity, 6 from it on), or any closed status.
bool pcEncashed(const dao::Recordset& rs)
{
    // NKIPrematApply writes the same status to both fields, yet either one alone is enough to
    // count as paid out.
    for (const char* field : {"NK_Status", "NK_Prematurity"}) {
        const std::int16_t s = pcStatus(rs.value(field));
        if (s == 6 || IsClosedStatus(s)) return true;
    }
    return false;
}

// The account row of the scheme's accounts, open for edit; an unknown key is
// an error the form shows.
dao::Recordset pcAccount(dao::Database& db, Scheme code, std::int32_t id, const char* who)
{
    // Table and column names come from the scheme table and are joined into the SQL; the id goes
    // in as a parameter. The caller closes the recordset.
    const SchemeInfo& s = scheme(code);
    dao::Recordset rs = db.openRecordset(std::string("SELECT * FROM ") + s.mainTable + " WHERE " + s.idColumn + " = ?",
                                         dao::RecordsetType::Dynaset, dao::opt::None, {id});
    if (rs.bof() && rs.eof()) {
        rs.close();
        throw dao::Error(dao::err::NoCurrentRecord, who, "Invalid Account");
    }
    return rs;
}

// The status before closing: an account never passed was 0, any other 1.
std::uint8_t pcEarlierStatus(const dao::Recordset& rs)
{
    return pcDate(rs.value("Pass_Date")).isZero() ? static_cast<std::uint8_t>(AcntStatus::NotPassed)
                                                  : static_cast<std::uint8_t>(AcntStatus::Normal);
}

dao::Date pcFDMaturity(const dao::Recordset& rs)
{
    // The term is in years: FD_Code 5 gives 60 months from the pass date. A Null code counts as a
    // term of 0.
    const dao::Date pass = pcDate(rs.value("Pass_Date"));
    const int term = rs.value("FD_Code").isNull() ? 0 : rs.value("FD_Code").toInt();
    return TermMaturityDate(pass, 12 * term);
}

// MIS, SCSS and RD close alike, each on its own columns.
void pcMatApply(Scheme code, ClosureKind kind, std::int32_t id, dao::Date closing, dao::Currency amount, bool death,
                dao::Database& db, const char* who)
{
    const SchemeInfo& s = scheme(code);
    dao::inTransaction(db.workspace(), [&] {
        dao::Recordset rs = pcAccount(db, code, id, who);
        // The status is worked out before the edit begins, from the maturity as the row holds it
        // before the closing is written.
        const std::int16_t status = ClosureStatus(kind, closing, pcDate(rs.value(s.columns.maturity)), death);
        rs.edit();
        rs.setValue(s.columns.closedOn, closing);
        rs.setValue(s.columns.closedAmount, amount);
        rs.setValue(s.columns.status, static_cast<std::uint8_t>(status));
        rs.update();
        rs.close();
    });
}

void pcMatUndo(Scheme code, std::int32_t id, dao::Database& db, const char* who)
{
    const SchemeInfo& s = scheme(code);
    dao::inTransaction(db.workspace(), [&] {
        dao::Recordset rs = pcAccount(db, code, id, who);
        // The pass date decides which status comes back. Whether the account is closed at all is
        // not tested here; ClosingUndoRefusal gives callers that answer.
        const std::uint8_t earlier = pcEarlierStatus(rs);
        rs.edit();
        rs.setValue(s.columns.closedOn, dao::Date());
        rs.setValue(s.columns.closedAmount, dao::Currency());
        rs.setValue(s.columns.status, earlier);
        rs.update();
        rs.close();
    });
}

}  // namespace

std::int16_t ClosureStatus(ClosureKind kind, dao::Date closing, dao::Date maturity, bool death)
{
    const bool hasDeathCase = kind == ClosureKind::FD || kind == ClosureKind::MIS || kind == ClosureKind::SCSS;
    // Death outranks the dates, even for a closing after maturity. For the other kinds the flag is
    // ignored and the dates decide.
    if (death && hasDeathCase) return AcntStatus::Expired;
    // Times of day are dropped, so that a closing is compared with the maturity by calendar day.
    const dao::Date d = closing.dateOnly();
    const dao::Date m = maturity.dateOnly();
    switch (kind) {
    case ClosureKind::Certificate:
        // Certificates carry their own codes instead of the AcntStatus values the accounts use.
        return TermServed(m, d) ? 6 : 3;
    default:
        return TermServed(m, d) ? AcntStatus::Matured : AcntStatus::Prematured;
    }
}

bool IsClosedStatus(std::int16_t status)
{
    return status == AcntStatus::Matured || status == AcntStatus::Prematured || status == AcntStatus::Expired;
}

std::string ClosingRefusal(std::int16_t status)
{
    // An empty string means the closing may go ahead. Any status but Normal is refused, one not
    // yet passed included.
    if (status == AcntStatus::Normal) return {};
    return "Only a running account can be closed; this one is " + GetStatusName(status) + ".";
}

std::string ClosingUndoRefusal(std::int16_t status)
{
    if (IsClosedStatus(status)) return {};
    return "The account is not closed: there is no closing to undo.";
}

dao::Date PPFFirstMaturity(dao::Date passDate)
{
    // The year of opening never counts: fifteen whole years follow it, so a
    // pass on 1 April matures with the same 31 March as one on 31 March next.
    const dao::Date d = passDate.dateOnly();
    // January to March belong to the year that began the April before: passes on 10 June 2005 and
    // 10 February 2006 both give 2005, and so 31 March 2021.
    const int openingYearStart = d.month() >= 4 ? d.year() : d.year() - 1;
    return dao::Date::fromYmd(openingYearStart + 16, 3, 31);
}

bool PPFMaturedOn(dao::Date passDate, dao::Date day)
{
    // The maturity day itself does not count as matured: with 31 March 2021, the first matured day
    // is 1 April 2021.
    return day.dateOnly() > PPFFirstMaturity(passDate);
}

dao::Date PPFCloseCreditDate(dao::Date passDate, dao::Date closing)
{
    const dao::Date m = PPFFirstMaturity(passDate);
    const dao::Date d = closing.dateOnly();
    // Once matured, the credit falls on the 1 April after the first maturity, however much later
    // the closing is.
    if (PPFMaturedOn(passDate, d)) return m.addDays(1);
    const dao::Date yearEnd = dao::Date::fromYmd(d.year(), 3, 31);
    // Before maturity the credit falls on the closing year's 1 April, if that has come: a closing
    // on 15 August 2010 gives 1 April 2010, one on 20 February 2010 gives the zero date, meaning
    // no credit.
    return d > yearEnd ? yearEnd.addDays(1) : dao::Date();
}

void NKIPrematApply(std::int32_t transSno, dao::Date closing, dao::Currency amount, dao::Database& db)
{
    dao::inTransaction(db.workspace(), [&] {
        dao::Recordset rs = pcAccount(db, Scheme::NSC, transSno, "NKIPrematApply");
        // Read inside the posting: another desk may have paid it out meanwhile.
        if (pcEncashed(rs)) {
            rs.close();
            raiseClosingRefusal(kCertificateEncashed, "NKIPrematApply");
        }
        // The death flag is passed as false because certificates have no death case in
        // ClosureStatus.
        const std::int16_t status =
            ClosureStatus(ClosureKind::Certificate, closing, pcDate(rs.value("NK_MaturityDate")), false);
        rs.edit();
        rs.setValue("NK_Prematurity", status);
        rs.setValue("NK_Status", status);
        rs.setValue("NK_PrematAmt", amount);
        rs.setValue("NK_PrematDate", closing);
        rs.update();
        rs.close();
    });
}

void NKIPrematUndo(std::int32_t transSno, dao::Database& db)
{
    dao::inTransaction(db.workspace(), [&] {
        dao::Recordset rs = pcAccount(db, Scheme::NSC, transSno, "NKIPrematUndo");
        // A certificate moved to another branch before it was paid out is
        // transferred again, not merely running: its transfer rows say so.
        dao::Recordset moves = db.openRecordset("SELECT COUNT(*) AS N FROM NscKvpTransferBranch WHERE Trans_Sno = ?",
                                                dao::RecordsetType::Snapshot, dao::opt::None, {transSno});
        // A COUNT query returns one row even when nothing matches, so the value is read without
        // testing for the end.
        const bool transferred = moves.value("N").toLong() > 0;
        moves.close();
        rs.edit();
        rs.setValue("NK_Prematurity", static_cast<std::int16_t>(0));
        rs.setValue("NK_Status", static_cast<std::int16_t>(transferred ? 2 : 1));
        rs.setValue("NK_PrematAmt", dao::Currency());
        rs.setValue("NK_PrematDate", dao::Date());
        rs.update();
        rs.close();
    });
}

void PPFCloseApply(std::int32_t ppfId, dao::Date closing, dao::Currency amount, dao::Database& db)
{
    dao::inTransaction(db.workspace(), [&] {
        dao::Date pass;
        {
            // This recordset is closed before the ledger service runs, so no open copy of the row
            // is held while the service saves its own fields. Only the pass date is carried on.
            dao::Recordset rs = pcAccount(db, Scheme::PPF, ppfId, "PPFCloseApply");
            pass = pcDate(rs.value("Pass_Date"));
            const std::int16_t status = pcStatus(rs.value("Acnt_Status"));
            rs.close();
            // Read inside the posting: a closed account is never paid out twice.
            if (IsClosedStatus(status)) raiseClosingRefusal(ClosingRefusal(status), "PPFCloseApply");
        }
        const dao::Date credit = PPFCloseCreditDate(pass, closing);
        // The ledger saves its own fields of the account row first; the
        // closure then writes only its three.
        if (gPPFClosureCredit) {
            // The credit is posted before the ledger is ended at the closing date; a zero date
            // skips the credit but not the ending.
            if (!credit.isZero()) gPPFClosureCredit->credit(ppfId, credit, db);
            gPPFClosureCredit->endAt(ppfId, closing, db);
        }
        // The row is opened afresh, so the edit starts from what the ledger has just saved.
        dao::Recordset rs = pcAccount(db, Scheme::PPF, ppfId, "PPFCloseApply");
        rs.edit();
        // The test is PPFMaturedOn, the one the credit date uses, so status and credit agree on
        // whether the account had matured.
        rs.setValue("Acnt_Status",
                    static_cast<std::uint8_t>(PPFMaturedOn(pass, closing) ? AcntStatus::Matured
                                                                          : AcntStatus::Prematured));
        rs.setValue("Mat_Date", closing);
        rs.setValue("Mat_Amt", amount);
        rs.update();
        rs.close();
    });
}

void PPFCloseUndo(std::int32_t ppfId, dao::Database& db)
{
    dao::inTransaction(db.workspace(), [&] {
        dao::Recordset rs = pcAccount(db, Scheme::PPF, ppfId, "PPFCloseUndo");
        const dao::Date pass = pcDate(rs.value("Pass_Date"));
        // The closing overwrote Mat_Date, so it is rebuilt with five years for each extension: a
        // first maturity of 31 March 2021 and two extensions give 31 March 2031. Null counts as
        // none.
        const int extensions = rs.value("Noof_Extn").isNull() ? 0 : rs.value("Noof_Extn").toInt();
        const std::uint8_t earlier = pcEarlierStatus(rs);
        rs.edit();
        rs.setValue("Acnt_Status", earlier);
        // An account never passed has no maturity to give back.
        rs.setValue("Mat_Date", pass.isZero() ? dao::Date() : AddMonths(PPFFirstMaturity(pass), 12 * 5 * extensions));
        rs.setValue("Mat_Amt", dao::Currency());
        rs.update();
        rs.close();
    });
}

void FDWdrlApply(std::int32_t fdId, dao::Date closing, dao::Currency amount, bool death, dao::Database& db)
{
    dao::inTransaction(db.workspace(), [&] {
        dao::Recordset rs = pcAccount(db, Scheme::FD, fdId, "FDWdrlApply");
        // The maturity is computed from the pass date and term, not read from Wdrl_Date, which
        // this posting replaces with the closing date.
        const std::int16_t status = ClosureStatus(ClosureKind::FD, closing, pcFDMaturity(rs), death);
        rs.edit();
        rs.setValue("Wdrl_Date", closing);
        rs.setValue("Wdrl_Amt", amount);
        rs.setValue("Status", static_cast<std::uint8_t>(status));
        rs.update();
        rs.close();
    });
}

void FDWdrlUndo(std::int32_t fdId, dao::Database& db)
{
    dao::inTransaction(db.workspace(), [&] {
        dao::Recordset rs = pcAccount(db, Scheme::FD, fdId, "FDWdrlUndo");
        const std::uint8_t earlier = pcEarlierStatus(rs);
        const dao::Date pass = pcDate(rs.value("Pass_Date"));
        rs.edit();
        // While open, Wdrl_Date holds the maturity date.
        rs.setValue("Wdrl_Date", pass.isZero() ? dao::Date() : pcFDMaturity(rs));
        rs.setValue("Wdrl_Amt", dao::Currency());
        rs.setValue("Status", earlier);
        rs.update();
        rs.close();
    });
}

void MISMatApply(std::int32_t misId, dao::Date closing, dao::Currency amount, bool death, dao::Database& db)
{
    pcMatApply(Scheme::MIS, ClosureKind::MIS, misId, closing, amount, death, db, "MISMatApply");
}

void MISMatUndo(std::int32_t misId, dao::Database& db) { pcMatUndo(Scheme::MIS, misId, db, "MISMatUndo"); }

void SCSSMatApply(std::int32_t scssId, dao::Date closing, dao::Currency amount, bool death, dao::Database& db)
{
    pcMatApply(Scheme::SCSS, ClosureKind::SCSS, scssId, closing, amount, death, db, "SCSSMatApply");
}

void SCSSMatUndo(std::int32_t scssId, dao::Database& db)
{
    pcMatUndo(Scheme::SCSS, scssId, db, "SCSSMatUndo");
}

void RDMatApply(std::int32_t rdId, dao::Date closing, dao::Currency amount, dao::Database& db)
{
    // RD has no death case in ClosureStatus, so the flag is fixed at false and the dates alone
    // decide.
    pcMatApply(Scheme::RD, ClosureKind::RD, rdId, closing, amount, false, db, "RDMatApply");
}

void RDMatUndo(std::int32_t rdId, dao::Database& db) { pcMatUndo(Scheme::RD, rdId, db, "RDMatUndo"); }

// Hands out the slot itself by reference, so a service joined through it is the one PPFCloseApply
// calls.
kit::ServiceSlot<PPFClosureCredit>& ppfClosureCredit() { return gPPFClosureCredit; }

}  // namespace kd::data::rules
