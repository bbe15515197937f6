/*
 * Supplies period filters for browse lists and two windows that show figures below their lists.
 * Filter choices become query parameters; chosenPeriod or chosenFinYear turns these into a period
 * or a year, and the description's readable test holds the list back until that succeeds. After a
 * reload, listed takes the same parameters again, gets its figures through the callback and fills
 * the labels. The windows address filters by position, so the order in which they are built is
 * part of the contract.
 */
#include <ui/period_view.h>

#include <kd/data/amount_words.h>
#include <kd/data/current_agency.h>
#include <ui/browse_look.h>
#include <widgets/messages.h>

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

#include <exception>
#include <utility>

namespace kd::ui {

namespace {

constexpr const char* kPvAmountFormat = "##,##,##,##0.00";
constexpr int kPvMonthWise = 1, kPvQuarterWise = 2, kPvFinYearWise = 3;
constexpr const char* kPvFinYearParam = "PvFinYear";

// Missing, null and empty parameters all count as not chosen; that is how the blank entry of a
// list reads.
std::optional<int> pvNumber(const dao::QueryParams& params, const char* name)
{
    const auto it = params.find(name);
    if (it == params.end() || it->second.isNull() || it->second.isEmpty()) return std::nullopt;
    return static_cast<int>(it->second.toLong());
}

// A list whose first entry is blank: nothing chosen.
BrowseFilter pvList(const char* caption, const char* param, const char* name,
                    std::vector<std::pair<std::string, dao::Variant>> entries, int row, int column)
{
    // Moves the real entries to positions 1 and up, so that position 0 means nothing chosen.
    // kindChosen and periodPicked rely on this.
    entries.insert(entries.begin(), {"", dao::Empty});
    BrowseFilter f = BrowseFilter::choice(caption, "", param, std::move(entries));
    f.name = name;
    f.panelRow = row;
    f.panelColumn = column;
    return f;
}

std::vector<std::pair<std::string, dao::Variant>> pvFinYears(const std::optional<data::Period>& span)
{
    std::vector<std::pair<std::string, dao::Variant>> years;
    // The labels come from finYearLabels itself, so finYearOfLabel is expected to read them back
    // and its result is dereferenced unchecked. Without a span the list of years is empty.
    if (span)
        for (const std::string& label : data::finYearLabels(span->first, span->last))
            years.emplace_back(label, *data::finYearOfLabel(label));
    return years;
}

QString pvAmount(dao::Currency c)
{
    return QString::fromStdString(data::modLibMisc::FormatIndian(dao::Variant(c), kPvAmountFormat));
}

// Caption and value lines under a list's grid.
QWidget* pvFigures(QWidget* parent, std::initializer_list<std::pair<const char*, QLabel*>> lines)
{
    auto* foot = new QWidget(parent);
    auto* lay = new QGridLayout(foot);
    int row = 0;
    for (const auto& [caption, value] : lines) {
        // pvValue makes its labels without a parent; from here foot owns and deletes them.
        value->setParent(foot);
        lay->addWidget(new QLabel(QString::fromUtf8(caption), foot), row, 0);
        lay->addWidget(value, row, 1);
        ++row;
    }
    // Column 2 holds nothing and takes up the spare width, which keeps captions and values
    // together on the left.
    lay->setColumnStretch(2, 1);
    return foot;
}

QLabel* pvValue(const char* name, const QString& text = {})
{
    auto* l = new QLabel(text);
    l->setObjectName(name);
    return l;
}

void pvPrompt(const std::string& what)
{
    widgets::MsgBox(" Please select the " + what, widgets::msgbox::OKOnly | widgets::msgbox::Information,
                    widgets::kProgramTitleCaps);
}

}  // namespace

std::optional<std::int32_t> groupAgent()
{
    // Empty outside group mode; callers pass that on as no agent named.
    return gbGroupMode ? std::optional<std::int32_t>(static_cast<std::int32_t>(gnAgntSno)) : std::nullopt;
}

std::vector<BrowseFilter> periodFilters(const std::optional<data::Period>& span)
{
    std::vector<std::pair<std::string, dao::Variant>> years, months, quarters;
    // Calendar years, both ends included: a span from May 2019 to February 2021 offers 2019, 2020
    // and 2021. Without a span just the blank entry remains.
    if (span)
        for (int y = span->first.year(); y <= span->last.year(); ++y) years.emplace_back(std::to_string(y), y);
    // The value stored is the position plus one, so the first month is 1; the quarters below
    // follow the same rule.
    for (std::size_t i = 0; i < data::periodMonthNames().size(); ++i)
        months.emplace_back(data::periodMonthNames()[i], static_cast<int>(i + 1));
    for (std::size_t i = 0; i < data::periodQuarterNames().size(); ++i)
        quarters.emplace_back(data::periodQuarterNames()[i], static_cast<int>(i + 1));

    // No kind until the user picks one: the blank first choice has no button.
    BrowseFilter kind = BrowseFilter::choice("Period", "", "PvKind",
                                             {{"", dao::Empty},
                                              {"Month Wise", kPvMonthWise},
                                              {"Quarter Wise", kPvQuarterWise},
                                              {"Financial Year Wise", kPvFinYearWise}});
    kind.choiceNames = {"", "optMonthWise", "optQuarterWise", "optFinYear"};
    kind.panelRow = 0;
    // The order here gives the filter positions. Each year list must directly follow its month or
    // quarter list, because periodPicked looks at the list before it. The two year lists have
    // separate parameters, PvYear and PvYear1, so that emptying one does not touch the other.
    return {kind,
            pvList("Month", "PvMonth", "cmbMonth", months, 1, 0),
            pvList("Year", "PvYear", "cmbYear", years, 1, 1),
            pvList("Quarter", "PvQuarter", "cmbQuater", quarters, 2, 0),
            pvList("Year", "PvYear1", "cmbYear1", years, 2, 1),
            pvList("Fin. Year", kPvFinYearParam, "cmbFinYear", pvFinYears(span), 3, 0)};
}

std::optional<data::Period> chosenPeriod(const dao::QueryParams& p)
{
    // Just the lists of the chosen kind count: month 4 without PvYear gives nothing, even if
    // PvFinYear is filled. An empty kind equals none of the constants and so ends at nullopt.
    const std::optional<int> kind = pvNumber(p, "PvKind");
    if (kind == kPvMonthWise) {
        const auto month = pvNumber(p, "PvMonth"), year = pvNumber(p, "PvYear");
        if (month && year) return data::monthPeriod(*month, *year);
    } else if (kind == kPvQuarterWise) {
        const auto quarter = pvNumber(p, "PvQuarter"), year = pvNumber(p, "PvYear1");
        if (quarter && year) return data::quarterPeriod(*quarter, *year);
    } else if (kind == kPvFinYearWise) {
        if (const auto year = pvNumber(p, kPvFinYearParam)) return data::finYearPeriod(*year);
    }
    return std::nullopt;
}

std::function<void(BrowseCriteria&)> periodCriteria(std::string column, std::string agentColumn)
{
    return [column = std::move(column), agentColumn = std::move(agentColumn)](BrowseCriteria& c) {
        // The period and the group agent are looked up when the criteria are built, not when this
        // function object is made, so a later change of either takes effect.
        data::addPeriodCondition(c.where, c.params, column, chosenPeriod(c.params), agentColumn, groupAgent(), "PvPeriod");
    };
}

namespace {

// A period list reads only a whole period: until then the figures shown stay.
BrowseDesc pvWholePeriods(BrowseDesc d)
{
    d.readable = [](const BrowseCriteria& c) { return chosenPeriod(c.params).has_value(); };
    return d;
}

}  // namespace

// Wraps the description in pvWholePeriods before the base class sees it, replacing any readable
// test it came with. The description must carry the filters of periodFilters in their order, since
// the code below reaches them by position.
PeriodSumsWindow::PeriodSumsWindow(BrowseDesc desc, Sums sums, QWidget* parent)
    : BrowseWindow(pvWholePeriods(std::move(desc)), parent),
      sums_(std::move(sums)),
      totAmt_(pvValue("lblTotAmt")),
      commAmt_(pvValue("lblCommAmt"))
{
    dressBrowse(this, {.zoomShown = false, .refreshShown = false});
    addBottomWidget(pvFigures(this, {{"Total Amount Deposited", totAmt_}, {"Commission Amount", commAmt_}}));

    // The other kinds' lists are emptied and closed before the list is read.
    if (auto* list = qobject_cast<QComboBox*>(filterControl(PeriodFilter::Kind)))
        connect(list, &QComboBox::currentIndexChanged, this, [this](int at) { kindChosen(at); });
    // Called once by hand, because the connection reports later changes and not the starting
    // choice; without it the lists of the other kinds would start out enabled.
    kindChosen(choice(PeriodFilter::Kind));
    // activated reports the user's own picks, even of the entry already shown, but not changes
    // made by code. So the lists that kindChosen empties raise no prompts.
    for (int list = PeriodFilter::Month; list <= PeriodFilter::FinYear; ++list)
        if (auto* box = qobject_cast<QComboBox*>(filterControl(list)))
            connect(box, &QComboBox::activated, this, [this, list] { periodPicked(list); });
    connect(model(), &BrowseModel::reloaded, this, [this] { listed(); });
}

void PeriodSumsWindow::kindChosen(int kind)
{
    using namespace PeriodFilter;
    // Pairs each list with its kind. The kind constants 1 to 3 equal the positions in the Period
    // list, so a position can be compared with them directly.
    const std::pair<int, int> lists[] = {{Month, kPvMonthWise},     {Year, kPvMonthWise},
                                         {Quarter, kPvQuarterWise}, {QuarterYear, kPvQuarterWise},
                                         {FinYear, kPvFinYearWise}};
    for (const auto& [list, of] : lists) {
        // Kind 2, for example, blanks and disables Month, Year and FinYear and opens the two
        // quarter lists. Kind 0 matches nothing, so all five lists are blanked and closed.
        if (of != kind) setChoice(list, 0);
        if (QWidget* w = filterControl(list)) w->setEnabled(of == kind);
    }
}

// A pick that leaves the period incomplete says what is missing: the year's
// list asks for its year, then for the month or quarter before it; the
// month's or quarter's list only for itself.
void PeriodSumsWindow::periodPicked(int list)
{
    using namespace PeriodFilter;
    const bool blank = choice(list) == 0;
    const char* missing = nullptr;
    switch (list) {
    case Month:
    case Quarter:
        if (blank) missing = list == Month ? "Month" : "Quarter";
        break;
    case Year:
    case QuarterYear:
        // A blank year asks for the year whatever the month holds; a year picked while the month
        // is blank asks for the month. list - 1 is the month or quarter list belonging to this
        // year.
        if (blank)
            missing = "Year";
        else if (choice(list - 1) == 0)
            missing = list == Year ? "Month" : "Quarter";
        break;
    case FinYear:
        if (blank) missing = "Financial Year";
        break;
    default:
        break;
    }
    // A pick that completes the period leaves missing null, and nothing is said.
    if (missing) pvPrompt(missing);
}

void PeriodSumsWindow::listed()
{
    // Read only with a whole period (see pvWholePeriods).
    const std::optional<data::Period> period = chosenPeriod(model()->criteria().params);
    if (!period) return;
    PeriodSums sums;
    try {
        // If the callback throws or is not set, sums keeps its starting values. The labels are
        // still rewritten below, so figures of an earlier period do not stay beside the new list.
        if (sums_) sums = sums_(*period, model()->criteria());
    } catch (const std::exception& e) {
        widgets::MsgBox(e.what(), widgets::msgbox::Critical, model()->desc().caption);
    }
    totAmt_->setText(pvAmount(sums.amount));
    commAmt_->setText(pvAmount(sums.earned));
    // The row count comes from the callback and not from the list, so a callback must fill rows as
    // well as the amounts.
    grid()->setEnabled(sums.rows > 0);
    if (sums.rows == 0)
        widgets::MsgBox("No Entry Found", widgets::msgbox::OKOnly | widgets::msgbox::Information,
                        widgets::kProgramTitleCaps);
}

BrowseFilter finYearFilter(const std::optional<data::Period>& span)
{
    // The blank first entry makes position 0 mean no year, which YearQuartersWindow checks for.
    std::vector<std::pair<std::string, dao::Variant>> years{{"", dao::Empty}};
    for (auto& y : pvFinYears(span)) years.push_back(std::move(y));
    BrowseFilter year = BrowseFilter::choice("Financial Year", "", kPvFinYearParam, std::move(years));
    year.name = "cmbFinYear";
    return year;
}

std::optional<int> chosenFinYear(const dao::QueryParams& params) { return pvNumber(params, kPvFinYearParam); }

BrowseDesc yearQuartersDesc(std::string caption, std::string quartersSql, const std::optional<data::Period>& span)
{
    using K = dao::ColumnKind;
    BrowseDesc d;
    d.caption = std::move(caption);
    d.keyColumn = "QNo";
    d.query.sql = std::move(quartersSql);
    // Deposit has to stay the second column: YearQuartersWindow takes its grand total from column
    // 1, counted from 0.
    d.query.columns = {{"Quarter", "Quarter", K::Text, "", 16, "QNo"}, {"Deposit", "Deposit", K::Money, "", 16, "", true}};
    // Orders by the quarter's number, as its text need not sort in calendar order.
    d.query.defaultOrder = "QNo";
    d.filters = {finYearFilter(span)};
    // The year may still be empty here and is passed on as it is, together with the group agent.
    d.moreCriteria = [](BrowseCriteria& c) { data::addYearQuarterParams(c.params, chosenFinYear(c.params), groupAgent()); };
    // No year chosen: nothing read, and the figures shown stay.
    d.readable = [](const BrowseCriteria& c) { return chosenFinYear(c.params).has_value(); };
    return d;
}

// Expects a description shaped like that of yearQuartersDesc, with the year list as filter 0 and
// the deposit as column 1.
YearQuartersWindow::YearQuartersWindow(BrowseDesc desc, Earned earned, QWidget* parent)
    : BrowseWindow(std::move(desc), parent),
      earned_(std::move(earned)),
      grandTotal_(pvValue("lblGrandTotal")),
      incentive_(pvValue("lblTotIncentive"))
{
    // The grand total stands with what it earned, below.
    dressBrowse(this, {.zoomShown = false, .refreshShown = false, .totalsShown = false});
    addBottomWidget(pvFigures(this, {{" Grand Total", grandTotal_}, {" Incentive", incentive_}}));
    connect(model(), &BrowseModel::reloaded, this, [this] { listed(); });
    // The blank entry picked: no year, no figures, and the user is told why.
    if (auto* box = qobject_cast<QComboBox*>(filterControl(0)))
        connect(box, &QComboBox::activated, this, [this] {
            if (choice(0) == 0) pvPrompt("Financial Year");
        });
}

void YearQuartersWindow::listed()
{
    const std::optional<int> year = chosenFinYear(model()->criteria().params);
    if (!year) return;  // read only with a year chosen
    // The total is taken from the rows just loaded, so the incentive rests on the same figures as
    // the list.
    const dao::Currency total = model()->total(1);
    grandTotal_->setText(pvAmount(total));
    // Starts anew on each reload, so a callback that throws does not leave the incentive of
    // another year standing.
    dao::Currency earned;
    try {
        if (earned_) earned = earned_(total, *year);
    } catch (const std::exception& e) {
        widgets::MsgBox(e.what(), widgets::msgbox::Critical, model()->desc().caption);
    }
    incentive_->setText(pvAmount(earned));
}

}  // namespace kd::ui
