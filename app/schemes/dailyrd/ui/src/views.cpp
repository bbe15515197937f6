#include <dailyrd/views.h>

#include <dailyrd/rules.h>

#include <masters/scheme_views.h>
#include <masters/view_zoom.h>

#include <kd/data/amount_words.h>
#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <kd/data/periods.h>
#include <ui/person_filters.h>
#include <widgets/uihelper.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cstdint>
#include <map>
#include <memory>
#include <utility>

namespace kd::dailyrd {

namespace {

using K = dao::ColumnKind;

constexpr const char* kDlyRDAvCaption = "Daily Collection Accounts Summary View";

std::string dlyRDViewClients() { return "[" + gdbAgent.name() + "].INDIVIDUAL"; }

// The accounts joined to their holder (an account whose holder is gone is
// not listed), the agent's own alone in group mode, by account.
void dlyRDViewAccounts(ui::BrowseDesc& d, const std::string& columns, const std::string& paramPrefix)
{
    d.database = &gdbPos;
    d.query.sql = "SELECT 0 AS Sr, c.Indv_NmPst AS Indv_NmPst, " + columns +
                  ", a.DlyRD_IdNo AS DlyRD_IdNo, a.Indv_Sno AS Indv_Sno, a.Agnt_Sno AS Agnt_Sno "
                  "FROM DlyRD_Main AS a INNER JOIN " +
                  dlyRDViewClients() + " AS c ON c.Indv_Sno = a.Indv_Sno";
    d.query.defaultOrder = "DlyRD_IdNo";
    d.keyColumn = "DlyRD_IdNo";
    d.lineNumberColumn = "Sr";
    d.computed["Acnt_Code"] = [](dao::Recordset& rs) {
        return dao::Variant(DlyRDAccountNumber(data::longOf(rs.value("DlyRD_IdNo"))));
    };
    if (gbGroupMode) {
        d.where = "Agnt_Sno = :" + paramPrefix + "Agent";
        d.params[paramPrefix + "Agent"] = static_cast<std::int32_t>(gnAgntSno);
    }
    // A subscriber chosen outside the chosen family lists nothing.
    d.filters = ui::personFilters(
        {.column = "Indv_Sno", .clients = dlyRDViewClients(), .paramPrefix = paramPrefix, .subscriberWithinFamily = true});
    for (ui::BrowseFilter& f : d.filters) f.refillAlways = true;
    d.refillOnLeave = true;
}

ui::BrowseWindow* dlyRDViewWindow(ui::BrowseDesc d, const char* name, const char* grid, const QString& closeText,
                                  QWidget* parent)
{
    d.closeAsks = [] { return widgets::goUiHelper().YesNoBox("Quit", "Quit(Y/N)?"); };
    ui::BrowseWindow* w = masters::viewWindow(std::move(d), name, grid, "       &Zoom", closeText, parent);
    w->cmdClose()->setObjectName("cmdCancel");
    return w;
}

constexpr const char* kDlyRDLvCaption = "Account Ledger View";

// The ledger view's period: all time, or the financial year starting in `firstYear`.
struct DlyRDLedgerPeriod {
    bool finYear = false;
    int firstYear = 0;
};

// One account's line of the ledger view.
struct DlyRDLedgerLine {
    dao::Date openDate;
    dao::Currency open, deposits, withdrawals;
};

dao::Currency dlyRDMoney(const dao::Variant& v) { return v.isNull() || v.isEmpty() ? dao::Currency() : v.toCurrency(); }

// The days the period runs: a year's own, or all time from the earliest to
// the latest day any account's transaction is dated (1 January 1901 with none).
data::Period dlyRDLedgerDays(const DlyRDLedgerPeriod& p)
{
    if (p.finYear) return *data::finYearPeriod(p.firstYear);
    const std::optional<data::Period> span =
        data::dateSpan(gdbPos, "SELECT Min(Tran_Date) AS First, Max(Tran_Date) AS Last FROM DlyRD_Tran");
    if (span) return *span;
    const dao::Date none = dao::Date::fromYmd(1901, 1, 1);
    return {none, none};
}

// The account's line: all time opens at its forced balance, a year where
// the account's ledger opens in it; the deposits and withdrawals dated
// from that day to the period's last, both included.
DlyRDLedgerLine dlyRDLedgerLine(std::int32_t idNo, dao::Recordset& row, const DlyRDLedgerPeriod& p,
                                const data::Period& days)
{
    DlyRDLedgerLine line;
    if (p.finYear) {
        const data::rules::DlyRDOpening opening = data::rules::GetDlyRDBalance(gdbPos, idNo, days.first, days.last);
        line.openDate = opening.date;
        line.open = opening.balance;
    } else {
        const dao::Variant forced = row.value("OB_Date");
        line.openDate = forced.isNull() || forced.isEmpty() ? dao::Date() : forced.toDate();
        line.open = dlyRDMoney(row.value("OB_Amt"));
    }
    dao::Recordset sums = gdbPos.openRecordset(
        "SELECT Sum(CASE WHEN Tran_Type = ? THEN Tran_Amt ELSE 0 END) AS Depo_Amt,"
        " Sum(CASE WHEN Tran_Type = ? THEN Tran_Amt ELSE 0 END) AS Wdrl_Amt"
        " FROM DlyRD_Tran WHERE DlyRD_IdNo = ? AND Tran_Date >= ? AND Tran_Date <= ?",
        dao::RecordsetType::Snapshot, dao::opt::ReadOnly,
        {dao::Variant(data::rules::DlyRDTranType::Deposit), dao::Variant(data::rules::DlyRDTranType::Withdrawal), dao::Variant(idNo),
         dao::Variant(line.openDate), dao::Variant(days.last)});
    if (!sums.eof()) {
        line.deposits = dlyRDMoney(sums.value("Depo_Amt"));
        line.withdrawals = dlyRDMoney(sums.value("Wdrl_Amt"));
    }
    sums.close();
    return line;
}

// What the ledger view works out at each reading: the period's days and
// each account's line, once per account.
struct DlyRDLedgerState {
    DlyRDLedgerPeriod period;
    data::Period days;
    std::map<std::int32_t, DlyRDLedgerLine> lines;

