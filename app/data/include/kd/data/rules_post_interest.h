#pragma once
// Interest drawings of the TD, MIS and SCSS interest forms (and the reports
// and standing instructions that draw for them): an apply accounts the
// interest earned since IntDate_Upto, takes the drawing off Int_Bal, moves
// IntDate_Upto to the last due the drawing covers and writes the drawing row;
// an undo deletes a drawing. TD interest is accounted to the paisa, as it is
// shown and drawn.
//
// Each posting is one write transaction with all it writes (account row,
// drawing row, standing-instruction marks), nested in the caller's when a
// form makes several calls for one OK, so a failure midway leaves nothing.
// New drawing numbers are drawn inside it and handed back. A posting on an
// account that does not exist raises dao::Error. Nothing here changes a
// table's design.
//
// Undoing the account's latest drawing puts the account back as it was
// before that drawing: Int_Bal, IntDate_Upto, Mat_IntBal (TD) and the dues it
// marked, together. An earlier drawing only gives its amount back to Int_Bal.

#include <kd/data/databases.h>

#include <dao/dao.h>
#include <kit/services.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace kd::data::rules {

// The due a drawing on `tranDate` covers, the new IntDate_Upto.
// TD: the end of the last year the drawing completes (FDYearsCompleted, the
// years the interest counts): its anniversary of `passDate` (29 February
// falls on 28 February in a common year) when that is on or before the
// drawing, else the drawing day, the last day of that year (the maturity
// date for a drawing on it); `passDate` itself for a drawing in the first
// year, or on or before it. Never after the drawing. Either way the years it
// covers are FDYearsCompleted(passDate, IntDate_Upto), as files with
// anniversaries stored read.
dao::Date FDIntUptoDate(dao::Date passDate, dao::Date tranDate);
// MIS: the monthly due on or before `tranDate`, or the next one when it falls
// on a holiday and the drawing is made on the working day before it; never
// past the last due, at maturity (MISPayoutsCovered, the months GetMISRate
// pays).
dao::Date MISIntUptoDate(dao::Date passDate, dao::Date tranDate);
// SCSS: the last quarter end on or before `tranDate` (the quarter end of
// `passDate` when that is later), or the next one when it falls on a holiday
// and the payment is made on or after the working day before it; the
// maturity date `maturity` (zero: five years from `passDate` less a day)
// once the payment reaches it, and never a day past it. An extended account
// (`firstMaturity`, LstExtn_From, not zero) paid on or after its first
// maturity has its first term paid to that day: the date is never before it.
dao::Date SCSSIntUptoDate(dao::Date passDate, dao::Date tranDate, dao::Date maturity, dao::Date firstMaturity = {});

// The TD interest a drawing accounts on a deposit passed on `passDate` with a
// term of `term` years, from `from` (zero: the pass date) to `to`, to the
// paisa (GetFDRate, not premature): what an apply adds to Int_Bal.
dao::Currency FDIntEarned(dao::Date passDate, std::uint8_t term, dao::Currency deposit, dao::Date from, dao::Date to);

// Mat_IntBal: the interest a TD account holds at `maturity`, `intBal` and
// what the years not yet covered by `intDateUpto` (zero: none) earn by then.
// Every writer of the account (the save, the pass, the drawings) counts it so.
dao::Currency FDMatIntBal(dao::Date passDate, std::uint8_t term, dao::Currency deposit, dao::Currency intBal,
                          dao::Date intDateUpto, dao::Date maturity);

// Whether interest was ever drawn on account `id` of `scheme` (TD, MIS or
// SCSS): a paid-up date (IntDate_Upto) on its row or a drawing row of it.
// The drawings rest on the pass date, which may then neither move nor go.
// False for an account not on file.
bool InterestDrawn(dao::Database& db, std::uint8_t scheme, std::int32_t id);

// `tranId` names the drawing to re-post; 0 or an unknown number adds one.
// Each returns the drawing's number.
std::int32_t FDIntApply(std::int32_t fdId, dao::Date tranDate, dao::Currency tranAmt, std::int32_t tranId,
                        dao::Database& db = gdbPos);
void FDIntUndo(std::int32_t fdId, std::int32_t tranId, dao::Database& db = gdbPos);
std::int32_t MISIntApply(std::int32_t misId, dao::Date tranDate, dao::Currency tranAmt, std::int32_t tranId,
                         dao::Database& db = gdbPos);
void MISIntUndo(std::int32_t misId, std::int32_t tranId, dao::Database& db = gdbPos);
std::int32_t SCSSIntApply(std::int32_t scssId, dao::Date tranDate, dao::Currency tranAmt, std::int32_t tranId,
                          dao::Database& db = gdbPos);
void SCSSIntUndo(std::int32_t scssId, std::int32_t tranId, dao::Database& db = gdbPos);

// The SCSS rules live in a scheme library above this one and join here: the
// interest due from `from` (zero: the opening) to `upTo` on the account's
// stored term, LstExtn_From (zero: never extended) and Mat_Date, so an
// extended account earns to its extended maturity; and the next SCSS_TRAN
// number (inside the write transaction). The SCSS postings raise
// std::logic_error until they are provided.
struct SCSSInterestRules {
    virtual ~SCSSInterestRules() = default;
    virtual dao::Currency intDue(dao::Date start, dao::Currency deposit, dao::Date upTo, dao::Date from,
                                 dao::Date extendedFrom, dao::Date maturity) = 0;
    virtual std::int32_t nextTranId(dao::Database& db) = 0;
};
kit::ServiceSlot<SCSSInterestRules>& scssInterestRules();

// The standing-instruction dues a drawing covers belong to the
// standing-instruction package, which joins here: the dues of account
// `acntNo` of `scheme` (MIS or SCSS) after `after` (zero: from the first) up
// to `upto` go deposited (`on`) or back. MIS and SCSS postings raise
// std::logic_error until it is provided; TD drawings mark nothing.
struct SISDueMarking {
    virtual ~SISDueMarking() = default;
    virtual void mark(std::uint8_t scheme, const std::string& acntNo, dao::Date after, dao::Date upto, bool on,
                      dao::Database& db) = 0;

    // The marks of a run of many drawings on `db`, inside its transaction: a
    // provider may keep its statements prepared for the run's life. By
    // default each goes through mark().
    struct Run {
        virtual ~Run() = default;
        virtual void mark(std::uint8_t scheme, const std::string& acntNo, dao::Date after, dao::Date upto, bool on) = 0;
    };
    virtual std::unique_ptr<Run> forRun(dao::Database& db)
    {
        struct EachMarked final : Run {
            SISDueMarking& by;
            dao::Database& db;
            EachMarked(SISDueMarking& b, dao::Database& d) : by(b), db(d) {}
            void mark(std::uint8_t scheme, const std::string& acntNo, dao::Date after, dao::Date upto, bool on) override
            {
                by.mark(scheme, acntNo, after, upto, on, db);
            }
        };
        return std::make_unique<EachMarked>(*this, db);
    }
};
kit::ServiceSlot<SISDueMarking>& sisDueMarking();

}  // namespace kd::data::rules
