// The income a financial year is taxed on as the post office will deduct it,
// over deposits of several schemes: commission due at the rate of each day,
// incentive due at the rate of each quarter's end, and what was received.

#include "lookup_fixture.h"

#include <kd/data/db_helpers.h>
#include <kd/data/rates_schema.h>
#include <kd/data/scheme_tables.h>
#include <kd/data/tds_years.h>

#include <dao/dao.h>
#include <dao/rowvalues.h>

#include <string>
#include <vector>

namespace kd::data::rules {
namespace {

using dao::Date;
using dao::Variant;

Date dmy(const char* text) { return *Date::fromDmy(text); }
dao::Currency money(const char* text) { return *dao::Currency::parse(text); }

class TdsOwed : public testing::LookupFixture {
protected:
    void SetUp() override {
        LookupFixture::SetUp();
        gdbPos = ws().createDatabase(gsDataFolder + "/POS03.QDW");
        ASSERT_EQ(createSchemeFileTables(gdbPos), 0);
        gdbRates = ws().createDatabase(gsDataFolder + "/VELTRARD.MDB");
        for (const TableDesc& t : rates::ratesTables()) createDescribedTable(gdbRates, t);
    }
    void TearDown() override {
        if (gdbRates && gdbRates.isOpen()) gdbRates.close();
        gdbRates = dao::Database();
        LookupFixture::TearDown();
    }
    static void exec(dao::Database& db, const std::string& sql, const std::vector<Variant>& p) {
        db.execute(sql, dao::opt::FailOnError, p);
    }
    static void rate(const std::string& table, const dao::RowValues& row) {
        dao::Recordset rs = gdbRates.openRecordset(table, dao::RecordsetType::Table);
        rs.addNew();
        for (const auto& [field, value] : row) rs.setValue(field, value);
        rs.update();
        rs.close();
    }
    static void nsc(int sno, Date on, int amount) {
        exec(gdbPos,
             "INSERT INTO NscKvpTransaction (Trans_Sno, NK_Type, NK_Date, NK_Amount, NK_RegNo, Brnc_Sno, Indv_Sno, "
             "Agnt_Sno, NK_Status) VALUES (?, 2, ?, ?, ?, 1, 70, 3, 0)",
             {sno, on, amount, "NK" + std::to_string(sno)});
    }
    static void td(int id, Date passed, int amount) {
        exec(gdbPos,
             "INSERT INTO FD_Main (FD_IdNo, FD_Amt, Status, Pass_Date, Acnt_No, Brnc_Sno, Indv_Sno, Agnt_Sno, "
             "FD_Code) VALUES (?, ?, 1, ?, ?, 1, 71, 3, 1)",
             {id, amount, passed, "T" + std::to_string(id)});
    }
    static void rdDeposit(int tran, Date on, int amount) {
        exec(gdbPos, "INSERT INTO RD_Tran (RD_Idno, Tran_Idno, Tran_Date, Tran_Amt, Tran_Type) VALUES (20, ?, ?, ?, 1)",
             {tran, on, amount});
    }
    static void threshold(const char* amount) {
        exec(gdbRates, "DELETE FROM TDS_Rate", {});
        rate("TDS_Rate", {{"Date_EFrom", dmy("01/04/2020")}, {"Rate", 2.0}, {"ecRate", 0.0},
                          {"Min_TDSAmt", money(amount)}});
    }

