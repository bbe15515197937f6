// An opener waiting on a form it opened by name: asked to hear the end as
// the form hides, it hears it before the form's own Ok returns.
#include "shell_fixture.h"

#include <shell/forms.h>

#include <QCoreApplication>
#include <QDialog>
#include <QPointer>

namespace kd::test {
namespace {

class FormEndTest : public ShellTest {
protected:
    void TearDown() override
    {
        shell::unregisterForm("frmHiddenEnd");
        delete dialog.data();
        ShellTest::TearDown();
    }
    // A dialog of its own, shown and noted as a launcher does; "Refuse" shows nothing.
    void registerDialog()
    {
        shell::registerForm("frmHiddenEnd", [this](const shell::FormCall& c) {
            if (c.method == "Refuse") return;
            dialog = new QDialog;
            dialog->setAttribute(Qt::WA_DeleteOnClose);
            dialog->show();
            shell::noteLaunchedForm(dialog);
        });
    }
    QPointer<QDialog> dialog;
};

TEST_F(FormEndTest, AnOpenerAskingAsHiddenHearsTheEndWithinTheHiding)
{
    registerDialog();
    int over = 0;
    ASSERT_TRUE(shell::openFormThen("frmHiddenEnd", {}, [&over] { ++over; }, shell::OverCalled::AsHidden));
    ASSERT_FALSE(dialog.isNull());
    EXPECT_EQ(over, 0);
    dialog->accept();
    EXPECT_EQ(over, 1) << "heard within accept(), no turn of the event loop between";
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(over, 1) << "heard once";
}

TEST_F(FormEndTest, AFormThatShowsNothingIsOverAtOnceAsHiddenToo)
{
    registerDialog();
    int over = 0;
    ASSERT_TRUE(shell::openFormThen("frmHiddenEnd", {"Refuse", {}}, [&over] { ++over; }, shell::OverCalled::AsHidden));
    EXPECT_EQ(over, 1);
}

// Without asking, the end is heard on the next turn of the event loop, as before.
TEST_F(FormEndTest, ByDefaultTheEndIsHeardOnTheNextTurn)
{
    registerDialog();
    int over = 0;
    ASSERT_TRUE(shell::openFormThen("frmHiddenEnd", {}, [&over] { ++over; }));
    dialog->accept();
    EXPECT_EQ(over, 0);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(over, 1);
}

}  // namespace
}  // namespace kd::test
