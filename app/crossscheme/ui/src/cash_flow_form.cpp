#include <crossscheme/cash_flow_form.h>

#include <crossscheme/rpt_cash_flow.h>

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <ui/browseview.h>
#include <ui/fitform.h>
#include <ui/grid_popups.h>
#include <ui/person_filters.h>
#include <ui/rptparams.h>
#include <widgets/busycursor.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <dao/clock.h>
#include <dao/format.h>
#include <dao/text.h>

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <charconv>
#include <optional>

namespace kd::crossscheme {

namespace {

constexpr const char* kCffCaption = "Cash Flow";
// The filters of every view: family, client, then the period's two ends.
constexpr int kCffFamily = 0;
constexpr int kCffSubscriber = 1;
constexpr int kCffFrom = 2;
constexpr int kCffUpto = 3;

std::optional<long> cffYear(const dao::QueryParams& params, const char* name)
{
    const auto it = params.find(name);
    if (it == params.end() || it->second.isNull() || it->second.isEmpty()) return std::nullopt;
    const std::string text = dao::trim(it->second.toString());
    long year = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), year);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return year;
}

void cffAnd(std::string& where, const std::string& condition)
{
    where = where.empty() ? condition : "(" + where + ") AND " + condition;
}

// The detailed view's date range, the current month at first. With either
// end blank the range may hold every movement of the agency: then the
// table is read in its own order (`whole`), each page by one pass, and
// nothing is copied: a copy of every movement costs more than the passes
// for the pages a user reads.
void cffAddMonthRange(ui::BrowseDesc& d, std::string whole)
{
    const dao::Date today = dao::Date::today();
    const dao::Date first = dao::Date::fromYmd(today.year(), today.month(), 1);
    ui::BrowseFilter range = ui::BrowseFilter::dateRange("Tran. Date", "Tran_Date", "CfFrom", "CfUpto");
    range.openEnded = true;
    range.name = "mhdFrom";
    range.name2 = "mhdUpto";
    range.initial = first;
    range.initial2 = dao::dateAdd("d", -1, dao::dateAdd("m", 1, first));
    d.filters.push_back(range);
    d.sortButtons = ui::BrowseDesc::SortButtons::Marked;
    d.moreCriteria = [whole = std::move(whole)](ui::BrowseCriteria& c) {
        const auto open = [&c](const char* param) {
            const auto at = c.params.find(param);
            return at == c.params.end() || at->second.isNull() || at->second.isEmpty();
        };
        if (!open("CfFrom") && !open("CfUpto")) return;
        c.query = whole;
    };
}

// The summed views' range of years: the years the movements fall in, as the
// table was filled at opening; the upper end offers one more. A blank end is no bound.
void cffAddYearRange(ui::BrowseDesc& d, CashFlowView v, const std::vector<long>& years)
{
    const std::string year = v == CashFlowView::Yearly ? "Duration" : "Yr";
    const long now = dao::Date::today().year();
    ui::BrowseFilter from = ui::BrowseFilter::choice("From", "", "CfYearFrom", {{"", dao::Variant()}});
    from.name = "cmbYearFrom";
    ui::BrowseFilter upto = ui::BrowseFilter::choice("Upto", "", "CfYearUpto", {{"", dao::Variant()}});
    upto.name = "cmbYearUpto";
    for (long y : years) {
        from.choices.emplace_back(std::to_string(y), static_cast<std::int32_t>(y));
        upto.choices.emplace_back(std::to_string(y), static_cast<std::int32_t>(y));
    }
    if (!years.empty())
        upto.choices.emplace_back(std::to_string(years.back() + 1), static_cast<std::int32_t>(years.back() + 1));
    const auto indexOf = [](const ui::BrowseFilter& f, long y) {
        for (std::size_t i = 1; i < f.choices.size(); ++i)
            if (f.choices[i].second.toLong() == y) return static_cast<int>(i);
        return 0;
    };
    from.initial = indexOf(from, now);
    upto.initial = indexOf(upto, now + 1);
    d.filters.push_back(from);
    d.filters.push_back(upto);
    d.moreCriteria = [year](ui::BrowseCriteria& c) {
        // A summed view groups every year of the table: once a reading, for its pages, count and totals.
        c.readOnce = true;
        if (const auto y = cffYear(c.params, "CfYearFrom")) {
            c.params["CfYearFromN"] = static_cast<std::int32_t>(*y);
            cffAnd(c.where, year + " >= :CfYearFromN");
        }
        if (const auto y = cffYear(c.params, "CfYearUpto")) {
            c.params["CfYearUptoN"] = static_cast<std::int32_t>(*y);
            cffAnd(c.where, year + " <= :CfYearUptoN");
        }
    };
}

