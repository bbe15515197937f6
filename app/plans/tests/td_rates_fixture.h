/*
 * Gives each test a rates database of its own in a temporary directory and points the global
 * gdbRates at it, so that code reading gdbRates sees just the rows put there. SetUp makes the
 * tables before it loads any row, and TearDown closes the database and clears the global again.
 */
#pragma once
// A scratch rates database opened as gdbRates, holding the shipped TD and
// SB rates (the published ones) unless a test chooses its own rows.

#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <kd/data/rates_schema.h>
#include <kd/data/rates_source.h>

#include <dao/dao.h>
#include <dao/rowvalues.h>

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstdint>
#include <string>

namespace kd::plans::testing {

class TdRatesFixture : public ::testing::Test {
protected:
    // Deleted with the fixture object, which is after TearDown has closed the database inside it.
    QTemporaryDir tdRatesDir_;

    // Whether SetUp loads the shipped FD_InterestRates and SB_IntRates.
    virtual bool shippedRates() const { return true; }

    void SetUp() override
    {
        ASSERT_TRUE(tdRatesDir_.isValid());
        gdbRates = dao::Engine::instance().defaultWorkspace().createDatabase(tdRatesDir_.path().toStdString() +
                                                                             "/VELTRARD.MDB");
        for (const data::TableDesc& t : data::rates::ratesTables()) data::createDescribedTable(gdbRates, t);
        // With false the tables are still there, but empty.
        if (shippedRates())
            for (const char* t : {"FD_InterestRates", "SB_IntRates"}) {
                std::string path = KD_PLANS_SHIPPED_RATES;
                path.append("/").append(t).append(".csv");
                data::rates::addRatesSourceRows(gdbRates, data::rates::readRatesSource(path));
            }
    }
    void TearDown() override
    {
        // TearDown also runs when SetUp stopped at its assertion, so the database may never have
        // been opened.
        if (gdbRates && gdbRates.isOpen()) gdbRates.close();
        gdbRates = dao::Database();
    }

    static dao::Date dmy(const std::string& text) { return *dao::Date::fromDmy(text); }
    static dao::Currency money(const std::string& text) { return *dao::Currency::parse(text); }

    // Needs gdbRates open. The mode is 0 simple, 1 yearly, 2 half yearly, 3 quarterly or 4 monthly
    // compounding.
    static void addTdRow(const std::string& from, int years, float rate, int mode)
    {
        dao::Recordset rs = gdbRates.openRecordset("FD_InterestRates", dao::RecordsetType::Table);
        rs.addNew();
        rs.setValue("Date_efrom", dao::Variant(dmy(from)));
        rs.setValue("NoOf_Yrs", dao::Variant(static_cast<std::uint8_t>(years)));
        rs.setValue("Int_Rate", dao::Variant(rate));
        rs.setValue("Calc_Mode", dao::Variant(static_cast<std::int16_t>(mode)));
        rs.update();
        rs.close();
    }
};

}  // namespace kd::plans::testing
