#include <ppf/transfer.h>
#include <ppf/account_rules.h>

#include <kd/data/account_transfer.h>
#include <kd/data/rules_codes.h>

namespace kd::schemes::ppf {

// PPF accounts move as every scheme's do; one not passed or closed stays,
// and a move to its own branch is taken as given.
const data::TransferDesc& PPFTransfer()
{
    static const data::TransferDesc d = [] {
        data::TransferDesc t;
        t.scheme = data::rules::SchemeCode::PPF;
        t.table = "PPF_Main";
        t.idColumn = "PPF_Idno";
        t.statusColumn = "Acnt_Status";
        t.statusRefusal = [](std::int16_t status) { return PPFStatusRefusal(status); };
        return t;
    }();
    return d;
}

std::string PPFTransferRefusal(dao::Database& db, std::int32_t ppfId, std::int32_t newBranch, dao::Date date)
{
    return data::TransferRefusal(db, PPFTransfer(), ppfId, newBranch, date);
}

void TransferPPFAccount(dao::Database& db, std::int32_t ppfId, std::int32_t newBranch, dao::Date date)
{
    data::TransferAccount(db, PPFTransfer(), ppfId, newBranch, date);
}

void UndoPPFTransfer(dao::Database& db, std::int32_t ppfId) { data::UndoTransfer(db, PPFTransfer(), ppfId); }

}  // namespace kd::schemes::ppf
