#pragma once
// A fresh agency 01 with the shipped MIS rates, two branches, three clients
// and MIS accounts for the interest withdrawal window, on 15 October 2023
// (after every drawing the tests post):
// Asha's 1,00,000 of June 2020 (6.6 %: 550 a month) and a matured one; Bela's
// 1,00,000 of January 2010 (8 %: 667 a month), past its maturity of January
// 2016; Chandan's 9,00,000 of July 2023 (7.4 %: 5,550 a month) of another
// agent, numbered past 32,767. The standing-instruction package's marking of
// the dues a drawing covers is heard as it is asked.

#include "mis_ui_base.h"
#include "service_doubles.h"
#include "../mis_drawing_rows.h"

#include <kd/data/rules_post_interest.h>
#include <kd/data/scheme_tables.h>

#include <dao/clock.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kd::schemes::mis::testing {

inline dao::Date miDmy(const std::string& text) { return *dao::Date::fromDmy(text); }
inline dao::Currency miRs(const std::string& text) { return *dao::Currency::parse(text); }

class MisInterestUiTest : public MisUiTest {
protected:
    const dao::ClockScope clock_{dao::Date::fromYmd(2023, 10, 15)};
    // "on|off scheme acntNo after upto" of each marking asked.
    std::vector<std::string> marks;

    void SetUp() override
    {
        MisUiTest::SetUp();
        if (HasFatalFailure()) return;
        createRatesTables();
        addShippedRates({"MIS_InterestRates"});
        data::DBCreate::UpgradeSchemeFile(gdbPos);
        kd::data::rules::sisDueMarking().provide(std::make_shared<kd::test::FakeDueMarking>([this](std::uint8_t scheme, const std::string& acntNo, dao::Date after,
                                             dao::Date upto, bool on, dao::Database&) {
            marks.push_back(std::string(on ? "on " : "off ") + std::to_string(scheme) + " " + acntNo + " " +
                            (after.isZero() ? "-" : after.toDmy()) + " " + upto.toDmy());
        }));
        addBranch(30011, "Mall Road");
        addBranch(30012, "Civil Lines");
        setAccountTypes({{2, "Single Holder"}, {3, "Joint A"}});
        addHolder(7, "Asha Rao", "Smt Asha Rao", 5);
        addHolder(8, "Bela Das", "Kum Bela Das", 0);
        addHolder(9, "Chandan Rao", "Shri Chandan Rao", 5);
        addMIS({1, 7, "MIS-1", 30011, 2, "15/06/2020", "100000", "14/06/2025", "100000", 1});
        addMIS({2, 8, "MIS-2", 30012, 3, "31/01/2010", "100000", "30/01/2016", "105000", 1});
        addMIS({3, 7, "MIS-3", 30011, 2, "15/06/2020", "50000", "14/06/2025", "50000", 3});
        addMIS({40000, 9, "MIS-40000", 30011, 2, "15/07/2023", "900000", "14/07/2028", "900000", 1, 2});
    }
    void TearDown() override
    {
        kd::data::rules::sisDueMarking().clear();
        MisUiTest::TearDown();
    }
    bool closesWindow(const QString& name) const override { return name == "frmMISIntTran"; }

    struct MIS {
        std::int32_t id;
        int client;
        const char* acntNo;
        int branch, type;
        const char* pass;
        const char* amount;
        const char* maturity;
        const char* matAmt;
        int status;
        int agent = 1;
    };
    static void addMIS(const MIS& m)
    {
        gdbPos.execute("INSERT INTO MIS_Main (MIS_IdNo, Agnt_Sno, Indv_Sno, Acnt_No, Brnc_Sno, Acnt_Type, Open_Date, "
                       "Pass_Date, MIS_Amt, Mat_Date, Mat_Amt, Status, Int_Bal) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                       "?, ?, 0)",
                       dao::opt::FailOnError,
                       {m.id, m.agent, m.client, std::string(m.acntNo), m.branch, static_cast<std::uint8_t>(m.type),
                        miDmy(m.pass), miDmy(m.pass), miRs(m.amount), miDmy(m.maturity), miRs(m.matAmt),
                        static_cast<std::uint8_t>(m.status)});
    }
    static std::string interestFields(std::int32_t id) { return misInterestFields(id); }
    static std::vector<std::string> drawings() { return misDrawingRows(); }
    static std::vector<std::string> files() { return misDrawingFiles(); }
};

}  // namespace kd::schemes::mis::testing
