#include <shell/selectdialog.h>

#include <shell/agency_state.h>

#include <kd/data/lanctrl.h>
#include <kd/data/recordfilter.h>
#include <ui/libmisc.h>
#include <widgets/uihelper.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace kd {

bool gbAgntSelected = false;

frmAgntSele::frmAgntSele(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmAgntSele");
    setWindowTitle("Agency Selection");
    grid_ = new QTableWidget(0, 2, this);
    grid_->setObjectName("grdAgntSele");
    grid_->setHorizontalHeaderLabels({"Agency Name", "Group"});
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    widgets::goUiHelper().GridSetup(grid_);
    QFont header = grid_->horizontalHeader()->font();
    header.setPointSizeF(8.25);
    header.setBold(true);
    grid_->horizontalHeader()->setFont(header);
    QFont rowFont = grid_->font();
    rowFont.setPointSizeF(8.25);
    grid_->setFont(rowFont);
    grid_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grid_->installEventFilter(this);
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] { Select(); });

    auto* moves = new QHBoxLayout;
    const char* tips[6] = {"MoveFirst", "PageUp", "OneUp", "OneDown", "PageDown", "MoveLast"};
    const char* marks[6] = {"|<", "<<", "<", ">", ">>", ">|"};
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
}

int frmAgntSele::filterId() const
{
    if (addOrEdit_ == 1) return data::ListFilterId::AgentAdd;
    if (addOrEdit_ == 5 && changeAgent_) return data::ListFilterId::AgentChange;
    return data::ListFilterId::AgentOther;
}

void frmAgntSele::ReloadList()
{
    rows_.clear();
    dao::Recordset rs = gdbCommon.openRecordset("AGENT", dao::RecordsetType::Table, dao::opt::ReadOnly);
    rs.setIndex("O_AGNT_NAME");
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        if (!data::modLicGetDF::RecordFilter(filterId(), rs)) continue;
        const dao::Variant name = rs.value("Agnt_Name");
        rows_.push_back({static_cast<int>(rs.value("Agnt_Sno").toLong()),
                         name.isNull() || name.isEmpty() ? std::string() : name.toString(),
                         rs.value("Agnt_Agrp").toLong() == 2});
    }
    rs.close();
    fill(0, std::min<int>(kPageRows, static_cast<int>(rows_.size())));
    setHighlightedRow(0);
}

void frmAgntSele::fill(int top, int count)
{
    top_ = top;
    count_ = count;
    grid_->setRowCount(count);
    for (int i = 0; i < count; ++i) {
        const Row& r = rows_[top + i];
        grid_->setItem(i, 0, new QTableWidgetItem(QString::fromStdString(r.name)));
        grid_->setItem(i, 1, new QTableWidgetItem(r.group ? "< Group >" : "  "));
    }
}

bool frmAgntSele::refuse()
{
    QApplication::beep();
    return false;
}

bool frmAgntSele::ShowFirstPage()
{
    const bool moved = top_ != 0;
    if (moved) fill(0, std::min<int>(kPageRows, static_cast<int>(rows_.size())));
    setHighlightedRow(0);
    return moved || refuse();
}

bool frmAgntSele::PageUp()
{
    const bool moved = top_ != 0;
    if (moved) {
        const int newTop = std::max(0, top_ - kPageRows);
        fill(newTop, std::min<int>(kPageRows, static_cast<int>(rows_.size()) - newTop));
    }
    setHighlightedRow(0);
    return moved || refuse();
}

bool frmAgntSele::OneUp()
{
    if (top_ == 0) return refuse();
    const int row = highlightedRow();
    fill(top_ - 1, count_ == kPageRows ? kPageRows : count_ + 1);
    setHighlightedRow(row);
    return true;
}

bool frmAgntSele::OneDown()
{
    if (count_ == 0 || bottom() == static_cast<int>(rows_.size()) - 1) return refuse();
    fill(top_ + 1, count_);
    setHighlightedRow(count_ - 1);
    return true;
}

bool frmAgntSele::PageDown()
{
    if (count_ == 0 || bottom() == static_cast<int>(rows_.size()) - 1) return refuse();
    const int newTop = bottom() + 1;
    fill(newTop, std::min<int>(kPageRows, static_cast<int>(rows_.size()) - newTop));
    setHighlightedRow(count_ - 1);
    return true;
}

bool frmAgntSele::ShowLastPage()
{
    if (count_ == 0 || bottom() == static_cast<int>(rows_.size()) - 1) return refuse();
    const int n = static_cast<int>(rows_.size());
    fill(std::max(0, n - kPageRows), std::min(kPageRows, n));
    setHighlightedRow(count_ - 1);
    return true;
}

void frmAgntSele::Select()
{
    if (count_ == 0) return;
    const int row = std::max(0, highlightedRow());
    agntSno_ = rows_[top_ + row].sno;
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
    for (int i = 0; i < count_; ++i) names.push_back(rows_[top_ + i].name);
    return names;
}

int frmAgntSele::highlightedRow() const { return grid_->currentRow(); }

void frmAgntSele::setHighlightedRow(int row)
{
    if (count_ == 0) return;
    grid_->setCurrentCell(std::clamp(row, 0, count_ - 1), 0);
}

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
            if (row == 0) PageUp(); else setHighlightedRow(0);
            return true;
        case Qt::Key_PageDown:
            if (row == last) PageDown(); else setHighlightedRow(last);
            return true;
        case Qt::Key_Up:
            if (row == 0) { OneUp(); return true; }
            break;
        case Qt::Key_Down:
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
    ReloadList();
    move(x(), 1000 / 15);
    exec();
    return gbAgntSelected ? agntSno_ : agntSno;
}

}  // namespace kd
