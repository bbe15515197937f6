#include <kd/data/schema.h>

#include <kd/data/db_helpers.h>
#include <kd/data/upgrade_helpers.h>

#include <dao/error.h>


namespace kd::data {

SchemaSteps::SchemaSteps(std::string logLabel) : label_(std::move(logLabel)) {}

bool SchemaSteps::run(const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const std::exception& e) {
        ++failures_;
        modLic_Conv::WriteErrLog(errLogMessage(e, label_));
        return false;
    }
}

std::string errLogMessage(const std::exception& error, const std::string& label) {
    if (const auto* d = dynamic_cast<const dao::Error*>(&error)) {
        return std::to_string(d->number()) + " : " + d->description() + label;
    }
    return "0 : " + std::string(error.what()) + label;
}

dao::TableDef defineTable(dao::Database& db, const TableDesc& desc, SchemaSteps& steps) {
    return dao::defineTable(db, desc, [&](const std::function<void()>& step) { return steps.run(step); });
}

bool buildTable(dao::Database& db, const TableDesc& desc) {
    SchemaSteps steps(desc.logLabel);
    dao::TableDef td = defineTable(db, desc, steps);
    // When the append failed (the table exists already), the indexes would
    // only go to a definition that belongs to no file: nothing to do.
    if (td && !desc.indexes.empty()) {
        steps.run([&] { appendIndexes(td, desc.indexes); });
    }
    return steps.ok();
}

std::vector<std::string> compareWithDescription(dao::Database& db, const TableDesc& desc) {
    return dao::checkTable(db, desc).differences;
}

}  // namespace kd::data

namespace kd::data::ComnConvZenw {

void DropAllIndexes(dao::TableDef& tableDef) {
    dao::dropIndexes(tableDef);
}

}  // namespace kd::data::ComnConvZenw

namespace kd::data::DBCreate {

bool TableExists(dao::Database& db, const std::string& tableName) {
    // The catalogue look-up, and for a table attached from another file that
    // the source can be reached: a broken link cannot be opened.
    try {
        return ComnConvZenw::TableExists(db, tableName) && db.tableDef(tableName);
    } catch (...) {
        return false;
    }
}

long CopyTableRows(dao::Database& db, const std::string& targetTable, const std::string& sourceTable,
                   const CopyProgress& progress) {
    // Every step that fails is passed over, as the copy-and-convert steps expect.
    auto quietly = [](const std::function<void()>& step) {
        try {
            step();
            return true;
        } catch (...) {
            return false;
        }
    };
    dao::Recordset target, source;
    quietly([&] { target = db.openRecordset(targetTable, dao::RecordsetType::Table); });
    quietly([&] { source = db.openRecordset(sourceTable, dao::RecordsetType::Table); });
    long sourceRows = 0;
    quietly([&] { sourceRows = source.recordCount(); });
    if (progress.show) quietly([&] { progress.show(sourceRows + 10); });

    long copied = 0;
    bool hasRows = false;
    quietly([&] { hasRows = source && !(source.bof() && source.eof()); });
    if (hasRows) quietly([&] { source.moveFirst(); });
    while (hasRows) {
        bool atEnd = true;
        if (!quietly([&] { atEnd = source.eof(); }) || atEnd) break;
        bool added = quietly([&] { target.addNew(); });
        if (added) {
            int count = 0;
            quietly([&] { count = source.fieldCount(); });
            for (int i = 0; i < count; ++i) {
                quietly([&] {
                    dao::Field f = source.field(i);
                    const dao::Variant v = f.value();
                    // A value the target field cannot take is left out, not
                    // the row: the field keeps its default, the row is stored.
                    if (target.field(f.name()).accepts(v)) target.setValue(f.name(), v);
                });
            }
            if (!quietly([&] { target.update(); })) quietly([&] { target.cancelUpdate(); });
        }
        ++copied;
        if (progress.setValue) quietly([&] { progress.setValue(copied); });
        if (!quietly([&] { source.moveNext(); })) break;
    }
    quietly([&] { target.close(); });
    quietly([&] { source.close(); });
    if (progress.hide) quietly([&] { progress.hide(); });
    return copied;
}

}  // namespace kd::data::DBCreate
