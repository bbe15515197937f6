#pragma once
// A scratch rates database with every rates table empty, opened as gdbRates,
// and a row writer: each test stores just the rows it needs, in the order
// it chooses (often not date order, to show the look-ups do not rely on it).

#include <kd/data/databases.h>
#include "service_doubles.h"
#include <kd/data/db_helpers.h>
#include <kd/data/paths.h>
#include <kd/data/rates_schema.h>
#include <kd/data/rules_rates.h>

#include <dao/dao.h>
#include <dao/rowvalues.h>

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <string>
#include <vector>

namespace kd::data::testing {

class RulesRatesFixture : public ::testing::Test {
protected:
    QTemporaryDir rulesRatesDir_;
    std::vector<std::string> messages;

    void SetUp() override
    {
        ASSERT_TRUE(rulesRatesDir_.isValid());
        gdbRates = dao::Engine::instance().defaultWorkspace().createDatabase(
            rulesRatesDir_.path().toStdString() + "/VELTRARD.MDB");
        for (const TableDesc& t : rates::ratesTables()) createDescribedTable(gdbRates, t);
        kd::data::userMessages().provide(std::make_shared<kd::test::FakeMessages>([this](const std::string&, const std::string& text) { messages.push_back(text); }));
    }
    void TearDown() override
    {
        kd::data::userMessages().clear();
        kd::data::holidayCalendar().clear();
        if (gdbRates && gdbRates.isOpen()) gdbRates.close();
        gdbRates = dao::Database();
    }

public:
    static dao::Date dmy(const std::string& text) { return *dao::Date::fromDmy(text); }

    static void addRateRow(const std::string& table, const dao::RowValues& row)
    {
        dao::Recordset rs = gdbRates.openRecordset(table, dao::RecordsetType::Table);
        rs.addNew();
        for (const auto& [field, value] : row) rs.setValue(field, value);
        rs.update();
        rs.close();
    }
};

}  // namespace kd::data::testing
