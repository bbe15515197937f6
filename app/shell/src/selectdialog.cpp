/*
 * Shows the agencies and groups one page at a time and lets the user pick one. Menu stores the
 * mode, reloads the list and runs the dialog; the buttons, keys and double click then move the
 * page or call Select. The grid sits on a proxy that lets through only the rows of the current
 * page, so a grid row becomes a list row by adding top_. Page changes go through fill, which keeps
 * top_, count_ and the proxy in step. The outcome leaves through agntSno_ and the global
 * gbAgntSelected, which registerAgencySelection reads after Menu returns.
 */
#include <shell/selectdialog.h>

#include <shell/agency_state.h>
#include <shell/forms.h>

#include <kd/data/lanctrl.h>
#include <ui/fitform.h>
#include <ui/libmisc.h>
#include <ui/picklists.h>
#include <kd/data/recordfilter.h>

#include <kit/dialogs.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdint>
#include <functional>

namespace kd {

// Tells a pick from a cancel once the dialog has closed. Menu's return value alone cannot, since a
// cancel returns the number that was passed in.
bool gbAgntSelected = false;

// The page on show: rows top .. top + count - 1 of the whole list.
class frmAgntSele::PageRows : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    void showRows(int top, int count)
    {
        top_ = top;
        count_ = count;
        // The filter reads top_ and count_ only when it runs again; without this the grid would go
        // on showing the previous page.
        invalidateRowsFilter();
    }

protected:
    // Rows are counted in the source model: top 20 with count 5 lets through rows 20 to 24, and
    // count 0 lets through none.
    bool filterAcceptsRow(int row, const QModelIndex&) const override { return row >= top_ && row < top_ + count_; }

private:
    int top_ = 0;
    int count_ = 0;
};

namespace {

// Agencies and groups by name; the record filter of the dialog's mode picks
// the rows.
ui::BrowseDesc agencyList(std::function<std::int32_t()> filterId)
{
    ui::BrowseDesc d;
    d.caption = "Agency Selection";
    d.database = &gdbCommon;
    d.query.sql = "SELECT Agnt_Sno, Agnt_Name, Agnt_Agrp, "
                  "CASE WHEN Agnt_Agrp = 2 THEN '< Group >' ELSE '  ' END AS Agnt_Kind FROM AGENT";
    d.query.defaultOrder = "Agnt_Name";
    d.query.columns = {
        {"Agnt_Name", "Agency Name", dao::ColumnKind::Text, "", 40, "", false},
        {"Agnt_Kind", "Group", dao::ColumnKind::Text, "", 10, "", false},
    };
    d.keyColumn = "Agnt_Sno";
    // The mode is asked for each time the filter runs, not once here: the list is described in the
    // constructor, before Menu has set the mode.
    d.rowFilter = [filterId = std::move(filterId)](dao::Recordset& rs) {
        return data::modLicGetDF::RecordFilter(filterId(), rs);
    };
    return d;
}

}  // namespace

frmAgntSele::frmAgntSele(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmAgntSele");
    setWindowTitle("Agency Selection");
    model_ = new ui::BrowseModel(agencyList([this] { return filterId(); }), this);
    page_ = new PageRows(this);
    page_->setSourceModel(model_);
    grid_ = new ui::BrowseGrid(this);
    grid_->setObjectName("grdAgntSele");
    // The grid sees the proxy, so its row 0 is the first row of the page, not of the list.
    grid_->setModel(page_);
    QFont header = grid_->horizontalHeader()->font();
    header.setPointSizeF(8.25);
    header.setBold(true);
    grid_->horizontalHeader()->setFont(header);
    QFont rowFont = grid_->font();
    rowFont.setPointSizeF(8.25);
    grid_->setFont(rowFont);
    grid_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    connect(grid_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
        if (i.isValid()) Select();
    });

    auto* moves = new QHBoxLayout;
    const char* tips[6] = {"MoveFirst", "PageUp", "OneUp", "OneDown", "PageDown", "MoveLast"};
    const char* marks[6] = {"|<", "<<", "<", ">", ">>", ">|"};
    // The index ties each button to its tip, its mark and its case in the switch below; reordering
    // one means reordering all of them.
    for (int i = 0; i < 6; ++i) {
        move_[i] = new QPushButton(marks[i], this);
        move_[i]->setObjectName(QStringLiteral("cmdMove%1").arg(i));
        move_[i]->setToolTip(tips[i]);
        move_[i]->setAutoDefault(false);
        moves->addWidget(move_[i]);
        connect(move_[i], &QPushButton::clicked, this, [this, i] {
            switch (i) {
            case 0: ShowFirstPage(); break;
            case 1: PageUp(); break;
            case 2: OneUp(); break;
            case 3: OneDown(); break;
            case 4: PageDown(); break;
            default: ShowLastPage(); break;
            }
            // A click takes the focus to the button; giving it back keeps the paging keys working,
            // as eventFilter handles them only for the grid.
            grid_->setFocus();
        });
    }
    select_ = new QPushButton("&Select", this);
    select_->setObjectName("cmdSelect");
    select_->setAutoDefault(false);
    cancel_ = new QPushButton("&Cancel", this);
    cancel_->setObjectName("cmdCancel");
    cancel_->setAutoDefault(false);
    moves->addStretch();
    moves->addWidget(select_);
    moves->addWidget(cancel_);
    connect(select_, &QPushButton::clicked, this, [this] { Select(); });
    connect(cancel_, &QPushButton::clicked, this, [this] {
        gbAgntSelected = false;
        reject();
    });
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(grid_);
    lay->addLayout(moves);
    resize(480, 520);
    ui::installFormBehaviour(this);
    // After the form's filter, which would turn Enter into Tab: Enter selects.
    grid_->installEventFilter(this);
}

