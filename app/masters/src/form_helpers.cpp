#include "form_helpers.h"

#include <masters/services.h>

namespace kd::masters::detail {

dao::Date runDate() { return dao::Date::today(); }

dao::Recordset openTable(dao::Database& db, const std::string& table, const std::string& index)
{
    dao::Recordset rs = db.openRecordset(table, dao::RecordsetType::Table);
    if (!index.empty()) rs.setIndex(index);
    return rs;
}

void askNewPassword()
{
    if (!agencyServices()) return;
    std::string text = kd::gsAdmnPswd;
    if (agencyServices()->login(2, text)) kd::gsAdmnPswd = text;
}

std::string describe(const std::exception& e) { return e.what(); }

}  // namespace kd::masters::detail
