#include <rd/views.h>

#include <rd/services.h>

#include <kd/data/databases.h>
#include <ui/browse_look.h>
#include <ui/form_wiring.h>
#include <ui/grid_popups.h>
#include <ui/lookups.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>

#include <dao/clock.h>
#include <dao/text.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace kd::schemes::rd {

namespace {

// The grid's columns, in order.
enum AdvViewCol { avName, avAcnt, avCount, avReceived, avAmount, avDeno, avDue, avDeposit, avExhaust, avReturn, avReturnDate };
// The panel's filters, in order.
enum AdvViewFilter { avfPeriod, avfAcnt, avfSubscriber, avfOption };
// The options, in order.
enum AdvViewOption { avoNonDep, avoDep, avoAll, avoExhaust };

const char* const kAdvViewCaption = "RD Advance Cheques View List";

dao::Date advViewDate(QWidget* box)
{
    auto* e = qobject_cast<QLineEdit*>(box);
    // Read as the panel reads it.
    const auto d = e ? widgets::DateBox::parse(e->text()) : std::nullopt;
    return d ? d->dateOnly() : dao::Date();
}

std::string advViewOptionCaption(int option)
{
    return option == avoNonDep ? "RD Advance Cheques View List-Order by Subscriber Name"
                               : "RD Advance Cheques-order by Subscriber Name";
}

// A typed yes/no: only the two lower-case words count.
std::optional<bool> advViewYesNo(const QString& typed)
{
    if (typed == "yes") return true;
    if (typed == "no") return false;
    return std::nullopt;
}

// The right-click filter of the list. Its condition keeps the period (and
// the description's agency condition, which the window never drops) and no
// other filter; a Deposit or Exhaust "yes" picks the matching option
// instead. A typed value that does not fit is refused with a message and the
// list stays as it was.
std::optional<ui::GridCondition> advViewColumnFilter(ui::BrowseWindow& w, const ui::GridFilterChoice& choice)
{
    const dao::Date from = advViewDate(w.filterControl(avfPeriod, 0));
    const dao::Date upto = advViewDate(w.filterControl(avfPeriod, 1));
    if (from.isZero() || upto.isZero()) {
        widgets::MsgBox("Enter the Period in dd/MM/yyyy Format");
        return std::nullopt;
    }
    const ui::GridPopupColumn& column = w.popups()->columns()[static_cast<std::size_t>(choice.column)];
    const QString typed = choice.value;
    auto pickOption = [&w](int option) {
        w.setChoice(avfOption, option);
        w.setWindowTitle(QString::fromStdString(advViewOptionCaption(option)));
        return ui::GridCondition{};  // no column filter: the options' list
    };
    ui::GridCondition cond;
    if (choice.typed) {
        switch (choice.column) {
        case avDue:
        case avReturnDate: {
            const auto d = dao::Date::fromDmy(typed.trimmed().toStdString());
            if (!d) {
                widgets::MsgBox("Enter the Date In dd/MM/yyyy Format");
                return std::nullopt;
            }
            if (!(from < d->dateOnly() && d->dateOnly() < upto)) {
                widgets::MsgBox("Enter the Date B/W " + from.toDmy() + " To " + upto.toDmy());
                return std::nullopt;
            }
            break;
        }
        case avDeposit:
        case avExhaust:
        case avReturn: {
            const auto yes = advViewYesNo(typed);
            if (!yes) {
                widgets::MsgBox("Enter The value Yes/No");
                return std::nullopt;
            }
            if (choice.column == avDeposit) return pickOption(*yes ? avoDep : avoNonDep);
            if (choice.column == avExhaust && *yes) return pickOption(avoExhaust);
            break;
        }
        default: break;
        }
    }
    cond = ui::GridFilterCondition(column, choice.op, typed);
    if (!cond.refusal.empty()) {
        widgets::MsgBox(cond.refusal);
        return std::nullopt;
    }
    ui::GridCondition c;
    c.sql = "(Due_Date >= ? AND Due_Date < ?) AND " + cond.sql;
    c.params = {from, upto.addDays(1)};
    for (const dao::Variant& v : cond.params) c.params.push_back(v);
    w.setWindowTitle(QString(kAdvViewCaption) + "-Filter By Filter By-" + column.caption);
    return c;
}

}  // namespace

