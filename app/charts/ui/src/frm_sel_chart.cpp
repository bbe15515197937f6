#include <charts/frm_sel_chart.h>

#include <charts/chart_copy.h>
#include <charts/chart_remove.h>

#include <dao/error.h>
#include <dao/text.h>
#include <ui/fitform.h>
#include <widgets/messages.h>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace kd::charts {

namespace msgbox = widgets::msgbox;

ui::BrowseDesc chartSetBrowse(dao::Database* db, std::int16_t chartId)
{
    using K = dao::ColumnKind;
    ui::BrowseDesc d;
    d.caption = "Select chart from the current set of charts";
    d.database = db;
    d.query.sql =
        "SELECT 0 AS SNo, Chrt_Name, (Chrt_User_ID > 0) AS UserCopy, Chrt_Sub_ID, Chrt_User_ID FROM Charts "
        "WHERE Chrt_ID = :ChrtID";
    d.query.columns = {
        {"SNo", "No.", K::Integer, "", 4, "Chrt_Sub_ID, Chrt_User_ID"},
        {"Chrt_Name", "Chart Name", K::Text, "", 20},
        {"UserCopy", "User Copy", K::Flag, "", 9},
        {"Chrt_Sub_ID", "Sub ID", K::Integer, "", 6},
        {"Chrt_User_ID", "User ID", K::Integer, "", 6},
    };
    d.query.defaultOrder = "Chrt_Sub_ID, Chrt_User_ID";
    d.keyColumn = "Chrt_User_ID";
    d.lineNumberColumn = "SNo";
    d.params["ChrtID"] = dao::Variant(chartId);
    d.totalsLine = false;
    return d;
}

frmSelChart::frmSelChart(dao::Database db, const ChartKey& current, QWidget* owner)
    : QDialog(owner), db_(std::move(db)), current_(current)
{
    setObjectName("frmSelChart");
    setWindowTitle("Select chart from the current set of charts");
    ui::BrowseDesc desc = chartSetBrowse(&db_, current.id);
    ui::BrowseCriteria criteria;
    criteria.params = desc.params;
    model_ = new ui::BrowseModel(std::move(desc), this);
    grid_ = new ui::BrowseGrid(this);
    grid_->setObjectName("grdChrts");
    grid_->setModel(model_);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    cmdCopy_ = new QPushButton("C&reate Copy", this);
    cmdCopy_->setObjectName("cmdCretCpy");
    cmdOK_ = new QPushButton("&OK", this);
    cmdOK_->setObjectName("cmdOK");
    cmdCancel_ = new QPushButton("&Cancel", this);
    cmdCancel_->setObjectName("cmdCancel");
    // Enter makes a copy, as the dialog has always done; OK is a click.
    cmdCopy_->setDefault(true);
    cmdOK_->setAutoDefault(false);
    cmdCancel_->setAutoDefault(false);

    auto* buttons = new QHBoxLayout();
    buttons->addWidget(cmdCopy_);
    buttons->addStretch();
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cmdCancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_);
    layout->addLayout(buttons);
    resize(472, 363);

    connect(cmdCopy_, &QPushButton::clicked, this, &frmSelChart::createCopy);
    connect(cmdOK_, &QPushButton::clicked, this, &frmSelChart::choose);
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(grid_, &QAbstractItemView::doubleClicked, this, &frmSelChart::choose);

    model_->setCriteria(criteria);
    model_->fetchAll();
    // Narrow to start with: the rows shown widen them once the grid is laid out.
    const auto& columns = model_->desc().query.columns;
    for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
        const dao::QueryColumn& column = columns[static_cast<std::size_t>(c)];
        ui::setColumnChars(grid_, c, column.width, column.kind);
    }
    selectKey(current_);
}

namespace {
// A chart name of 50 letters shows whole even where its letters are wider
// than the average one; a longer one is cut there.
constexpr int kNameChars = 64;
}  // namespace

