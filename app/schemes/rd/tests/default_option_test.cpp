// The late-deposit question on its own: what each way of leaving it answers.
#include "form_keys.h"
#include "fixture.h"

#include <rd/default_option.h>

#include <masters/services.h>

#include <QRadioButton>
#include <QTest>

namespace kd::schemes::rd::testing {
namespace {

using masters::testing::child;
using masters::testing::click;

class DefaultOptionTest : public masters::testing::MastersTest {};

TEST_F(DefaultOptionTest, EachWayOfLeavingAnswersAsTheOpenerReadsIt)
{
    // The three ways differ in what they do to the confirmation: OK sets it to 1, Cancel sets it
    // to 0, and the title bar leaves it as it was passed in.
    enum class Leave { Ok, Cancel, TitleBar };
    struct Case {
        const char* what;
        bool clickGap;
        Leave leave;
        std::uint8_t passedOk;  // what the opener passes in (it passes 0)
        std::uint8_t option, ok;
    };
    // The option reports the chosen button however the dialog is left, so the gap followed by
    // Cancel still gives option 1, with ok 0. An opener must therefore look at ok before it uses
    // the option.
    const Case cases[] = {
        {"OK untouched", false, Leave::Ok, 0, 0, 1},
        {"gap then OK", true, Leave::Ok, 0, 1, 1},
        {"gap then Cancel", true, Leave::Cancel, 0, 1, 0},
        {"Cancel untouched", false, Leave::Cancel, 1, 0, 0},
        {"title bar keeps the confirmation passed in", true, Leave::TitleBar, 0, 1, 0},
        {"title bar after a confirmed opening", false, Leave::TitleBar, 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frmRDDeftOptn dialog;
        EXPECT_EQ(dialog.windowTitle().toStdString(), "Select Default Option");
        bool wasRun = false;
        // Stands in for the modal loop: Menu hands the dialog to this function, which shows it,
        // presses the buttons and returns its result, so the test never waits for a user.
        masters::setModalRunner([&](QDialog* d) {
            wasRun = true;
            d->show();
            EXPECT_TRUE(child<QRadioButton>(d, "optPenalty0")->isChecked());
            EXPECT_EQ(child<QRadioButton>(d, "optPenalty1")->text().toStdString(),
                      "Create a Gap (Maturity Date will increase by Default Period)");
            if (c.clickGap) QTest::mouseClick(child<QRadioButton>(d, "optPenalty1"), Qt::LeftButton);
            if (c.leave == Leave::Ok) click(d, "CmdOK");
            if (c.leave == Leave::Cancel) click(d, "cmdCancel");
            if (c.leave == Leave::TitleBar) d->close();
            EXPECT_FALSE(d->isVisible());
            return d->result();
        });
        // ok goes in as well as out, and it has to be loaded with the case's value for the title
        // bar cases to mean anything.
        std::uint8_t option = 0, ok = c.passedOk;
        dialog.Menu(option, ok);
        EXPECT_TRUE(wasRun);
        EXPECT_EQ(option, c.option);
        EXPECT_EQ(ok, c.ok);
    }
}

TEST_F(DefaultOptionTest, AReopenedDialogStartsOnThePenaltyAgain)
{
    frmRDDeftOptn dialog;
    int run = 0;
    // The same dialog object is opened twice. The gap is picked in the first run only, so the
    // check on the penalty button in the second shows whether the earlier choice was cleared.
    masters::setModalRunner([&](QDialog* d) {
        d->show();
        ++run;
        EXPECT_TRUE(child<QRadioButton>(d, "optPenalty0")->isChecked()) << "opening " << run;
        if (run == 1) QTest::mouseClick(child<QRadioButton>(d, "optPenalty1"), Qt::LeftButton);
        click(d, "CmdOK");
        return d->result();
    });
    std::uint8_t option = 0, ok = 0;
    dialog.Menu(option, ok);
    EXPECT_EQ(option, 1);
    // Both are put back to what the opener passes in, so that the second opening starts like the
    // first.
    option = 0;
    ok = 0;
    dialog.Menu(option, ok);
    EXPECT_EQ(run, 2);
    EXPECT_EQ(option, 0);
    EXPECT_EQ(ok, 1);
}

}  // namespace
}  // namespace kd::schemes::rd::testing
