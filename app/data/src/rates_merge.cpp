#include <kd/data/rates_merge.h>

#include <dao/error.h>
#include <dao/tabledesc.h>
#include <dao/text.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

namespace kd::data::rates {

namespace {

using T = dao::DataType;

// One value as text that reads back the same: the row texts of two files are
// compared, so a value must not depend on how a file happens to return it.
std::string mergeValueText(const FieldDesc& f, const dao::Variant& v)
{
    if (v.isNull() || v.isEmpty()) return "~";
    char buf[64];
    switch (f.type) {
    case T::Date: return v.toDate().toDmy();
    case T::Boolean:
    case T::Byte:
    case T::Integer:
    case T::Long: return std::to_string(v.toLongLong());
    case T::Single: {
        const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<float>(v.toDouble()));
        return std::string(buf, r.ptr);
    }
    case T::Double: {
        const auto r = std::to_chars(buf, buf + sizeof buf, v.toDouble());
        return std::string(buf, r.ptr);
    }
    case T::Currency: return v.toCurrency().toString();
    default: {
        // Text: marked so that "" and Null differ; tabs and breaks escaped so
        // the row text keeps one field a column.
        std::string out = "'";
        for (char c : v.toString()) {
            if (c == '\\') out += "\\\\";
            else if (c == '\t') out += "\\t";
            else if (c == '\n') out += "\\n";
            else if (c == '\r') out += "\\r";
            else out += c;
        }
        return out;
    }
    }
}

using MergeFieldTexts = std::map<std::string, std::string>;  // field name -> value text

std::string joinMergeRow(const TableDesc& desc, const MergeFieldTexts& texts)
{
    std::string out;
    for (const auto& f : desc.fields) {
        const auto it = texts.find(f.name);
        if (it == texts.end()) continue;
        if (!out.empty()) out += '\t';
        out += f.name + "=" + it->second;
    }
    return out;
}

MergeFieldTexts splitMergeRow(const std::string& text)
{
    MergeFieldTexts out;
    std::string::size_type start = 0;
    while (start <= text.size() && !text.empty()) {
        const auto tab = text.find('\t', start);
        const std::string part = text.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
        const auto eq = part.find('=');
        if (eq != std::string::npos) out[part.substr(0, eq)] = part.substr(eq + 1);
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    return out;
}

std::string mergeKeyText(const std::vector<std::string>& key, const MergeFieldTexts& texts)
{
    std::string out;
    for (const auto& k : key) {
        if (!out.empty()) out += '\t';
        const auto it = texts.find(k);
        out += it == texts.end() ? "~" : it->second;
    }
    return out;
}

struct ShippedRow {
    std::string key;
    std::string text;
    std::vector<dao::Variant> values;  // in the order of the description's fields
};

struct UserRow {
    std::string bookmark;
    MergeFieldTexts texts;
};

// A user's row still as it was shipped: every field the record holds has the
// recorded value (a field added since reads as the record leaves it).
bool untouchedSinceShipped(const MergeFieldTexts& user, const MergeFieldTexts& recorded)
{
    for (const auto& [name, value] : recorded) {
        const auto it = user.find(name);
        if (it == user.end() || it->second != value) return false;
    }
    return true;
}

TableDesc baselineDesc()
{
    return TableDesc{kShippedBaselineTable,
                     {Text("Tbl", 64), Text("RowKey", 255), Memo("RowText")},
                     {Idx("O_SHIPPED", "Tbl;RowKey", false, true)},
                     {}};
}

using ShippedTables = std::map<std::string, std::vector<ShippedRow>>;  // by described name

ShippedTables readShippedRows(dao::Database& shipped)
{
    ShippedTables out;
    for (const auto& desc : ratesTables()) {
        if (!shipped.hasTable(desc.name)) continue;
        const auto key = ratesMergeKey(desc);
        auto& rows = out[desc.name];
        dao::Recordset rs = shipped.openRecordset(desc.name, dao::RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext()) {
            ShippedRow row;
            MergeFieldTexts texts;
            for (const auto& f : desc.fields) {
                row.values.push_back(rs.value(f.name));
                texts[f.name] = mergeValueText(f, row.values.back());
            }
            row.key = mergeKeyText(key, texts);
            row.text = joinMergeRow(desc, texts);
            rows.push_back(std::move(row));
        }
        rs.close();
    }
    return out;
}

// table -> key -> row text
using Baseline = std::map<std::string, std::map<std::string, std::string>>;

Baseline readBaseline(dao::Database& db)
{
    Baseline out;
    if (!db.hasTable(kShippedBaselineTable)) return out;
    dao::Recordset rs = db.openRecordset(std::string("SELECT Tbl, RowKey, RowText FROM ") + kShippedBaselineTable,
                                         dao::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext()) {
        const dao::Variant t = rs.value("RowText");
        out[rs.value("Tbl").toString()][rs.value("RowKey").toString()] = t.isNull() ? std::string() : t.toString();
    }
    rs.close();
    return out;
}

// Nothing to take in: every described table is there and the shipped rows
// are those the record holds.
bool alreadyTakenIn(dao::Database& db, const ShippedTables& shipped, const Baseline& baseline)
{
    if (!db.hasTable(kShippedBaselineTable)) return false;
    for (const auto& desc : ratesTables()) {
        if (!db.hasTable(desc.name)) return false;
        dao::TableDef def = db.tableDef(desc.name);
        for (const auto& f : desc.fields)
            if (!def.hasField(f.name)) return false;
    }
    for (const auto& [table, rows] : shipped) {
        const auto b = baseline.find(table);
        const std::size_t recorded = b == baseline.end() ? 0 : b->second.size();
        std::set<std::string> keys;
        for (const auto& r : rows) {
            keys.insert(r.key);
            if (b == baseline.end()) return false;
            const auto it = b->second.find(r.key);
            if (it == b->second.end() || it->second != r.text) return false;
        }
        if (keys.size() != recorded) return false;
    }
    return true;
}

void setBaselineRow(dao::Database& db, const std::string& table, const std::string& key, const std::string* text)
{
    db.execute(std::string("DELETE FROM ") + kShippedBaselineTable + " WHERE Tbl = ? AND RowKey = ?", 0,
               {table, key});
    if (text)
        db.execute(std::string("INSERT INTO ") + kShippedBaselineTable + " (Tbl, RowKey, RowText) VALUES (?, ?, ?)", 0,
                   {table, key, *text});
}

void mergeOneTable(dao::Database& db, const TableDesc& desc, const std::vector<ShippedRow>& shipped,
                   const std::map<std::string, std::string>& recorded, RatesMergeResult& result)
{
    const auto key = ratesMergeKey(desc);
    dao::Recordset rs = db.openRecordset(desc.name, dao::RecordsetType::Dynaset);
    std::multimap<std::string, UserRow> users;
    for (; !rs.eof(); rs.moveNext()) {
        UserRow u;
        u.bookmark = rs.bookmark();
        for (const auto& f : desc.fields) u.texts[f.name] = mergeValueText(f, rs.value(f.name));
        users.emplace(mergeKeyText(key, u.texts), std::move(u));
    }
    // The user's row of a key that is still as recorded, if any.
    auto untouchedRow = [&](const std::string& k, const std::string& recordedText) -> const UserRow* {
        const MergeFieldTexts rec = splitMergeRow(recordedText);
        const auto [from, to] = users.equal_range(k);
        for (auto it = from; it != to; ++it)
            if (untouchedSinceShipped(it->second.texts, rec)) return &it->second;
        return nullptr;
    };
    auto writeRow = [&](const ShippedRow& s) {
        for (std::size_t i = 0; i < desc.fields.size(); ++i) rs.setValue(desc.fields[i].name, s.values[i]);
        rs.update();
    };

    std::set<std::string> shippedKeys;
    for (const auto& s : shipped) {
        if (!shippedKeys.insert(s.key).second) continue;  // a key shipped twice: the first row counts
        const auto b = recorded.find(s.key);
        if (b != recorded.end() && b->second == s.text) continue;
        const bool userHasKey = users.count(s.key) > 0;
        if (b == recorded.end()) {
            if (!userHasKey) {
                rs.addNew();
                writeRow(s);
                ++result.inserted;
            } else if (!untouchedRow(s.key, s.text)) {
                ++result.keptUser;
            }
        } else if (userHasKey) {
            if (const UserRow* u = untouchedRow(s.key, b->second)) {
                rs.setBookmark(u->bookmark);
                rs.edit();
                writeRow(s);
                ++result.replaced;
            } else {
                ++result.keptUser;
            }
        }
        // A row the user deleted stays deleted: only the record moves on.
        setBaselineRow(db, desc.name, s.key, &s.text);
    }
    for (const auto& [k, text] : recorded) {
        if (shippedKeys.count(k)) continue;
        if (const UserRow* u = untouchedRow(k, text)) {
            rs.setBookmark(u->bookmark);
            rs.deleteRecord();
            ++result.removed;
        }
        setBaselineRow(db, desc.name, k, nullptr);
    }
    rs.close();
}

}  // namespace

std::string shippedRatesFileFor(const std::string& installedFile)
{
    return (std::filesystem::path(installedFile).parent_path() / kShippedRatesName).string();
}

std::vector<std::string> ratesMergeKey(const TableDesc& desc)
{
    std::vector<std::string> key;
    for (const auto& idx : desc.indexes) {
        if (!idx.unique && !idx.primary) continue;
        std::string::size_type start = 0;
        for (;;) {
            const auto semi = idx.key.find(';', start);
            std::string part = idx.key.substr(start, semi == std::string::npos ? std::string::npos : semi - start);
            if (!part.empty() && (part[0] == '+' || part[0] == '-')) part.erase(0, 1);
            if (const FieldDesc* f = desc.field(part)) key.push_back(f->name);
            if (semi == std::string::npos) break;
            start = semi + 1;
        }
        return key;
    }
    // Kept one row a date (and year) by their forms, without an index.
    static const std::map<std::string, std::vector<std::string>> byDate{
        {"TDS_Rate", {"Date_EFrom"}},
        {"NSC_Factor", {"Date_efrom", "AfterYear"}},
        {"KVP_Factor", {"Date_efrom", "AfterYear"}},
        {"RD_Factor", {"Date_efrom", "AfterYear"}},
    };
    for (const auto& [name, fields] : byDate)
        if (dao::iequals(name, desc.name)) return fields;
    for (const auto& f : desc.fields) key.push_back(f.name);
    return key;
}

RatesMergeResult takeInShippedRates(const std::string& shippedFile, const std::string& installedFile,
                                    const std::string& password)
{
    namespace fs = std::filesystem;
    RatesMergeResult result;

    ShippedTables shipped;
    {
        dao::Workspace ws = dao::Engine::instance().createWorkspace();
        dao::OpenOptions options;
        options.readOnly = true;
        options.password = password;
        dao::Database db = ws.openDatabase(shippedFile, options);
        shipped = readShippedRows(db);
        db.close();
    }

    dao::Workspace ws = dao::Engine::instance().createWorkspace();
    dao::Database db;
    if (!fs::exists(installedFile)) {
        db = ws.createDatabase(installedFile, password);
        result.created = true;
    } else {
        dao::OpenOptions options;
        options.password = password;
        db = ws.openDatabase(installedFile, options);
    }
    try {
        if (!result.created && alreadyTakenIn(db, shipped, readBaseline(db))) {
            db.close();
            return result;
        }
        ws.beginTrans();
        // Read again inside the transaction: another workstation may have
        // taken the same rows in meanwhile.
        const Baseline baseline = readBaseline(db);
        if (!db.hasTable(kShippedBaselineTable)) dao::createTable(db, baselineDesc());
        for (const auto& desc : ratesTables()) {
            if (!db.hasTable(desc.name)) {
                dao::createTable(db, desc);
                if (!result.created) result.tablesCreated.push_back(desc.name);
            } else {
                dao::TableDef def = db.tableDef(desc.name);
                for (const auto& f : desc.fields)
                    if (!def.hasField(f.name)) {
                        dao::appendField(def, f);
                        result.fieldsAdded.push_back(desc.name + "." + f.name);
                    }
            }
            const auto s = shipped.find(desc.name);
            // A table the shipped file lacks is left alone, not emptied.
            if (s == shipped.end()) continue;
            const auto b = baseline.find(desc.name);
            static const std::map<std::string, std::string> none;
            mergeOneTable(db, desc, s->second, b == baseline.end() ? none : b->second, result);
        }
        ws.commitTrans();
    } catch (...) {
        if (ws.inTransaction()) {
            try {
                ws.rollback();
            } catch (...) {
            }
        }
        db.close();
        if (result.created) std::remove(installedFile.c_str());
        throw;
    }
    db.close();
    return result;
}

}  // namespace kd::data::rates
