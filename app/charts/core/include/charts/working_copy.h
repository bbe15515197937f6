#pragma once
// The chart a viewer edits: the stored rows copied into memory at the load,
// every edit made on the copy, and a save that replaces the stored rows in
// one write transaction. The copy belongs to its viewer alone (no shared
// table, no temporary file); a property sheet works on a snapshot of it and
// hands the snapshot back on Apply or OK, so no transaction stays open while
// the user edits.
//
// Questions go before save() (blank name, changed by someone else), messages
// after it: save() itself asks nothing.

#include <charts/definition.h>

#include <dao/dao.h>

#include <optional>
#include <string>

namespace kd::charts {

class ChartWorkingCopy {
public:
    // The chart of `key` from the report-definition database. False, with
    // the "not found" text in `message`, when it has no Charts row, or with
    // "Error : " and the description when the file cannot be read; the copy
    // is then left as it was.
    bool load(dao::Database& db, const ChartKey& key, std::string* message = nullptr);
    bool loaded() const { return loaded_; }
    const ChartKey& key() const { return rows_.key(); }

    // The working rows. Every change through edit() marks the copy modified.
    const ChartDefinition& rows() const { return rows_; }
    ChartDefinition& edit();
    // A property sheet's Apply: its snapshot becomes the working rows.
    ChartDefinition snapshot() const { return rows_; }
    void apply(const ChartDefinition& edited);

    bool modified() const { return modified_; }
    void setModified(bool on) { modified_ = on; }

    // The stored rows differ from those the copy was loaded (or last saved)
    // from: another workstation saved the chart meanwhile. Ask the user
    // before saving; acceptStored() then takes the stored rows as the base.
    bool storedChanged(dao::Database& db) const;
    void acceptStored(dao::Database& db);

    enum class SaveResult { Saved, Refused, ChangedElsewhere, Failed };
    struct SaveOutcome {
        SaveResult result = SaveResult::Failed;
        std::string message;  // what to tell the user; "" when saved
        bool ok() const { return result == SaveResult::Saved; }
    };
    // Refuses (nothing stored) a blank name ("Chrt Name can not be blank."),
    // a Custom rectangle whose minimum is past its maximum, and a chart
    // another workstation changed since the base (checked again inside the
    // transaction); otherwise deletes and inserts the chart's rows with
    // Usr_Modified set, in one transaction. A failure rolls everything
    // back: the stored chart and the working copy (Usr_Modified too) stay as
    // they were and the copy stays modified.
    SaveOutcome save(dao::Database& db);

private:
    ChartDefinition rows_;
    std::optional<ChartDefinition> base_;  // the stored rows as loaded or saved
    bool loaded_ = false;
    bool modified_ = false;
};

}  // namespace kd::charts
