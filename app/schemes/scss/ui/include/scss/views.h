#pragma once
// The SCSS views of the Views menu: the account view (every account, one
// subscriber's, one family's, within a range of start dates; sorted by the
// column marked), the transferred accounts with each move, the accounts with
// their interest payments, and the closed accounts. Each zooms into its
// entry form by name through the form table (frmSCSSAccount,
// frmSCSSBrnhTransfer, frmSCSSIntTran, frmSCSSMaturity), waits disabled
// while the form is open and reads its list again when the form is over.

#include <masters/account_view.h>
#include <masters/scheme_views.h>

#include <cstdint>

class QWidget;

namespace kd::kit {
struct FormCall;
}
namespace kd::shell {
using kit::FormCall;
}

namespace kd::schemes::scss {

// The forms the views zoom into, by Menu(SCSS_IdNo); the interest form by
// Menu(Tran_Idno, SCSS_IdNo).
inline constexpr const char* kScssAccountForm = "frmSCSSAccount";
inline constexpr const char* kScssTransferForm = "frmSCSSBrnhTransfer";
inline constexpr const char* kScssInterestForm = "frmSCSSIntTran";
inline constexpr const char* kScssMaturityForm = "frmSCSSMaturity";

// SCSS_MAIN with its deposit SCSS_Amt, SCSS_Tran, scheme code 11.
masters::SchemeViewTables scssViewTables();

ui::BrowseDesc scssAccountViewDesc(const masters::AccountViewChoice& s);

// "Senior Citizen Saving Accounts  Information", its count "12 A/cs.".
class frmViewSCSSAcnt : public masters::AccountViewWindow {
    Q_OBJECT
public:
    explicit frmViewSCSSAcnt(const masters::AccountViewChoice& s, QWidget* parent = nullptr);

    // The view on `s`, shown as a window of the main window.
    static frmViewSCSSAcnt* open(const masters::AccountViewChoice& s);
};

// The form table's launcher: Menu(individual flag, individual or family,
// date flag, from, upto, view type), as the menu's All and the date dialog call it.
void openScssAccountView(const shell::FormCall& c);

// frmViewSCSSBrTrOut, its grid SSDBGAcStatus.
ui::BrowseWindow* newSCSSBranchTransferView(QWidget* parent = nullptr);
// frmViewSCSSIntTran, its grids SSDBGAcInfo and ssdbgTran.
ui::BrowseWindow* newSCSSInterestView(QWidget* parent = nullptr);
// frmViewSCSSMaturity, its grid SSDBGMatInfo.
ui::BrowseWindow* newSCSSMaturityView(QWidget* parent = nullptr);

}  // namespace kd::schemes::scss
