#include <kd/data/schema.h>

#include <kd/data/upgrade_helpers.h>

#include <dao/error.h>
#include <dao/text.h>

#include <algorithm>

namespace kd::data {

namespace {

using dao::upper;

bool isTextual(dao::DataType t) {
    return t == dao::DataType::Text || t == dao::DataType::Memo;
}

// A key as the engine writes it back: every field with its sign.
std::string normalisedKey(const std::string& key) {
    std::string out;
    size_t start = 0;
    while (start <= key.size()) {
        size_t end = key.find(';', start);
        if (end == std::string::npos) end = key.size();
        std::string part = key.substr(start, end - start);
        if (!part.empty()) {
            if (part[0] != '+' && part[0] != '-') part = "+" + part;
            if (!out.empty()) out += ';';
            out += upper(part);
        }
        start = end + 1;
    }
    return out;
}

}  // namespace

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

void appendField(dao::TableDef& tableDef, const FieldDesc& field) {
    dao::Field f =
        tableDef.createField(field.name, field.type, field.type == dao::DataType::Text ? field.size : 0);
    if (isTextual(field.type)) f.setAllowZeroLength(field.allowZeroLength);
    if (!field.defaultValue.isEmpty()) f.setDefaultValue(field.defaultValue);
    if (field.attributes != 0) f.setAttributes(f.attributes() | field.attributes);
    tableDef.appendField(f);
}

void appendIndexes(dao::TableDef& tableDef, const std::vector<IndexDesc>& indexes) {
    for (const IndexDesc& d : indexes) {
        dao::Index idx = tableDef.createIndex(d.name);
        idx.setFields(d.key);
        idx.setPrimary(d.primary);
        idx.setUnique(d.unique || d.primary);
        idx.setIgnoreNulls(d.ignoreNulls);
        tableDef.appendIndex(idx);
    }
}

dao::TableDef defineTable(dao::Database& db, const TableDesc& desc, SchemaSteps& steps) {
    dao::TableDef td;
    // Without a definition there is nothing for the later steps to work on:
    // one line in the log for the table, not one per field.
    if (!steps.run([&] { td = db.createTableDef(desc.name); })) return {};
    for (const FieldDesc& f : desc.fields) {
        steps.run([&] { appendField(td, f); });
    }
    bool appended = steps.run([&] { db.appendTableDef(td); });
    if (!appended) return {};
    dao::TableDef stored = td;
    // The stored definition, so indexes are built in the file at once.
    steps.run([&] { stored = db.tableDef(desc.name); });
    return stored;
}

dao::TableDef appendTable(dao::Database& db, const TableDesc& desc) {
    dao::TableDef td = db.createTableDef(desc.name);
    for (const FieldDesc& f : desc.fields) appendField(td, f);
    db.appendTableDef(td);
    return db.tableDef(desc.name);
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

void rebuildIndexes(dao::Database& db, const std::string& tableName, const std::vector<IndexDesc>& indexes) {
    dao::TableDef td = db.tableDef(tableName);
    ComnConvZenw::DropAllIndexes(td);
    appendIndexes(td, indexes);
}

std::vector<std::string> compareWithDescription(dao::Database& db, const TableDesc& desc) {
    std::vector<std::string> diffs;
    if (!db.hasTable(desc.name)) {
        diffs.push_back("table " + desc.name + " is missing");
        return diffs;
    }
    dao::TableDef td = db.tableDef(desc.name);
    if (td.name() != desc.name) diffs.push_back("table name " + td.name() + " instead of " + desc.name);
    const std::vector<dao::Field> fields = td.fields();
    if (fields.size() != desc.fields.size()) {
        diffs.push_back(desc.name + ": " + std::to_string(fields.size()) + " fields instead of " +
                        std::to_string(desc.fields.size()));
    }
    for (size_t i = 0; i < std::min(fields.size(), desc.fields.size()); ++i) {
        const dao::Field& f = fields[i];
        const FieldDesc& d = desc.fields[i];
        const std::string where = desc.name + "." + d.name + " (#" + std::to_string(i + 1) + ")";
        if (f.name() != d.name) diffs.push_back(where + ": name " + f.name());
        if (f.type() != d.type) {
            diffs.push_back(where + ": type " + std::to_string(static_cast<int>(f.type())) + " instead of " +
                            std::to_string(static_cast<int>(d.type)));
        }
        if (d.type == dao::DataType::Text && f.size() != d.size) {
            diffs.push_back(where + ": size " + std::to_string(f.size()) + " instead of " +
                            std::to_string(d.size));
        }
        if (isTextual(d.type) && f.allowZeroLength() != d.allowZeroLength) {
            diffs.push_back(where + ": allow-zero-length differs");
        }
        if ((f.attributes() & dao::fattr::AutoIncrField) != (d.attributes & dao::fattr::AutoIncrField)) {
            diffs.push_back(where + ": counter attribute differs");
        }
        if (f.required()) diffs.push_back(where + ": required");
    }
    const std::vector<dao::Index> indexes = td.indexes();
    if (indexes.size() != desc.indexes.size()) {
        diffs.push_back(desc.name + ": " + std::to_string(indexes.size()) + " indexes instead of " +
                        std::to_string(desc.indexes.size()));
    }
    for (const IndexDesc& d : desc.indexes) {
        auto it = std::find_if(indexes.begin(), indexes.end(),
                               [&](const dao::Index& i) { return dao::iequals(i.name(), d.name); });
        const std::string where = desc.name + " index " + d.name;
        if (it == indexes.end()) {
            diffs.push_back(where + " is missing");
            continue;
        }
        if (it->name() != d.name) diffs.push_back(where + ": stored as " + it->name());
        if (normalisedKey(it->fields()) != normalisedKey(d.key)) {
            diffs.push_back(where + ": key " + it->fields() + " instead of " + d.key);
        }
        if (it->primary() != d.primary) diffs.push_back(where + ": primary differs");
        if (it->unique() != (d.unique || d.primary)) diffs.push_back(where + ": unique differs");
        if (it->ignoreNulls() != d.ignoreNulls) diffs.push_back(where + ": ignore-nulls differs");
    }
    return diffs;
}

}  // namespace kd::data

namespace kd::data::ComnConvZenw {

void DropAllIndexes(dao::TableDef& tableDef) {
    const size_t count = tableDef.indexes().size();
    for (size_t i = 0; i < count; ++i) {
        const std::vector<dao::Index> current = tableDef.indexes();
        if (current.empty()) dao::raise(dao::err::ItemNotFoundInCollection, "ComnConvZenw:DropAllIndexes");
        tableDef.deleteIndex(current.front().name());
    }
}

}  // namespace kd::data::ComnConvZenw

namespace kd::data::DBCreate {

bool TableExists(dao::Database& db, const std::string& tableName) {
    try {
        dao::Recordset rs = db.openRecordset(tableName);
        rs.close();
        return true;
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
                    target.setValue(f.name(), f.value());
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
