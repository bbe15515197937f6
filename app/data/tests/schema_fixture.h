#pragma once
// A fresh program folder (for ErrLog.txt) and a fresh data file per test.

#include <kd/data/databases.h>
#include <kd/data/schema.h>
#include <kd/data/upgrade_helpers.h>

#include <dao/dao.h>

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace kd::data::testing {

// The schema cookie of a file's header, which every change of a table,
// field or index moves; read from the file itself, so no statement the
// program might issue counts.
inline std::uint32_t schemaCookie(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char b[4] = {};
    in.seekg(40);
    in.read(reinterpret_cast<char*>(b), 4);
    return (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) | b[3];
}

class SchemaTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        setProgramFolder(dir_.path().toStdString());
        db = openNew("Test.QDW");
    }
    void TearDown() override {
        if (db && db.isOpen()) db.close();
        setProgramFolder({});
    }

    dao::Database openNew(const std::string& name) {
        return dao::Engine::instance().defaultWorkspace().createDatabase(path(name));
    }
    std::string path(const std::string& name) const {
        return (dir_.path() + "/" + QString::fromStdString(name)).toStdString();
    }

    // Lines of ErrLog.txt (none when the file is missing).
    std::vector<std::string> logLines() const {
        std::vector<std::string> lines;
        std::ifstream in(errLogPath(), std::ios::binary);
        std::string line;
        while (std::getline(in, line)) lines.push_back(line);
        return lines;
    }

    long rowCount(const std::string& table) {
        dao::Recordset rs =
            db.openRecordset("SELECT Count(*) AS N FROM " + table, dao::RecordsetType::Snapshot);
        long n = rs["N"].toLong();
        rs.close();
        return n;
    }

    std::vector<std::string> indexNames(const std::string& table) {
        std::vector<std::string> names;
        for (const dao::Index& i : db.tableDef(table).indexes()) names.push_back(i.name());
        return names;
    }

    QTemporaryDir dir_;
    dao::Database db;
};

}  // namespace kd::data::testing
