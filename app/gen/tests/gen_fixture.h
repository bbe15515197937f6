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
    // 40 clients, 50 RD accounts and 5 of each other scheme.
    virtual double scale() const { return 0.002; }

    QTemporaryDir tmp_;
    GenOptions opt_;
    GeneratedAgency made_;
    GenCounts counts_;
};

}  // namespace kd::gen::testing
