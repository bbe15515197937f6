#pragma once
// Interest drawn from a running account of a scheme that pays its interest
// out (TD, MIS): the interest a drawing may take, why one is refused, and
// its posting and undo. A scheme describes its drawing table, how it reads
// its account, what the interest earns and its own rules
// (InterestDrawingDesc); the rows written are its posting routine's
// (rules_post_interest.h). Each posting and undo here is one write
// transaction, nested in the caller's, that checks again inside it what the
// window checked before asking its questions.

#include <kd/data/databases.h>

#include <dao/dao.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace kd::data {

inline constexpr const char* kBadIntWdrlDate = "Invalid Interest Withdrawal Date";
inline constexpr const char* kBadIntWdrlAmount = "Invalid Interest Withdrawal Amount";
inline constexpr const char* kIntWdrlDateFixed = "Date Change Not Allowed..";
inline constexpr const char* kIntWdrlNotLast = "Not Last Withdrawal, Change Not Allowed..";
inline constexpr const char* kIntWdrlGone = "No Entry Found";
inline constexpr const char* kIntWdrlAfterToday = "Interest Withdrawal Date can't be after today";
// A scheme's beforeLatest when a drawing may not go back past the latest one.
inline constexpr const char* kIntWdrlBeforeLast = "Interest Withdrawal Date is before the Last Date of Interest Withdrawn";

// What a drawing reads of its account.
struct InterestAccount {
    std::int32_t id = 0;
    std::int16_t status = 0;
    dao::Date passDate;
    dao::Date maturity;
    dao::Date intDateUpto;
    dao::Currency deposit;
    dao::Currency intBal;
    std::uint8_t term = 0;  // the scheme's own (TD: its years)
    dao::Date extendedFrom;  // SCSS: LstExtn_From, the first maturity of an extended account
};

// One stored drawing of the account.
struct InterestDrawing {
    std::int32_t tranId = 0;
    dao::Date date;
    dao::Currency amount;
};

// A drawing as typed: new (tranId 0) or the stored drawing `tranId` changed.
struct InterestDrawingEntry {
    std::int32_t id = 0;  // the account
    std::int32_t tranId = 0;
    std::optional<dao::Date> date;  // nullopt: no valid date typed
    dao::Currency amount;
};

// A new drawing of `amount` from account `id` on `date`.
inline InterestDrawingEntry newInterestDrawing(std::int32_t id, dao::Date date, dao::Currency amount)
{
    InterestDrawingEntry e;
    e.id = id;
    e.date = date;
    e.amount = amount;
    return e;
}

struct InterestDrawingDesc {
    std::string tranTable;  // FD_Tran
    std::string tranKey;    // FD_Idno: the account's id there
    // The account; nullopt when it is not in the file.
    std::function<std::optional<InterestAccount>(dao::Database& db, std::int32_t id)> find;
    // What the posting adds to Int_Bal for the time from `from` (IntDate_Upto;
    // zero: the pass date) to `to`.
    std::function<dao::Currency(const InterestAccount& a, dao::Date from, dao::Date to)> earned;
    // The posting routines: `tranId` 0 adds a drawing, whose number comes back.
    std::function<std::int32_t(std::int32_t id, dao::Date date, dao::Currency amount, std::int32_t tranId,
                               dao::Database& db)>
        apply;
    std::function<void(std::int32_t id, std::int32_t tranId, dao::Database& db)> undo;

    // A drawing dated after the maturity date is taken (what it earns stops
    // there); otherwise it is refused.
    bool afterMaturity = false;
    // A drawing may fall on the day of the account's latest one; otherwise it
    // must come after it.
    bool sameDayAsLatest = false;
    // Said of a date that comes too early for the latest drawing.
    std::string beforeLatest = kBadIntWdrlDate;
};

std::optional<InterestDrawing> findInterestDrawing(const InterestDrawingDesc& d, dao::Database& db, std::int32_t id,
                                                   std::int32_t tranId);
// Whether the account has a drawing dated after `date`.
bool drawnAfter(const InterestDrawingDesc& d, dao::Database& db, std::int32_t id, dao::Date date);
// The day of the account's latest drawing; nullopt before the first.
std::optional<dao::Date> latestDrawingDate(const InterestDrawingDesc& d, dao::Database& db, std::int32_t id);

// "Status is :" and the status name for an account that is not Normal; "" for a Normal one.
std::string interestStatusRefusal(const InterestAccount& a);

// kIntWdrlAfterToday for a drawing day after the program's today (interest
// not yet earned), "" otherwise. A window paying many accounts at once holds
// its day to it as a single drawing is.
std::string interestDateAheadRefusal(dao::Date day);

// The interest a drawing on `date` may take: Int_Bal, the amount of the
// drawing being changed (`redrawn`, 0 for a new one) and what the account
// earned from IntDate_Upto to `date`.
dao::Currency interestAvailable(const InterestDrawingDesc& d, const InterestAccount& a, dao::Date date,
                                dao::Currency redrawn = {});

// Why the drawing cannot be posted, "" when it can. In order: the account
// gone (kIntWdrlGone) or not Normal (its status); the date missing
// (kBadIntWdrlDate); a stored drawing whose date changed (kIntWdrlDateFixed)
// or which is not the account's latest (kIntWdrlNotLast); the date after
// today (kIntWdrlAfterToday); the date before the pass date or (unless
// taken) after the maturity date (kBadIntWdrlDate),
// or too early for another drawing of the account (beforeLatest); an amount
// of 0 or less, or above the interest available (kBadIntWdrlAmount).
std::string interestWithdrawalRefusal(const InterestDrawingDesc& d, dao::Database& db, const InterestDrawingEntry& e);
// True when the amount is below the interest available (the window asks
// before posting); false for a refused entry.
bool drawsLessThanAvailable(const InterestDrawingDesc& d, dao::Database& db, const InterestDrawingEntry& e);

// Posts the drawing in one write transaction, nested in the caller's; a
// refusal found inside it raises std::runtime_error with its message and
// writes nothing. Returns the drawing's Tran_Idno.
std::int32_t postInterestWithdrawal(const InterestDrawingDesc& d, dao::Database& db, const InterestDrawingEntry& e);

// Why the drawing cannot be taken back, "" when it can: the account or the
// drawing gone (kIntWdrlGone), the account not Normal (its status). Any
// drawing of a running account may go, an earlier one as well as the latest.
std::string interestUndoRefusal(const InterestDrawingDesc& d, dao::Database& db, std::int32_t id,
                                std::int32_t tranId);
// Takes the drawing back in one write transaction; a refusal found inside it
// raises std::runtime_error and writes nothing.
void undoInterestWithdrawal(const InterestDrawingDesc& d, dao::Database& db, std::int32_t id, std::int32_t tranId);

}  // namespace kd::data