// Whose movements the window shows: in group mode the current agency's; a
// group's own session every agency's of its file, its members' accounts.
std::optional<long> cffAgency()
{
    return gbGroupMode ? std::optional<long>(gnAgntSno) : std::nullopt;
}
// Whether the views show every agency's rows: a group's own session.
bool cffEveryAgency() { return !cffAgency(); }

}  // namespace

frmCashFlow::frmCashFlow(QWidget* parent) : QWidget(parent)
{
    setObjectName("frmCashFlow");
    setWindowTitle(kCffCaption);
    setAttribute(Qt::WA_DeleteOnClose);
    // Opening reads what the last ReBuild left; it never fills the table.
    try {
        years_ = CashFlowYears(gdbPos, kCashFlowTable, cffAgency());
    } catch (const std::exception& e) {
        widgets::MsgBox(std::string("The cash flow could not be read.\n") + e.what(),
                        widgets::msgbox::OKOnly | widgets::msgbox::Critical, kCffCaption);
    }
    build();
}

frmCashFlow::~frmCashFlow()
{
    // The lists go before the state their hooks read.
    for (ui::BrowseWindow*& w : views_) {
        delete w;
        w = nullptr;
    }
}

ui::BrowseWindow* frmCashFlow::makeView(CashFlowView v)
{
    ui::BrowseDesc d;
    d.caption = kCffCaption;
    d.database = &gdbPos;
    d.query = CashFlowRows(v, kCashFlowTable, cffEveryAgency());
    d.params[kCashFlowAgencyParam] = static_cast<std::int32_t>(gnAgntSno);
    d.lineNumberColumn = "SrNo";
    d.unsortable = {"SrNo"};
    d.columnFilters = true;
    d.refillOnLeave = true;
    // A line number is no value of the rows: nothing to filter by.
    d.columnFilterHook = [](ui::BrowseWindow& w, const ui::GridFilterChoice& choice) -> std::optional<ui::GridCondition> {
        const auto& columns = w.popups()->columns();
        if (choice.column == w.model()->columnOf("SrNo")) {
            widgets::MsgBox("The serial number is no condition: filter by another column.",
                            widgets::msgbox::OKOnly | widgets::msgbox::Exclamation, kCffCaption);
            return std::nullopt;
        }
        return ui::GridFilterCondition(columns[static_cast<std::size_t>(choice.column)], choice.op, choice.value);
    };
    // With a family chosen the client picker offers its members alone.
    d.filters = ui::personFilters({.column = "Indv_Sno",
                                   .clients = data::agencyClientsTable(),
                                   .paramPrefix = "Cf",
                                   .subscriberAmongFamily = true});
    // A family or client chosen replaces the cell filters.
    d.filters[kCffFamily].dropsColumnFilters = d.filters[kCffSubscriber].dropsColumnFilters = true;
    if (v == CashFlowView::Detailed)
        cffAddMonthRange(d, CashFlowRows(v, kCashFlowTable, cffEveryAgency(), CashFlowReading::InTableOrder).sql);
    else
        cffAddYearRange(d, v, years_);
    d.filters[kCffFrom].panelRow = d.filters[kCffUpto].panelRow = 1;
    d.filters[kCffFrom].panelColumn = 0;
    d.filters[kCffUpto].panelColumn = v == CashFlowView::Detailed ? 0 : 1;
    auto* w = new ui::BrowseWindow(std::move(d));
    w->setObjectName(QString("lstCashFlow%1").arg(static_cast<int>(v)));
    // How each cell filter reads on the report's filter line, in the order
    // the user set them; a refused filter leaves the column's as it was.
    if (ui::GridPopups* p = w->popups()) {
        const auto kit = p->onFilter;
        p->onFilter = [this, v, w, kit](const ui::GridFilterChoice& choice) {
            const auto conditionOf = [w](int column) -> std::optional<ui::GridCondition> {
                const auto& held = w->columnConditions();
                const auto it = held.find(column);
                if (it == held.end()) return std::nullopt;
                return it->second;
            };
            const std::optional<ui::GridCondition> before = conditionOf(choice.column);
            if (kit) kit(choice);
            const std::optional<ui::GridCondition> after = conditionOf(choice.column);
            if (!after) return;
            if (before && before->sql == after->sql && before->params == after->params) return;
            auto& pieces = filterPieces_[static_cast<std::size_t>(v)];
            std::erase_if(pieces, [&](const auto& piece) { return piece.first == choice.column; });
            const auto& columns = w->model()->desc().query.columns;
            pieces.emplace_back(choice.column,
                                CashFlowFilterPiece(columns[static_cast<std::size_t>(choice.column)].name,
                                                    choice.op == ui::GridFilterOp::NotEqual,
                                                    choice.value.toStdString()));
        };
    }
    // The grid's fill on the progress bar.
    connect(w->model(), &ui::BrowseModel::reloaded, this, [this, w] { showFill(w); });
    return w;
}

