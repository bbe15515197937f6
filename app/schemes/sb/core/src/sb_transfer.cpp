/*
 * Builds the SB transfer description on the first call and hands every caller a reference to that
 * one constant object.
 */
#include <schemes/sb_transfer.h>

#include <kd/data/rules_codes.h>

namespace kd::schemes::sb {

const data::TransferDesc& SBTransfer()
{
    static const data::TransferDesc d = [] {
        data::TransferDesc t = data::RunningAccountsTransfer(data::rules::SchemeCode::SB, "SB_Main", "SB_IdNo");
        t.fromColumn = "Start_Date";
        t.untilColumn.clear();
        return t;
    }();
    return d;
}

}  // namespace kd::schemes::sb
