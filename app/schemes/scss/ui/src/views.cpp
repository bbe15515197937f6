/*
 * Builds the SCSS browse windows on top of the shared scheme views. The table and column names are
 * given once, and each view derives its description from them, adding its title, object names and
 * the form its rows lead to. The account view has its own class and adds itself to the main
 * window; the other views are returned for the caller to add.
 */
#include <scss/views.h>

#include <ui/accountwindow.h>

#include <kd/data/rules_codes.h>
#include <shell/forms.h>

#include <QLabel>
#include <QPushButton>

namespace kd::schemes::scss {

namespace {

constexpr const char* kSvAccountCaption = "Senior Citizen Saving Accounts  Information";

}  // namespace

masters::SchemeViewTables scssViewTables()
{
    return {.accounts = ui::schemeAccounts(data::rules::SchemeCode::SCSS, {}),
            .amountColumn = "SCSS_Amt",
            .schemeCode = data::rules::SchemeCode::SCSS,
            .tranTable = "SCSS_Tran",
            .tranAccountColumn = "SCSS_Idno",
            .paramPrefix = "Scss"};
}

// The lambda words the row count, so 12 rows read "12 A/cs."
ui::BrowseDesc scssAccountViewDesc(const masters::AccountViewChoice& s)
{
    // Extended accounts stay passed (status 1) and are listed as any other.
    return masters::accountViewDesc(scssViewTables(), s, kSvAccountCaption,
                                    [](long rows) { return QStringLiteral("%1 A/cs.").arg(rows); }, kScssAccountForm);
}

frmViewSCSSAcnt::frmViewSCSSAcnt(const masters::AccountViewChoice& s, QWidget* parent)
    : masters::AccountViewWindow(scssAccountViewDesc(s), "frmViewSCSSAcnt", parent)
{
    // The base constructor has already run, so the label and buttons exist and can be named and
    // captioned here.
    rowsLabel()->setObjectName("lblTotalSCSSAccounts");
    cmdZoom()->setText("        &Zoom");
    cmdClose()->setText("       &Close");
    cmdAscending()->setText("        &Ascending");
    cmdDescending()->setText("      &Descending");
}

frmViewSCSSAcnt* frmViewSCSSAcnt::open(const masters::AccountViewChoice& s)
{
    // The view is already in the main window when it is returned, so the caller must not add it
    // again.
    auto* view = new frmViewSCSSAcnt(s);
    shell::addChild(view);
    return view;
}

// Serves both the menu's All and the date dialog; they differ only in the arguments, which
// menuChoice turns into the view's choice.
void openScssAccountView(const shell::FormCall& c) { frmViewSCSSAcnt::open(masters::menuChoice(c.args)); }

ui::BrowseWindow* newSCSSBranchTransferView(QWidget* parent)
{
    ui::BrowseDesc d = masters::transferViewDesc(scssViewTables(), "Senior Citizen Branch Transfer View", kScssTransferForm);
    // Must come before d is moved into the window below. A caption "Branch" would become "Branch
    // :".
    for (ui::BrowseFilter& f : d.filters) f.caption += " :";
    return masters::viewWindow(std::move(d), "frmViewSCSSBrTrOut", "SSDBGAcStatus", "       &Zoom", "       &Close",
                               parent);
}

ui::BrowseWindow* newSCSSInterestView(QWidget* parent)
{
    ui::BrowseWindow* w =
        masters::viewWindow(masters::interestViewDesc(scssViewTables(), "Senior Citizen Interest Withdrawal View",
                                                      kScssInterestForm),
                            "frmViewSCSSIntTran", "SSDBGAcInfo", "      &Zoom", "       C&lose", parent);
    // viewWindow is given names and captions for the main grid, Zoom and Close only, so the detail
    // grid and the Back button are set up afterwards on the finished window.
    w->detailGrid()->setObjectName("ssdbgTran");
    w->cmdBack()->setObjectName("cmdBack");
    w->cmdBack()->setText("        &Back");
    return w;
}

ui::BrowseWindow* newSCSSMaturityView(QWidget* parent)
{
    return masters::viewWindow(
        masters::maturityViewDesc(scssViewTables(), "Senior Citizen Matured Account Detail", kScssMaturityForm),
        "frmViewSCSSMaturity", "SSDBGMatInfo", "      &Zoom", "      &Close", parent);
}

}  // namespace kd::schemes::scss
