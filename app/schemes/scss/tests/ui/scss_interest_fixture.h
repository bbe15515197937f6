#pragma once
// A fresh agency 01 with the shipped SCSS rates, a branch, three clients and
// SCSS accounts for the interest withdrawal window, on 15 October 2012:
// Asha's 1,00,000 passed 15/02/2012 (9 %: 1,134 to 31/03/2012, then 2,250 a
// quarter); Bela's matured one; Chandan's 2,00,000 passed 01/04/2012 (9.3 %:
// 4,650 a quarter) of another agent, numbered past 32,767, beside another
// account's payment numbered 40,000. The standing-instruction package's
// marking of the dues a payment covers is heard as it is asked.

#include "scss_ui_base.h"
#include "service_doubles.h"
#include "../scss_payment_rows.h"

#include <scss/scss_rules.h>

#include <kd/data/db_helpers.h>
#include <kd/data/rules_post_interest.h>
#include <kd/data/scheme_tables.h>

#include <dao/clock.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kd::schemes::scss::testing {

class ScssInterestUiTest : public ScssUiTest {
protected:
    const dao::ClockScope clock_{dao::Date::fromYmd(2012, 10, 15)};
    // "on|off scheme acntNo after upto" of each marking asked.
    std::vector<std::string> marks;

    void SetUp() override
    {
        ScssUiTest::SetUp();
        if (HasFatalFailure()) return;
        createRatesTables();
        addShippedRates({"SCSS_InterestRates"});
        data::DBCreate::UpgradeSchemeFile(gdbPos);
        installSCSSInterestRules();
        kd::data::rules::sisDueMarking().provide(std::make_shared<kd::test::FakeDueMarking>([this](std::uint8_t scheme, const std::string& acntNo, dao::Date after,
                                             dao::Date upto, bool on, dao::Database&) {
            marks.push_back(std::string(on ? "on " : "off ") + std::to_string(scheme) + " " + acntNo + " " +
                            (after.isZero() ? "-" : after.toDmy()) + " " + upto.toDmy());
        }));
        addBranch(30011, "Mall Road");
        gdbCommon.execute("DELETE FROM GENE_HELP WHERE Help_Type = 47");
        gdbCommon.execute("INSERT INTO GENE_HELP (Help_Type, Help_Code, Help_Desc) VALUES (47, 2, 'Individual Capacity')");
        gdbCommon.execute("INSERT INTO GENE_HELP (Help_Type, Help_Code, Help_Desc) VALUES (47, 3, 'Jointly With Spouse')");
        addHolder(7, "Asha Rao", "Smt Asha Rao", 0);
        addHolder(8, "Bela Das", "Kum Bela Das", 0);
        addHolder(9, "Chandan Rao", "Shri Chandan Rao", 0);
        addSCSS({1, 7, "SC-1", 2, "15/02/2012", "100000", "14/02/2017", 1});
        addSCSS({2, 8, "SC-2", 3, "10/05/2006", "500000", "09/05/2011", 3});
        addSCSS({40000, 9, "SC-40000", 2, "01/04/2012", "200000", "31/03/2017", 1, 2});
        gdbPos.execute("INSERT INTO SCSS_Tran (SCSS_Idno, Tran_Idno, Tran_Date, Tran_Amt) VALUES (2, 40000, ?, 10)",
                       dao::opt::FailOnError, {dmy("30/06/2008")});
    }
    void TearDown() override
    {
        kd::data::rules::sisDueMarking().clear();
        kd::data::rules::scssInterestRules().clear();
        ScssUiTest::TearDown();
    }
    bool closesWindow(const QString& name) const override { return name == "frmSCSSIntTran"; }

    struct SCSS {
        std::int32_t id;
        int client;
        const char* acntNo;
        int type;
        const char* pass;
        const char* amount;
        const char* maturity;
        int status;
        int agent = 1;
    };
    static void addSCSS(const SCSS& s)
    {
        gdbPos.execute("INSERT INTO SCSS_MAIN (SCSS_IdNo, Agnt_Sno, Indv_Sno, Acnt_No, Brnc_Sno, Acnt_Type, Open_Date,"
                       " Pass_Date, SCSS_Amt, Mat_Date, Mat_Amt, Status, Int_Bal) VALUES (?, ?, ?, ?, 30011, ?, ?, ?, ?,"
                       " ?, ?, ?, 0)",
                       dao::opt::FailOnError,
                       {s.id, s.agent, s.client, std::string(s.acntNo), s.type, dmy(s.pass), dmy(s.pass),
                        *dao::Currency::parse(s.amount), dmy(s.maturity), *dao::Currency::parse(s.amount), s.status});
    }
    // Every row of SCSS_MAIN and SCSS_Tran, to see that nothing was written.
    static std::vector<std::string> files()
    {
        return rowsOfTables({{"SCSS_MAIN", "SCSS_IdNo"}, {"SCSS_Tran", "Tran_Idno"}});
    }
};

}  // namespace kd::schemes::scss::testing
