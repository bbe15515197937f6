#pragma once
// A generated agency in a scratch folder, made and filled by the generator
// at a small scale, its files left open in the globals for the checks.

#include <agency_generator.h>

#include <kd/data/databases.h>

#include <dao/dao.h>

#include <gtest/gtest.h>
#include <testsupport/qtapp.h>

#include <QTemporaryDir>

#include <string>
#include <vector>

namespace kd::gen::testing {

inline long countOf(dao::Database& db, const std::string& sql, std::vector<dao::Variant> args = {})
{
    dao::Recordset rs = db.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::None, args);
    const long n = rs.field(0).value().toLong();
    rs.close();
    return n;
}

// The rows of `queries` as text, one a line, every column's value or Null.
inline std::vector<std::string> RowsAsText(dao::Database& db, const std::vector<std::string>& queries,
                                           const std::vector<dao::Variant>& args = {})
{
    std::vector<std::string> rows;
    for (const std::string& sql : queries) {
        dao::Recordset r = db.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::None, args);
        for (; !r.eof(); r.moveNext()) {
            std::string s;
            for (int i = 0; i < r.fieldCount(); ++i) {
                const dao::Variant v = r.field(i).value();
                s += (v.isNull() ? std::string("Null") : v.toString()) + "|";
            }
            rows.push_back(s);
        }
        r.close();
    }
    return rows;
}

inline void closeAgencyFiles()
{
    for (dao::Database* db : {&gdbAgent, &gdbPos, &gdbCommon, &gdbRates})
        if (*db && db->isOpen()) db->close();
}

class GenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::ensureApp();
        ASSERT_TRUE(tmp_.isValid());
        opt_.scale = scale();
        made_ = CreateGeneratedAgency(tmp_.path().toStdString(), opt_.asOf);
        counts_ = PopulateAgency(opt_);
    }
    void TearDown() override { closeAgencyFiles(); }
    // A second agency made with the same options (the same seed), its files
    // now the ones open in the globals.
    void generateAgain()
    {
        closeAgencyFiles();
        ASSERT_TRUE(again_.isValid());
        CreateGeneratedAgency(again_.path().toStdString(), opt_.asOf);
        PopulateAgency(opt_);
    }
    // 40 clients, 50 RD accounts and 5 of each other scheme.
    virtual double scale() const { return 0.002; }

    QTemporaryDir tmp_, again_;
    GenOptions opt_;
    GeneratedAgency made_;
    GenCounts counts_;
};

}  // namespace kd::gen::testing
