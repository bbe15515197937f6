#include <nsckvp/incentive_view.h>

#include <nsckvp/commission.h>

#include <kd/data/amount_words.h>
#include <kd/data/databases.h>
#include <shell/agency_state.h>
#include <shell/forms.h>
#include <widgets/messages.h>

#include <QComboBox>

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace kd::schemes::nsckvp {

namespace {

constexpr const char* kIvwAmountFormat = "##,##,##,##0.00";

std::optional<int> ivwYear(const dao::QueryParams& p)
{
    const auto it = p.find("IvwFinYear");
    if (it == p.end() || it->second.isNull() || it->second.isEmpty()) return std::nullopt;
    return static_cast<int>(it->second.toLong());
}

QString ivwAmount(dao::Currency c)
{
    return QString::fromStdString(data::modLibMisc::FormatIndian(dao::Variant(c), kIvwAmountFormat));
}

}  // namespace

ui::BrowseDesc incentiveViewDesc()
{
    using K = dao::ColumnKind;
    ui::BrowseDesc d;
    d.caption = "NSC/KVP Incentive";
    d.database = &gdbPos;
    d.keyColumn = "QNo";
    d.query.sql = yearQuartersSql();
    d.query.columns = {{"Quarter", "Quarter", K::Text, "", 16, "QNo"}, {"Deposit", "Deposit", K::Money, "", 16, "", true}};
    d.query.defaultOrder = "QNo";

    // The years of every agency's purchases in the file.
    std::vector<std::pair<std::string, dao::Variant>> years{{"", dao::Empty}};
    if (const std::optional<NkPeriod> span = purchaseSpan(gdbPos))
        for (const std::string& label : finYearLabels(span->first, span->last))
            years.emplace_back(label, *finYearOfLabel(label));
    ui::BrowseFilter year = ui::BrowseFilter::choice("Financial Year", "", "IvwFinYear", std::move(years));
    year.name = "cmbFinYear";
    d.filters = {year};
    d.moreCriteria = [](ui::BrowseCriteria& c) {
        const std::optional<int> y = ivwYear(c.params);
        addYearQuarterParams(c.params, y, gbGroupMode ? std::optional<std::int32_t>(static_cast<std::int32_t>(gnAgntSno))
                                                      : std::nullopt);
        // No year chosen: no figures yet.
        if (!y) c.where += std::string(c.where.empty() ? "" : " AND ") + "1 = 0";
    };
    return d;
}

frmViewNKIIncentive::frmViewNKIIncentive(QWidget* parent) : ui::BrowseWindow(incentiveViewDesc(), parent)
{
    setObjectName("frmViewNKIIncentive");
    cmdRefresh()->hide();
    cmdZoom()->hide();
    cmdClose()->setObjectName("cmdClose");
    cmdClose()->setText(tr("       &Close"));
    // The grand total stands with the incentive below.
    totals()->hide();
    auto* foot = new QWidget(this);
    auto* lay = new QGridLayout(foot);
    grandTotal_ = new QLabel(foot);
    grandTotal_->setObjectName("lblGrandTotal");
    incentive_ = new QLabel(foot);
    incentive_->setObjectName("lblTotIncentive");
    lay->addWidget(new QLabel(tr(" Grand Total"), foot), 0, 0);
    lay->addWidget(grandTotal_, 0, 1);
    lay->addWidget(new QLabel(tr(" Incentive"), foot), 1, 0);
    lay->addWidget(incentive_, 1, 1);
    lay->setColumnStretch(2, 1);
    addBottomWidget(foot);
    connect(model(), &ui::BrowseModel::reloaded, this, [this] { listed(); });
    // The blank entry picked: no year, no figures, and the user is told why.
    if (auto* box = qobject_cast<QComboBox*>(filterControl(0)))
        connect(box, &QComboBox::activated, this, [this] {
            if (choice(0) == 0)
                widgets::MsgBox(" Please select the Financial Year", widgets::msgbox::OKOnly | widgets::msgbox::Information,
                                widgets::kProgramTitleCaps);
        });
}

void frmViewNKIIncentive::listed()
{
    const std::optional<int> year = ivwYear(model()->criteria().params);
    if (!year) {
        grandTotal_->clear();
        incentive_->clear();
        return;
    }
    const dao::Currency total = model()->total(1);
    grandTotal_->setText(ivwAmount(total));
    incentive_->setText(ivwAmount(yearIncentive(total, *year + 1)));
}

frmViewNKIIncentive* showIncentiveView()
{
    auto* view = new frmViewNKIIncentive;
    shell::addChild(view);
    return view;
}

}  // namespace kd::schemes::nsckvp