void frmCashFlow::build()
{
    auto* top = new QHBoxLayout;
    auto* group = new QButtonGroup(this);
    const char* captions[] = {"Detailed", "Monthly", "Quarterly", "Yearly"};
    for (int i = 0; i < 4; ++i) {
        options_[static_cast<std::size_t>(i)] = new QRadioButton(captions[i], this);
        options_[static_cast<std::size_t>(i)]->setObjectName(QString("OptDuration%1").arg(i));
        group->addButton(options_[static_cast<std::size_t>(i)], i);
        top->addWidget(options_[static_cast<std::size_t>(i)]);
    }
    top->addStretch();
    options_[0]->setChecked(true);
    connect(group, &QButtonGroup::idClicked, this, [this](int id) { ShowView(static_cast<CashFlowView>(id)); });

    stack_ = new QStackedWidget(this);

    progress_ = new QProgressBar(this);
    progress_->setObjectName("PB1");
    progress_->setRange(0, kCashFlowSteps);
    progress_->setValue(0);

    auto* buttons = new QHBoxLayout;
    const auto button = [&](const char* caption, const char* name, void (frmCashFlow::*slot)()) {
        auto* b = new QPushButton(tr(caption), this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
    };
    button("&Show All", "cmdShowAll", &frmCashFlow::ShowAll);
    auto* rebuild = new QPushButton(tr("&ReBuild"), this);
    rebuild->setObjectName("cmdRebuild");
    rebuild->setAutoDefault(false);
    connect(rebuild, &QPushButton::clicked, this, [this] { RebuildCashFlow(); });
    buttons->addWidget(rebuild);
    button("&Define Rpt.", "cmdRptDef", &frmCashFlow::DefineRpt);
    button("&Print Setup", "cmdPrintSetup", &frmCashFlow::PrintSetup);
    button("P&rint", "cmdPrint", &frmCashFlow::Print);
    buttons->addStretch();
    buttons->addWidget(progress_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(stack_, 1);
    layout->addLayout(buttons);
    // The Detailed view reads its month as it is made; the others wait until shown.
    stack_->setCurrentWidget(current());
}

// A reading done, for the view on show: the bar full at its count of rows.
// The list reads its pages as they come into view, so the share read so far
// is no progress: it would stand at the first page's part of a long month.
void frmCashFlow::showFill(ui::BrowseWindow* w)
{
    if (w != views_[static_cast<std::size_t>(view_)] || !progress_) return;
    long total = 0;
    try {
        total = w->model()->totalRows();
    } catch (const std::exception&) {
        total = 0;  // the list tells its own reading errors
    }
    if (total <= 0) {
        progress_->setValue(0);
        return;
    }
    progress_->setRange(0, static_cast<int>(total));
    progress_->setValue(static_cast<int>(total));
}

ui::BrowseWindow* frmCashFlow::view(CashFlowView v) const
{
    ui::BrowseWindow*& w = views_[static_cast<std::size_t>(v)];
    if (w) return w;
    auto* self = const_cast<frmCashFlow*>(this);
    w = self->makeView(v);
    stack_->addWidget(w);
    // The window's own Close closes this one.
    connect(w->cmdClose(), &QPushButton::clicked, self, &QWidget::close);
    // Its first reading came before the connections above.
    self->showFill(w);
    return w;
}

widgets::QDBCombo* frmCashFlow::family() const { return current()->filterCombo(kCffFamily); }
widgets::QDBCombo* frmCashFlow::subscriber() const { return current()->filterCombo(kCffSubscriber); }

QSize frmCashFlow::sizeHint() const
{
    QSize s = QWidget::sizeHint();
    const ui::BrowseWindow* w = views_[static_cast<std::size_t>(view_)];
    if (!w) return s;
    const QMargins outer = layout() ? layout()->contentsMargins() : QMargins();
    const QMargins inner = w->layout() ? w->layout()->contentsMargins() : QMargins();
    s.setWidth(std::max(s.width(), ui::wholeColumnsWidth(w->grid()) + outer.left() + outer.right() + inner.left() +
                                       inner.right()));
    return s;
}

void frmCashFlow::ShowView(CashFlowView v)
{
    if (v == view_) return;
    // The family and the client go with the user from view to view.
    const dao::Variant fam = family()->Value();
    const dao::Variant sub = subscriber()->Value();
    // A view made now has just read its rows, with no family or client: a
    // summed view groups the whole table, and reading it again doubles the wait.
    const bool fresh = views_[static_cast<std::size_t>(v)] == nullptr;
    view_ = v;
    options_[static_cast<std::size_t>(v)]->setChecked(true);
    // None chosen clears the picker without reading its list: the clients' is the agency's whole.
    family()->setValue(fam);
    subscriber()->setValue(sub);
    stack_->setCurrentWidget(current());
    updateGeometry();  // the frame grows to a wider view's columns
    if (!fresh || !fam.isNull() || !sub.isNull()) current()->Refresh();
}

bool frmCashFlow::RebuildCashFlow()
{
    progress_->setRange(0, kCashFlowSteps);
    progress_->setValue(0);
    try {
        widgets::BusyCursor busy;
        FillCashFlow(gdbPos, kCashFlowTable, cffAgency(),
                     [this](int done) { progress_->setValue(done); });
    } catch (const std::exception& e) {
        progress_->setValue(0);
        widgets::MsgBox(std::string("The cash flow could not be made again; it stays as it was.\n") + e.what(),
                        widgets::msgbox::OKOnly | widgets::msgbox::Critical, kCffCaption);
        return false;
    }
    progress_->setValue(0);
    current()->Refresh();
    return true;
}

void frmCashFlow::ShowAll()
{
    for (std::size_t i = 0; i < views_.size(); ++i) {
        if (!views_[i]) continue;
        views_[i]->filterCombo(kCffSubscriber)->setValue(dao::Variant());
        views_[i]->clearColumnFilters();
        filterPieces_[i].clear();
        // The kit's Remove drops the sort as well.
        if (ui::GridPopups* p = views_[i]->popups(); p && p->onRemove) p->onRemove();
    }
    current()->Refresh();
}

std::string frmCashFlow::filterText(CashFlowView v) const
{
    // Only the conditions the view still holds (Remove drops one).
    const auto& held = view(v)->columnConditions();
    std::string text;
    for (const auto& [column, piece] : filterPieces_[static_cast<std::size_t>(v)])
        if (held.count(column)) text += piece;
    return text;
}

std::string frmCashFlow::rangeText() const
{
    const auto boxText = [this](int i, int part) {
        auto* box = qobject_cast<QLineEdit*>(current()->filterControl(i, part));
        return box ? dao::trim(box->text().toStdString()) : std::string();
    };
    if (view_ == CashFlowView::Detailed) {
        const std::string from = boxText(kCffFrom, 0), upto = boxText(kCffFrom, 1);
        const bool hasFrom = dao::Date::fromDmy(from).has_value(), hasUpto = dao::Date::fromDmy(upto).has_value();
        if (hasFrom && hasUpto) return "From : " + from + "   To : " + upto;
        if (hasFrom) return "From Date : " + from;
        if (hasUpto) return "Upto Date : " + upto;
        return {};
    }
    const auto yearText = [this](int i) {
        auto* box = qobject_cast<QComboBox*>(current()->filterControl(i));
        return box ? dao::trim(box->currentText().toStdString()) : std::string();
    };
    const std::string from = yearText(kCffFrom), upto = yearText(kCffUpto);
    if (!from.empty() && !upto.empty()) return "From Year : " + from + " To Year : " + upto;
    if (!from.empty()) return "From Year : " + from;
    if (!upto.empty()) return " UpTo Year : " + upto;
    return {};
}

void frmCashFlow::DefineRpt()
{
    if (const std::shared_ptr<ui::RptEngine> engine = ui::providedRptEngine()) layout_.define(*engine, this);
}

void frmCashFlow::PrintSetup()
{
    if (const std::shared_ptr<ui::RptEngine> engine = ui::providedRptEngine())
        layout_.pageSetup(*engine, printParams_, this);
}

void frmCashFlow::Print()
{
    ui::BrowseWindow* w = current();
    if (w->model()->rowCount() == 0) {
        widgets::MsgBox("No Entry Found", widgets::msgbox::OKOnly, kCffCaption);
        return;
    }
    const std::shared_ptr<ui::RptEngine> engine = ui::providedRptEngine();
    if (!engine) {
        widgets::MsgBox("The report engine is not ready.", widgets::msgbox::OKOnly | widgets::msgbox::Critical);
        return;
    }
    auto report = std::make_shared<clsPrCashFlow>();
    if (!layout_.settle(*engine, *report->oRptID(), this)) return;
    // The report's own order: client, account, date.
    const ui::BrowseCriteria& c = w->model()->criteria();
    dao::QueryDesc rows = CashFlowRows(view_, kCashFlowTable, cffEveryAgency());
    // Read as the list read them: an open range in the table's order.
    if (!c.query.empty()) rows.sql = c.query;
    report->GetCashFlow(rows, c.where, c.params);
    report->GetRptOption(static_cast<std::uint8_t>(view_));
    const dao::Variant fam = family()->Value();
    if (!fam.isNull() && fam.toLong() > 1) report->GetFmlyStr("Family : " + family()->Text().toStdString());
    report->GetDateRange(rangeText());
    report->GetRptName(CashFlowTitle(view_));
    report->GetFilter(filterText(view_));
    *report->oRptPrintParams() = printParams_;
    engine->print(report, *report->oRptID(), *report->oRptPrintParams());
    close();
}

}  // namespace kd::crossscheme
