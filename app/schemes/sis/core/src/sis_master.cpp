/*
 * Stores a relationship's rows in SISMaster and works out the monthly dues in SISTran that follow
 * from them. SaveSISMaster inserts the rows first, and CreateSISTranDues then reads them back in
 * the same transaction and writes one due per row and date. The direction of a row decides whether
 * its dues start out confirmed. InExistingRelationship later reads the same dues to tell whether
 * an account is still engaged.
 */
#include <schemes/sis_master.h>
#include <schemes/sis_accounts.h>

#include <kd/data/row_reads.h>
#include <kd/data/current_agency.h>
#include <kd/data/rules_codes.h>

#include <algorithm>
#include <stdexcept>

namespace kd::schemes::sis {

namespace {

namespace rules = kd::data::rules;

// For these types the entered amounts decide the direction, whereas MIS and RD have a fixed one.
bool sisPaysEitherWay(std::uint8_t type) { return type == rules::SchemeCode::SB || type == rules::SchemeCode::Self; }



}  // namespace

// MIS is taken as a deposit of the received amount and RD as a withdrawal of the deposit amount,
// whatever else was entered. For other types the deposit amount decides: zero makes the row a
// deposit of the received amount, and anything else a withdrawal. If both are given, the deposit
// amount wins.
SISDirection SISDirectionOf(std::uint8_t accountType, dao::Currency amtRecvd, dao::Currency amtDeposit)
{
    if (accountType == rules::SchemeCode::MIS) return {kDeposit, amtRecvd};
    if (accountType == rules::SchemeCode::RD) return {kWithdrawal, amtDeposit};
    if (amtDeposit == dao::Currency()) return {kDeposit, amtRecvd};
    return {kWithdrawal, amtDeposit};
}

// Only an SB or SELF row that is not a deposit starts unconfirmed. SISDuesUpto leaves such dues
// out until MarkDrawingDues confirms them for the MIS account that feeds the relationship.
std::string SISConfirmationOf(std::uint8_t accountType, const std::string& crDr)
{
    if (!sisPaysEitherWay(accountType)) return kConfirmed;
    return crDr == kDeposit ? kConfirmed : kUnconfirmed;
}

// Gives the first due and the latest date a due may have, from the account's start s and the
// period f to u. With s 10 January, f 1 March and u 5 December 2024, the first due is 1 April. Day
// 10 comes after day 5, so the limit falls back a month to 10 November.
SISDueRange GetDueDateRange(dao::Date s, dao::Date f, dao::Date u)
{
    s = s.dateOnly();
    f = f.dateOnly();
    u = u.dateOnly();
    SISDueRange r;
    // A start on the same day as f is not later, so it too gives a first due one month after f.
    r.first = s > f ? s : rules::AddMonths(f, 1);
    int year = u.year();
    int month = u.month();
    if (s.day() > u.day()) {
        if (--month == 0) {
            month = 12;
            --year;
        }
    }
    // Cut to the month's length: day 31 with u on 30 March 2023 goes back to February and gives
    // the 28th.
    r.last = SISDayIn(year, month, s.day());
    return r;
}

// Steps a month at a time, each date counted from the one before it, with the last date included.
// A first due after the limit gives an empty list, and the row then gets no dues.
std::vector<dao::Date> SISDueDates(dao::Date accountStart, dao::Date effFrom, dao::Date effUpto)
{
    const SISDueRange r = GetDueDateRange(accountStart, effFrom, effUpto);
    std::vector<dao::Date> dues;
    for (dao::Date d = r.first; d <= r.last; d = rules::AddMonths(d, 1)) dues.push_back(d);
    return dues;
}

std::optional<dao::Date> SISStartDate(const std::string& dayMonth, int year)
{
    // "15/04" with 2024 is parsed as "15/04/2024". An empty result makes SaveSISMaster refuse the
    // whole save.
    return dao::Date::fromDmy(dayMonth + "/" + std::to_string(year));
}

std::int32_t GetMaxSISId(dao::Database& db)
{
    // The number is not reserved by reading it. Only the transaction that also inserts the row
    // ties the two together, so a call outside one is rejected.
    if (!db || !db.workspace().inTransaction())
        throw std::logic_error("GetMaxSISId: a number is drawn only inside the write transaction of its save");
    const dao::Variant largest = data::firstValue(db, "SELECT Max(SISIdNo) FROM SISMaster");
    // Max over an empty table is null, so numbering starts at 1; a largest number of 41 gives 42.
    if (largest.isNull() || largest.toLongLong() <= 0) return 1;
    return static_cast<std::int32_t>(largest.toLongLong() + 1);
}

bool InExistingRelationship(std::uint8_t accountType, const std::string& accountNo, dao::Date date, dao::Database& db)
{
    // SB and SELF accounts are never reported as engaged, so they can stand in several
    // relationships.
    if (sisPaysEitherWay(accountType)) return false;
    // Latest due over every relationship the account has had, not only the
    // first one stored: an older, finished one must not hide a live one.
    const dao::Variant last = data::firstValue(
        db,
        "SELECT Max(t.DueDate) FROM SISTran t INNER JOIN SISMaster m"
        " ON t.SISNo = m.SISNo AND t.SISIdNo = m.SISIdNo WHERE m.Account_Type = ? AND m.Account_IdNo = ?",
        {accountType, accountNo});
    // Null means that no due was ever made for the account. Otherwise the last due must lie after
    // the date; one on the same day leaves the account free.
    if (last.isNull()) return false;
    return last.toDate().dateOnly() > date.dateOnly();
}

std::string ExistingRelationshipMessage(std::uint8_t accountType)
{
    return "Current " + rules::GetSchemeName(accountType) + " Account already have a relationship \n" +
           " so can't be engaged in another one ";
}

namespace {

// A relationship row of SISMaster as its dues copy it: the copied columns
// go into the dues as they are stored.
struct SmDueSource {
    std::int16_t type = 0;
    std::string crDr;
    dao::Date start;
    dao::Variant sisIdNo, accountIdNo, brncSno, indvSno, amount;

