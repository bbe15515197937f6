/*
 * Reads an account for closing, words the refusals and works out what is paid. One set of
 * functions serves different schemes, because ClosingDesc supplies the table and column names that
 * are joined into the SQL, while ids and dates are bound as parameters. Refusals travel as text,
 * where an empty string means accepted, until raiseClosingRefusal turns one into an error.
 */
#include <kd/data/account_closing.h>

#include <kd/data/db_helpers.h>

#include <dao/error.h>

namespace kd::data {

// Today itself is accepted, and a zero day is not refused here: a caller that needs a date must
// check for it separately.
std::string paidAheadRefusal(dao::Date day, const std::string& caption)
{
    if (day.isZero() || day.dateOnly() <= dao::Date::today().dateOnly()) return {};
    return caption + " can't be after today";
}

std::optional<ClosingAccount> readClosingAccount(const ClosingDesc& d, std::int32_t id, dao::Database& db)
{
    // Table and column names come from the scheme's description.
    dao::Recordset rs = db.openRecordset("SELECT Status, Pass_Date, Mat_Date, " + d.depositColumn +
                                             " AS Deposit, Int_Bal, IntDate_Upto, AcMat_Date, AcMat_Amt FROM " +
                                             d.table + " WHERE " + d.idColumn + " = ?",
                                         dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {id});
    if (rs.eof()) {
        rs.close();
        return std::nullopt;
    }
    ClosingAccount a;
    a.id = id;
    a.status = static_cast<std::int16_t>(longOf(rs.value("Status")));
    a.passDate = dateOf(rs.value("Pass_Date"));
    a.matDate = dateOf(rs.value("Mat_Date"));
    a.deposit = curOf(rs.value("Deposit"));
    a.intBal = curOf(rs.value("Int_Bal"));
    a.intDateUpto = dateOf(rs.value("IntDate_Upto"));
    a.acMatDate = dateOf(rs.value("AcMat_Date"));
    a.acMatAmt = curOf(rs.value("AcMat_Amt"));
    rs.close();
    return a;
}

ClosingAccount closingAccountOrRaise(const ClosingDesc& d, std::int32_t id, dao::Database& db, const char* who)
{
    const std::optional<ClosingAccount> a = readClosingAccount(d, id, db);
    if (!a) throw dao::Error(dao::err::NoCurrentRecord, who, "Invalid Account");
    return *a;
}

// Does nothing for an empty text, so the result of a refusal function can be passed straight in.
void raiseClosingRefusal(const std::string& why, const char* who)
{
    if (!why.empty()) throw dao::Error(dao::err::InvalidArgument, who, why);
}

// A withdrawal dated on the day itself counts, since the time is dropped from `on` before
// comparing.
bool drawnOnOrAfter(const ClosingDesc& d, std::int32_t id, dao::Date on, dao::Database& db)
{
    dao::Recordset rs = db.openRecordset("SELECT COUNT(*) AS N FROM " + d.tranTable + " WHERE " + d.tranKey +
                                             " = ? AND Tran_Date >= ?",
                                         dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {id, on.dateOnly()});
    const bool drawn = longOf(rs.value("N")) > 0;
    rs.close();
    return drawn;
}

// The bonus is already inside closeAmt and is not added again. Deposit 10000, closing amount 11000
// and interest balance 500 give bonus 1000 and payable 11500; a closing amount of 9000 leaves the
// bonus unset and gives payable 9500.
ClosingAmounts closingAmounts(const ClosingAccount& a, dao::Currency closeAmt, dao::Currency interestBal)
{
    ClosingAmounts out;
    out.closeAmt = closeAmt;
    if (closeAmt > a.deposit) out.bonus = closeAmt - a.deposit;
    out.interestBal = interestBal;
    out.payable = closeAmt + interestBal;
    return out;
}

}  // namespace kd::data
