/*
 * Holds one chart definition while it is edited and writes it back only if the stored one is still
 * as last seen. rows_ carries the edits and base_ the stored state they started from; a save
 * compares the database with base_ before writing. After a refusal for an outside change,
 * acceptStored moves base_ forward so that the next save can go through.
 */
#include <charts/working_copy.h>

#include <charts/chart_apply.h>

#include <dao/error.h>

namespace kd::charts {

namespace {
constexpr const char* kChrtChangedElsewhere =
    "The chart was changed on another workstation since it was opened.\nSave it again to keep your changes.";
}

bool ChartWorkingCopy::load(dao::Database& db, const ChartKey& key, std::string* message)
{
    std::optional<ChartDefinition> stored;
    try {
        stored = readChartDefinition(db, key);
    } catch (const dao::Error& e) {
        if (message) *message = "Error : " + e.description();
        return false;
    }
    if (!stored) {
        if (message) *message = chartNotFoundText(key);
        return false;
    }
    // Reached only once the read has succeeded, so a failed load leaves the earlier chart and its
    // edits in place. rows_ must be copied before stored is moved away.
    rows_ = *stored;
    base_ = std::move(stored);
    loaded_ = true;
    modified_ = false;
    return true;
}

ChartDefinition& ChartWorkingCopy::edit()
{
    // Set on handing out the reference, since later writes through it can't be seen here.
    modified_ = true;
    return rows_;
}

void ChartWorkingCopy::apply(const ChartDefinition& edited)
{
    if (edited == rows_) return;
    rows_ = edited;
    modified_ = true;
}

bool ChartWorkingCopy::storedChanged(dao::Database& db) const
{
    if (!loaded_) return false;
    std::optional<ChartDefinition> stored = readChartDefinition(db, rows_.key());
    // A chart deleted meanwhile reads as empty and so counts as changed too.
    return stored != base_;
}

void ChartWorkingCopy::acceptStored(dao::Database& db)
{
    // rows_ and modified_ stay as they are: the edits are still waiting to be saved.
    if (loaded_) base_ = readChartDefinition(db, rows_.key());
}

ChartWorkingCopy::SaveOutcome ChartWorkingCopy::save(dao::Database& db)
{
    SaveOutcome out;
    if (!loaded_) {
        out.message = "No Chart Selected.";
        return out;
    }
    if (std::string fault = checkDefinition(rows_); !fault.empty()) {
        out.result = SaveResult::Refused;
        out.message = fault;
        return out;
    }
    // The user-modified mark goes on a copy, so rows_ is untouched if the save fails.
    ChartDefinition toStore = rows_;
    ChartRow chart = toStore.chart();
    chart.userModified = true;
    toStore.setChart(chart);
    std::optional<ChartDefinition> stored;
    try {
        bool changed = false;
        dao::inTransaction(db.workspace(), {db}, [&] {
            // Checked again under the write lock: a save from elsewhere
            // between the question and here is not overwritten.
            if (readChartDefinition(db, rows_.key()) != base_) {
                changed = true;
                return;
            }
            writeChartDefinition(db, toStore);
        });
        if (changed) {
            out.result = SaveResult::ChangedElsewhere;
            out.message = kChrtChangedElsewhere;
            return out;
        }
        // Read back so that base_ is what the database returns, not what was sent to it.
        stored = readChartDefinition(db, rows_.key());
    } catch (const dao::Error& e) {
        out.result = SaveResult::Failed;
        out.message = "Unable to Save.\nError : " + e.description();
        return out;
    } catch (const std::exception& e) {
        out.result = SaveResult::Failed;
        out.message = std::string("Unable to Save.\nError : ") + e.what();
        return out;
    }
    rows_ = toStore;
    base_ = std::move(stored);
    modified_ = false;
    out.result = SaveResult::Saved;
    return out;
}

}  // namespace kd::charts
