/*
 * Shows a relationship's dues in an entry grid and lets an amount be shared over them, with the
 * undivided rest in a separate box. Lines pass between SISDueLine and grid rows through
 * duesGridRow and duesGridLine, and the grid's model is where they are kept: calculations read
 * them back through lines(). A typed share is checked against its own line at once, while the
 * total is checked against amount_ when focus leaves the grid. setLines ends by refitting the
 * columns and refreshing the rest.
 */
#include <sis/relation_dues_grid.h>

#include <ui/entrygrid.h>
#include <ui/fitform.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>

#include <QApplication>
#include <QVBoxLayout>

namespace kd::schemes::sis {

namespace {

namespace mb = widgets::msgbox;

constexpr const char* kShareAboveBalance = "Invalid Amount,Can't be greater than Balance Amount";
constexpr const char* kSharesAboveAmount = "Amount in Grid is greater than Transaction Amount,so Adjusting";

constexpr const char* cSisNo = "RelationShip No";
constexpr const char* cDueDate = "Due Date";
constexpr const char* cAmount = "Original Due Amt";
constexpr const char* cExecuted = "Amt Executed";
constexpr const char* cBalance = "Balance";
constexpr const char* cShare = "Tran Amt";
constexpr const char* cSisIdNo = "SISIdNo";

std::vector<ui::EntryColumn> duesGridColumns()
{
    using ui::EntryColumn;
    using ui::EntryKind;
    std::vector<EntryColumn> c{
        EntryColumn::shown(cSisNo, "Relationship No", EntryKind::Integer),
        EntryColumn::shown(cDueDate, "Due Date", EntryKind::Date, 10),
        EntryColumn::shown(cAmount, "Original Due Amount", EntryKind::Money),
        EntryColumn::shown(cExecuted, "Executed Amount", EntryKind::Money),
        EntryColumn::shown(cBalance, "Balance Amount", EntryKind::Money),
        EntryColumn::shown(cShare, "Transaction Amount", EntryKind::Money),
        EntryColumn::shown(cSisIdNo, "SISIdNo", EntryKind::Integer),
    };
    // Index 5 is the share column, counted by its place in the list above, so a column put in
    // before it would open a different one for typing.
    c[5].readOnly = false;
    return c;
}

dao::Currency duesGridMoney(const dao::Variant& v)
{
    return v.isNull() || v.isEmpty() ? dao::Currency() : v.toCurrency();
}

dao::RowValues duesGridRow(const SISDueLine& l)
{
    return {{cSisNo, l.sisNo},       {cDueDate, l.dueDate}, {cAmount, l.amount}, {cExecuted, l.executed},
            {cBalance, l.balance()}, {cShare, l.share},     {cSisIdNo, l.sisIdNo}};
}

// The balance cell is not read back, because SISDueLine works it out itself in balance().
SISDueLine duesGridLine(const dao::RowValues& v)
{
    SISDueLine l;
    l.sisNo = v.at(cSisNo).toLong();
    l.dueDate = v.at(cDueDate).toDate();
    l.amount = duesGridMoney(v.at(cAmount));
    l.executed = duesGridMoney(v.at(cExecuted));
    l.share = duesGridMoney(v.at(cShare));
    l.sisIdNo = v.at(cSisIdNo).toLong();
    return l;
}

// Widgets within the grid, such as a cell editor, count as inside. A null widget counts as
// outside, so focus going to no widget of the program also leaves the grid.
bool duesGridInside(const QWidget* w, const QWidget* area) { return w && (w == area || area->isAncestorOf(w)); }

}  // namespace

RelationDuesGrid::RelationDuesGrid(const QString& leftCaption, QWidget* parent) : QWidget(parent)
{
    const ui::FormDesc desc =
        ui::FormDesc()
            .grid("SSDBGRelationshipDtl", duesGridColumns(), "RD-MIS-SB RelationShip Dues Detail")
            .field("", leftCaption.toStdString(), "MhRSBTranAmt", ui::EntryKind::Money).readOnly().pushedRight();
    fields_.build(this, desc)->setContentsMargins(0, 0, 0, 0);
    grid_ = fields_.grid("SSDBGRelationshipDtl");
    left_ = fields_.get<widgets::RealBox>("MhRSBTranAmt");
    // Shares typed past the amount show as less than nothing until the grid is left.
    left_->setAllowNegative(true);

    // The edit arrives in values while the model still holds the old share, which is what lets a
    // refusal put it back. Each line is judged alone here: shares that fit their lines can still
    // add up to more than amount_.
    grid_->setCellCheck([this](int row, int column, dao::RowValues& values) {
        if (grid_->entryModel()->column(column).name != cShare) return ui::RowVerdict::accept();
        const SISDueLine typed = duesGridLine(values);
        if (SISShareFits(typed, typed.share)) return ui::RowVerdict::accept();
        // The edit is taken back, not kept for correcting.
        values[cShare] = grid_->entryModel()->storedValues(row).at(cShare);
        return ui::RowVerdict::refuse(kShareAboveBalance, widgets::kProgramTitle, mb::OKOnly | mb::Information);
    });
    connect(grid_->entryModel(), &ui::EntryGridModel::dataChanged, this, [this] { showLeft(); });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (duesGridInside(old, grid_) && !duesGridInside(now, grid_)) gridLeft();
    });
}

