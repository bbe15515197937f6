/*
 * Sets up the rate tables and clients that the interest accrued tests share, and offers helpers
 * that write certificates and accounts in the table layout of each scheme. SetUp puts the rates
 * into gdbRates and the families and holders into gdbAgent; the account helpers write to gdbPos,
 * so a test calls them from its body, after SetUp. Rows are joined by plain serials: an account
 * names its holder, and the holder names the family. The clock stands still for the whole test, so
 * whatever reads today's date through it gets the same financial year.
 */
#pragma once
// A fresh agency 01 with the shipped factor and interest tables, for the
// yearly interest accrued: two families, holders in each and one alone.

#include "agency_fixture.h"

#include <crossscheme/int_accrued.h>

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/rates_source.h>

#include <dao/clock.h>
#include <dao/dao.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kd::crossscheme::testing {

class IntAccruedTest : public masters::testing::AgencyTest {
protected:
    // As a member it is in force before SetUp runs and until the fixture is destroyed. 10/01/2013
    // falls in the financial year from 01/04/2012 to 31/03/2013, which is why the form opens on
    // "2012 - 2013".
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2013, 1, 10, 10, 0, 0)};

    void SetUp() override
    {
        AgencyTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone; without this check
        // the inserts below would still run.
        if (HasFatalFailure()) return;
        createRatesTables();
        for (const char* t : {"NSC_Factor", "KVP_Factor", "RD_Factor", "NSCInterestRates_10", "FD_InterestRates",
                              "MIS_InterestRates", "SCSS_InterestRates", "PPFIntCommRates"})
            data::rates::addRatesSourceRows(
                gdbRates, data::rates::readRatesSource(std::string(KD_CROSSSCHEME_SHIPPED_RATES) + "/" + t + ".csv"));
        gdbAgent.execute("INSERT INTO FAMILY (Fmly_Sno, Fmly_Name, Fmly_NmPst, Fmly_INum) VALUES (5, 'MEHTA', 'MEHTA', 2)");
        gdbAgent.execute("INSERT INTO FAMILY (Fmly_Sno, Fmly_Name, Fmly_NmPst, Fmly_INum) VALUES (7, 'RAO', 'RAO', 1)");
        // Two holders in family 5 and one in family 7 agree with the Fmly_INum counts given above.
        holder(2, "Anil Mehta", 5);
        holder(3, "Kiran Mehta", 5);
        holder(4, "Bela Rao", 7);
    }
    void TearDown() override
    {
        // The flag is a global and outlives the test, so it is put back here for the next one.
        gbGroupMode = false;
        AgencyTest::TearDown();
    }

    // The parse result is dereferenced unchecked, so the text must be a valid dd/mm/yyyy date;
    // rs() asks the same of an amount.
    static dao::Date dmy(const std::string& text) { return *dao::Date::fromDmy(text); }
    static dao::Currency rs(const std::string& text) { return *dao::Currency::parse(text); }
    static void holder(int sno, const std::string& name, int family)
    {
        gdbAgent.execute("INSERT INTO INDIVIDUAL (Indv_Sno, Indv_Name, Indv_NmPst, Fmly_SNo) VALUES (?, ?, ?, ?)",
                         dao::opt::FailOnError, {sno, name, name, family});
    }
    static void exec(const std::string& sql, const std::vector<dao::Variant>& values)
    {
        gdbPos.execute(sql, dao::opt::FailOnError, values);
    }
    // type 2 NSC, 3 KVP; years 10 for the ten-year NSC, else 0.
    static void certificate(int trans, int holderSno, int type, const char* reg, const char* amount, const char* bought,
                            const char* matures, int status = 1, int years = 0, int agency = 1)
    {
        exec("INSERT INTO NscKvpTransaction (Trans_Sno, Agnt_Sno, Indv_Sno, NK_Type, NK_RegNo, NK_Amount, NK_Date, "
             "NK_MaturityDate, NK_Status, NK_Year) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
             {trans, agency, holderSno, type, std::string(reg), rs(amount), dmy(bought), dmy(matures), status, years});
    }
    // An RD, TD, MIS or SCSS account; `end` is Wdrl_Date for a TD, else Mat_Date.
    static void account(const char* table, const char* idColumn, const char* amountColumn, int id, int holderSno,
                        const char* acnt, const char* amount, const char* pass, const char* end, int status = 1,
                        int fdCode = 0)
    {
        const std::string t(table);
        const bool td = t == "FD_Main";
        std::string sql = "INSERT INTO " + t + " (" + idColumn + ", Agnt_Sno, Indv_Sno, Acnt_No, " + amountColumn +
                          ", Pass_Date, " + (td ? "Wdrl_Date, FD_Code" : "Mat_Date") + ", Status) VALUES (?, 1, ?, ?, ?, ?, ?, ?" +
                          (td ? ", ?)" : ")");
        // The order must follow the column list above. For a TD, FD_Code slips in before the
        // status, which makes eight values for eight placeholders; the other tables take seven.
        std::vector<dao::Variant> v{id, holderSno, std::string(acnt), rs(amount), dmy(pass), dmy(end)};
        if (td) v.emplace_back(fdCode);
        v.emplace_back(status);
        exec(sql, v);
    }
    static void ppfAccount(int id, int holderSno, const char* acnt, const char* total, const char* pass,
                           const char* matures)
    {
        exec("INSERT INTO PPF_Main (PPF_Idno, Agnt_Sno, Indv_Idno, Acnt_No, Tot_Amt, Pass_Date, Mat_Date, Acnt_Status) "
             "VALUES (?, 1, ?, ?, ?, ?, ?, 1)",
             {id, holderSno, std::string(acnt), rs(total), dmy(pass), dmy(matures)});
    }
};

}  // namespace kd::crossscheme::testing
