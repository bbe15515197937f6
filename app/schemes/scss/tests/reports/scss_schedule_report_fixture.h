#pragma once
// The SCSS interest schedule on a fresh agency on 15/07/2012 with the
// shipped SCSS rates (9 % for these starts): the SCSS rules joined to the
// interest posting, the standing-instruction dues only recorded and the
// report engine's dialogs answered (RdFormEngine).
//
//   id     agency holder          branch       no.    passed      deposit   status   due on 15/07/2012
//   1      1      2 Anil Mehta    Mall Road    "101"  15/02/2012  1,00,000  Normal   1134 + 2250 = 3384
//   2      1      3 Sunita Mehta  Civil Lines  "101"  10/01/2012  1,00,000  Normal   2022 + 2250 = 4272
//   3      1      6 Chetan Das    Mall Road    "9"    15/02/2012    50,000  Normal   paid to 30/06/2012: 0
//   40001  1      4 Bela Rao      Civil Lines  "120"  15/02/2012    50,000  Matured
//   5      2      6 Chetan Das    Mall Road    "201"  15/02/2012    50,000  Normal   (another agency)

#include "scheme_report_test.h"
#include "service_doubles.h"

#include <scss/scss_rules.h>

#include <kd/data/rates_source.h>
#include <kd/data/rules_post_interest.h>
#include <ui/rptparams.h>

#include <dao/clock.h>

#include <memory>
#include <string>
#include <vector>

namespace kd::schemes::scss::testing {

inline dao::Date scheduleDmy(const std::string& text) { return kd::schemes::rd::testing::reportDmy(text); }

class ScssScheduleReportTest : public kd::schemes::rd::testing::SchemeReportTest {
protected:
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2012, 7, 15, 10, 0, 0)};
    std::shared_ptr<kd::schemes::rd::testing::RdFormEngine> engine =
        std::make_shared<kd::schemes::rd::testing::RdFormEngine>();
    // The dues a run asked to mark, as "account upto".
    std::vector<std::string> marked_;

    void SetUp() override
    {
        SchemeReportTest::SetUp();
        if (HasFatalFailure()) return;
        addShippedRates(KD_SCSS_SHIPPED_RATES, {"SCSS_InterestRates"});
        addClients();
        installSCSSInterestRules();
        kd::data::rules::sisDueMarking().provide(std::make_shared<kd::test::FakeDueMarking>(
            [this](std::uint8_t, const std::string& acntNo, dao::Date, dao::Date upto, bool on, dao::Database&) {
                if (on) marked_.push_back(acntNo + " " + upto.toDmy());
            }));
        ui::rptParamServices().provide(std::make_shared<ui::GivenRptParamServices>(engine));
        // id, agency, holder, branch, number, passed, deposit, status, paid up to
        addAccount(1, 1, 2, 1, "101", "15/02/2012", "100000", 1);
        addAccount(2, 1, 3, 2, "101", "10/01/2012", "100000", 1);
        addAccount(3, 1, 6, 1, "9", "15/02/2012", "50000", 1, "30/06/2012");
        addTran("SCSS_Tran", "SCSS_Idno", 3, 1, "01/07/2012", "1692");
        addAccount(40001, 1, 4, 2, "120", "15/02/2012", "50000", 3);
        addAccount(5, 2, 6, 1, "201", "15/02/2012", "50000", 1);
    }
    void TearDown() override
    {
        ui::rptParamHooks() = ui::RptParamHooks{};
        ui::rptParamServices().clear();
        kd::data::rules::sisDueMarking().clear();
        SchemeReportTest::TearDown();
    }

    static void addAccount(std::int32_t id, int agency, int holder, int branch, const std::string& acntNo,
                           const std::string& passed, const std::string& deposit, int status,
                           const std::string& upto = "")
    {
        gdbPos.execute("INSERT INTO SCSS_MAIN (SCSS_IdNo, Agnt_Sno, Indv_Sno, Brnc_Sno, Acnt_No, Open_Date, Pass_Date, "
                       "SCSS_Amt, Status, IntDate_Upto, Int_Bal) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)",
                       dao::opt::FailOnError,
                       {id, agency, holder, branch, acntNo, scheduleDmy(passed), scheduleDmy(passed),
                        *dao::Currency::parse(deposit), status, dateOrZero(upto)});
    }
    // "Tran_Idno SCSS_Idno dd/mm/yyyy amount" of the payments numbered above `after`.
    static std::vector<std::string> paymentsAfter(std::int32_t after)
    {
        std::vector<std::string> out;
        dao::Recordset r = gdbPos.openRecordset("SELECT * FROM SCSS_Tran WHERE Tran_Idno > ? ORDER BY Tran_Idno",
                                                dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {after});
        for (; !r.eof(); r.moveNext())
            out.push_back(std::to_string(r.value("Tran_Idno").toLong()) + " " +
                          std::to_string(r.value("SCSS_Idno").toLong()) + " " +
                          r.value("Tran_Date").toDate().toDmy() + " " + r.value("Tran_Amt").toCurrency().toString());
        r.close();
        return out;
    }
    // "Int_Bal IntDate_Upto" as stored.
    static std::string standing(std::int32_t id)
    {
        dao::Recordset r = gdbPos.openRecordset("SELECT Int_Bal, IntDate_Upto FROM SCSS_MAIN WHERE SCSS_IdNo = ?",
                                                dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {id});
        const dao::Date upto = data::dateOf(r.value("IntDate_Upto"));
        const std::string out = data::curOf(r.value("Int_Bal")).toString() + " " +
                                (upto.isZero() ? std::string("none") : upto.toDmy());
        r.close();
        return out;
    }
};

}  // namespace kd::schemes::scss::testing
