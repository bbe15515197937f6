#include <ppf/account_view.h>

#include <ppf/account_window.h>
#include <ppf/engine.h>
#include <ppf/records.h>

#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <kd/data/rules_codes.h>
#include <shell/agency_state.h>
#include <shell/forms.h>
#include <ui/accountwindow.h>
#include <ui/namedbutton.h>
#include <widgets/messages.h>


#include <QCloseEvent>
#include <QPushButton>

#include <utility>

namespace kd::schemes::ppf {

namespace {

constexpr const char* kPavCaption = "PPF Accounts";
// The current financial year's end, as the balance column reads it.
constexpr const char* kPavYearEnd = "PavYearEnd";

// PPF_Main joined with its holders in the agency file. Each column is
// sorted by the field that names it: the stored balance, the pass date, the
// status code.
ui::AccountWindowDesc pavAccountList()
{
    using K = dao::ColumnKind;
    constexpr auto centred = dao::ColumnAlign::Centre;
    ui::AccountWindowDesc list = ui::agencyAccounts({}, "PPF_Main", "PPF_Idno", "Indv_Idno");
    list.columns = {
        {"c.Indv_NmPst", {"Subscriber", "Subscriber", K::Text, "", 28, "Indv_Name"}},
        // Wider than its twelve characters: numbers are mostly capitals.
        {"a.Acnt_No", {"Acnt_No", "A/c No", K::Text, "", 16}},
        {"a.Open_Date", {"Open_Date", "A/c Start Date", K::Date, "", 12, "Pass_Date", false, centred}},
        {"a.Acnt_Status", {"Status", "Status", K::Text, "", 11, "Acnt_Status", false, centred}},
        {"a.Tot_Amt", {"Balance", "A/c Balance", K::Money, "", 14, "Tot_Amt", false, dao::ColumnAlign::Right}},
        {"a.Mat_Date", {"Mat_Date", "Maturity Date", K::Date, "", 12, "", false, centred}},
        {"a.LoanSt_Date", {"LoanSt_Date", "Loan Date", K::Date, "", 12, "", false, centred}},
    };
    list.filterColumns = {{"Indv_Name", "c.Indv_Name"},   {"Pass_Date", "a.Pass_Date"}, {"Acnt_Status", "a.Acnt_Status"},
                          {"Tot_Amt", "a.Tot_Amt"},       {"PPF_IdNo", "a.PPF_Idno"},   {"Indv_Sno", "c.Indv_Sno"},
                          {"Fmly_Sno", "c.Fmly_Sno"},     {"Brnc_Sno", "a.Brnc_Sno"},   {"Indv_Idno", "a.Indv_Idno"}};
    return list;
}

// The open agency's accounts the menu's selection names: a picker's are
// its Normal accounts alone; the list's as the kit reads a view with a
// branch view, a period with a date that is no date taken as none.
void pavNarrowToSelection(ui::BrowseDesc& d, const ui::AccountWindowDesc& list, const PPFAccountViewSelection& s)
{
    if (s.mode != PPFAccountViewSelection::Mode::List) {
        masters::narrowAccountView(d, list, {}, "Open_Date");
        d.where += (d.where.empty() ? "" : " AND ") + std::string("Acnt_Status = :PavNormal");
        d.params["PavNormal"] = static_cast<int>(data::rules::AcntStatus::Normal);
        return;
    }
    masters::AccountViewRules rules;
    rules.branchView = masters::AccountViewRules::BranchView::ByBranch;
    rules.badPeriod = masters::AccountViewRules::BadPeriod::Dropped;
    masters::narrowAccountView(d, list, s, "Open_Date", rules);
}

}  // namespace

ui::BrowseDesc ppfAccountViewDesc(const PPFAccountViewSelection& s)
{
    ui::BrowseDesc d;
    d.caption = kPavCaption;
    d.database = &gdbPos;
    d.keyColumn = "PPF_IdNo";
    const ui::AccountWindowDesc list = pavAccountList();
    d.query = ui::accountListQuery(list);
    d.query.defaultOrder = "";  // the file's own order

    d.lookedUp["Status"] = [](const dao::Variant& status) {
        return dao::Variant(data::rules::GetStatusName(static_cast<std::int16_t>(data::longOf(status))));
    };
    // Shown by the ledger's latest year, as the year end stands at each reading.
    d.pageSql["Balance"] = PPFBalanceSql("q.PPF_IdNo", ":" + std::string(kPavYearEnd));
    d.moreCriteria = [](ui::BrowseCriteria& c) { c.params[kPavYearEnd] = gdFinYearC.dateOnly(); };
    d.lookedUp["LoanSt_Date"] = [](const dao::Variant& v) {
        return data::dateOf(v).isZero() ? dao::Variant(dao::Null) : v;
    };

    pavNarrowToSelection(d, list, s);

    // Narrows the list only when Go (or a sort) reads it again.
    ui::BrowseFilter acnt = ui::BrowseFilter::text("A/c No", "Acnt_No", "PavAcntBox", ui::BrowseFilter::Match::Equal);
    acnt.name = "txtAcntNo";
    if (s.mode == PPFAccountViewSelection::Mode::DepositPicker) acnt.initial = s.acntNo;
    d.filters.push_back(std::move(acnt));
    d.sortButtons = ui::BrowseDesc::SortButtons::Marked;
    return d;
}

frmViewPPFAcnt::frmViewPPFAcnt(const PPFAccountViewSelection& s, QWidget* parent)
    : masters::AccountViewWindow(ppfAccountViewDesc(s), "frmViewPPFAcnt", parent,
                                 {"SSDBGAcntInfo", masters::AccountViewLook::Buttons::Kept,
                                  masters::AccountViewLook::Refresh::Shown, masters::AccountViewLook::Zoom::Own}),
      selection_(s)
{
    cmdRefresh()->setText(tr("     Go"));
    cmdRefresh()->setObjectName("cmdGo");
    cmdAscending()->setText(tr("      &Ascending"));
    cmdDescending()->setText(tr("    &Descending"));
    viewZoom_ = ui::NamedButton(this, "cmdViewZoom", tr("&View ( Zoom)"));
    addButton(viewZoom_);
    connect(viewZoom_, &QPushButton::clicked, this, [this] { ViewZoom(); });
    // A sort takes the A/c No box as it stands, as Go does.
    for (QPushButton* b : {cmdAscending(), cmdDescending()}) {
        disconnect(b, &QPushButton::clicked, nullptr, nullptr);
        const Qt::SortOrder order = b == cmdAscending() ? Qt::AscendingOrder : Qt::DescendingOrder;
        connect(b, &QPushButton::clicked, this, [this, order] {
            if (Refresh()) SortBy(order);
        });
    }
}

void frmViewPPFAcnt::zoomed(const dao::Variant& key)
{
    const auto id = static_cast<std::int32_t>(key.toLong());
    using Mode = PPFAccountViewSelection::Mode;
    if (selection_.mode == Mode::FinYearPicker) {
        if (!masters::openFormOnKey("frmPPFFinYrDtl", kPavCaption, key)) return;
        CloseWindow();
        return;
    }
    if (selection_.mode == Mode::DepositPicker) {
        picked_ = id;
        CloseWindow();
        return;
    }
    PPFAccount a;
    if (!PPFAccount::find(gdbPos, id, a)) {
        widgets::MsgBox("Invalid A/c Selection");
        return;
    }
    // An account not yet passed has no ledger to show; View ( Zoom) opens its form.
    if (a.acntStatus == data::rules::AcntStatus::NotPassed) {
        widgets::MsgBox("Selected A/c is Not Passed....");
        return;
    }
    masters::openFormOnKey("frmVPPFAccountStautus", kPavCaption, key);
}

bool frmViewPPFAcnt::ViewZoom()
{
    const int row = grid()->currentRow();
    if (row < 0) return false;
    return masters::openFormOnKey("frmPPFNewAccount", kPavCaption, model()->key(row));
}

// Closed inside an MDI frame the window may go without a close event of its own.
frmViewPPFAcnt::~frmViewPPFAcnt()
{
    if (selection_.mode == PPFAccountViewSelection::Mode::DepositPicker && !told_) {
        told_ = true;
        emit SelectionOver(picked_);
    }
}

void frmViewPPFAcnt::closeEvent(QCloseEvent* event)
{
    masters::AccountViewWindow::closeEvent(event);
    if (event->isAccepted() && selection_.mode == PPFAccountViewSelection::Mode::DepositPicker && !told_) {
        told_ = true;
        emit SelectionOver(picked_);
    }
}

frmViewPPFAcnt* frmViewPPFAcnt::open(const PPFAccountViewSelection& s)
{
    auto* view = new frmViewPPFAcnt(s);
    shell::addChild(view);
    return view;
}

frmViewPPFAcnt* frmViewPPFAcnt::Menu(bool indvSele, std::int32_t indv, bool dateSele, const dao::Variant& sDate,
                                     const dao::Variant& eDate, std::uint8_t viewType)
{
    PPFAccountViewSelection s;
    s.takeMenu(indvSele, indv, dateSele, sDate, eDate, viewType);
    return open(s);
}

frmViewPPFAcnt* frmViewPPFAcnt::MenuBranch(std::int32_t branch, const std::string& acntNo, dao::Date from,
                                           dao::Date upto)
{
    PPFAccountViewSelection s;
    s.takeBranch(branch, acntNo, from, upto);
    return open(s);
}

frmViewPPFAcnt* frmViewPPFAcnt::MenuFinYr()
{
    PPFAccountViewSelection s;
    s.mode = PPFAccountViewSelection::Mode::FinYearPicker;
    return open(s);
}

frmViewPPFAcnt* frmViewPPFAcnt::MenuPPFDepo(const std::string& acntNo)
{
    PPFAccountViewSelection s;
    s.mode = PPFAccountViewSelection::Mode::DepositPicker;
    s.acntNo = acntNo;
    return open(s);
}

void openPPFAccountView(const shell::FormCall& c)
{
    const masters::ViewCallArgs a{c.args};
    if (c.method == "MenuBranch") {
        frmViewPPFAcnt::MenuBranch(a.number(0), a.text(1), a.date(2), a.date(3));
    } else if (c.method == "MenuFinYr") {
        frmViewPPFAcnt::MenuFinYr();
    } else if (c.method == "MenuPPFDepo") {
        frmViewPPFAcnt::MenuPPFDepo(a.text(0));
    } else {
        frmViewPPFAcnt::Menu(a.flag(0), a.number(1), a.flag(2), a.arg(3), a.arg(4),
                             static_cast<std::uint8_t>(a.number(5, PPFAccountViewSelection::kSubscriber)));
    }
}

}  // namespace kd::schemes::ppf
