// The holders of a saved account changed from the form registry.
#include <masters/holders.h>

#include <kd/data/databases.h>

#include <string>
#include <vector>

namespace kd::masters {

void openHolderDialog(const std::vector<dao::Variant>& args)
{
    const auto arg = [&](std::size_t i) { return i < args.size() && !args[i].isNull() ? args[i].toLong() : 0; };
    const auto scheme = static_cast<std::uint8_t>(arg(0));
    const std::int32_t account = arg(1);
    if (account == 0) return;  // an unsaved account's holders live in its form
    AccountHolders stored;
    stored.load(gdbPos, scheme, account);
    AccountHolders edited = stored;
    frmBH_Holder dialog;
    dialog.iIndv = arg(3);
    dialog.Menu(scheme, account, static_cast<std::uint8_t>(arg(2)), edited);
    if (edited == stored) return;
    dao::Workspace ws = gdbPos.workspace();
    ws.beginTrans();
    try {
        edited.save(gdbPos, scheme, account, dialog.iIndv);
        ws.commitTrans();
    } catch (...) {
        ws.rollback();
        throw;
    }
}

}  // namespace kd::masters