// Add or edit code 5 counts as a change only together with changeAgent_; 5 alone gets the general
// filter.
int frmAgntSele::filterId() const
{
    if (addOrEdit_ == 1) return data::ListFilterId::AgentAdd;
    if (addOrEdit_ == 5 && changeAgent_) return data::ListFilterId::AgentChange;
    return data::ListFilterId::AgentOther;
}

int frmAgntSele::rowTotal() const { return model_->rowCount(); }

void frmAgntSele::ReloadList()
{
    model_->reload();
    // The paging sums compare against rowTotal, so the whole list is fetched before the first page
    // is cut.
    model_->fetchAll();
    fill(0, std::min(kPageRows, rowTotal()));
    setHighlightedRow(0);
}

// Does no range check: callers pass a top and count that lie inside the list, or 0 and 0 when it
// is empty.
void frmAgntSele::fill(int top, int count)
{
    top_ = top;
    count_ = count;
    page_->showRows(top, count);
}

// Returns false so that a move can beep and report failure in one return.
bool frmAgntSele::refuse()
{
    QApplication::beep();
    return false;
}

bool frmAgntSele::ShowFirstPage()
{
    const bool moved = top_ != 0;
    if (moved) fill(0, std::min(kPageRows, rowTotal()));
    // Done even when the first page is already on show: the highlight goes to the top although the
    // move itself is refused.
    setHighlightedRow(0);
    return moved || refuse();
}

bool frmAgntSele::PageUp()
{
    const bool moved = top_ != 0;
    if (moved) {
        // Near the start the page overlaps the one before instead of shrinking: with pages of 20
        // and top 5, the new top is 0 and rows 0 to 19 show.
        const int newTop = std::max(0, top_ - kPageRows);
        fill(newTop, std::min(kPageRows, rowTotal() - newTop));
    }
    setHighlightedRow(0);
    return moved || refuse();
}

bool frmAgntSele::OneUp()
{
    if (top_ == 0) return refuse();
    const int row = highlightedRow();
    // A short last page grows upward until it is full. With 45 rows and pages of 20, the last page
    // reached by PageDown holds rows 40 to 44; one step up shows 39 to 44, six rows.
    fill(top_ - 1, count_ == kPageRows ? kPageRows : count_ + 1);
    setHighlightedRow(row);
    return true;
}

bool frmAgntSele::OneDown()
{
    if (count_ == 0 || bottom() == rowTotal() - 1) return refuse();
    // The count can stay as it is because the check above has shown that at least one more row
    // follows the page.
    fill(top_ + 1, count_);
    setHighlightedRow(count_ - 1);
    return true;
}

bool frmAgntSele::PageDown()
{
    if (count_ == 0 || bottom() == rowTotal() - 1) return refuse();
    // Pages follow on without overlap, so the last may be short: with 45 rows and pages of 20, the
    // page after 20 to 39 holds only five.
    const int newTop = bottom() + 1;
    fill(newTop, std::min(kPageRows, rowTotal() - newTop));
    setHighlightedRow(count_ - 1);
    return true;
}