    // A reading starts with no line known: the period's days first.
    const DlyRDLedgerLine& line(dao::Recordset& row)
    {
        if (lines.empty()) days = dlyRDLedgerDays(period);
        const std::int32_t id = data::longOf(row.value("DlyRD_IdNo"));
        auto it = lines.find(id);
        if (it == lines.end()) it = lines.emplace(id, dlyRDLedgerLine(id, row, period, days)).first;
        return it->second;
    }
};

ui::BrowseDesc dlyRDLedgerViewDesc(const std::shared_ptr<DlyRDLedgerState>& state)
{
    ui::BrowseDesc d;
    d.caption = kDlyRDLvCaption;
    dlyRDViewAccounts(d,
                      "'' AS Acnt_Code, a.UserDef_AccNo AS UserDef_AccNo, a.ForceOB_Date AS OB_Date, "
                      "a.ForceOB_Amt AS OB_Amt, 0 AS Depo_Amt, 0 AS Wdrl_Amt, 0 AS CB_Amt",
                      "DrdLv");
    d.query.columns = {
        {"Sr", "Sr.", K::Integer, "", 5},
        {"Indv_NmPst", "Individual", K::Text, "", 24},
        {"Acnt_Code", "A/c Code", K::Text, "", 10},
        {"UserDef_AccNo", "ID(User Def)", K::Text, "", 12},
        {"OB_Date", "Open Bal. Date", K::Date, "", 11},
        {"OB_Amt", "Opening Bal.", K::Money, masters::kViewMoney, 14},
        {"Depo_Amt", "Deposit Amt.", K::Money, masters::kViewMoney, 14},
        {"Wdrl_Amt", "Withdrawal Amt", K::Money, masters::kViewMoney, 14},
        {"CB_Amt", "Closing Bal", K::Money, masters::kViewMoney, 14},
    };
    // The figures are worked out, not stored: the list keeps its order by account.
    for (const char* c : {"OB_Date", "OB_Amt", "Depo_Amt", "Wdrl_Amt", "CB_Amt"}) d.unsortable.insert(c);
    // Each reading works the period and the lines out afresh.
    d.moreCriteria = [state](ui::BrowseCriteria&) { state->lines.clear(); };
    d.computed["OB_Date"] = [state](dao::Recordset& r) { return dao::Variant(state->line(r).openDate); };
    d.computed["OB_Amt"] = [state](dao::Recordset& r) { return dao::Variant(state->line(r).open); };
    d.computed["Depo_Amt"] = [state](dao::Recordset& r) { return dao::Variant(state->line(r).deposits); };
    d.computed["Wdrl_Amt"] = [state](dao::Recordset& r) { return dao::Variant(state->line(r).withdrawals); };
    d.computed["CB_Amt"] = [state](dao::Recordset& r) {
        const DlyRDLedgerLine& l = state->line(r);
        return dao::Variant(l.open + l.deposits - l.withdrawals);
    };
    // The four totals are the lines' own, shown beside the list.
    d.totalsLine = false;
    d.zoomForm = masters::zoomIntoForm(kDlyRDAcntLedgerForm, kDlyRDLvCaption);
    return d;
}

QLineEdit* dlyRDShownBox(const char* name, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignRight);
    return box;
}

}  // namespace

