// Checking and storing the grid's rows.
#include <ui/entrygrid.h>

#include "entrygrid_values.h"

#include <widgets/messages.h>

namespace kd::ui {

// Returns true both for an accepted row and for one the form wants dropped; dropNow_ tells the two
// apart, so callers clear it before the call and test it after. On a refusal the message has
// already been shown when false comes back.
bool EntryGrid::checkRow(int row, dao::RowValues& values)
{
    QString refusal;
    std::string title = widgets::kProgramTitleCaps;
    int style = widgets::msgbox::OKOnly | widgets::msgbox::Exclamation;
    // Typed cells must hold a value of their kind before the form sees the row.
    for (const auto& col : model_->columns()) {
        const auto it = values.find(col.name);
        if (it == values.end()) continue;
        // The first bad cell ends the search, so one message is shown and check_ is not asked.
        if (const std::string why = entrycell::notOfItsKind(col, it->second); !why.empty()) {
            refusal = QString::fromStdString(why);
            break;
        }
    }
    if (refusal.isEmpty() && check_) {
        const RowVerdict v = check_(row, values);
        if (v.dropped) {
            dropNow_ = true;
            return true;
        }
        if (!v.accepted) {
            refusal = QString::fromStdString(v.message);
            if (!v.title.empty())
                title = v.title;
            // A style of 0 counts as not given and keeps the exclamation default, unless
            // styleAsGiven says the 0 is meant.
            if (v.style != 0 || v.styleAsGiven)
                style = v.style;
        }
    }
    if (refusal.isEmpty())
        return true;
    widgets::MsgBox(refusal.toStdString(), style, title);
    emit rowRefused(row, refusal);
    return false;
}

bool EntryGrid::leaveRow(int row)
{
    if (busy_)
        return false;
    // Nothing to check counts as success: an invalid current index gives row -1, and that must not
    // hold the user back.
    if (row < 0 || row >= model_->rowCount() || !model_->isRowChanged(row))
        return true;
    busy_ = true;
    dao::RowValues values = model_->rowValues(row);
    dropNow_ = false;
    bool ok = checkRow(row, values);
    if (ok && dropNow_) {
        dropNow_ = false;
        model_->removeRow(row);
        droppedRow_ = row;
        busy_ = false;
        return true;
    }
    if (ok && storeOnLeave_) {
        ok = storeRows({{row, values}});
        if (ok) {
            model_->markStored(row, values);
            emit rowStored(row);
        }
    } else if (ok) {
        // Nothing is written here without storeOnLeave_; the model takes over the values as they
        // stand after the check.
        model_->adoptValues(row, values);
    }
    busy_ = false;
    return ok;
}

void EntryGrid::storeOne(int row, const dao::RowValues& values)
{
    if (store_)
        store_(row, values);
    else if (model_->recordset() && model_->recordset().isOpen() && model_->recordset().updatable())
        model_->writeBack(row, values);
    // Otherwise the rows live in the grid only; the form reads them from the model.
}

bool EntryGrid::storeRows(const std::vector<std::pair<int, dao::RowValues>>& rows)
{
    // save() gets here with an empty batch when every changed row was dropped, and that is a
    // success.
    if (rows.empty())
        return true;
    // One transaction call covers the whole batch, and the first row that throws ends the loop.
    const auto work = [&] {
        for (const auto& [row, values] : rows)
            storeOne(row, values);
    };
    try {
        // Inside the form's own transaction this nests in it.
        dao::inTransaction(ws_ ? ws_ : dao::Engine::instance().defaultWorkspace(), work);
    } catch (const dao::Error& e) {
        // Inside the form's transaction the failure is told once that ends.
        widgets::MsgBoxWhenNoTransaction(e.description(), widgets::msgbox::OKOnly | widgets::msgbox::Critical,
                                         widgets::kProgramTitleCaps);
        return false;
    } catch (const std::exception& e) {
        widgets::MsgBoxWhenNoTransaction(e.what(), widgets::msgbox::OKOnly | widgets::msgbox::Critical,
                                         widgets::kProgramTitleCaps);
        return false;
    }
    return true;
}

bool EntryGrid::commitRow()
{
    if (!takeInEditorChecked())
        return false;
    // An invalid current index passes as row -1. The editor is reopened whether or not the row was
    // accepted.
    const bool ok = leaveRow(currentIndex().row());
    reopenEditor();
    return ok;
}

bool EntryGrid::save()
{
    if (busy_)
        return false;
    if (!takeInEditorChecked())
        return false;
    busy_ = true;
    std::vector<std::pair<int, dao::RowValues>> pending;
    std::vector<int> dropped;
    // Every row is checked before any is stored: if the third of five is refused, the first two
    // are not written either, and rows marked for dropping stay in the model.
    for (int row : model_->changedRows()) {
        dao::RowValues values = model_->rowValues(row);
        dropNow_ = false;
        const bool accepted = checkRow(row, values);
        if (accepted && dropNow_) {
            dropNow_ = false;
            dropped.push_back(row);
            continue;
        }
        if (!accepted) {
            busy_ = false;
            QModelIndex at = nextEditable(model_->index(row, 0), true);
            // Column 0 is used if it is walkable itself, or if the search found no cell or ran on
            // into another row.
            if (isWalkable(model_->index(row, 0)) || !at.isValid() || at.row() != row)
                at = model_->index(row, 0);
            setCurrentIndex(at);
            reopenEditor();
            return false;
        }
        pending.emplace_back(row, std::move(values));
    }
    const bool ok = storeRows(pending);
    if (ok) {
        // The row numbers are copied out first because pending is moved into the model before the
        // signals go out.
        std::vector<int> stored;
        stored.reserve(pending.size());
        for (const auto& each : pending) stored.push_back(each.first);
        model_->markStored(std::move(pending));
        for (int row : stored) emit rowStored(row);
    }
    // Removed last and from the back, since removing a row shifts those below it: with 2 and 5
    // dropped, taking 5 first leaves 2 valid. This relies on changedRows() listing rows in
    // ascending order.
    for (auto it = dropped.rbegin(); it != dropped.rend(); ++it) model_->removeRow(*it);
    busy_ = false;
    return ok;
}

}  // namespace kd::ui