bool frmAgntSele::ShowLastPage()
{
    if (count_ == 0 || bottom() == rowTotal() - 1) return refuse();
    const int n = rowTotal();
    // Unlike PageDown this shows a full page where the list has one: 45 rows with pages of 20 give
    // rows 25 to 44.
    fill(std::max(0, n - kPageRows), std::min(kPageRows, n));
    setHighlightedRow(count_ - 1);
    return true;
}

void frmAgntSele::Select()
{
    if (count_ == 0) return;
    // With no current row the grid gives a negative number, and the first row of the page is
    // taken.
    const int row = std::max(0, highlightedRow());
    agntSno_ = static_cast<int>(model_->key(top_ + row).toLong());
    gbAgntSelected = true;
    try {
        data::modDWLanCtrl::RebuildLanCtrl();
    } catch (const std::exception&) {
        // The counters are rebuilt again at the next choice; the pick stands.
    }
    accept();
}

std::vector<std::string> frmAgntSele::pageNames() const
{
    std::vector<std::string> names;
    for (int i = 0; i < count_; ++i) names.push_back(model_->text(top_ + i, 0).toStdString());
    return names;
}

int frmAgntSele::highlightedRow() const { return grid_->currentRow(); }

void frmAgntSele::setHighlightedRow(int row)
{
    // An empty page has no row to highlight, and std::clamp needs its upper bound, count_ - 1, not
    // to be below 0.
    if (count_ == 0) return;
    grid_->setCurrentIndex(page_->index(std::clamp(row, 0, count_ - 1), 0));
}

// Returning true keeps a key from the grid, whose own handling knows only the rows of the current
// page.
bool frmAgntSele::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        const int row = highlightedRow();
        const int last = count_ - 1;
        switch (k->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: Select(); return true;
        case Qt::Key_Home: ShowFirstPage(); return true;
        case Qt::Key_End: ShowLastPage(); return true;
        case Qt::Key_PageUp:
            // The first press goes to the top of the page, and only a press made there turns it;
            // PageDown mirrors this at the bottom.
            if (row == 0) PageUp(); else setHighlightedRow(0);
            return true;
        case Qt::Key_PageDown:
            if (row == last) PageDown(); else setHighlightedRow(last);
            return true;
        case Qt::Key_Up:
            if (row == 0) { OneUp(); return true; }
            break;
        case Qt::Key_Down:
            // A page shorter than kPageRows always ends at the last row of the list, so there is
            // nothing below it to bring in.
            if (row == last && count_ == kPageRows) { OneDown(); return true; }
            break;
        default:
            if (k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) return true;
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

int frmAgntSele::Menu(int addOrEdit, bool changeAgent, int agntSno)
{
    addOrEdit_ = addOrEdit;
    changeAgent_ = changeAgent;
    agntSno_ = agntSno;
    gbAgntSelected = false;
    // Must follow the assignments above, since the row filter reads the mode while the list loads.
    ReloadList();
    ui::FitFormAtLoad(this);
    // Its buttons may need more than the fitted width: it widens as it shows,
    // so it is widened now and kept centred on its middle.
    const int fitted = width();
    if (layout()) layout()->activate();
    // Half of the growth goes to each side: a form fitted at 480 and widened to 520 moves 20
    // pixels left. The top is 1000 / 15, which is 66 in whole pixels.
    move(x() - (width() - fitted) / 2, 1000 / 15);
    exec();
    return gbAgntSelected ? agntSno_ : agntSno;
}

void registerAgencySelection()
{
    const auto select = [](const kit::FormCall& c) -> kit::DialogAnswer {
        // A call may pass fewer arguments; a missing one reads as null and becomes 0 or false
        // below.
        const auto arg = [&](std::size_t i) { return c.args.size() > i ? c.args[i] : dao::Variant(); };
        const dao::Variant code = arg(2);
        frmAgntSele dlg(shell::mainWindowWidget());
        const int chosen = dlg.Menu(arg(0).isNull() ? 0 : arg(0).toInt(), !arg(1).isNull() && arg(1).toBool(),
                                    code.isNull() || code.isEmpty() ? 0 : code.toInt());
        // Checked before chosen is used, because after a cancel chosen is only the old number.
        if (!gbAgntSelected) return std::nullopt;
        return dao::Variant(chosen);
    };
    kit::registerModalDialog(ui::pickerform::AgencySelection, select);
}

}  // namespace kd
