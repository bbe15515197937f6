// An older installation's Jet data file copied, table by table, into a new
// data file of ours. The new file is written beside the old one and takes
// its name only once complete, so a failure anywhere leaves the Jet file
// as the installation left it.

#include <jet/convert.h>
#include <jet/source.h>

#include <dao/dao.h>
#include <dao/error.h>
#include <dao/tabledesc.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <vector>

namespace kd::jet {

namespace {

namespace fs = std::filesystem;

bool jcSystemTable(const std::string& name)
{
    return name.size() >= 4 && (name.compare(0, 4, "MSys") == 0 || name.compare(0, 4, "msys") == 0);
}

// The reader's text of one cell as a value of the column's type.
dao::Variant jcValue(const Cell& cell, dao::DataType type, const std::string& where)
{
    if (!cell) return dao::Variant(dao::Null);
    const std::string& text = *cell;
    auto bad = [&]() -> dao::Variant { throw SourceError("Value \"" + text + "\" of " + where + " cannot be read"); };
    switch (type) {
    case dao::DataType::Boolean: return dao::Variant(text != "0");
    case dao::DataType::Byte:
    case dao::DataType::Integer:
    case dao::DataType::Long: {
        char* end = nullptr;
        errno = 0;
        const long long n = std::strtoll(text.c_str(), &end, 10);
        if (end == text.c_str() || *end != '\0' || errno != 0) return bad();
        if (type == dao::DataType::Byte) return dao::Variant(static_cast<std::uint8_t>(n));
        if (type == dao::DataType::Integer) return dao::Variant(static_cast<std::int16_t>(n));
        return dao::Variant(n);
    }
    case dao::DataType::Currency: {
        const std::optional<dao::Currency> c = dao::Currency::parse(text);
        if (!c) return bad();
        return dao::Variant(*c);
    }
    case dao::DataType::Single:
    case dao::DataType::Double: {
        char* end = nullptr;
        const double d = std::strtod(text.c_str(), &end);
        if (end == text.c_str() || *end != '\0') return bad();
        if (type == dao::DataType::Single) return dao::Variant(static_cast<float>(d));
        return dao::Variant(d);
    }
    case dao::DataType::Date: {
        int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
        char tail = 0;
        if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6) return bad();
        return dao::Variant(dao::Date::fromYmdHms(y, mo, d, h, mi, s));
    }
    case dao::DataType::Binary:
    case dao::DataType::LongBinary: return dao::Variant(dao::Bytes(text.begin(), text.end()));
    default: return dao::Variant(text);
    }
}

dao::TableDesc jcDescription(const Table& table)
{
    dao::TableDesc desc;
    desc.name = table.name;
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
        const dao::DataType type = i < table.types.size() ? table.types[i] : dao::DataType::Text;
        if (type == dao::DataType::Text) {
            const int size = i < table.sizes.size() && table.sizes[i] > 0 ? table.sizes[i] : 255;
            desc.fields.push_back(dao::Text(table.columns[i], size));
        } else if (type == dao::DataType::Long && i < table.counters.size() && table.counters[i]) {
            desc.fields.push_back(dao::Counter(table.columns[i]));  // rows added later are numbered on
        } else {
            desc.fields.push_back(dao::Fld(table.columns[i], type));
        }
    }
    return desc;
}

void jcRemoveFile(const fs::path& p)
{
    std::error_code ec;
    fs::remove(p, ec);
    for (const char* side : {"-journal", "-wal", "-shm"}) fs::remove(p.string() + side, ec);
}

}  // namespace

std::string convertJetFile(const std::string& path, const std::string& password, const ConvertOptions& options)
{
    const fs::path jet(path);
    const fs::path kept(path + ".jet");
    const fs::path fresh(path + ".kdnew");
    std::error_code ec;
    if (fs::exists(kept, ec))
        throw SourceError(path + " cannot be converted: " + kept.string() + " is in the way");

    std::unique_ptr<Source> source = openJetFile(path, password);
    for (const std::string& table : options.requiredTables)
        if (!source->hasTable(table))
            throw SourceError(path + " is not " + (options.kind.empty() ? std::string("a data file") : options.kind) +
                              " of this program: it has no table " + table);
    std::vector<Table> tables;
    for (const std::string& name : source->tableNames())
        if (!jcSystemTable(name)) tables.push_back(source->readTable(name));
    source.reset();  // the Jet file is let go before it is renamed

    jcRemoveFile(fresh);  // what an interrupted conversion left
    dao::Workspace ws = dao::Engine::instance().defaultWorkspace();
    try {
        dao::Database db = ws.createDatabase(fresh.string(), password);
        try {
            dao::inTransaction(ws, {db}, [&] {
                for (const Table& t : tables) {
                    dao::appendTable(db, jcDescription(t));
                    // An INSERT, not a recordset: it may give the AutoNumbers
                    // their stored values. Names are bracketed by the layer's
                    // own quoting, values bound.
                    std::string sql = "INSERT INTO " + dao::bracketName(t.name) + " (";
                    std::string marks;
                    for (std::size_t i = 0; i < t.columns.size(); ++i) {
                        sql += (i ? ", " : "") + dao::bracketName(t.columns[i]);
                        marks += i ? ", ?" : "?";
                    }
                    sql += ") VALUES (" + marks + ")";
                    for (const std::vector<Cell>& row : t.rows) {
                        std::vector<dao::Variant> values;
                        for (std::size_t i = 0; i < t.columns.size(); ++i) {
                            const dao::DataType type = i < t.types.size() ? t.types[i] : dao::DataType::Text;
                            const Cell cell = i < row.size() ? row[i] : Cell{};
                            values.push_back(jcValue(cell, type, t.name + "." + t.columns[i]));
                        }
                        db.execute(sql, dao::opt::FailOnError, values);
                    }
                    if (options.afterTable) options.afterTable(t.name);
                }
            });
        } catch (...) {
            db.close();
            throw;
        }
        db.close();
    } catch (const std::exception& e) {
        jcRemoveFile(fresh);
        throw SourceError(path + " cannot be converted: " + e.what());
    }

    // The Jet file is kept under its new name first (a link, or a copy where
    // links are refused), then the new file replaces it in one rename.
    fs::create_hard_link(jet, kept, ec);
    if (ec) {
        ec.clear();
        fs::copy_file(jet, kept, ec);
    }
    if (ec) {
        jcRemoveFile(fresh);
        fs::remove(kept, ec);
        throw SourceError(path + " cannot be converted: " + kept.string() + " cannot be written");
    }
    fs::rename(fresh, jet, ec);
    if (ec) {
        const std::string why = ec.message();
        jcRemoveFile(fresh);
        fs::remove(kept, ec);
        throw SourceError(path + " cannot be converted: " + why);
    }
    return kept.string();
}

}  // namespace kd::jet
