#include <mis/branch_transfer.h>

#include <kd/data/rules_codes.h>

namespace kd::schemes::mis {

const data::TransferDesc& MISTransfer()
{
    static const data::TransferDesc d = [] {
        data::TransferDesc t;
        t.scheme = data::rules::SchemeCode::MIS;
        t.table = "MIS_Main";
        t.idColumn = "MIS_IdNo";
        t.statusRefusal = data::RunningOrMovedOnly;
        t.refuseSameBranch = true;
        return t;
    }();
    return d;
}

}  // namespace kd::schemes::mis
