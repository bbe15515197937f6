/*
 * Supplies one shared description of the MIS main table, used for transferring running accounts
 * between branches.
 */
#include <mis/branch_transfer.h>

#include <kd/data/rules_codes.h>

namespace kd::schemes::mis {

const data::TransferDesc& MISTransfer()
{
    static const data::TransferDesc d =
        data::RunningAccountsTransfer(data::rules::SchemeCode::MIS, "MIS_Main", "MIS_IdNo");
    return d;
}

}  // namespace kd::schemes::mis