bool RelationDuesGrid::list(std::uint8_t scheme, std::int32_t schmIdNo, const std::string& acntNo, dao::Date upto,
                            std::int32_t tranIdNo)
{
    const SISDueList found = SISDuesUpto(scheme, schmIdNo, acntNo, upto, tranIdNo);
    setLines(found.lines);
    return found.anyOpen;
}

// amount_ is set first because setLines already ends in showLeft, which reads it. With share false
// the shares stay as they are and only the rest changes.
void RelationDuesGrid::setAmount(dao::Currency amount, bool share)
{
    amount_ = amount;
    if (share) {
        std::vector<SISDueLine> l = lines();
        SpreadSISAmount(l, amount);
        setLines(l);
    }
    showLeft();
}

std::vector<SISDueLine> RelationDuesGrid::lines() const
{
    std::vector<SISDueLine> out;
    const ui::EntryGridModel* m = grid_->entryModel();
    for (int r = 0; r < m->rowCount(); ++r) out.push_back(duesGridLine(m->rowValues(r)));
    return out;
}

void RelationDuesGrid::setLines(const std::vector<SISDueLine>& lines)
{
    std::vector<dao::RowValues> rows;
    for (const SISDueLine& l : lines) rows.push_back(duesGridRow(l));
    grid_->entryModel()->setRows(std::move(rows));
    fitColumns();
    showLeft();
}

// Hides the column in the view only; the model keeps it, and duesGridLine still reads sisIdNo from
// it.
void RelationDuesGrid::hideRowNumbers() { grid_->setColumnHidden(grid_->entryModel()->columnOf(cSisIdNo), true); }

void RelationDuesGrid::fitColumnsIn(const QWidget* form)
{
    fitIn_ = form;
    fitColumns();
}

// Does nothing until fitColumnsIn has given a form, so lines may be set before that.
void RelationDuesGrid::fitColumns()
{
    if (!fitIn_) return;
    ui::widenToShownRows(grid_);
    ui::growGridToColumns(grid_, fitIn_);
}

dao::Currency RelationDuesGrid::balanceTotal() const
{
    dao::Currency total;
    for (const SISDueLine& l : lines()) total += l.balance();
    return total;
}

// With an amount of 1000 and shares of 300 and 500 the box shows 200; raising the second share to
// 900 makes it -200.
void RelationDuesGrid::showLeft()
{
    dao::Currency left = amount_;
    for (const SISDueLine& l : lines()) left -= l.share;
    left_->setCurrency(left);
}

// The shares are fitted on a copy of the lines, so the grid changes only through setLines. A
// negative result ends here without a message.
void RelationDuesGrid::gridLeft()
{
    std::vector<SISDueLine> l = lines();
    if (FitSISShares(l, amount_) < 0) return;
    widgets::MsgBox(kSharesAboveAmount, mb::OKOnly | mb::Information, widgets::kProgramTitle);
    setLines(l);
}

}  // namespace kd::schemes::sis
