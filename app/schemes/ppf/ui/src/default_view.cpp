#include <ppf/default_view.h>

#include <ppf/default_list.h>
#include <ppf/ledger_rules.h>

#include <kd/data/databases.h>
#include <shell/forms.h>
#include <ui/browse_look.h>
#include <ui/lookups.h>

#include <dao/clock.h>

#include <QComboBox>
#include <QKeyEvent>

namespace kd::schemes::ppf {

constexpr const char* kPvdCaption = "PPF Default Detail";

namespace {

bool pvdBlank(const dao::Variant& v) { return v.isNull() || v.isEmpty(); }

// The ledger's first year's start and last year's end; nullopt without rows.
std::optional<std::pair<dao::Date, dao::Date>> pvdLedgerYears()
{
    const std::optional<PPFYearSpan> span = PPFLedgerYearSpan(gdbPos, {});
    if (!span || span->lastEnd.isZero()) return std::nullopt;
    return std::make_pair(span->firstStart, span->lastEnd);
}

ui::BrowseDesc pvdDesc(const std::shared_ptr<PPFDefaultRun>& run)
{
    using K = dao::ColumnKind;
    ui::BrowseDesc d;
    d.caption = kPvdCaption;
    d.database = &run->db();
    // The run's own table of the defaults found, its year twice: shown and kept.
    d.query.sql = "SELECT Indv_Name, ACNO, LEDGFOLIO, StartDate, FinYearB AS DfltYear, FinYearB, Indv_Sno, PPF_Idno "
                  "FROM PPF_DFLT";
    d.query.columns = {
        {.name = "Indv_Name", .caption = "Individual", .kind = K::Text, .width = 28},
        {.name = "ACNO", .caption = "A/c No.", .kind = K::Text, .width = 12},
        {.name = "LEDGFOLIO", .caption = "Ledg. Folio No.", .kind = K::Text, .width = 12},
        {.name = "StartDate", .caption = "Start Date", .kind = K::Date, .width = 11},
        {.name = "DfltYear", .caption = "Default Fin. Year", .kind = K::Text, .width = 14},
    };
    // As the list is built: account by account, year after year.
    d.query.defaultOrder = "PPF_Idno, FinYearB";
    d.keyColumn = "PPF_Idno";
    d.lookedUp["DfltYear"] = [](const dao::Variant& year) {
        const long y = year.toLong();
        return dao::Variant(std::to_string(y) + " - " + std::to_string(y + 1));
    };

    // The year lists hold the ledger's years, oldest first; when the ledger's
    // last year has ended both start on no year and the view on today's.
    const dao::Date today = dao::Date::today().dateOnly();
    std::vector<std::pair<std::string, dao::Variant>> from, upto;
    int start = -1;
    if (const auto years = pvdLedgerYears()) {
        for (int y = years->first.year(); dao::Date::fromYmd(y, years->first.month(), years->first.day()) < years->second;
             ++y) {
            const std::string label = FinYearText(dao::Date::fromYmd(y, 4, 1));
            from.emplace_back(label, static_cast<std::int32_t>(y));
            upto.emplace_back(label, static_cast<std::int32_t>(y + 1));
        }
        if (!(today > years->second) && !from.empty()) start = static_cast<int>(from.size()) - 1;
    }
    ui::BrowseFilter f = ui::BrowseFilter::choice("From", "", "DfltFrom", from);
    f.name = "cmbFinYear0";
    f.initial = start;
    f.panelRow = 0;
    d.filters.push_back(std::move(f));
    ui::BrowseFilter u = ui::BrowseFilter::choice("Upto", "", "DfltUpto", upto);
    u.name = "cmbFinYear1";
    u.initial = start;
    u.panelRow = 0;
    u.panelColumn = 1;
    d.filters.push_back(std::move(u));
    ui::BrowseFilter s = ui::BrowseFilter::combo("Subscriber", ui::lookup(ui::look::Clients), "Indv_Sno", "DfltIndv");
    s.name = "qdbSubscriber";
    s.refillAlways = true;  // leaving it reads the list again, changed or not
    d.filters.push_back(std::move(s));
    d.refillOnLeave = true;

    // Each reading builds the list of the years chosen; a list without a
    // choice takes today's year.
    d.moreCriteria = [run](ui::BrowseCriteria& c) {
        const int thisYear = dao::Date::today().year();
        const dao::Variant first = c.params["DfltFrom"];
        const dao::Variant end = c.params["DfltUpto"];
        run->rebuild(pvdBlank(first) ? thisYear : static_cast<int>(first.toLong()),
                     pvdBlank(end) ? thisYear : static_cast<int>(end.toLong()));
    };
    return d;
}

}  // namespace

frmPPFVDefault::frmPPFVDefault(QWidget* parent) : frmPPFVDefault(std::make_shared<PPFDefaultRun>(), parent) {}

frmPPFVDefault::frmPPFVDefault(std::shared_ptr<PPFDefaultRun> run, QWidget* parent)
    : ui::BrowseWindow(pvdDesc(run), parent), run_(std::move(run))
{
    ui::dressBrowse(this, {.window = "frmPPFVDefault",
                           .grid = "SSDBPpfDefaulter",
                           .zoomShown = false,
                           .refreshShown = false,
                           .totalsShown = false});
    // No year chosen yet: the lists show the year of today.
    const QString today = QString::fromStdString(FinYearText(dao::Date::today()));
    for (int i : {0, 1})
        if (auto* list = qobject_cast<QComboBox*>(filterControl(i)); list && list->currentIndex() < 0)
            list->setPlaceholderText(today);
    for (int i : {0, 1})
        if (QWidget* list = filterControl(i)) list->installEventFilter(this);
}

bool frmPPFVDefault::eventFilter(QObject* watched, QEvent* event)
{
    // A year is chosen from the opened list only: typing or arrows in the
    // closed list would jump to a year the user never looked at.
    if (event->type() == QEvent::KeyPress && (watched == filterControl(0) || watched == filterControl(1))) {
        const auto* k = static_cast<QKeyEvent*>(event);
        const bool opens = k->key() == Qt::Key_F4 || ((k->key() == Qt::Key_Down || k->key() == Qt::Key_Up) &&
                                                      (k->modifiers() & Qt::AltModifier));
        const bool moves = k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab || k->key() == Qt::Key_Escape ||
                           k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (!opens && !moves) return true;
    }
    return ui::BrowseWindow::eventFilter(watched, event);
}

frmPPFVDefault::~frmPPFVDefault() { run_->close(); }

std::string frmPPFVDefault::workFile() const { return run_->path(); }

void openPPFDefaultView(const shell::FormCall&) { shell::addChild(new frmPPFVDefault); }

}  // namespace kd::schemes::ppf