ui::BrowseDesc dlyRDAccountViewDesc()
{
    ui::BrowseDesc d;
    d.caption = kDlyRDAvCaption;
    dlyRDViewAccounts(d,
                      "'' AS Acnt_Code, a.UserDef_AccNo AS UserDef_AccNo, a.Start_Date AS Start_Date, "
                      "a.ForceOB_Date AS ForceOB_Date, a.ForceOB_Amt AS ForceOB_Amt, a.Acnt_Bal AS Acnt_Bal, "
                      "'...' AS Edit_Bal",
                      "DrdAv");
    d.query.columns = {
        {"Sr", "Sr.", K::Integer, "", 5},
        {"Indv_NmPst", "Subscriber", K::Text, "", 24},
        {"Acnt_Code", "A/c Code", K::Text, "", 10},
        {"UserDef_AccNo", "ID(UserDef)", K::Text, "", 12},
        {"Start_Date", "A/c Start Dt", K::Date, "", 11},
        {"ForceOB_Date", "Open Bal. Dt.", K::Date, "", 11},
        {"ForceOB_Amt", "Opening Bal", K::Money, masters::kViewMoney, 14},
        {"Acnt_Bal", "A/c Balance", K::Money, masters::kViewMoney, 14},
        {"Edit_Bal", "Edit Bal.", K::Text, "", 8},
    };
    d.unsortable.insert("Edit_Bal");
    // Either side may be left blank: no bound on it.
    ui::BrowseFilter started = ui::BrowseFilter::dateRange("Start Date", "Start_Date", "DrdAvFrom", "DrdAvUpto");
    started.openEnded = true;
    started.refillAlways = true;
    d.filters.push_back(std::move(started));
    d.zoomForm = masters::zoomIntoForm(kDlyRDAccountForm, kDlyRDAvCaption);
    d.buttonColumns["Edit_Bal"] = masters::zoomIntoForm(kDlyRDBalanceForm, kDlyRDAvCaption);
    return d;
}

ui::BrowseWindow* newDlyRDAccountView(QWidget* parent)
{
    ui::BrowseWindow* w =
        dlyRDViewWindow(dlyRDAccountViewDesc(), "frmVDlyRDAcnt", "GrdAcntSmry", "       &Cancel", parent);
    if (auto* from = w->findChild<QLineEdit*>("txtFrom2")) from->setObjectName("mhdFrom");
    if (auto* upto = w->findChild<QLineEdit*>("txtUpto2")) upto->setObjectName("mhdUpto");
    return w;
}

