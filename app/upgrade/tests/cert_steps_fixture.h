/*
 * Gives each test a temporary program folder, a fixed date and fresh database files, and turns
 * whole files into text so that a step's effect can be checked with one string comparison. SetUp
 * fills the global gdbRates once per test, while reset() replaces only the scheme and common
 * files, so a test looping over cases keeps its rates. A test builds an older layout with
 * without() and make(), adds rows, runs a step by name and reads the result through rows() or
 * dump().
 */
#pragma once
// A scratch scheme file and common file in older layouts, the shipped TD
// rates as gdbRates, and a step run by its ladder name inside one write
// transaction, as the upgrade driver runs it.

#include <upgrade/steps.h>

#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <kd/data/rates_schema.h>
#include <kd/data/rates_source.h>
#include <kd/data/tables.h>
#include <kd/data/upgrade_helpers.h>

#include <dao/clock.h>
#include <dao/dao.h>
#include <dao/tabledesc.h>
#include <dao/text.h>

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace kd::upgrade::testing {

// dir_ is declared first and so destroyed last: the folder is removed only after the database
// handles and the workspace are gone.
class MiscStepTest : public ::testing::Test {
protected:
    QTemporaryDir dir_;
    dao::Workspace ws;
    dao::Database pos, common;
    // Optional because the fixed date starts in SetUp, not at construction; it ends with the
    // fixture.
    std::optional<dao::ClockScope> clock_;
    int generation_ = 0;

    void SetUp() override
    {
        // A failure here leaves SetUp at once and skips the test body, but TearDown still runs,
        // with handles that were never opened.
        ASSERT_TRUE(dir_.isValid());
        clock_.emplace(dao::Date::fromYmd(2026, 6, 15));
        data::setProgramFolder(dir_.path().toStdString());
        ws = dao::Engine::instance().defaultWorkspace();
        reset();
        gdbRates = ws.createDatabase(path("VELTRARD.MDB"));
        for (const data::TableDesc& t : data::rates::ratesTables()) data::createDescribedTable(gdbRates, t);
        data::rates::addRatesSourceRows(
            gdbRates, data::rates::readRatesSource(std::string(KD_UPGRADE_SHIPPED_RATES) + "/FD_InterestRates.csv"));
    }
    void TearDown() override
    {
        // Each handle is tested first, as SetUp may have stopped early and some tests close
        // gdbRates themselves.
        for (dao::Database* db : {&pos, &common, &gdbRates})
            if (*db && db->isOpen()) db->close();
        // gdbRates outlives the fixture, so it is emptied here; otherwise the next test would
        // start with a handle to this test's closed file.
        gdbRates = dao::Database();
        data::setProgramFolder({});
    }

    // New, empty scheme and common files (for each case of a table).
    void reset()
    {
        for (dao::Database* db : {&pos, &common})
            if (*db && db->isOpen()) db->close();
        // A new number gives new file names: SetUp makes POS1.QDW and Common1.QDW, the next
        // reset() POS2.QDW and Common2.QDW. The earlier files stay in the folder, so a name must
        // not be used twice.
        ++generation_;
        pos = ws.createDatabase(path("POS" + std::to_string(generation_) + ".QDW"));
        common = ws.createDatabase(path("Common" + std::to_string(generation_) + ".QDW"));
    }

    std::string path(const std::string& name) const { return dir_.path().toStdString() + "/" + name; }

    // The step of that ladder name, run as the driver runs it.
    void run(const std::string& name)
    {
        const StepRun step = findStep(name);
        // ASSERT returns from run() only. With an unknown name the calling test goes on with its
        // files unchanged and its later checks fail as well.
        ASSERT_NE(step, nullptr) << name;
        StepFiles files{ws, common, {}, pos, 2, {}};
        // An exception from the step passes through inTransaction to the caller; the tests of
        // failing steps catch it there and then compare the files with their earlier dump.
        dao::inTransaction(ws, {pos, common}, [&] { step(files); });
    }

    // Run once, then again: the second run leaves both files as the first did.
    void runTwiceAsOnce(const std::string& name)
    {
        run(name);
        const std::string once = dump(pos) + dump(common);
        run(name);
        // This shows only that the second run changed nothing. What the first run did has to be
        // checked by the test itself.
        EXPECT_EQ(dump(pos) + dump(common), once) << name << " run twice";
    }

    // An older layout: the description without the named fields (and the
    // indexes on them).
    static dao::TableDesc without(dao::TableDesc desc, std::initializer_list<const char*> fields)
    {
        // desc is a copy, so the caller's description keeps its fields. The key is also searched
        // for the name, so that an index over several fields goes when one of them is dropped.
        for (const char* name : fields) {
            std::erase_if(desc.fields, [&](const dao::FieldDesc& f) { return dao::iequals(f.name, name); });
            std::erase_if(desc.indexes, [&](const dao::IndexDesc& i) {
                return dao::iequals(i.key, name) || i.key.find(name) != std::string::npos;
            });
        }
        return desc;
    }
    // The reference points into the caller's description and is no longer valid once fields are
    // added or removed there.
    static dao::FieldDesc& fieldOf(dao::TableDesc& desc, const char* name)
    {
        auto it = std::find_if(desc.fields.begin(), desc.fields.end(),
                               [&](const dao::FieldDesc& f) { return dao::iequals(f.name, name); });
        if (it == desc.fields.end()) throw std::runtime_error(std::string("no field ") + name);
        return *it;
    }

    static void make(dao::Database& db, const dao::TableDesc& desc) { dao::createTable(db, desc); }

    static void add(dao::Database& db, const std::string& table,
                    const std::vector<std::pair<std::string, dao::Variant>>& values)
    {
        db.addRow(table, values);
    }

    // The values of `sql`'s rows, each row's columns joined by '|', Null as "~".
    static std::vector<std::string> rows(dao::Database& db, const std::string& sql)
    {
        // Rows come in the order the query gives, so a test with several rows needs ORDER BY. Null
        // and empty text stay apart: a row of 9, '' and Null reads "9||~".
        std::vector<std::string> out;
        dao::Recordset rs = db.openRecordset(sql, dao::RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext()) {
            std::string row;
            for (int i = 0; i < rs.fieldCount(); ++i) {
                const dao::Variant v = rs.field(i).value();
                row += (i ? "|" : "") + (v.isNull() ? std::string("~") : v.toString());
            }
            out.push_back(row);
        }
        rs.close();
        return out;
    }

    static std::vector<std::string> fieldNames(dao::Database& db, const std::string& table)
    {
        std::vector<std::string> names;
        for (const dao::Field& f : db.tableDef(table).fields()) names.push_back(f.name());
        return names;
    }
    static bool hasField(dao::Database& db, const std::string& table, const std::string& field)
    {
        return data::modLic_Conv::FieldExists(db.tableDef(table), field);
    }

    // Every table of a file: its fields, indexes and rows (in sorted order).
    static std::string dump(dao::Database& db)
    {
        // Tables and rows are sorted, so their stored order does not matter. Fields and indexes
        // are listed as the file gives them, so a field that moved shows as a difference.
        std::vector<std::string> tables;
        for (const dao::TableDef& td : db.tableDefs()) {
            std::string t = td.name() + "\n";
            for (const dao::Field& f : td.fields())
                t += "  " + f.name() + ":" + std::to_string(static_cast<int>(f.type())) + ":" +
                     std::to_string(f.size()) + (f.allowZeroLength() ? "z" : "") + "\n";
            for (const dao::Index& i : td.indexes())
                t += "  index " + i.name() + ":" + i.fields() + (i.unique() ? " unique" : "") + "\n";
            std::vector<std::string> r = rows(db, "SELECT * FROM " + dao::bracketName(td.name()));
            std::sort(r.begin(), r.end());
            for (const std::string& line : r) t += "  " + line + "\n";
            tables.push_back(t);
        }
        std::sort(tables.begin(), tables.end());
        std::string all;
        for (const std::string& t : tables) all += t;
        return all;
    }

    // The text must be a valid day/month/year date, as the result is dereferenced untested;
    // money() asks the same of an amount.
    static dao::Date dmy(const char* text) { return *dao::Date::fromDmy(text); }
    static dao::Currency money(const char* text) { return *dao::Currency::parse(text); }

    long logLineCount() const
    {
        // A log that does not exist cannot be opened, the first getline fails and the count is 0.
        std::ifstream in(data::errLogPath(), std::ios::binary);
        long n = 0;
        for (std::string line; std::getline(in, line);) ++n;
        return n;
    }
};

}  // namespace kd::upgrade::testing
