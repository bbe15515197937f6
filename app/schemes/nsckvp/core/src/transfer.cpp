/*
 * Moves a certificate purchase to another branch and takes the latest such move back. Both
 * operations work inside one transaction: they read the purchase afresh, write or remove a
 * transfer row, then update the purchase's branch and status, so that the two tables change
 * together or not at all. The transfer rows are the history an undo relies on to find the former
 * branch. A purchase that is no longer there is reported as an outcome, while a broken rule is
 * thrown and so takes the transaction back.
 */
#include <nsckvp/transfer.h>

#include <kd/data/account_closing.h>
#include <kd/data/account_transfer.h>
#include <kd/data/current_agency.h>
#include <kd/data/databases.h>

#include <stdexcept>

namespace kd::schemes::nsckvp {

// A running purchase has no case of its own: Normal, like an unknown code, falls to "Continue".
std::string nkStatusName(std::int16_t status)
{
    switch (status) {
    case NkStatus::Matured: return "Matured";
    case NkStatus::PreMatured: return "Pre-Matured";
    case NkStatus::Transferred: return "Transferred";
    default: return "Continue";
    }
}

bool canBeTransferred(std::int16_t status) { return status == NkStatus::Normal || status == NkStatus::Transferred; }

std::string nkBranchName(std::int16_t brncSno)
{
    // A closed common database or a number below 1 gives an empty name, so a move is still
    // recorded, with a blank branch name.
    if (brncSno <= 0 || !gdbCommon.isOpen()) return {};
    dao::Recordset rs = gdbCommon.openRecordset("SELECT Brnc_Name FROM BranchMaster WHERE Brnc_Sno = ?",
                                                dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {brncSno});
    const dao::Variant v = rs.eof() ? dao::Variant(dao::Null) : rs.value("Brnc_Name");
    rs.close();
    return v.isNull() ? std::string() : v.toString();
}

namespace {

// The index, in the order added, of the latest of `rows`; rows.size() when none.
std::size_t latestOf(const std::vector<NkTransfer>& rows)
{
    std::size_t at = rows.size();
    // A row that is not earlier replaces the one held, so the last added wins a tie: 01/03, 05/03,
    // 05/03 gives index 2.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (at == rows.size() || !(rows[i].transDate.dateOnly() < rows[at].transDate.dateOnly())) at = i;
    return at;
}

}  // namespace

std::optional<NkTransfer> latestTransfer(dao::Database& db, std::int32_t transSno)
{
    const std::vector<NkTransfer> rows = NkTransfer::ofPurchase(db, transSno);
    const std::size_t at = latestOf(rows);
    if (at == rows.size()) return std::nullopt;
    return rows[at];
}

// Gives the first reason found, or an empty text when the move may be made. The purchase's status
// is not looked at here; transferPurchase tests it separately.
std::string transferRefusal(dao::Database& db, std::int32_t transSno, std::int32_t newBranch,
                            std::optional<dao::Date> date)
{
    if (newBranch <= 0) return "Please enter the Branch name";
    if (!date || date->isZero()) return "Invalid transfer date";
    NkPurchase p;
    if (!NkPurchase::find(db, transSno, p)) return kNoEntryFound;
    // Times are dropped on both sides, so a move on the day of the purchase or of the last move is
    // accepted.
    const dao::Date day = date->dateOnly();
    // Not before the purchase, nor before the move it would follow.
    if (day < p.date.dateOnly()) return "Please enter valid transfer date";
    if (const std::optional<NkTransfer> last = latestTransfer(db, transSno))
        if (day < last->transDate.dateOnly()) return "Please enter valid transfer date";
    // A certificate moves on a day that has come, as every scheme's accounts do.
    if (std::string ahead = data::paidAheadRefusal(day, "Transfer Date"); !ahead.empty()) return ahead;
    if (newBranch == p.brncSno) return "Please select the another branch";
    return {};
}

TransferOutcome transferPurchase(dao::Database& db, std::int32_t transSno, std::int16_t newBranch, dao::Date date)
{
    TransferOutcome outcome = TransferOutcome::Done;
    dao::inTransaction(db.workspace(), {db}, [&] {
        NkPurchase was;
        if (!NkPurchase::find(db, transSno, was)) {
            // The return leaves the lambda alone; the outcome set beforehand is what the caller
            // receives.
            outcome = TransferOutcome::PurchaseGone;
            return;
        }
        if (!canBeTransferred(was.status))
            throw std::runtime_error("the purchase is " + nkStatusName(was.status) + " and cannot be moved");
        const std::string why = transferRefusal(db, transSno, newBranch, date);
        if (!why.empty()) throw std::runtime_error(why);

        // The old branch is copied from the purchase as it stood before the update, because
        // undoLatestTransfer puts back exactly this number.
        NkTransfer t;
        t.agntSno = gnAgntSno;
        t.indvSno = was.indvSno;
        t.transSno = transSno;
        t.brncSnoOld = was.brncSno;
        t.brncNameOld = nkBranchName(was.brncSno);
        t.brncSnoNew = newBranch;
        t.nkDate = was.date;
        t.transDate = date.dateOnly();
        appendTransfer(db, t);

        NkPurchase moved = was;
        moved.brncSno = newBranch;
        moved.status = NkStatus::Transferred;
        NkPurchase::record().update(db, moved, was);
    });
    return outcome;
}

TransferOutcome undoLatestTransfer(dao::Database& db, std::int32_t transSno)
{
    TransferOutcome outcome = TransferOutcome::Done;
    dao::inTransaction(db.workspace(), {db}, [&] {
        NkPurchase was;
        if (!NkPurchase::find(db, transSno, was)) {
            outcome = TransferOutcome::PurchaseGone;
            return;
        }
        const std::vector<NkTransfer> rows = NkTransfer::ofPurchase(db, transSno);
        const std::size_t at = latestOf(rows);
        if (at == rows.size()) {
            outcome = TransferOutcome::NoTransfer;
            return;
        }
        if (!removeTransfer(db, transSno, at)) throw std::runtime_error("the transfer row could not be found again");
        NkPurchase back = was;
        // `rows` was read before the removal and still counts the removed row. With moves 4 to 5
        // and 5 to 6, the first undo gives branch 5, still Transferred; the second gives branch 4
        // and Normal.
        back.brncSno = rows[at].brncSnoOld;
        // Still transferred while an earlier move stands.
        back.status = rows.size() > 1 ? NkStatus::Transferred : NkStatus::Normal;
        NkPurchase::record().update(db, back, was);
    });
    return outcome;
}

}  // namespace kd::schemes::nsckvp
