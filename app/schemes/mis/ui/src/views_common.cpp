/*
 * Builds the description of the MIS tables anew at each call; the accounts and the description
 * itself must carry the same scheme code.
 */
#include "views_common.h"

#include <ui/accountwindow.h>

#include <kd/data/rules_codes.h>

namespace kd::schemes::mis {

masters::SchemeViewTables misViewTables()
{
    return {.accounts = ui::schemeAccounts(data::rules::SchemeCode::MIS, {}),
            .amountColumn = "MIS_Amt",
            .schemeCode = data::rules::SchemeCode::MIS,
            .tranTable = "MIS_Tran",
            .tranAccountColumn = "MIS_Idno",
            .paramPrefix = "Mis"};
}

}  // namespace kd::schemes::mis
