#include <dailyrd/forced_balance.h>

#include <kd/data/datevalid.h>

#include <dao/error.h>

namespace kd::schemes::dailyrd {

namespace {

dao::Currency fbMoney(const dao::Variant& v) { return v.isNull() || v.isEmpty() ? dao::Currency() : v.toCurrency(); }

}  // namespace

std::optional<ForcedBalance> CurrentForcedBalance(const DlyRDAccount& account)
{
    if (data::ComnConvZenw::IsInvalidDate(dao::Variant(account.forceOBDate))) return std::nullopt;
    return ForcedBalance{account.forceOBDate, account.forceOBAmt};
}

ForcedBalanceCheck CheckForcedBalance(const DlyRDAccount& account, std::optional<dao::Date> newDate,
                                      dao::Currency amount)
{
    if (!newDate || newDate->isZero() || newDate->dateOnly() < account.startDate.dateOnly())
        return ForcedBalanceCheck::BadDate;
    if (amount < dao::Currency()) return ForcedBalanceCheck::BadAmount;
    const std::optional<ForcedBalance> current = CurrentForcedBalance(account);
    if (current && newDate->dateOnly() < current->date.dateOnly()) return ForcedBalanceCheck::AskEarlier;
    return ForcedBalanceCheck::Save;
}

dao::Currency DlyRDBalanceFrom(dao::Database& db, std::int32_t idNo, dao::Date date, dao::Currency amount)
{
    // Unpaid dues carry the zero date and so never fall on or after a real date.
    dao::Recordset sums = db.openRecordset(
        "SELECT Sum(CASE WHEN Tran_Type = ? THEN Tran_Amt ELSE 0 END) AS Depo_Amt,"
        " Sum(CASE WHEN Tran_Type = ? THEN Tran_Amt ELSE 0 END) AS Wdrl_Amt"
        " FROM DlyRD_Tran WHERE DlyRD_IdNo = ? AND Tran_Date >= ?",
        dao::RecordsetType::Snapshot, dao::opt::ReadOnly,
        {dao::Variant(DlyRDTranType::Deposit), dao::Variant(DlyRDTranType::Withdrawal),
         dao::Variant(static_cast<int>(idNo)), dao::Variant(date.dateOnly())});
    const dao::Currency out = amount + fbMoney(sums.value("Depo_Amt")) - fbMoney(sums.value("Wdrl_Amt"));
    sums.close();
    return out;
}

dao::Currency SaveForcedBalance(dao::Database& db, std::int32_t idNo, dao::Date date, dao::Currency amount)
{
    if (amount < dao::Currency())
        throw dao::Error(dao::err::InvalidOperation, "SaveForcedBalance", kForcedBalanceBadAmount);
    dao::Currency balance;
    dao::inTransaction(db.workspace(), [&] {
        dao::Recordset rs = db.openRecordset("SELECT * FROM DlyRD_Main WHERE DlyRD_IdNo = ?",
                                             dao::RecordsetType::Dynaset, dao::opt::None, {idNo});
        if (rs.bof() && rs.eof()) {
            rs.close();
            throw DlyRDError(idNo, "Invalid Account");
        }
        const dao::Variant start = rs.value("Start_Date");
        if (date.isZero() || (!start.isNull() && !start.isEmpty() && date.dateOnly() < start.toDate().dateOnly())) {
            rs.close();
            throw dao::Error(dao::err::InvalidOperation, "SaveForcedBalance", kForcedBalanceBadDate);
        }
        balance = DlyRDBalanceFrom(db, idNo, date, amount);
        rs.edit();
        rs.setValue("ForceOB_Date", date.dateOnly());
        rs.setValue("ForceOB_Amt", amount);
        rs.setValue("Acnt_Bal", balance);
        rs.update();
        rs.close();
    });
    return balance;
}

}  // namespace kd::schemes::dailyrd
