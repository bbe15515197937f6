/*
 * Lists the interest and commission rates or the prematurity values of NSC and KVP in one browse
 * window, the mode choosing which. The description's callbacks and the window share one small
 * state object, which is made first because the base window takes the description before the
 * window's own members exist. Typing in a date box marks the view as dated, and leaving the Upto
 * box marks the reading as asked for just while the list is read. A separate subscriber picker
 * form at the end shares none of this.
 */
#include <nsckvp/rate_tables_view.h>

#include <kd/data/databases.h>
#include <shell/forms.h>
#include <ui/browse_look.h>
#include <ui/lookups.h>

#include <widgets/focus.h>
#include <widgets/qdbcombo.h>

#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kd::schemes::nsckvp {

// What the panel cannot hold: whether a date was edited (from then on every
// reading keeps to the dates) and whether the reading was asked for by
// leaving the Upto box, the only thing that reads the list.
struct NkRateTablesState {
    // Set by typing in either date box and not cleared again, so emptying the boxes later does not
    // bring back the undated order.
    bool dated = false;
    // True only for the length of the Refresh() call in eventFilter; a refill started any other
    // way finds it false and is refused by readable.
    bool asked = false;
};

namespace {

constexpr int kNkCertHelpType = 21;
// The same code the SQL compares :NkCert with: 2 reads the NSC half, any other code the KVP half.
constexpr std::int32_t kNkNsc = 2;

// Both tables of a mode as one list, the certificate choosing the half. NSC's
// premature rows read with dates come by start month alone, their dates
// interleaved, as the agents know the view.
std::string nkRateTablesSql(bool rates)
{
    // The halves are matched by position and take their names from the first SELECT, so a column
    // added to one must be added to the other at the same place. The Null as Col5 keeps the five
    // value columns of the prematurity query.
    if (rates)
        return "SELECT NSC_InterestDate AS WefDate, NSC_InterestRates AS Col2, NSC_CommRate AS Col3, "
               "NSC_NoOfYears AS Col4, Null AS Col5, NSC_InterestDate AS SortDate, 0 AS SortMonth "
               "FROM NSCInterestRates WHERE :NkCert = 2 "
               "UNION ALL SELECT KVP_InterestDate, KVP_InterestRates, KVP_CommRate, KVP_NoOfYears, Null, "
               "KVP_InterestDate, 0 FROM KVPInterestRates WHERE :NkCert <> 2";
    // With :NkDated true, SortDate is Null on each NSC row and the start month decides: rows of
    // month 12 dated 2001 and 2003 then stand together, ahead of month 13. KVP rows keep their
    // date and stay sorted by it first.
    return "SELECT N_Date AS WefDate, N_StartMonth AS Col2, N_EndMonth AS Col3, N_AmountDeposited AS Col4, "
           "N_AmountPayable AS Col5, IIf(:NkDated, Null, N_Date) AS SortDate, N_StartMonth AS SortMonth "
           "FROM NSCPremature WHERE :NkCert = 2 "
           "UNION ALL SELECT KVP_Date, KVP_StartMonth, KVP_EndMonth, KVP_AmountDeposited, KVP_AmountPayable, "
           "KVP_Date, KVP_StartMonth FROM KVPPremature WHERE :NkCert <> 2";
}

ui::BrowseDesc nkRateTablesDesc(std::uint8_t mode, const std::shared_ptr<NkRateTablesState>& state)
{
    using K = dao::ColumnKind;
    // Any mode other than kNkRateTablesMode gives the prematurity tables.
    const bool rates = mode == kNkRateTablesMode;
    ui::BrowseDesc d;
    d.caption = rates ? "Interest/Commission Table View" : "Prematurity Table View";
    d.database = &gdbRates;
    d.query.sql = nkRateTablesSql(rates);
    // The designed columns keep their kinds in either mode.
    d.query.columns = {
        {.name = "WefDate", .caption = "Date w.e.f", .kind = K::Date, .width = 11},
        {.name = "Col2", .caption = rates ? "Interest Rate" : "Start Month", .kind = K::Real, .width = 12},
        {.name = "Col3", .caption = rates ? "Commission Rate" : "End   Month", .kind = K::Real, .width = 14},
        {.name = "Col4", .caption = rates ? "Maturity Period" : "Amount Deposit", .kind = K::Money, .width = 14},
    };
    if (!rates) d.query.columns.push_back({.name = "Col5", .caption = "Amount Payable", .kind = K::Money, .width = 14});
    // These are aliases of the first SELECT. The rate rows all carry 0 as SortMonth, so there the
    // date alone decides.
    d.query.defaultOrder = "SortDate, SortMonth, WefDate";
    d.totalsLine = false;

    // The condition handed over is true for any row; the choice works through :NkCert inside the
    // query's own SQL.
    ui::BrowseFilter cert = ui::BrowseFilter::combo("Certificate Name", ui::codeList(kNkCertHelpType), "", "NkCert",
                                                    "1 = 1");
    cert.name = "qdbCerName";
    cert.initial = kNkNsc;
    d.filters.push_back(std::move(cert));
    // No column is named for the range: moreCriteria turns NkFrom and NkUpto into conditions, and
    // only after a date was edited.
    ui::BrowseFilter dates = ui::BrowseFilter::dateRange("Date w.e.f", "", "NkFrom", "NkUpto");
    dates.openEnded = true;
    dates.name = "txtStartDate";
    dates.name2 = "txtEndDate";
    dates.initial2 = dao::Date::today().dateOnly();
    d.filters.push_back(std::move(dates));
    d.refillOnLeave = true;  // Enter moves on; only the Upto box reads (readable)

    // A missing certificate, or one of code -1, stops the reading even when it was asked for.
    d.readable = [state](const ui::BrowseCriteria& c) {
        const auto it = c.params.find("NkCert");
        return state->asked && it != c.params.end() && it->second.toLong() != -1;
    };
    // NkDated is set ahead of the early return because the prematurity SQL names it in undated
    // readings too.
    d.moreCriteria = [state](ui::BrowseCriteria& c) {
        c.params["NkDated"] = state->dated;
        if (!state->dated) return;
        auto bound = [&c](const char* condition) {
            c.where += (c.where.empty() ? "" : " AND ") + std::string(condition);
        };
        // A bound left Null adds no condition, so either end of the range may stay open.
        const dao::Variant from = c.params["NkFrom"];
        const dao::Variant upto = c.params["NkUpto"];
        if (!from.isNull()) bound("WefDate >= :NkFrom");
        if (!upto.isNull()) {
            // The upper bound is the day after, exclusive, so a row stored with a time on the last
            // day still counts: Upto 31 March becomes "before 1 April", which takes in 31 March
            // 15:00.
            c.params["NkUptoNext"] = upto.toDate().addDays(1);
            bound("WefDate < :NkUptoNext");
        }
    };
    return d;
}

}  // namespace

