/*
 * Fits fixed deposits to the shared interest-drawing code. tdInterestDrawings() builds one
 * descriptor holding the table and key names, the account lookup and the rules for earning,
 * applying and undoing interest. The functions after it work through that descriptor, so checks,
 * postings and undos follow the same rules. Entries are converted by iwShared() first, while undos
 * need just the account and drawing ids.
 */
#include <td/interest_withdrawal.h>
#include <td/records.h>

#include <kd/data/row_reads.h>
#include <kd/data/rules_post_interest.h>

namespace kd::schemes::td {

namespace {

// The braces fill InterestDrawingEntry by position, so this order must follow its members:
// account, drawing, date, amount.
data::InterestDrawingEntry iwShared(const IntWdrlEntry& e) { return {e.fdId, e.tranId, e.date, e.amount}; }

}  // namespace

const data::InterestDrawingDesc& tdInterestDrawings()
{
    // Built by the lambda on the first call and kept until exit, so callers can hold the
    // reference; C++ guarantees that concurrent first calls build it once.
    static const data::InterestDrawingDesc d = [] {
        data::InterestDrawingDesc x;
        x.tranTable = "FD_Tran";
        x.tranKey = "FD_Idno";
        x.find = [](dao::Database& db, std::int32_t fdId) -> std::optional<data::InterestAccount> {
            // Only what a drawing reads, of the account's first row as a seek finds it: each
            // drawing reads it, and the whole record costs more than the drawing's own rows.
            static const dao::RowMap<FDAccount> drawn = FDAccount::rowMap().only(
                {"Status", "Pass_Date", "Wdrl_Date", "IntDate_Upto", "FD_Amt", "Int_Bal", "FD_Code"});
            // The select list names the same seven columns as the reduced map; a new field needs
            // adding to both and copying below.
            const std::optional<FDAccount> found = data::readFirstRow(
                db,
                "SELECT Status, Pass_Date, Wdrl_Date, IntDate_Upto, FD_Amt, Int_Bal, FD_Code FROM FD_Main "
                "WHERE FD_IdNo = ? ORDER BY rowid LIMIT 1",
                {fdId}, drawn);
            if (!found) return std::nullopt;
            const FDAccount& row = *found;
            data::InterestAccount a;
            // The id comes from the argument because FD_IdNo is not among the columns read, which
            // leaves row.fdId unfilled.
            a.id = fdId;
            a.status = row.status;
            a.passDate = row.passDate;
            a.maturity = row.wdrlDate;
            a.intDateUpto = row.intDateUpto;
            a.deposit = row.fdAmt;
            a.intBal = row.intBal;
            a.term = static_cast<std::uint8_t>(row.fdCode);
            return a;
        };
        // Pass date, term and deposit come from the account; the caller chooses just the span
        // between from and to.
        x.earned = [](const data::InterestAccount& a, dao::Date from, dao::Date to) {
            return data::rules::FDIntEarned(a.passDate, a.term, a.deposit, from, to);
        };
        x.apply = data::rules::FDIntApply;
        x.undo = data::rules::FDIntUndo;
        return x;
    }();
    return d;
}

std::optional<FDInterestAccount> findInterestAccount(dao::Database& db, std::int32_t fdId)
{
    return tdInterestDrawings().find(db, fdId);
}

std::optional<FDInterestDrawing> findInterestDrawing(dao::Database& db, std::int32_t fdId, std::int32_t tranId)
{
    return data::findInterestDrawing(tdInterestDrawings(), db, fdId, tranId);
}

bool drawnAfter(dao::Database& db, std::int32_t fdId, dao::Date date)
{
    return data::drawnAfter(tdInterestDrawings(), db, fdId, date);
}

dao::Currency interestAvailable(const FDInterestAccount& a, dao::Date date, dao::Currency redrawn)
{
    return data::interestAvailable(tdInterestDrawings(), a, date, redrawn);
}

std::string interestWithdrawalRefusal(dao::Database& db, const IntWdrlEntry& e)
{
    return data::interestWithdrawalRefusal(tdInterestDrawings(), db, iwShared(e));
}

bool drawsLessThanAvailable(dao::Database& db, const IntWdrlEntry& e)
{
    return data::drawsLessThanAvailable(tdInterestDrawings(), db, iwShared(e));
}

std::int32_t postInterestWithdrawal(dao::Database& db, const IntWdrlEntry& e)
{
    return data::postInterestWithdrawal(tdInterestDrawings(), db, iwShared(e));
}

std::string interestUndoRefusal(dao::Database& db, std::int32_t fdId, std::int32_t tranId)
{
    return data::interestUndoRefusal(tdInterestDrawings(), db, fdId, tranId);
}

void undoInterestWithdrawal(dao::Database& db, std::int32_t fdId, std::int32_t tranId)
{
    data::undoInterestWithdrawal(tdInterestDrawings(), db, fdId, tranId);
}

}  // namespace kd::schemes::td
