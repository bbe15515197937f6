#pragma once
// The MIS report fixture for the interest schedule: the drawn accounts stand
// where their drawings left them, a new account numbered above 32,767 has
// drawn nothing yet, the standing-instruction dues are only recorded, and
// the report engine's dialogs are answered (RdFormEngine). On 15/06/2024:
//
//   id     no.    holder          branch       monthly  drawn up to   due on 15/06/2024
//   70000  "7"    9 Anil Mehta    Mall Road     5,550   (none)         1 month    5,550
//   3      "9"    2 Anil Mehta    Civil Lines   2,775   02/08/2023    10 months  27,750
//   1      "101"  2 Anil Mehta    Mall Road       550   12/03/2022    27 months  14,850
//   5      "201"  6 Chetan Das    Mall Road       296   01/03/2023    15 months   4,440  (agency 2)

#include "../mis_drawing_rows.h"
#include "service_doubles.h"
#include "interest_schedule_driver.h"
#include "mis_report_fixture.h"

#include <mis/schedule_form.h>

#include <kd/data/rules_post_interest.h>
#include <ui/entrygrid.h>
#include <ui/gridmask.h>
#include <ui/rptparams.h>
#include <widgets/qdbcombo.h>

#include <testsupport/table_rows.h>

#include <QApplication>
#include <QPointer>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

namespace kd::schemes::mis::testing {

class MisScheduleTest : public MisReportTest {
protected:
    std::shared_ptr<kd::schemes::rd::testing::RdFormEngine> engine =
        std::make_shared<kd::schemes::rd::testing::RdFormEngine>();
    // The dues a run asked to mark, as "account upto".
    std::vector<std::string> marked_;
    QPointer<frmPrMISDetail> form_;

    void SetUp() override
    {
        MisReportTest::SetUp();
        if (HasFatalFailure()) return;
        kd::data::rules::sisDueMarking().provide(std::make_shared<kd::test::FakeDueMarking>(
            [this](std::uint8_t, const std::string& acntNo, dao::Date, dao::Date upto, bool on, dao::Database&) {
                if (on) marked_.push_back(acntNo + " " + upto.toDmy());
            }));
        ui::rptParamServices().provide(std::make_shared<ui::GivenRptParamServices>(engine));
        drawnUpto(1, "12/03/2022");
        drawnUpto(3, "02/08/2023");
        drawnUpto(5, "01/03/2023");
        addAccount({70000, 1, 9, 1, "7", "15/05/2024", "15/05/2024", "900000", 1, "14/05/2029"});
    }
    void TearDown() override
    {
        if (form_) delete form_.data();
        ui::rptParamHooks() = ui::RptParamHooks{};
        ui::rptParamServices().clear();
        kd::data::rules::sisDueMarking().clear();
        MisReportTest::TearDown();
    }

    static void drawnUpto(std::int32_t id, const std::string& date)
    {
        gdbPos.execute("UPDATE MIS_Main SET IntDate_Upto = ? WHERE MIS_IdNo = ?", dao::opt::FailOnError,
                       {misDmy(date), id});
    }
    // The drawings numbered above `after` (the fixture's own end at 40001).
    static std::vector<std::string> drawingsAfter(std::int32_t after) { return misDrawingRows(after); }
    static std::string standing(std::int32_t id) { return misInterestFields(id); }

    frmPrMISDetail* openForm()
    {
        form_ = new frmPrMISDetail;
        form_->show();
        form_->activateWindow();
        QApplication::processEvents();
        return form_;
    }
    void openCell(int row) { kd::schemes::rd::testing::scheduleOpenCell(form_, row); }
    void pick(int row, const QString& acntNo) { kd::schemes::rd::testing::schedulePick(form_, row, acntNo); }
    std::vector<std::string> cells(int column) const {
        return kd::schemes::rd::testing::scheduleCells(form_, column);
    }
    std::vector<std::string> rows() const { return kd::schemes::rd::testing::scheduleRows(form_); }
};

}  // namespace kd::schemes::mis::testing
