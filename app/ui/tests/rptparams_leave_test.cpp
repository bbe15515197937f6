// A picker that tells its change only when the user leaves it: typing and
// picking say nothing, leaving says it once; a picker without the option
// keeps telling every change as it comes.

#include "data_fixture.h"
#include "recording_rpt_engine.h"

#include <ui/rptparams.h>

#include <widgets/qdbcombo.h>

#include <QApplication>
#include <QLineEdit>

#include <memory>
#include <string>
#include <vector>

namespace kd::ui {
namespace {

class RptParamsLeaveTest : public ::testing::Test {
protected:
    void SetUp() override { kd::test::ensureApp(); }

    // Two account pickers over the same rows, "Early" as every picker is, "Late" on leaving.
    std::unique_ptr<frmRptParams> open()
    {
        RptFormDesc d;
        d.formName = "frmPrLeaveTest";
        d.caption = "Leave test";
        d.reportId = 310;
        dao::QueryDesc people;
        people.sql = "SELECT 1 AS Code, 'One' AS Name";
        d.account("Early", "Early", people, "Code", "Name");
        d.last().remember = false;
        d.account("Late", "Late", people, "Code", "Name");
        d.last().remember = false;
        d.last().changedOnLeave = true;
        d.changed = [this](frmRptParams&, const std::string& name) {
            if (!name.empty()) told.push_back(name);
        };
        auto f = std::make_unique<frmRptParams>(std::move(d), [](RptRequest&) {},
                                                std::make_shared<testing::RecordingRptEngine>());
        f->show();
        QApplication::processEvents();
        return f;
    }

    std::vector<std::string> told;
};

TEST_F(RptParamsLeaveTest, APickerTellsItsChangeOnLeavingWhenAskedElseAtEveryChange)
{
    std::unique_ptr<frmRptParams> f = open();
    auto* early = qobject_cast<widgets::QDBCombo*>(f->control("Early"));
    auto* late = qobject_cast<widgets::QDBCombo*>(f->control("Late"));
    ASSERT_TRUE(early && late);
    told.clear();

    emit late->Changed();
    emit late->Changed();
    EXPECT_TRUE(told.empty());
    emit late->editingFinished();
    EXPECT_EQ(told, std::vector<std::string>{"Late"});

    told.clear();
    emit early->Changed();
    EXPECT_EQ(told, std::vector<std::string>{"Early"});
    emit early->editingFinished();
    EXPECT_EQ(told, std::vector<std::string>{"Early"});
}

}  // namespace
}  // namespace kd::ui