ui::BrowseDesc rdAdvChequeViewDesc()
{
    using K = dao::ColumnKind;
    ui::BrowseDesc d;
    d.caption = kAdvViewCaption;
    d.database = &gdbPos;
    // Each cheque with its account and holder: the cheque table is no account
    // list, so the accounts' list query does not serve.
    d.query.sql =
        "SELECT INDIVIDUAL.Indv_NmPst, RD_Main.Acnt_No, c.NoOfChq, c.DateOfChqRec, c.Amnt, RD_Main.Deno_Amt, "
        "c.Due_Date, c.Deposit, c.Exhaust, c.[Return] AS Returned, c.Return_Date, RD_Main.Indv_Sno, RD_Main.Agnt_Sno, "
        "c.Chq_Idno FROM RDAdvChq AS c INNER JOIN RD_Main ON RD_Main.RD_IdNo = c.RD_IdNo "
        "INNER JOIN INDIVIDUAL ON INDIVIDUAL.Indv_Sno = RD_Main.Indv_Sno";
    // Amounts grouped as every list's amounts.
    d.query.columns = {
        {.name = "Indv_NmPst", .caption = "Subscriber Name", .kind = K::Text, .width = 28},
        {.name = "Acnt_No", .caption = "Account No.", .kind = K::Text, .width = 10},
        {.name = "NoOfChq", .caption = "No. of Chqs", .kind = K::Integer, .width = 10},
        {.name = "DateOfChqRec", .caption = "Received On", .kind = K::Date, .width = 11},
        {.name = "Amnt", .caption = "Amount   ", .kind = K::Money, .width = 10, .total = true},
        {.name = "Deno_Amt", .caption = "Deno.      ", .kind = K::Money, .width = 10},
        {.name = "Due_Date", .caption = "Due Date", .kind = K::Date, .width = 11},
        {.name = "Deposit", .caption = "Deposit", .kind = K::Flag, .width = 7},
        {.name = "Exhaust", .caption = "Exhaust", .kind = K::Flag, .width = 7},
        {.name = "Returned", .caption = "Returned to User", .kind = K::Flag, .width = 14},
        {.name = "Return_Date", .caption = "Return Date", .kind = K::Date, .width = 11},
    };
    d.query.defaultOrder = "Indv_NmPst, Due_Date";
    d.keyColumn = "Chq_Idno";
    d.flagTicks = true;

    // Group mode: the current agency's accounts alone, on every road.
    keepToOpenAgency(d);

    // From the first day of last month to the last day of next month.
    const dao::Date today = dao::Date::today();
    ui::BrowseFilter period = ui::BrowseFilter::dateRange("Period", "Due_Date", "AdvViewFrom", "AdvViewUpto");
    period.initial = dao::Date::serial(today.year(), today.month() - 1, 1);
    period.initial2 = dao::Date::serial(today.year(), today.month() + 2, 0);
    d.filters.push_back(period);
    ui::BrowseFilter acnt =
        ui::BrowseFilter::text("Account No :", "Acnt_No", "AdvViewAcnt", ui::BrowseFilter::Match::Equal);
    acnt.name = "txtFilterAcntNo";
    d.filters.push_back(acnt);
    // Every individual is offered, the new-entry row too.
    ui::BrowseFilter subscriber = ui::BrowseFilter::combo("Subscriber name", ui::everyRow(ui::lookup(ui::look::Clients)),
                                                          "Indv_Sno", "AdvViewIndv");
    subscriber.name = "qdbSubscriber";
    d.filters.push_back(subscriber);
    ui::BrowseFilter option = ui::BrowseFilter::choice("", "", "AdvViewOption",
                                                       {{"Non-Deposited Cheques", 0},
                                                        {"Deposited Cheques", 1},
                                                        {"All", 2},
                                                        {"Exhausting/Exhausted", 3}});
    option.choiceWhere = {"Deposit IS NULL OR Deposit = 0", "Deposit <> 0", "", "Exhaust <> 0"};
    option.choiceNames = {"optNonDep", "optDep", "optAll", "optExhaust"};
    d.filters.push_back(option);
    d.refillOnLeave = true;

    d.sortButtons = ui::BrowseDesc::SortButtons::CurrentColumn;
    d.columnFilters = true;
    d.columnFilterAlone = true;
    d.singleColumnFilter = true;  // the list is filtered by one column's value at a time
    d.columnFilterHook = advViewColumnFilter;
    d.sortAndFilterOnce = true;
    return d;
}

ui::BrowseWindow* newRDAdvChequeView(QWidget* parent)
{
    auto* w = new ui::BrowseWindow(rdAdvChequeViewDesc(), parent);
    ui::dressBrowse(w, {.window = "frmViewRdAdvChqList",
                        .grid = "ssdbgAcInfo",
                        .refreshText = "&Reset",
                        .closeName = "cmdOk",
                        .closeText = "      &OK",
                        .zoomShown = false});
    w->grid()->setToolTip("To order the Column Click on Head");
    w->filterControl(avfPeriod, 0)->setObjectName("MhdPerFrom");
    w->filterControl(avfPeriod, 1)->setObjectName("MhdPerTo");
    w->cmdAscending()->setText("       &Ascending");
    w->cmdDescending()->setObjectName("cmdDescen");
    w->cmdDescending()->setText("      &Descending");
    // A heading orders by its column at once.
    w->popups()->setDirectOrdering(true);

    // Reset (the button, F5) reads the chosen option's list in its own order
    // again, as an option does; the caption says which.
    auto optionTitle = [w] { w->setWindowTitle(QString::fromStdString(advViewOptionCaption(w->choice(avfOption)))); };
    QObject::connect(w->cmdRefresh(), &QPushButton::clicked, w, optionTitle);
    auto reread = [w, optionTitle] {
        w->Refresh();
        optionTitle();
    };
    ui::onKey(w, Qt::Key_F5, reread, Qt::WidgetWithChildrenShortcut);
    for (const char* name : {"optNonDep", "optDep", "optAll", "optExhaust"})
        if (auto* option = w->findChild<QRadioButton*>(name))
            QObject::connect(option, &QRadioButton::clicked, w, optionTitle);
    QObject::connect(w, &ui::BrowseWindow::sorted, w, [w](const std::vector<int>& columns, Qt::SortOrder order) {
        if (columns.empty()) return;
        const std::string caption = w->model()->desc().query.columns[static_cast<std::size_t>(columns.front())].caption;
        w->setWindowTitle(QString::fromStdString(std::string(kAdvViewCaption) +
                                                 (order == Qt::DescendingOrder ? "-Descending Order By "
                                                                               : "-Ascending Order By ") +
                                                 caption));
    });
    optionTitle();
    return w;
}

}  // namespace kd::schemes::rd
