#include <scss/branch_transfer.h>

#include <kd/data/rules_codes.h>

namespace kd::schemes::scss {

const data::TransferDesc& SCSSTransfer()
{
    static const data::TransferDesc d = [] {
        data::TransferDesc t;
        t.scheme = data::rules::SchemeCode::SCSS;
        t.table = "SCSS_MAIN";
        t.idColumn = "SCSS_IdNo";
        t.statusRefusal = data::RunningOrMovedOnly;
        t.refuseSameBranch = true;
        return t;
    }();
    return d;
}

}  // namespace kd::schemes::scss
