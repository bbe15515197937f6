#include "form_helpers.h"

#include <masters/services.h>

#include <ui/genehelp.h>
#include <widgets/qdbcombo.h>

namespace kd::masters::detail {

dao::Date runDate() { return dao::Date::today(); }

dao::Recordset openTable(dao::Database& db, const std::string& table, const std::string& index)
{
    dao::Recordset rs = db.openRecordset(table, dao::RecordsetType::Table);
    if (!index.empty()) rs.setIndex(index);
    return rs;
}

void editCodeList(widgets::QDBCombo* combo, dao::Recordset rs, int helpType, bool add)
{
    const dao::Variant shown = combo->Value();
    dao::Variant code = add || shown.isNull() ? dao::Variant(1) : shown;
    const auto type = static_cast<std::uint8_t>(helpType);
    if (add || shown.isNull())
        ui::modComnNscL::ShowGeneHelp(type, code, true, combo, false);
    else
        ui::modComnNscL::ShowGeneHelpFor(type, code, false, combo, false);
    combo->setRecordSource(rs);
    if (!code.isNull() && !code.isEmpty() && code.toLong() > 1) combo->setValue(code);
}

void askNewPassword()
{
    if (!services().login) return;
    std::string text = kd::gsAdmnPswd;
    if (services().login(2, text)) kd::gsAdmnPswd = text;
}

std::string describe(const std::exception& e) { return e.what(); }

}  // namespace kd::masters::detail
