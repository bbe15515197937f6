#include <rd/derived.h>
#include <rd/records.h>

#include <dao/format.h>

#include <stdexcept>

namespace kd::schemes::rd {

dao::Date RDTermStart(dao::Date passDate, dao::Date openDate)
{
    return passDate.isZero() ? openDate : passDate;
}

dao::Date RDAddMonths(dao::Date d, int months) { return dao::dateAdd("m", months, d); }

RDDerived DeriveRDAccount(dao::Database& db, std::int32_t rdId)
{
    RDAccount acc;
    if (!RDAccount::find(db, rdId, acc))
        throw std::runtime_error("RD account " + std::to_string(rdId) + " is not on file");
    const std::int64_t deno = acc.deno.units() / dao::Currency::Scale;

    RDDerived d;
    dao::Recordset t = db.openRecordset(
        "SELECT Tran_Amt, IrRegular_Amt, Gap_Mnth FROM RD_Tran WHERE RD_Idno = ? AND Tran_Type = 1"
        " AND (IsDisHonoured IS NULL OR IsDisHonoured = 0)",
        dao::RecordsetType::Snapshot, dao::opt::None, {rdId});
    for (; !t.eof(); t.moveNext()) {
        if (!t.value("Tran_Amt").isNull()) d.regularBal += t.value("Tran_Amt").toCurrency();
        if (!t.value("IrRegular_Amt").isNull()) d.irregularBal += t.value("IrRegular_Amt").toCurrency();
        if (!t.value("Gap_Mnth").isNull()) d.gapMonths += static_cast<int>(t.value("Gap_Mnth").toLong());
    }
    t.close();
    if (deno > 0) d.denoCnt = static_cast<int>(d.regularBal.units() / (deno * dao::Currency::Scale));
    const dao::Date start = RDTermStart(acc.passDate, acc.openDate);
    d.fupDate = RDAddMonths(start, d.denoCnt + d.gapMonths);
    return d;
}

}  // namespace kd::schemes::rd
