#include "views_common.h"

#include <mis/account_window.h>

#include <kd/data/rules_codes.h>

namespace kd::schemes::mis {

masters::SchemeViewTables misViewTables()
{
    return {.accounts = misAccountWindow({}), .amountColumn = "MIS_Amt", .schemeCode = data::rules::SchemeCode::MIS,
            .tranTable = "MIS_Tran", .tranAccountColumn = "MIS_Idno", .paramPrefix = "Mis"};
}

}  // namespace kd::schemes::mis
