#include <rd/derived.h>

#include <dao/format.h>

#include <stdexcept>

namespace kd::rd {

dao::Date RDTermStart(dao::Date passDate, dao::Date openDate)
{
    return passDate.isZero() ? openDate : passDate;
}

dao::Date RDAddMonths(dao::Date d, int months) { return dao::dateAdd("m", months, d); }

RDDerived DeriveRDAccount(dao::Database& db, std::int32_t rdId)
{
    dao::Recordset acc = db.openRecordset("SELECT Deno_Amt, Pass_Date, Open_Date FROM RD_Main WHERE RD_IdNo = ?",
                                          dao::RecordsetType::Snapshot, dao::opt::None, {rdId});
    if (acc.eof()) throw std::runtime_error("RD account " + std::to_string(rdId) + " is not on file");
    const std::int64_t deno = acc.value("Deno_Amt").isNull() ? 0 : acc.value("Deno_Amt").toLong();
    const dao::Variant pass = acc.value("Pass_Date");
    const dao::Variant open = acc.value("Open_Date");
    acc.close();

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
    const dao::Date start =
        RDTermStart(pass.isNull() ? dao::Date() : pass.toDate(), open.isNull() ? dao::Date() : open.toDate());
    d.fupDate = RDAddMonths(start, d.denoCnt + d.gapMonths);
    return d;
}

}  // namespace kd::rd
