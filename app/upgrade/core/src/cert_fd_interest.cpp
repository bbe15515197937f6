/*
 * Walks FD_Main row by row and stores in each the interest its deposit holds at maturity. The
 * row's Status picks the rule, the amount comes from the shared interest rules, and Null dates and
 * amounts are read as default values. An exception ends the walk, leaving the undoing of rows
 * already written to the caller's transaction.
 */
#include "cert_fd_interest.h"

#include <kd/data/rules_post_interest.h>

#include <cstdint>

namespace kd::upgrade::cert {

namespace {

dao::Date certDate(const dao::Recordset& rs, const char* field)
{
    const dao::Variant v = rs.value(field);
    return v.isNull() ? dao::Date{} : v.toDate();
}

dao::Currency certMoney(const dao::Recordset& rs, const char* field)
{
    const dao::Variant v = rs.value(field);
    return v.isNull() ? dao::Currency{} : v.toCurrency();
}

dao::Currency certMatIntBal(const dao::Recordset& rs)
{
    const dao::Variant statusValue = rs.value("Status");
    const int status = statusValue.isNull() ? -1 : statusValue.toByte();
    // These statuses hold no interest, so the rates are not consulted.
    if (status == 3 || status == 4 || status == 5) return {};
    const dao::Variant code = rs.value("FD_Code");
    const std::uint8_t term = code.isNull() ? 0 : code.toByte();
    const dao::Currency deposit = certMoney(rs, "FD_Amt");
    const dao::Date from = certDate(rs, "IntDate_Upto");
    // The term ends with the maturity day itself.
    const dao::Date end = certDate(rs, "Wdrl_Date").dateOnly().addDays(1);
    if (status == 0) return data::rules::FDIntEarned(certDate(rs, "Open_Date"), term, deposit, from, end);
    // A Null Status, read as -1, also comes here and counts from Pass_Date.
    return data::rules::FDMatIntBal(certDate(rs, "Pass_Date"), term, deposit, certMoney(rs, "Int_Bal"), from, end);
}

}  // namespace

void recomputeMatIntBal(dao::Database& pos)
{
    dao::Recordset rs = pos.openRecordset("FD_Main", dao::RecordsetType::Table);
    for (; !rs.eof(); rs.moveNext()) {
        // Worked out before edit(), so a failure here leaves no half-made edit on the row.
        const dao::Currency due = certMatIntBal(rs);
        rs.edit();
        rs.setValue("Mat_IntBal", due);
        rs.update();
    }
    rs.close();
}

}  // namespace kd::upgrade::cert
