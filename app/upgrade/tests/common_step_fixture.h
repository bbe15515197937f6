#pragma once
// Scratch common, agency and scheme files for the upgrade's steps: tables
// made in older layouts (a current description less some fields, or with
// others), a step run by name inside one transaction as the driver runs it,
// and a picture of a file (layouts and rows) to tell that a second run
// changed nothing.

#include <upgrade/steps.h>

#include <kd/data/databases.h>
#include <kd/data/paths.h>

#include <dao/clock.h>
#include <dao/dao.h>
#include <dao/tabledesc.h>

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace kd::upgrade::common_testing {

using Row = std::vector<std::pair<std::string, dao::Variant>>;

inline const dao::Variant kNull{dao::NullT{}};

// The description less the named fields (and the indexes over them), plus
// the fields given; the indexes listed in `dropIndexes` are left out too.
inline dao::TableDesc oldLayout(const dao::TableDesc& current, std::initializer_list<std::string> without,
                                std::vector<dao::FieldDesc> extra = {}, std::initializer_list<std::string> dropIndexes = {})
{
    const auto listed = [](const auto& names, const std::string& n) {
        return std::any_of(names.begin(), names.end(), [&](const std::string& x) {
            return std::equal(x.begin(), x.end(), n.begin(), n.end(),
                              [](char a, char b) { return std::toupper((unsigned char)a) == std::toupper((unsigned char)b); });
        });
    };
    dao::TableDesc old{current.name, {}, {}};
    for (const dao::FieldDesc& f : current.fields)
        if (!listed(without, f.name)) old.fields.push_back(f);
    for (dao::FieldDesc& f : extra) old.fields.push_back(std::move(f));
    for (const dao::IndexDesc& i : current.indexes) {
        bool keep = !listed(dropIndexes, i.name);
        std::string key = i.key;
        for (char& c : key)
            if (c == '+' || c == '-') c = ' ';
        std::istringstream parts(key);
        for (std::string part; std::getline(parts, part, ';');) {
            part.erase(0, part.find_first_not_of(' '));
            if (listed(without, part)) keep = false;
        }
        if (keep) old.indexes.push_back(i);
    }
    return old;
}

inline std::string shown(const dao::Variant& v)
{
    if (v.isNull()) return "Null";
    if (v.type() == dao::VarType::Date) return v.toDate().isZero() ? "zero" : v.toString();
    return v.toString();
}

class UpgradeStepTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        kd::data::setProgramFolder(dir_.path().toStdString());
        dao::setClock(dao::Date::fromYmd(2026, 5, 14));
        ws_ = dao::Engine::instance().defaultWorkspace();
        files.ws = ws_;
        files.common = ws_.createDatabase(path("Common.QDW"));
        files.agent = ws_.createDatabase(path("AGENT01.QDW"));
        files.pos = ws_.createDatabase(path("POS01.QDW"));
        files.progress = [this](const std::string& text) { said.push_back(text); };
    }
    void TearDown() override
    {
        for (dao::Database* db : {&files.pos, &files.agent, &files.common})
            if (*db && db->isOpen()) db->close();
        dao::clearClock();
        kd::data::setProgramFolder({});
    }

    std::string path(const std::string& name) const { return (dir_.path() + "/" + QString::fromStdString(name)).toStdString(); }

    // Runs a step by its name as the driver would: one transaction.
    void run(const std::string& name)
    {
        StepRun step = findStep(name);
        ASSERT_NE(step, nullptr) << name;
        dao::inTransaction(ws_, [&] { step(files); });
    }
    // The step, run again, leaves the file as the first run left it.
    void runTwiceSameAsOnce(const std::string& name, dao::Database& db)
    {
        run(name);
        const std::string once = picture(db);
        run(name);
        EXPECT_EQ(picture(db), once) << name << " run twice";
    }

    static void make(dao::Database& db, const dao::TableDesc& desc, const std::vector<Row>& rows = {})
    {
        dao::createTable(db, desc);
        for (const Row& r : rows) db.addRow(desc.name, r);
    }

    // The rows of a table as text, fields named, in the order asked.
    static std::vector<std::string> rows(dao::Database& db, const std::string& table, const std::vector<std::string>& fields,
                                         const std::string& orderBy, const std::string& where = "1 = 1")
    {
        std::vector<std::string> out;
        dao::Recordset rs = db.openRecordset("SELECT * FROM " + dao::bracketName(table) + " WHERE " + where +
                                                 " ORDER BY " + orderBy,
                                             dao::RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext()) {
            std::string line;
            for (const std::string& f : fields) line += (line.empty() ? "" : " ") + f + "=" + shown(rs.value(f));
            out.push_back(line);
        }
        return out;
    }
    static long count(dao::Database& db, const std::string& table)
    {
        dao::Recordset rs =
            db.openRecordset("SELECT COUNT(*) AS n FROM " + dao::bracketName(table), dao::RecordsetType::Snapshot);
        return rs.value("n").toLong();
    }
    static std::vector<std::string> fieldNames(dao::Database& db, const std::string& table)
    {
        std::vector<std::string> out;
        for (const dao::Field& f : db.tableDef(table).fields()) out.push_back(f.name());
        return out;
    }
    static bool hasField(dao::Database& db, const std::string& table, const std::string& field)
    {
        return db.tableDef(table).hasField(field);
    }
    static std::vector<std::string> indexNames(dao::Database& db, const std::string& table)
    {
        std::vector<std::string> out;
        for (const dao::Index& i : db.tableDef(table).indexes()) out.push_back(i.name());
        std::sort(out.begin(), out.end());
        return out;
    }

    // Every table of the file: its fields with their types, its indexes and
    // its rows in stored order.
    static std::string picture(dao::Database& db)
    {
        std::ostringstream out;
        std::vector<std::string> names;
        for (const dao::TableDef& t : db.tableDefs()) names.push_back(t.name());
        std::sort(names.begin(), names.end());
        for (const std::string& n : names) {
            dao::TableDef t = db.tableDef(n);
            out << "[" << n << "]";
            for (const dao::Field& f : t.fields()) out << " " << f.name() << ":" << static_cast<int>(f.type()) << ":" << f.size();
            for (const dao::Index& i : t.indexes()) out << " #" << i.name() << "(" << i.fields() << ")";
            out << "\n";
            dao::Recordset rs = db.openRecordset("SELECT * FROM " + dao::bracketName(n), dao::RecordsetType::Snapshot);
            for (; !rs.eof(); rs.moveNext()) {
                for (int k = 0; k < rs.fieldCount(); ++k) out << shown(rs.field(k).value()) << "|";
                out << "\n";
            }
        }
        return out.str();
    }

    StepFiles files;
    std::vector<std::string> said;

private:
    QTemporaryDir dir_;
    dao::Workspace ws_;
};

}  // namespace kd::upgrade::common_testing
