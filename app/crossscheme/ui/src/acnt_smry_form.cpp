#include <crossscheme/acnt_smry_form.h>

#include <crossscheme/acnt_smry.h>
#include <crossscheme/rpt_acnt_smry.h>

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_listcodes.h>
#include <kd/data/work_tables.h>
#include <ui/browse_look.h>
#include <ui/grid_popups.h>
#include <ui/lookups.h>
#include <ui/person_filters.h>
#include <ui/rptlayout.h>
#include <ui/rptparams.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <dao/text.h>
#include <quillon/rpt_ids.h>

#include <QAbstractButton>
#include <QPushButton>
#include <QRegularExpression>
#include <QVariant>

#include <exception>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>

namespace kd::crossscheme {

namespace {

constexpr const char* kAsfCaption = "A/c Summary Information";
// The status boxes' parameters, in group order.
constexpr const char* kAsfGroupParams[] = {"AsfContinue", "AsfMature", "AsfTransfer"};
constexpr AcntSmryGroup kAsfGroups[] = {AcntSmryGroup::Continuing, AcntSmryGroup::Matured,
                                        AcntSmryGroup::Transferred};
constexpr int kAsfFilterFirstBox = 4;

// One column's value condition and how the printout describes it.
struct AsfColumnCondition {
    ui::GridCondition condition;
    std::string piece;
};

// What one window holds: its rows, what it shows of them and how it prints.
struct AsfState {
    std::unique_ptr<data::WorkTable> table;
    bool held[3] = {false, false, false};
    std::map<int, AsfColumnCondition> columns;  // by grid column
    std::shared_ptr<clsPrAcntSmry> report = std::make_shared<clsPrAcntSmry>();
    ui::RptLayoutChoice layout{.report = kRptAcntSmryByClient, .keepFirst = true};
    bool draft = false;
};

// The table follows the status boxes: a group ticked is gathered, one
// cleared taken out; each in a transaction of its own.
void asfFollowBoxes(AsfState& s, const dao::QueryParams& params)
{
    for (int i = 0; i < 3; ++i) {
        const auto it = params.find(kAsfGroupParams[i]);
        const bool on = it != params.end() && it->second.toBool();
        if (on == s.held[i]) continue;
        if (on)
            addAcntSmryGroup(gdbPos, s.table->name(), kAsfGroups[i],
                             gbGroupMode ? std::optional<std::int16_t>(gnAgntSno) : std::nullopt);
        else
            removeAcntSmryGroup(gdbPos, s.table->name(), kAsfGroups[i]);
        s.held[i] = on;
    }
}

// A number as the filter line shows it: 500, 1250.5.
std::string asfPlainNumber(const QString& shown)
{
    QString t = shown;
    t.remove(',');
    bool ok = false;
    const double v = t.trimmed().toDouble(&ok);
    if (!ok) return "0";
    return QString::number(v, 'f', 2).remove(QRegularExpression("\\.?0+$")).toStdString();
}

std::optional<ui::GridCondition> asfColumnFilter(AsfState& s, ui::BrowseWindow& w, const ui::GridFilterChoice& c)
{
    const dao::QueryColumn& col = w.model()->desc().query.columns[static_cast<std::size_t>(c.column)];
    AsfColumnCondition one;
    if (col.name == "Scheme") {
        const std::uint8_t code = data::rules::GetSchemeCode(c.value.trimmed().toStdString());
        one.condition = {"Scheme = ?", {static_cast<std::int32_t>(code)}, ""};
        one.piece = "Scheme = " + data::rules::GetSchemeName(code) + "  ; ";
    } else if (col.name == "Status" || col.name == "SrNo" || col.name == "Net_Bal") {
        widgets::MsgBox("This column cannot be filtered.", widgets::msgbox::Exclamation, kAsfCaption);
        return std::nullopt;
    } else {
        one.condition = ui::GridFilterCondition(w.popups()->columns()[static_cast<std::size_t>(c.column)], c.op, c.value);
        if (!one.condition.refusal.empty()) return one.condition;
        const bool number = col.kind == dao::ColumnKind::Money || col.kind == dao::ColumnKind::Real ||
                            col.kind == dao::ColumnKind::Integer;
        one.piece = col.name + " = " + (number ? asfPlainNumber(c.value) : c.value.trimmed().toStdString()) + "  ; ";
    }
    // The window keeps one condition per column; here only how each reads on paper.
    s.columns[c.column] = one;
    return one.condition;
}

// The printout's filter line: the conditions the window holds, in column order.
std::string asfFilterText(const AsfState& s, const ui::BrowseWindow& w)
{
    std::string text;
    for (const auto& [column, condition] : w.columnConditions())
        if (const auto it = s.columns.find(column); it != s.columns.end()) text += it->second.piece;
    return text;
}

bool asfChecked(const ui::BrowseWindow& w, int box)
{
    const auto* check = qobject_cast<const QAbstractButton*>(w.filterControl(kAsfFilterFirstBox + box));
    return check && check->isChecked();
}

dao::Date asfDateOf(const ui::BrowseWindow& w, int part)
{
    const auto params = w.model()->criteria().params;
    const auto it = params.find(part == 0 ? "AsfFrom" : "AsfUpto");
    return it != params.end() && it->second.isDate() ? it->second.toDate() : dao::Date();
}

std::shared_ptr<ui::RptEngine> asfEngine()
{
    std::shared_ptr<ui::RptEngine> engine = ui::providedRptEngine();
    if (!engine) widgets::MsgBox("The report engine is not ready.", widgets::msgbox::OKOnly | widgets::msgbox::Critical);
    return engine;
}

void asfPrint(ui::BrowseWindow& w, AsfState& s)
{
    if (w.model()->rowCount() == 0) {
        widgets::MsgBox("No Entry Found", widgets::msgbox::OKOnly);
        return;
    }
    const std::shared_ptr<ui::RptEngine> engine = asfEngine();
    if (!engine) return;
    // By client (or in the first order) 1253; any other order 1252. A list by
    // name alone prints by name, scheme, account number and start date.
    const int name = w.model()->columnOf("Indv_Name");
    const std::vector<int>& sorted = w.model()->sortColumns();
    bool byClient = sorted.empty();
    for (int c : sorted) byClient = byClient || c == name;
    std::string order = w.model()->orderBy();
    if (sorted.size() == 1 && sorted.front() == name)
        order = std::string("Indv_Name") + (w.model()->sortOrder() == Qt::DescendingOrder ? " DESC" : "") +
                ", Scheme, numAcntNo, Pass_Date";
    s.layout.report = byClient ? kRptAcntSmryByClient : kRptAcntSmryOther;
    quillon::clsRptID id;
    if (!s.layout.settle(*engine, id, &w)) return;
    s.report->oRptID()->nRptID = id.nRptID;
    // The window's own rows, read afresh: a second Print finds them all again.
    s.report->GetAcntSmry(s.table->name(), w.model()->criteria(), order);
    s.report->GetFmlyStr.clear();
    const auto& filters = w.model()->desc().filters;
    for (std::size_t i = 0; i < filters.size(); ++i)
        if (filters[i].name == "qdbFamily")
            if (const auto* family = w.filterCombo(static_cast<int>(i));
                family && data::longOf(family->Value()) > 1)
                s.report->GetFmlyStr = "Family : " + family->Text().toStdString();
    s.report->GetDateRange = acntSmryDateRange(asfDateOf(w, 0), asfDateOf(w, 1));
    s.report->GetRptName = acntSmryRptName(asfChecked(w, 0), asfChecked(w, 1), asfChecked(w, 2));
    s.report->GetFilter(asfFilterText(s, w));
    quillon::clsRptPrintParams params = *s.report->oRptPrintParams();
    if (!s.draft) params.bPrintToScreen = true;
    try {
        engine->print(s.report, id, params);
    } catch (const std::exception& e) {
        widgets::MsgBox(std::string("The accounts summary could not be printed.\n") + e.what(),
                        widgets::msgbox::OKOnly | widgets::msgbox::Critical);
    }
    s.report->CloseRows();
}

// The subscriber or family, the category, the start dates and the three kinds of account.
void asfFilters(ui::BrowseDesc& d)
{
    const std::string clients = data::agencyClientsTable();
    // With a family chosen the subscriber picker offers its members alone.
    d.filters = ui::personFilters(
        {.column = "Indv_Sno", .clients = clients, .paramPrefix = "Asf", .subscriberAmongFamily = true});
    // Another subscriber or family starts the column conditions afresh.
    for (ui::BrowseFilter& person : d.filters) person.dropsColumnFilters = true;
    ui::BrowseFilter category = ui::BrowseFilter::combo("Category", ui::codeList(13), "Indv_Catg1", "AsfCatg");
    category.name = "txtIndvCatg";
    // Go lets every category in again, the rest of the choices kept.
    category.clearCaption = "Go";
    category.clearName = "cmdFilterCategory";
    category.clearTip = "UnFilter Category";
    d.filters.push_back(std::move(category));
    ui::BrowseFilter dates = ui::BrowseFilter::dateRange("Start Date", "Pass_Date", "AsfFrom", "AsfUpto");
    dates.openEnded = true;
    dates.name = "mhdFrom";
    dates.name2 = "mhdUpto";
    d.filters.push_back(std::move(dates));
    const char* boxCaptions[] = {"Continue A/c(s)", "Matured A/c(s)", "Transferred A/c(s)"};
    const char* boxNames[] = {"chkContinue", "chkMature", "chkTransfer"};
    for (int i = 0; i < 3; ++i) {
        ui::BrowseFilter box = ui::BrowseFilter::check(boxCaptions[i], kAsfGroupParams[i], "");
        box.name = boxNames[i];
        box.initial = i == 0;
        box.panelRow = 3;
        box.panelColumn = i;
        d.filters.push_back(std::move(box));
    }
}

// The pickers named, set to nothing chosen.
void asfClearPickers(ui::BrowseWindow& w, std::initializer_list<const char*> names)
{
    const auto& filters = w.model()->desc().filters;
    for (const char* name : names)
        for (std::size_t i = 0; i < filters.size(); ++i)
            if (filters[i].name == name)
                if (widgets::QDBCombo* picker = w.filterCombo(static_cast<int>(i))) picker->setValue(dao::Variant());
}

// Print, Def. Rpt. and Print Setup, each through the summary's report.
void asfButtons(ui::BrowseDesc& d, const std::shared_ptr<AsfState>& s)
{
    d.buttons.push_back({"&Print", "cmdPrint", [w = std::weak_ptr<AsfState>(s)](ui::BrowseWindow& window) {
                             if (const auto state = w.lock()) asfPrint(window, *state);
                         }});
    d.buttons.push_back({"&Def. Rpt.", "cmdRptDef", [w = std::weak_ptr<AsfState>(s)](ui::BrowseWindow& window) {
                             const auto state = w.lock();
                             if (!state) return;
                             if (const std::shared_ptr<ui::RptEngine> engine = asfEngine())
                                 state->layout.define(*engine, &window);
                         }});
    d.buttons.push_back({"Print &Setup", "cmdPrintSetup", [w = std::weak_ptr<AsfState>(s)](ui::BrowseWindow& window) {
                             const auto state = w.lock();
                             if (!state) return;
                             if (const std::shared_ptr<ui::RptEngine> engine = asfEngine()) {
                                 quillon::clsRptPrintParams& p = *state->report->oRptPrintParams();
                                 if (engine->pageControl(p, &window)) state->draft = !p.bPrintToScreen;
                             }
                         }});
}

ui::BrowseDesc asfDesc(const std::shared_ptr<AsfState>& s)
{
    using K = dao::ColumnKind;
    ui::BrowseDesc d;
    d.caption = kAsfCaption;
    d.database = &gdbPos;
    // Client by client down the name index: the first page by name reads no more than it shows.
    const dao::QueryDesc rows = acntSmryRows(s->table->name(), ui::HolderJoin::HoldersFirst);
    d.query.sql = rows.sql;
    d.query.columns = {
        {"SrNo", "SrNo", K::Integer, "", 5},
        {"Indv_Name", "Subscriber", K::Text, "", 28},
        {"Scheme", "Scheme", K::Text, "", 8},
        {"Acnt_No", "A/c No", K::Text, "", 12, "numAcntNo"},
        {"Pass_Date", "Start Date", K::Date, "", 11},
        {"Deno_Amt", "Deno.Amt.", K::Money, "0.00", 12},
        {"Status", "Status", K::Text, "", 11},
        {"Mat_Date", "Mat Date", K::Date, "", 11},
        {"Mat_Amt", "Mat Amt.", K::Money, "##,##,##,##0.00", 14},
        {"Acnt_Bal", "A/c Balance", K::Money, "##,##,##,##0.00", 14},
        {"Loan_Bal", "Loan Bal.", K::Money, "##,##,##,##0.00", 14},
        {"Net_Bal", "Net Bal.", K::Money, "##,##,##,##0.00", 14},
    };
    d.query.sql = "SELECT 0 AS SrNo, r.* FROM (" + rows.sql + ") AS r";
    d.query.defaultOrder = rows.defaultOrder;
    d.keyColumn = "Schm_Idno";
    d.lineNumberColumn = "SrNo";
    d.totalsLine = false;
    d.lookedUp["Scheme"] = [](const dao::Variant& v) -> dao::Variant {
        return data::rules::GetSchemeName(static_cast<std::uint8_t>(v.isNull() ? 0 : v.toLong()));
    };
    d.lookedUp["Status"] = [](const dao::Variant& v) -> dao::Variant {
        return data::rules::GetStatusName(static_cast<std::int16_t>(v.isNull() ? 0 : v.toLong()));
    };
    d.countText = [](long n) { return QString::number(n) + " A/cs"; };
    // Nothing narrowing the list: its count from the client indexes, not
    // every row sorted by its key to be counted in pieces.
    d.statedCount = [table = s->table->name()](const ui::BrowseCriteria& c) -> std::optional<ui::BrowseStatedCount> {
        if (!c.where.empty() || !c.query.empty()) return std::nullopt;
        return ui::BrowseStatedCount{acntSmryListedCount(gdbPos, table, data::agencyClientsTable()), {}};
    };
    d.countName = "lblTotalAcs";
    d.sortButtons = ui::BrowseDesc::SortButtons::Marked;
    d.unsortable = {"SrNo", "Loan_Bal", "Net_Bal"};
    d.columnFilters = true;
    d.columnFilterHook = [w = std::weak_ptr<AsfState>(s)](ui::BrowseWindow& window, const ui::GridFilterChoice& c)
        -> std::optional<ui::GridCondition> {
        const auto state = w.lock();
        if (!state) return std::nullopt;
        return asfColumnFilter(*state, window, c);
    };

    asfFilters(d);
    d.refillOnLeave = true;
    d.moreCriteria = [w = std::weak_ptr<AsfState>(s)](ui::BrowseCriteria& c) {
        if (const auto state = w.lock()) asfFollowBoxes(*state, c.params);
    };

    asfButtons(d, s);
    return d;
}

}  // namespace

ui::BrowseWindow* newAcntSmryWindow(QWidget* parent)
{
    auto state = std::make_shared<AsfState>();
    state->table = std::make_unique<data::WorkTable>(gdbPos, data::kRptWorkTablePrefix, acntSmryDesc());
    auto* w = new ui::BrowseWindow(asfDesc(state), parent);
    ui::dressBrowse(w, {.window = "frmAcntSmry",
                        .grid = "GrdAcntSmry",
                        .refreshName = "cmdShowAll",
                        .refreshText = "     S&how All"});
    // Show All drops the column conditions and the subscriber's and family's,
    // and the pickers show it: nothing chosen. The category, dates and status
    // boxes stay, as shown.
    QObject::disconnect(w->cmdRefresh(), &QPushButton::clicked, w, nullptr);
    QObject::connect(w->cmdRefresh(), &QPushButton::clicked, w, [w] {
        w->clearColumnFilters();
        asfClearPickers(*w, {"qdbFamily", "qdbSubscriber"});
        w->Refresh();
    });
    w->setProperty("kdAcntSmryTable", QString::fromStdString(state->table->name()));
    // The rows (and the report reading them) go with the window.
    QObject::connect(w, &QObject::destroyed, [state]() mutable { state.reset(); });
    return w;
}

std::string acntSmryTableOf(const ui::BrowseWindow& w)
{
    return w.property("kdAcntSmryTable").toString().toStdString();
}

}  // namespace kd::crossscheme