void frmSelChart::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The rows in view are known once the grid is laid out.
    if (!fitted_) {
        fitted_ = true;
        fitColumns();
    }
}

void frmSelChart::fitColumns()
{
    // A long chart name is read whole, and User ID stays in view without
    // scrolling sideways: the dialog grows, as far as the window it opens over.
    ui::widenToShownRows(grid_, kNameChars);
    const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    bool grew = false;
    if (owner) {
        const QMargins m = layout()->contentsMargins();
        grew = ui::growGridToColumns(grid_, nullptr, owner->width() - m.left() - m.right());
    } else {
        grew = ui::growGridToColumns(grid_, this);
    }
    if (!grew || !isVisible()) return;
    layout()->activate();
    if (owner) {
        const QRect o = owner->geometry();
        move(o.left() + (o.width() - frameGeometry().width()) / 2, y());
    }
}

std::optional<ChartKey> frmSelChart::rowKey(int row) const
{
    if (row < 0 || row >= model_->rowCount()) return std::nullopt;
    const dao::Variant sub = model_->value(row, model_->columnOf("Chrt_Sub_ID"));
    const dao::Variant user = model_->value(row, model_->columnOf("Chrt_User_ID"));
    return ChartKey{current_.id, static_cast<std::int16_t>(sub.toLong()), static_cast<std::int16_t>(user.toLong())};
}

void frmSelChart::selectKey(const ChartKey& key)
{
    for (int r = 0; r < model_->rowCount(); ++r)
        if (rowKey(r) == key) {
            grid_->setCurrentCell(r, 1);
            grid_->selectRow(r);
            return;
        }
}

void frmSelChart::createCopy()
{
    const std::optional<ChartKey> source = rowKey(grid_->currentRow());
    if (!source || !grid_->selectionModel()->hasSelection()) {
        widgets::MsgBox("Select a row in grid.", msgbox::Critical, kChartMsgTitle);
        return;
    }
    bool cancelled = false;
    const std::string name = widgets::InputBox("Enter the name of the new chart.", kChartMsgTitle, {}, &cancelled);
    if (cancelled || dao::trim(name).empty()) return;
    ChartKey copy = *source;
    try {
        copy.userId = CopyChrt(db_, *source, name);
    } catch (const std::exception& e) {
        widgets::MsgBox(e.what(), msgbox::Critical, kChartMsgTitle);
        return;
    }
    copies_.push_back(copy);
    current_ = copy;
    model_->reload();
    model_->fetchAll();
    fitColumns();
    selectKey(copy);
}

void frmSelChart::choose()
{
    okPressed_ = true;
    accept();
}

void frmSelChart::done(int r)
{
    // Each copy was written by its own transaction; one given up here is
    // taken out again, so the question is never asked with a file locked.
    if (!okPressed_ && !copies_.empty()) {
        if (widgets::MsgBox("Save the new charts that you have created?", msgbox::YesNo) == msgbox::No) {
            try {
                deleteCharts(db_, copies_);
                copies_.clear();
            } catch (const std::exception& e) {
                widgets::MsgBox(e.what(), msgbox::Critical, kChartMsgTitle);
            }
        }
    }
    result_.reset();
    if (okPressed_) {
        // The chosen row must still be there (another user may have deleted it).
        const std::optional<ChartKey> chosen = rowKey(grid_->currentRow());
        if (chosen) {
            try {
                if (readChartDefinition(db_, *chosen)) result_ = chosen;
            } catch (const std::exception& e) {
                widgets::MsgBox(e.what(), msgbox::Critical, kChartMsgTitle);
            }
        }
    }
    QDialog::done(r);
}

std::optional<ChartKey> selectChartOfSet(dao::Database db, const ChartKey& current, QWidget* owner)
{
    frmSelChart dlg(std::move(db), current, owner);
    dlg.exec();
    return dlg.result();
}

}  // namespace kd::charts
