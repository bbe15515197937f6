#pragma once
// A fresh program and data folder per test, with the path globals pointing
// into it, and small readers for checking what the creation wrote.

#include <kd/data/common_file.h>
#include <kd/data/databases.h>
#include <kd/data/paths.h>

#include <dao/dao.h>

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace kd::data::testing {

class CreationTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        root = dir_.path().toStdString();
        std::filesystem::create_directories(root + "/prog");
        std::filesystem::create_directories(root + "/data");
        setProgramFolder(root + "/prog");
        gsDataFolder = root + "/data";
        gsCommonFile = gsDataFolder + "/Common.QDW";
        gsRatesFile = root + "/prog/VELTRARD.MDB";
    }
    void TearDown() override {
        for (dao::Database* d : {&gdbCommon, &gdbAgent, &gdbPos, &gdbRates}) {
            if (*d && d->isOpen()) d->close();
            *d = dao::Database();
        }
        kd::data::creationSteps().clear();
        kd::data::filePasswords().clear();
        setProgramFolder({});
    }

    static dao::Workspace ws() { return dao::Engine::instance().defaultWorkspace(); }

    // Builds the common file and opens it again for checking.
    dao::Database makeCommon() {
        createCommonFile(gsCommonFile);
        return ws().openDatabase(gsCommonFile);
    }

    static long count(dao::Database& db, const std::string& from) {
        dao::Recordset rs =
            db.openRecordset("SELECT Count(*) AS N FROM " + from, dao::RecordsetType::Snapshot);
        const long n = rs["N"].toLong();
        rs.close();
        return n;
    }

    // Every row of a table as one text per row, for before/after comparisons.
    static std::vector<std::string> dump(dao::Database& db, const std::string& table,
                                         const std::string& order) {
        std::vector<std::string> rows;
        dao::Recordset rs =
            db.openRecordset("SELECT * FROM " + table + " ORDER BY " + order, dao::RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext()) {
            std::string line;
            for (int i = 0; i < rs.fieldCount(); ++i) {
                const dao::Variant v = rs.field(i).value();
                line += v.isNull() ? std::string("<null>") : "[" + v.toString() + "]";
                line += "|";
            }
            rows.push_back(line);
        }
        rs.close();
        return rows;
    }

    static bool exists(const std::string& path) { return std::filesystem::exists(path); }

    std::string root;

private:
    QTemporaryDir dir_;
};

// Opens a file that another process may be writing (its lock met on the
// way in), trying for about two seconds.
inline dao::Database openWhenFree(dao::Workspace& w, const std::string& path)
{
    for (int attempt = 0;; ++attempt) {
        try {
            return w.openDatabase(path);
        } catch (const dao::Error&) {
            if (attempt > 200) throw;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
}

}  // namespace kd::data::testing
