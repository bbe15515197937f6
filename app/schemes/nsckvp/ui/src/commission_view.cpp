#include <nsckvp/commission_view.h>

#include <kd/data/amount_words.h>
#include <kd/data/databases.h>
#include <kd/data/genehelp.h>
#include <kd/data/getname.h>
#include <shell/agency_state.h>
#include <shell/forms.h>
#include <widgets/messages.h>

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace kd::schemes::nsckvp {

namespace {

constexpr const char* kCvwAmountFormat = "##,##,##,##0.00";
constexpr int kCvwMonthWise = 1, kCvwQuarterWise = 2, kCvwFinYearWise = 3;

std::optional<std::int32_t> cvwAgency()
{
    return gbGroupMode ? std::optional<std::int32_t>(static_cast<std::int32_t>(gnAgntSno)) : std::nullopt;
}

std::optional<int> cvwNumber(const dao::QueryParams& params, const char* name)
{
    const auto it = params.find(name);
    if (it == params.end() || it->second.isNull() || it->second.isEmpty()) return std::nullopt;
    return static_cast<int>(it->second.toLong());
}

// A list whose first entry is blank: nothing chosen.
ui::BrowseFilter cvwList(const char* caption, const char* param, const char* name,
                         std::vector<std::pair<std::string, dao::Variant>> entries, int row, int column)
{
    entries.insert(entries.begin(), {"", dao::Empty});
    ui::BrowseFilter f = ui::BrowseFilter::choice(caption, "", param, std::move(entries));
    f.name = name;
    f.panelRow = row;
    f.panelColumn = column;
    return f;
}

QString cvwAmount(dao::Currency c)
{
    return QString::fromStdString(data::modLibMisc::FormatIndian(dao::Variant(c), kCvwAmountFormat));
}

}  // namespace

std::optional<NkPeriod> commissionPeriod(const dao::QueryParams& p)
{
    const std::optional<int> kind = cvwNumber(p, "CvwKind");
    if (kind == kCvwMonthWise) {
        const auto month = cvwNumber(p, "CvwMonth"), year = cvwNumber(p, "CvwYear");
        if (month && year) return monthPeriod(*month, *year);
    } else if (kind == kCvwQuarterWise) {
        const auto quarter = cvwNumber(p, "CvwQuarter"), year = cvwNumber(p, "CvwYear1");
        if (quarter && year) return quarterPeriod(*quarter, *year);
    } else if (kind == kCvwFinYearWise) {
        if (const auto year = cvwNumber(p, "CvwFinYear")) return finYearPeriod(*year);
    }
    return std::nullopt;
}

ui::BrowseDesc commissionViewDesc()
{
    using K = dao::ColumnKind;
    ui::BrowseDesc d;
    d.caption = "NSC/KVP Commission";
    d.database = &gdbPos;
    d.keyColumn = "Trans_Sno";
    d.query.sql = periodPurchasesSql();
    d.query.columns = {
        {"SNo", "SNo.", K::Integer, "", 5, "Indv_NmPst"},
        {"Indv_NmPst", "Subscriber", K::Text, "", 28},
        {"NK_Type", "Cer. Type", K::Text, "", 8},
        {"NK_RegNo", "Reg. No", K::Text, "", 10},
        {"Brnc_Sno", "A/c Office Name", K::Text, "", 20},
        {"NK_Date", "Deposit Date", K::Date, "", 11},
        {"NK_Amount", "Amount", K::Money, "", 14, "", true},
    };
    d.query.sql = "SELECT 0 AS SNo, p.* FROM (" + d.query.sql + ") AS p";
    d.query.defaultOrder = "NK_Date";
    d.lineNumberColumn = "SNo";
    d.unsortable = {"Brnc_Sno"};
    auto code = [](dao::Recordset& rs, const char* field) {
        const dao::Variant v = rs.value(field);
        return v.isNull() || v.isEmpty() ? std::int16_t{0} : static_cast<std::int16_t>(v.toLong());
    };
    d.computed["NK_Type"] = [code](dao::Recordset& rs) {
        return dao::Variant(data::GetName::GetSchemeDesc(code(rs, "NK_Type")));
    };
    d.computed["Brnc_Sno"] = [code](dao::Recordset& rs) {
        return dao::Variant(data::GetName::GetBranchName(code(rs, "Brnc_Sno")));
    };

    // The years of every agency's purchases in the file.
    std::vector<std::pair<std::string, dao::Variant>> years, finYears, months, quarters;
    if (const std::optional<NkPeriod> span = purchaseSpan(gdbPos)) {
        for (int y = span->first.year(); y <= span->last.year(); ++y) years.emplace_back(std::to_string(y), y);
        for (const std::string& label : finYearLabels(span->first, span->last))
            finYears.emplace_back(label, *finYearOfLabel(label));
    }
    for (std::size_t i = 0; i < nkMonthNames().size(); ++i)
        months.emplace_back(nkMonthNames()[i], static_cast<int>(i + 1));
    for (std::size_t i = 0; i < nkQuarterNames().size(); ++i)
        quarters.emplace_back(nkQuarterNames()[i], static_cast<int>(i + 1));

    ui::BrowseFilter kind = ui::BrowseFilter::choice(
        "Period", "", "CvwKind",
        {{"Month Wise", kCvwMonthWise}, {"Quarter Wise", kCvwQuarterWise}, {"Financial Year Wise", kCvwFinYearWise}});
    kind.choiceNames = {"optMonthWise", "optQuarterWise", "optFinYear"};
    kind.panelRow = 0;
    d.filters = {kind,
                 cvwList("Month", "CvwMonth", "cmbMonth", months, 1, 0),
                 cvwList("Year", "CvwYear", "cmbYear", years, 1, 1),
                 cvwList("Quarter", "CvwQuarter", "cmbQuater", quarters, 2, 0),
                 cvwList("Year", "CvwYear1", "cmbYear1", years, 2, 1),
                 cvwList("Fin. Year", "CvwFinYear", "cmbFinYear", finYears, 3, 0)};
    // Only the chosen kind's lists make the period; until they do, nothing is listed.
    d.moreCriteria = [](ui::BrowseCriteria& c) {
        addPeriodCondition(c.where, c.params, commissionPeriod(c.params), cvwAgency());
    };
    return d;
}

frmViewNKICommission::frmViewNKICommission(QWidget* parent) : ui::BrowseWindow(commissionViewDesc(), parent)
{
    setObjectName("frmViewNKICommission");
    grid()->setObjectName("ssdbgNKICommission");
    cmdRefresh()->hide();
    cmdZoom()->hide();
    cmdClose()->setObjectName("cmdClose");
    cmdClose()->setText(tr("      &Close"));

    auto* foot = new QWidget(this);
    auto* lay = new QGridLayout(foot);
    totAmt_ = new QLabel(cvwAmount({}), foot);
    totAmt_->setObjectName("lblTotAmt");
    commAmt_ = new QLabel(cvwAmount({}), foot);
    commAmt_->setObjectName("lblCommAmt");
    lay->addWidget(new QLabel(tr("Total Amount Deposited"), foot), 0, 0);
    lay->addWidget(totAmt_, 0, 1);
    lay->addWidget(new QLabel(tr("Commission Amount"), foot), 1, 0);
    lay->addWidget(commAmt_, 1, 1);
    lay->setColumnStretch(2, 1);
    addBottomWidget(foot);

    // The other kinds' lists are emptied and closed before the list is read.
    if (auto* list = qobject_cast<QComboBox*>(filterControl(NkCommFilter::Kind)))
        connect(list, &QComboBox::currentIndexChanged, this, [this](int at) { kindChosen(at + 1); });
    kindChosen(choice(NkCommFilter::Kind) + 1);
    for (int list = NkCommFilter::Month; list <= NkCommFilter::FinYear; ++list)
        if (auto* box = qobject_cast<QComboBox*>(filterControl(list)))
            connect(box, &QComboBox::activated, this, [this, list] { periodPicked(list); });
    connect(model(), &ui::BrowseModel::reloaded, this, [this] { listed(); });
}

void frmViewNKICommission::kindChosen(int kind)
{
    using namespace NkCommFilter;
    const std::pair<int, int> lists[] = {{Month, kCvwMonthWise},   {Year, kCvwMonthWise},
                                         {Quarter, kCvwQuarterWise}, {QuarterYear, kCvwQuarterWise},
                                         {FinYear, kCvwFinYearWise}};
    for (const auto& [list, of] : lists) {
        if (of != kind) setChoice(list, 0);
        if (QWidget* w = filterControl(list)) w->setEnabled(of == kind);
    }
}

// A pick that leaves the period incomplete says what is missing, as leaving
// the lists does: the year's list asks for its year, then for the month or
// quarter before it; the month's or quarter's list only for itself.
void frmViewNKICommission::periodPicked(int list)
{
    using namespace NkCommFilter;
    const bool blank = choice(list) == 0;
    const char* missing = nullptr;
    switch (list) {
    case Month:
    case Quarter:
        if (blank) missing = list == Month ? "Month" : "Quarter";
        break;
    case Year:
    case QuarterYear:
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
    if (missing)
        widgets::MsgBox(std::string(" Please select the ") + missing, widgets::msgbox::OKOnly | widgets::msgbox::Information,
                        widgets::kProgramTitleCaps);
}

void frmViewNKICommission::listed()
{
    const ui::BrowseCriteria& c = model()->criteria();
    const bool chosen = commissionPeriod(c.params).has_value();
    NkCommission sums;
    try {
        if (chosen) sums = commissionOf(gdbPos, c.where, c.params);
    } catch (const std::exception& e) {
        widgets::MsgBox(e.what(), widgets::msgbox::Critical, model()->desc().caption);
    }
    totAmt_->setText(cvwAmount(sums.amount));
    commAmt_->setText(cvwAmount(sums.commission));
    grid()->setEnabled(!chosen || sums.purchases > 0);
    if (chosen && sums.purchases == 0)
        widgets::MsgBox("No Entry Found", widgets::msgbox::OKOnly | widgets::msgbox::Information,
                        widgets::kProgramTitleCaps);
}

frmViewNKICommission* showCommissionView()
{
    auto* view = new frmViewNKICommission;
    shell::addChild(view);
    return view;
}

}  // namespace kd::schemes::nsckvp
