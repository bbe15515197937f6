#include <ui/grid_links.h>
#include <ui/grid_numbers.h>

#include <widgets/qdbcombo.h>

#include <memory>

#include <QCheckBox>
#include <QItemSelectionModel>

namespace kd::ui {

void showDetailOf(EntryGrid* master, EntryGrid* detail,
                  std::function<std::vector<dao::RowValues>(int row)> rowsOf)
{
    QObject::connect(master->selectionModel(), &QItemSelectionModel::currentRowChanged, detail,
                     [master, detail, rowsOf = std::move(rowsOf)](const QModelIndex& cur) {
                         const int row = cur.row();
                         std::vector<dao::RowValues> rows;
                         if (row >= 0 && row < master->entryModel()->rowCount()) rows = rowsOf(row);
                         detail->entryModel()->setRows(std::move(rows));
                     });
}

std::vector<std::int32_t> tickedIds(const EntryGridModel& model, const std::string& tick,
                                    const std::vector<std::string>& columns)
{
    std::vector<std::int32_t> out;
    for (int r : model.tickedRows(tick))
        for (const std::string& c : columns)
            if (const std::int32_t id = cellNumber(model.value(r, c)); id > 0) out.push_back(id);
    return out;
}

namespace {

void glShowTicked(QCheckBox* box, const EntryGridModel* m, const std::string& tick)
{
    const int n = m->rowCount();
    const int t = static_cast<int>(m->tickedRows(tick).size());
    // Grey is only ever shown, never reached by a click.
    box->setTristate(t > 0 && t < n);
    box->setCheckState(t == 0 ? Qt::Unchecked : t == n ? Qt::Checked : Qt::PartiallyChecked);
}

}  // namespace

void bindTickAllBox(QCheckBox* box, EntryGrid* grid, const std::string& tick, std::function<void()> changed)
{
    EntryGridModel* m = grid->entryModel();
    const auto follow = [box, m, tick] { glShowTicked(box, m, tick); };
    QObject::connect(m, &QAbstractItemModel::dataChanged, box, follow);
    QObject::connect(m, &QAbstractItemModel::modelReset, box, follow);
    QObject::connect(m, &QAbstractItemModel::rowsInserted, box, follow);
    QObject::connect(m, &QAbstractItemModel::rowsRemoved, box, follow);
    QObject::connect(box, &QCheckBox::clicked, box, [box, grid, m, tick, changed = std::move(changed)] {
        // From grey a click ticks all.
        const bool all = box->checkState() != Qt::Unchecked;
        grid->tickAll(m->columnOf(tick), all);
        glShowTicked(box, m, tick);
        if (changed) changed();
    });
    follow();
}

void offerOnly(EntryColumn& column, std::function<void(widgets::QDBCombo*)> list,
               std::function<std::set<std::int32_t>()> offered)
{
    column.codeList = list;
    column.editList = [list, offered = std::move(offered)](widgets::QDBCombo* c) {
        // Read once as the editor opens: the rows it shows are the offer of that moment.
        auto codes = std::make_shared<const std::set<std::int32_t>>(offered());
        QObject::connect(c, &widgets::QDBCombo::RowFilter, c, [codes, c](dao::Recordset& rs, bool* accept) {
            if (*accept) *accept = codes->count(cellNumber(rs.value(c->CodeField))) != 0;
        });
        list(c);
    };
}

}  // namespace kd::ui
