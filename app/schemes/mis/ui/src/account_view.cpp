/*
 * Opens the MIS account view on the accounts picked by an AccountViewChoice. The menu call's
 * arguments become that choice, the choice becomes a browse description, and the window is built
 * from it and added to the shell.
 */
#include <mis/account_view.h>

#include "views_common.h"

#include <shell/forms.h>

#include <QLabel>

namespace kd::schemes::mis {

namespace {

constexpr const char* kMavCaption = "MIS Account View";

}  // namespace

ui::BrowseDesc misAccountViewDesc(const masters::AccountViewChoice& s)
{
    // The lambda words the row total: 12 rows read "12 MIS A/cs.".
    return masters::accountViewDesc(misViewTables(), s, kMavCaption,
                                    [](long rows) { return QStringLiteral("%1 MIS A/cs.").arg(rows); }, kMisAccountForm);
}

frmVMISAcnt::frmVMISAcnt(const masters::AccountViewChoice& s, QWidget* parent)
    : masters::AccountViewWindow(misAccountViewDesc(s), "frmVMISAcnt", parent)
{
    rowsLabel()->setObjectName("lblTotalMISAccounts");
}

frmVMISAcnt* frmVMISAcnt::open(const masters::AccountViewChoice& s)
{
    auto* view = new frmVMISAcnt(s);
    shell::addChild(view);
    return view;
}

void openMisAccountView(const shell::FormCall& c) { frmVMISAcnt::open(masters::menuChoice(c.args)); }

}  // namespace kd::schemes::mis