// Makes the state before the base window is built, since the description passed to that base
// captures it.
frmViewNKIPreMatTable::frmViewNKIPreMatTable(std::uint8_t mode, QWidget* parent)
    : frmViewNKIPreMatTable(mode, std::make_shared<NkRateTablesState>(), parent)
{
}

// The base is initialised ahead of the members, so the description has its own share of the state
// before the pointer is moved into state_.
frmViewNKIPreMatTable::frmViewNKIPreMatTable(std::uint8_t mode, std::shared_ptr<NkRateTablesState> state,
                                             QWidget* parent)
    : ui::BrowseWindow(nkRateTablesDesc(mode, state), parent), mode_(mode), state_(std::move(state))
{
    ui::dressBrowse(this, {.window = "frmViewNKIPreMatTable",
                           .grid = "SSDBGPreMatTableView",
                           .closeText = "      &Close",
                           .refreshShown = false});
    auto* zoom = new QPushButton(tr("       &Zoom"), this);
    zoom->setObjectName("cmdZoom");
    zoom->setEnabled(false);  // nothing to zoom into
    addButton(zoom);
    // textEdited fires for the user's typing and not for text set by code, so today's date put in
    // the Upto box at the start does not count as an edit.
    for (QWidget* box : {fromBox(), uptoBox()})
        if (auto* edit = qobject_cast<QLineEdit*>(box))
            connect(edit, &QLineEdit::textEdited, this, [s = state_] { s->dated = true; });
    // Installed after the window's own filter, so it runs first.
    if (uptoBox()) uptoBox()->installEventFilter(this);
}

frmViewNKIPreMatTable::~frmViewNKIPreMatTable() = default;

widgets::QDBCombo* frmViewNKIPreMatTable::certificates() const { return filterCombo(0); }

// The flag is up only around Refresh(), and the event then goes on to the base window, so the
// normal handling of leaving the box still takes place.
bool frmViewNKIPreMatTable::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == uptoBox() && widgets::leftByUser(event)) {
        state_->asked = true;
        Refresh();
        state_->asked = false;
    }
    return ui::BrowseWindow::eventFilter(watched, event);
}

frmViewNKIPreMatTable* showRateTablesView(std::uint8_t mode)
{
    auto* view = new frmViewNKIPreMatTable(mode);
    shell::addChild(view);
    return view;
}

frmNKIIndIndex::frmNKIIndIndex(QWidget* parent) : QWidget(parent)
{
    setObjectName("frmNKIIndIndex");
    setWindowTitle(tr("Individual Index"));
    auto* lay = new QVBoxLayout(this);
    // The picker was never given its rows: the list stays empty.
    auto* subscribers = new widgets::QDBCombo(this);
    subscribers->setObjectName("QDBSubscriber");
    lay->addWidget(subscribers);
    // Made without a parent: addLayout below hands it to the form's main layout, which then owns
    // it.
    auto* buttons = new QHBoxLayout;
    auto* select = new QPushButton(tr("&Select"), this);
    select->setObjectName("cmdSelect");
    auto* close = new QPushButton(tr("&Close"), this);
    close->setObjectName("cmdClose");
    buttons->addStretch();
    buttons->addWidget(select);
    buttons->addWidget(close);
    lay->addLayout(buttons);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
}

}  // namespace kd::schemes::nsckvp
