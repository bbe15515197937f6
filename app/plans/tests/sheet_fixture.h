#pragma once
// An agency 01 on 20/06/2024 with an empty rates file: each test stores the
// rates its sheet reads, often out of date order.

#include "agency_fixture.h"

#include <plans/sheet_figures.h>

#include <kd/data/databases.h>
#include <kd/data/rates_source.h>

#include <dao/clock.h>
#include <dao/dao.h>
#include <dao/rowvalues.h>

#include <string>

namespace kd::plans::testing {

inline dao::Date shDmy(const std::string& text) { return *dao::Date::fromDmy(text); }
inline dao::Currency shMoney(const char* text) { return *dao::Currency::parse(text); }

class SheetFiles : public masters::testing::AgencyTest {
protected:
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2024, 6, 20, 10, 0, 0)};

    void SetUp() override
    {
        AgencyTest::SetUp();
        if (HasFatalFailure()) return;
        createRatesTables();
    }
    void TearDown() override
    {
        for (const auto& m : answers.messages()) ADD_FAILURE() << "message not looked at: " << m.text;
        AgencyTest::TearDown();
    }

    static void rate(const std::string& table, const dao::RowValues& row)
    {
        dao::Recordset rs = gdbRates.openRecordset(table, dao::RecordsetType::Table);
        rs.addNew();
        for (const auto& [field, value] : row) rs.setValue(field, value);
        rs.update();
        rs.close();
    }
    // The rows of a table as the program ships them (data/rates).
    static void shipped(const std::string& table) {
        data::rates::addRatesSourceRows(
            gdbRates,
            data::rates::readRatesSource(std::string(KD_PLANS_SHIPPED_RATES) + "/" + table + ".csv"));
    }
    static SheetInputs inputs(std::uint8_t scheme, const char* date, const char* amount, std::int16_t years = 0)
    {
        SheetInputs in;
        in.scheme = scheme;
        in.date = shDmy(date);
        in.amount = shMoney(amount);
        in.noOfYear = years;
        return in;
    }
    static std::string text(const SheetValues& values, const std::string& token)
    {
        const auto it = values.find(token);
        if (it == values.end()) return "<none>";
        if (it->second.type() == dao::VarType::Date) return it->second.toDate().toDmy();
        return it->second.toString();
    }
};

}  // namespace kd::plans::testing
