#pragma once
// A scratch scheme file (gdbPos) with every scheme table and a scratch rates
// database (gdbRates) holding only the SB rates a test stores.

#include "../../../data/tests/made_data_files.h"

#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <kd/data/holders.h>
#include <kd/data/nominees.h>
#include <kd/data/rates_schema.h>
#include <kd/data/rates_source.h>
#include <kd/data/scheme_tables.h>

#include <dao/dao.h>

#include <gtest/gtest.h>
#include <testsupport/table_rows.h>

#include <QTemporaryDir>

#include <initializer_list>
#include <string>
#include <vector>

namespace kd::schemes::testing {

class SchemeFiles : public ::testing::Test {
protected:
    QTemporaryDir dir_;

    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        const std::string root = dir_.path().toStdString();
        kd::data::setProgramFolder(root);
        dao::Workspace ws = dao::Engine::instance().defaultWorkspace();
        int failed = 0;
        kd::data::testing::makeOrCopy("scheme files", root, {"POS01.QDW", "VELTRARD.MDB"}, [&] {
            dao::Database pos = ws.createDatabase(root + "/POS01.QDW");
            failed = kd::data::createSchemeFileTables(pos);
            pos.close();
            dao::Database rates = ws.createDatabase(root + "/VELTRARD.MDB");
            for (const auto& t : kd::data::rates::ratesTables()) kd::data::createDescribedTable(rates, t);
            rates.close();
        });
        ASSERT_EQ(failed, 0);
        kd::gdbPos = ws.openDatabase(root + "/POS01.QDW");
        kd::gdbRates = ws.openDatabase(root + "/VELTRARD.MDB");
    }
    void TearDown() override
    {
        dao::Workspace ws = dao::Engine::instance().defaultWorkspace();
        while (ws.inTransaction()) ws.rollback();
        for (dao::Database* db : {&kd::gdbPos, &kd::gdbRates}) {
            if (*db && db->isOpen()) db->close();
            *db = dao::Database();
        }
        kd::data::setProgramFolder({});
    }

public:
    // A nominee entry as the nominee form hands it over (relation 4, half the share).
    static kd::data::NomineeRec nominee(const std::string& name, const std::string& from = "15/06/2020")
    {
        kd::data::NomineeRec n;
        n.Nomi_Name = name;
        n.Nomi_Relation = 4;
        n.Nomi_Share = 50;
        n.Nomi_From = dmy(from);
        return n;
    }
    // A joint holder or guardian as the holder dialog hands him back.
    static kd::data::AccountHolders holder(const std::string& name)
    {
        kd::data::AccountHolders h;
        h.first.name = name;
        h.first.relation = 3;
        h.first.add1 = "Station Road";
        return h;
    }
    static dao::Date dmy(const std::string& text) { return *dao::Date::fromDmy(text); }
    static dao::Currency rs(const std::string& text) { return *dao::Currency::parse(text); }

    // The shipped rows of each rates table named, read from `dir` (the tables made already).
    static void addShippedRatesFrom(const std::string& dir, std::initializer_list<const char*> tables)
    {
        for (const char* t : tables)
            kd::data::rates::addRatesSourceRows(kd::gdbRates, kd::data::rates::readRatesSource(dir + "/" + t + ".csv"));
    }

    static void addSBRate(const std::string& from, double rate)
    {
        kd::gdbRates.execute("INSERT INTO SB_IntRates (Date_efrom, Int_Rate) VALUES (?, ?)", dao::opt::FailOnError,
                             {dmy(from), rate});
    }

    // Every row of `table`, each as one text, in the order of `orderBy`:
    // two calls compare whole tables.
    static std::vector<std::string> rowsOf(const std::string& table, const std::string& orderBy)
    {
        return kd::test::tableRows(kd::gdbPos, table, orderBy);
    }

    static long countOf(const std::string& sql, const std::vector<dao::Variant>& params = {})
    {
        dao::Recordset r = kd::gdbPos.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::ReadOnly, params);
        const long n = r.value("N").toLong();
        r.close();
        return n;
    }
};

}  // namespace kd::schemes::testing
