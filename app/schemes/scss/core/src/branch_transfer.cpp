/*
 * Tells the shared branch transfer which table and key hold SCSS accounts, in a description built
 * once.
 */
#include <scss/branch_transfer.h>

#include <kd/data/rules_codes.h>

namespace kd::schemes::scss {

const data::TransferDesc& SCSSTransfer()
{
    static const data::TransferDesc d =
        data::RunningAccountsTransfer(data::rules::SchemeCode::SCSS, "SCSS_MAIN", "SCSS_IdNo");
    return d;
}

}  // namespace kd::schemes::scss