    static const dao::RowMap<SmDueSource>& rowMap()
    {
        using S = SmDueSource;
        static const dao::RowMap<S> map = dao::RowMap<S>()
                                              .add("Account_Type", &S::type)
                                              .add("SISCrDr", &S::crDr)
                                              .add("Account_Start_Date", &S::start)
                                              .add("SISIdNo", &S::sisIdNo)
                                              .add("Account_IdNo", &S::accountIdNo)
                                              .add("Brnc_Sno", &S::brncSno)
                                              .add("IndividualSNo", &S::indvSno)
                                              .add("Amount", &S::amount);
        return map;
    }
};

}  // namespace

// Adds dues without looking for ones already stored, so a second call for the same SISNo would
// insert them again. It covers every SISMaster row with that number.
void CreateSISTranDues(std::int32_t sisNo, dao::Date effFrom, dao::Date effUpto, const AgencyRules& agency,
                       dao::Database& db)
{
    dao::inTransaction(db.workspace(), [&] {
        const std::vector<SmDueSource> rows = data::readRows(
            db, "SELECT * FROM SISMaster WHERE SISNo = ? ORDER BY SISIdNo", {sisNo}, SmDueSource::rowMap());
        for (const SmDueSource& m : rows) {
            const auto type = static_cast<std::uint8_t>(m.type);
            const std::string& crDr = m.crDr;
            const std::string confirmation = SISConfirmationOf(type, crDr);
            for (const dao::Date due : SISDueDates(m.start, effFrom, effUpto))
                db.execute("INSERT INTO SISTran (SISNo, SISIdNo, Account_Type, Account_IdNo, Brnc_Sno, IndividualSNo,"
                           " Amount, SISCRDR, DueDate, Agnt_Sno, Confirmation, IsDeposited, IsForced)"
                           " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                           dao::opt::FailOnError,
                           {sisNo, m.sisIdNo, type, m.accountIdNo, m.brncSno, m.indvSno, m.amount, crDr, due,
                            static_cast<std::int32_t>(agency.agntSno), confirmation, false, false});
        }
    });
}

// Saves all rows or none, and returns the new SISIdNo values in the order of the rows. Without
// rows nothing is written.
std::vector<std::int32_t> SaveSISMaster(const SISHeader& h, const std::vector<SISWorkRow>& rows, int year,
                                        const AgencyRules& agency, dao::Database& db)
{
    std::vector<std::int32_t> ids;
    if (rows.empty()) return ids;
    dao::inTransaction(db.workspace(), [&] {
        for (const SISWorkRow& w : rows) {
            const auto start = SISStartDate(w.openDate, year);
            // Throwing leaves the transaction, so rows inserted before the bad one do not remain.
            if (!start) throw dao::Error(dao::err::TypeMismatch, "SaveSISMaster", "Invalid opening date " + w.openDate);
            const SISDirection dir = SISDirectionOf(w.accountType, w.amtRecvd, w.amtDeposit);
            // Drawn anew for each row after the previous INSERT, because the number is the largest
            // stored one plus one; drawing them all up front would give equal numbers.
            const std::int32_t id = GetMaxSISId(db);
            db.execute("INSERT INTO SISMaster (SISIdNo, SISNo, Agnt_Sno, SISDefnDt, SISEffFromDt, SISEffUptoDt,"
                       " Account_Type, Account_Start_Date, SISCrDr, Amount, Account_IdNo, Brnc_Sno, IndividualSNo)"
                       " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       dao::opt::FailOnError,
                       {id, h.sisNo, static_cast<std::int32_t>(agency.agntSno), h.defnDt, h.effFromDt, h.effUptoDt,
                        w.accountType, *start, dir.crDr, dir.amount, w.accountIdNo, w.brncSno, w.individualSNo});
            ids.push_back(id);
        }
        // Called once after the loop, as it reads every row of the relationship; inside the loop
        // it would repeat the dues of earlier rows.
        CreateSISTranDues(h.sisNo, h.effFromDt, h.effUptoDt, agency, db);
    });
    return ids;
}

}  // namespace kd::schemes::sis
