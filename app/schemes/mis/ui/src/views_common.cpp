#include "views_common.h"

#include <mis/account_window.h>

#include <kd/data/rules_codes.h>

namespace kd::schemes::mis {

masters::SchemeViewTables misViewTables()
{
    masters::SchemeViewTables t;
    t.accounts = misAccountWindow({});
    t.amountColumn = "MIS_Amt";
    t.schemeCode = data::rules::SchemeCode::MIS;
    t.tranTable = "MIS_Tran";
    t.tranAccountColumn = "MIS_Idno";
    t.paramPrefix = "Mis";
    return t;
}

}  // namespace kd::schemes::mis