ui::BrowseWindow* newDlyRDLedgerView(QWidget* parent)
{
    auto state = std::make_shared<DlyRDLedgerState>();
    ui::BrowseWindow* w =
        dlyRDViewWindow(dlyRDLedgerViewDesc(state), "frmVDlyRDLedger", "GrdAcntInfo", "       &Close", parent);

    auto* top = new QWidget;
    auto* row = new QHBoxLayout(top);
    row->setContentsMargins(0, 0, 0, 0);
    auto* finYear = new QCheckBox(QStringLiteral("Financial Year Wise"), top);
    finYear->setObjectName("chkFinYr");
    auto* frame = new QGroupBox(top);
    frame->setObjectName("fraFinYr");
    auto* inFrame = new QHBoxLayout(frame);
    auto* prev = new QPushButton(QStringLiteral("<"), frame);
    prev->setObjectName("cmdPrev");
    auto* yearText = new QLineEdit(frame);
    yearText->setObjectName("txtFinYr");
    yearText->setReadOnly(true);
    yearText->setAlignment(Qt::AlignCenter);
    auto* next = new QPushButton(QStringLiteral(">"), frame);
    next->setObjectName("cmdNext");
    inFrame->addWidget(prev);
    inFrame->addWidget(yearText);
    inFrame->addWidget(next);
    frame->setEnabled(false);
    row->addWidget(finYear);
    row->addWidget(frame);
    row->addStretch();
    w->addTopWidget(top);

    auto* bottom = new QWidget;
    auto* totals = new QHBoxLayout(bottom);
    totals->setContentsMargins(0, 0, 0, 0);
    totals->addStretch();
    totals->addWidget(new QLabel(QStringLiteral("Total :"), bottom));
    QLineEdit* boxes[4];
    const char* names[4] = {"txtOB", "txtDepo", "txtWdrl", "txtCB"};
    for (int i = 0; i < 4; ++i) totals->addWidget(boxes[i] = dlyRDShownBox(names[i], bottom));
    w->addBottomWidget(bottom);

    // The totals of the lines read; blank when no account is listed.
    ui::BrowseModel* model = w->model();
    QObject::connect(model, &ui::BrowseModel::reloaded, bottom, [model, boxes, state] {
        for (QLineEdit* b : boxes) b->clear();
        model->fetchAll();
        // The next reading (a zoomed form over, say) works its lines out afresh.
        state->lines.clear();
        if (model->rowCount() == 0) return;
        const auto& cols = model->desc().query.columns;
        const char* shown[4] = {"OB_Amt", "Depo_Amt", "Wdrl_Amt", "CB_Amt"};
        for (int i = 0; i < 4; ++i) {
            int c = 0;
            while (c < static_cast<int>(cols.size()) && cols[static_cast<std::size_t>(c)].name != shown[i]) ++c;
            dao::Currency sum;
            for (int r = 0; r < model->rowCount(); ++r) sum = sum + dlyRDMoney(model->value(r, c));
            boxes[i]->setText(QString::fromStdString(data::modLibMisc::FormatIndian(dao::Variant(sum), masters::kViewMoney)));
        }
    });

    auto showYear = [state, yearText, frame, w] {
        frame->setEnabled(state->period.finYear);
        yearText->setText(state->period.finYear
                              ? QString::fromStdString(data::finYearLabel(dao::Date::fromYmd(state->period.firstYear, 4, 1)))
                              : QString());
        w->Refresh();
    };
    QObject::connect(finYear, &QCheckBox::toggled, w, [state, showYear](bool on) {
        state->period.finYear = on;
        // Ticked, the year of today.
        if (on) state->period.firstYear = *data::finYearOfLabel(data::finYearLabel(dao::Date::today()));
        showYear();
    });
    QObject::connect(prev, &QPushButton::clicked, w, [state, showYear] {
        --state->period.firstYear;
        showYear();
    });
    QObject::connect(next, &QPushButton::clicked, w, [state, showYear] {
        ++state->period.firstYear;
        showYear();
    });
    // The first reading was made before the totals were wired.
    w->Refresh();
    return w;
}

}  // namespace kd::dailyrd
