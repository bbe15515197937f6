/*
 * Sets an account's balance by hand as of a chosen day and carries it forward to a current balance
 * through the later deposits and withdrawals. CheckForcedBalance answers the form from an account
 * already read, while SaveForcedBalance tests the date and amount again, against the stored row,
 * before it writes.
 */
#include <dailyrd/forced_balance.h>

#include <kd/data/datevalid.h>
#include <kd/data/row_reads.h>

#include <dao/error.h>

namespace kd::schemes::dailyrd {

namespace {

// Deposits and withdrawals since a day; a sum over no rows is 0.
struct FbMovements {
    dao::Currency deposits;
    dao::Currency withdrawals;

    static const dao::RowMap<FbMovements>& rowMap()
    {
        static const dao::RowMap<FbMovements> map = dao::RowMap<FbMovements>()
                                                        .add("Depo_Amt", &FbMovements::deposits)
                                                        .add("Wdrl_Amt", &FbMovements::withdrawals);
        return map;
    }
};

// What a forced opening balance writes over the account's row.
struct FbWritten {
    dao::Date startDate;  // read only: the balance may not go before it
    dao::Date date;
    dao::Currency amount;
    dao::Currency balance;

    // The flags split the map by direction: reading fills only the start date, and writing touches
    // only the other three, so the start date cannot be changed by a save.
    static const dao::RowMap<FbWritten>& rowMap()
    {
        static const dao::RowMap<FbWritten> map =
            dao::RowMap<FbWritten>()
                .add("Start_Date", &FbWritten::startDate, {.flags = dao::col::ReadOnly})
                .add("ForceOB_Date", &FbWritten::date, {.flags = dao::col::WriteOnly})
                .add("ForceOB_Amt", &FbWritten::amount, {.flags = dao::col::WriteOnly})
                .add("Acnt_Bal", &FbWritten::balance, {.flags = dao::col::WriteOnly});
        return map;
    }
};

}  // namespace

// Gives nothing when the account's forced date is not a valid one, which means no opening has been
// forced yet.
std::optional<ForcedBalance> CurrentForcedBalance(const DlyRDAccount& account)
{
    if (data::ComnConvZenw::IsInvalidDate(dao::Variant(account.forceOBDate))) return std::nullopt;
    return ForcedBalance{account.forceOBDate, account.forceOBAmt};
}

ForcedBalanceCheck CheckForcedBalance(const DlyRDAccount& account, std::optional<dao::Date> newDate,
                                      dao::Currency amount)
{
    // Days are compared without their time, so the start date itself is accepted.
    if (!newDate || newDate->isZero() || newDate->dateOnly() < account.startDate.dateOnly())
        return ForcedBalanceCheck::BadDate;
    if (amount < dao::Currency()) return ForcedBalanceCheck::BadAmount;
    const std::optional<ForcedBalance> current = CurrentForcedBalance(account);
    // Only a move to an earlier day needs the user's word; the same day or a later one is saved
    // directly.
    if (current && newDate->dateOnly() < current->date.dateOnly()) return ForcedBalanceCheck::AskEarlier;
    return ForcedBalanceCheck::Save;
}

// The amount stands at the start of the day, so movements on that day count too. With 1000 forced,
// 300 deposited and 100 withdrawn since, the balance is 1200.
dao::Currency DlyRDBalanceFrom(dao::Database& db, std::int32_t idNo, dao::Date date, dao::Currency amount)
{
    // Unpaid dues carry the zero date and so never fall on or after a real date.
    const std::optional<FbMovements> sums = data::readFirstRow(
        db,
        "SELECT Sum(CASE WHEN Tran_Type = ? THEN Tran_Amt ELSE 0 END) AS Depo_Amt,"
        " Sum(CASE WHEN Tran_Type = ? THEN Tran_Amt ELSE 0 END) AS Wdrl_Amt"
        " FROM DlyRD_Tran WHERE DlyRD_IdNo = ? AND Tran_Date >= ?",
        {dao::Variant(DlyRDTranType::Deposit), dao::Variant(DlyRDTranType::Withdrawal),
         dao::Variant(static_cast<int>(idNo)), dao::Variant(date.dateOnly())},
        FbMovements::rowMap());
    return sums ? amount + sums->deposits - sums->withdrawals : amount;
}

// Returns the new balance. A date before the current forced one is saved without question, so
// asking is up to the caller.
dao::Currency SaveForcedBalance(dao::Database& db, std::int32_t idNo, dao::Date date, dao::Currency amount)
{
    if (amount < dao::Currency())
        throw dao::Error(dao::err::InvalidOperation, "SaveForcedBalance", kForcedBalanceBadAmount);
    dao::Currency balance;
    dao::inTransaction(db.workspace(), [&] {
        dao::Recordset rs = db.openRecordset("SELECT * FROM DlyRD_Main WHERE DlyRD_IdNo = ?",
                                             dao::RecordsetType::Dynaset, dao::opt::None, {idNo});
        // Both ends at once means the query found no row.
        if (rs.bof() && rs.eof()) {
            rs.close();
            throw DlyRDError(idNo, "Invalid Account");
        }
        FbWritten row;
        FbWritten::rowMap().read(rs, row);
        // A stored start date of zero sets no lower limit, but the new date itself must not be
        // zero.
        if (date.isZero() || (!row.startDate.isZero() && date.dateOnly() < row.startDate.dateOnly())) {
            rs.close();
            throw dao::Error(dao::err::InvalidOperation, "SaveForcedBalance", kForcedBalanceBadDate);
        }
        // Summed inside the transaction, so the balance and the forced opening it rests on are
        // stored together.
        balance = DlyRDBalanceFrom(db, idNo, date, amount);
        row.date = date.dateOnly();
        row.amount = amount;
        row.balance = balance;
        rs.edit();
        FbWritten::rowMap().write(row, rs);
        rs.update();
        rs.close();
    });
    return balance;
}

}  // namespace kd::schemes::dailyrd
