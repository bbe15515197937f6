#pragma once
// A fresh scheme file with every scheme table, for the posting and number
// rules; an open transaction a failing test left behind is rolled back so
// the next test starts clean.

#include "schema_fixture.h"

#include <testsupport/table_rows.h>

#include <kd/data/scheme_tables.h>

#include <dao/dao.h>

#include <string>
#include <vector>

namespace kd::data::testing {

class SchemeTablesTest : public SchemaTest {
protected:
    void SetUp() override
    {
        SchemaTest::SetUp();
        ASSERT_EQ(createSchemeFileTables(db), 0);
    }
    void TearDown() override
    {
        dao::Workspace ws = dao::Engine::instance().defaultWorkspace();
        while (ws.inTransaction()) ws.rollback();
        SchemaTest::TearDown();
    }

    std::vector<std::string> tableRows(const std::string& table, const std::string& orderBy = {})
    {
        return kd::test::tableRows(db, table, orderBy);
    }
    dao::Variant scalar(const std::string& sql, const std::vector<dao::Variant>& params = {})
    {
        return kd::test::scalarOf(db, sql, params);
    }
    // A number drawn as a save draws it: inside its own write transaction.
    std::int32_t drawn(std::int32_t (*next)(dao::Database&))
    {
        std::int32_t n = 0;
        dao::inTransaction(db.workspace(), [&] { n = next(db); });
        return n;
    }
};

}  // namespace kd::data::testing