    // 2025-26 over NSC, RD and TD, each figure worked out by hand below.
    void fill() {
        // NSC 1 % until 2 % from 01/07/2025, incentive 0.5 %; RD 4 %, incentive 1 %;
        // TD 0.5 % and 0.25 % from 01/05/2025 only (nothing before its first row).
        rate("NSCCommIncRates", {{"NSC_DateWef", dmy("01/07/2025")}, {"NSC_CommRates", 2.0}, {"NSC_IncenRates", 0.5}});
        rate("NSCCommIncRates", {{"NSC_DateWef", dmy("01/04/2020")}, {"NSC_CommRates", 1.0}, {"NSC_IncenRates", 0.5}});
        rate("RDCommIncRates", {{"RD_DateWef", dmy("01/04/2020")}, {"RD_CommRates", 4.0}, {"RD_IncenRates", 1.0}});
        rate("FD_IncCommRates", {{"Date_efrom", dmy("01/05/2025")}, {"Comm_Rate", 0.5}, {"Incentive_Rate", 0.25}});

        nsc(1, dmy("10/06/2025"), 100000);  // 1 % : 1,000
        nsc(2, dmy("01/07/2025"), 50000);   // the new rate's own day, 2 %: 1,000
        nsc(3, dmy("10/07/2025"), 100000);  // 2 %: 2,000
        nsc(4, dmy("31/03/2025"), 100000);  // the year before
        nsc(5, dmy("01/04/2026"), 100000);  // the year after
        // Incentive: April - June 0.5 % of 1,00,000 = 500; July - September of 1,50,000 = 750.

        exec(gdbPos, "INSERT INTO RD_Main (RD_IdNo, Deno_Amt, Status, Pass_Date, Acnt_No, Brnc_Sno, Indv_Sno, "
                     "Agnt_Sno) VALUES (20, 1000, 1, ?, 'R20', 1, 71, 3)",
             {dmy("15/04/2025")});
        rdDeposit(200, dmy("15/04/2025"), 1000);  // received: 40 on 20/05/2025
        rdDeposit(201, dmy("15/05/2025"), 1000);  // 4 %: 40 due
        exec(gdbPos, "INSERT INTO Comm_Recv (Comm_Idno, Scheme, Schm_Idno, Tran_Idno, Recv_Date, Recv_Amt, IsExtra) "
                     "VALUES (1, 5, 20, 200, ?, 40, 0)",
             {dmy("20/05/2025")});
        // Incentive: April - June 1 % of 2,000 = 20, received or not.

        td(30, dmy("20/04/2025"), 200000);  // before the first rate: nothing
        td(31, dmy("15/02/2026"), 100000);  // 0.5 %: 500
        // Incentive: April - June (0.25 % of 2,00,000 = 500) received as 300; January - March 250.
        exec(gdbPos, "INSERT INTO Incv_Recv (Incv_Idno, Scheme, [Year], Quarter, Recv_Date, Recv_Amt) VALUES "
                     "(1, 7, 2025, 2, ?, 300)",
             {dmy("10/07/2025")});
    }
};

// Received 40 + 300; commission due 1,000 + 1,000 + 2,000 + 40 + 500;
// incentive due 500 + 750 + 20 + 250: 6,400.
TEST_F(TdsOwed, AYearsIncomeIsItsReceiptsAndTheCommissionAndIncentiveStillDueOnEveryScheme) {
    fill();
    threshold("6399");
    for (const char* day : {"01/04/2025", "15/11/2025", "31/03/2026"}) {
        const TdsYears owed = TdsYears::owed(gdbPos, dmy(day), dmy(day));
        EXPECT_EQ(owed.income({2025, 2026}), money("6400")) << day;
        EXPECT_TRUE(owed.taxed(dmy(day))) << day;
    }
    EXPECT_EQ(TdsTermsOwedOn(dmy("15/11/2025")).rate, money("2"));
    // Taxed only above the yearly amount.
    threshold("6400");
    EXPECT_EQ(TdsTermsOwedOn(dmy("15/11/2025")).rate, dao::Currency());
}

// Each day against the amount in force on it, whatever scheme tips its year
// over. 2025-26 as above: 340 received, then NSC/KVP 5,250 (5,590), TD 750
// (6,340), RD 60 (6,400). 2026-27: NSC 1 on 01/04/2026, 2 % of 1,00,000
// and 0.5 % incentive: 2,500.
TEST_F(TdsOwed, ADayIsTaxedWhenItsYearsIncomeIsOverTheAmountInForceOnIt) {
    fill();
    exec(gdbRates, "DELETE FROM TDS_Rate", {});
    const struct {
        const char* from;
        double rate;
        const char* amount;
    } rows[] = {{"01/04/2020", 2.0, "5000"}, {"01/10/2025", 10.0, "6400"}, {"01/04/2026", 5.0, "2499"},
                {"01/06/2026", 20.0, "2500"}};
    for (const auto& r : rows)
        rate("TDS_Rate", {{"Date_EFrom", dmy(r.from)}, {"Rate", r.rate}, {"ecRate", 0.0},
                          {"Min_TDSAmt", money(r.amount)}});
    const struct {
        const char* day;
        const char* rate;
    } cases[] = {
        {"15/06/2025", "2"},   // over 5,000 before RD is read
        {"15/11/2025", "0"},   // 6,400 is not over 6,400, RD read and all
        {"15/05/2026", "5"},   // 2,500 over 2,499
        {"15/06/2026", "0"},   // 2,500 is not over 2,500
    };
    for (const auto& c : cases) EXPECT_EQ(TdsTermsOwedOn(dmy(c.day)).rate, money(c.rate)) << c.day;
}

}  // namespace
}  // namespace kd::data::rules
