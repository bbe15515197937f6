// The branch / account / period filter dialog.
#include "shell_fixture.h"

#include <shell/brncacntinput.h>

#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <QLineEdit>
#include <QPushButton>

namespace kd::test {
namespace {

TEST_F(ShellTest, BranchOrAccountIsNeededAndPeriodMayBeOpen)
{
    struct Case {
        const char* branch;   // a branch name, or "" for none
        const char* account;  // typed as is
        const char* from;
        const char* upto;
        bool status;
        const char* keptAccount;
    } cases[] = {
        {"", "", "01/04/2024", "", false, ""},
        {"", "   ", "", "", true, ""},  // only spaces: accepted, handed back empty
        {"", "RD/77", "01/04/2024", "", true, "RD/77"},
        {"*", "", "", "31/03/2025", true, ""},
        {"*", " 12 ", "", "", true, "12"},
    };
    std::string someBranch;
    {
        frmBrncAcntInput probe;
        ASSERT_FALSE(probe.qdbBrnch()->rows().empty());  // the default branches of a new common file
        someBranch = probe.qdbBrnch()->rows().front().name.toStdString();
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.branch) + "|" + c.account);
        widgets::ScriptedAnswers sa;
        whenModal([&](QWidget* w) {
            auto* d = static_cast<frmBrncAcntInput*>(w);
            if (*c.branch) d->qdbBrnch()->setTextValue(QString::fromStdString(someBranch));
            d->txtAcntNo()->setText(c.account);
            d->mhdStartDate()->setText(c.from);
            d->mhdEndDate()->setText(c.upto);
            d->cmdOk()->click();
            if (d->isVisible()) d->cmdClose()->click();  // refused: the user gives up
        }, "frmBrncAcntInput");
        frmBrncAcntInput dlg;
        long branch = 0;
        std::string account = "x";
        dao::Date from, upto;
        bool status = true;
        dlg.Menu(branch, account, from, upto, status);
        EXPECT_EQ(status, c.status);
        if (!c.status) {
            ASSERT_EQ(sa.count(), 1u);
            EXPECT_EQ(sa.last().text, "Please, Enter A/c No or Branch");
            continue;
        }
        EXPECT_EQ(sa.count(), 0u);
        EXPECT_EQ(account, c.keptAccount);
        EXPECT_EQ(branch == -1, *c.branch == 0);
        EXPECT_EQ(from.isZero(), *c.from == 0);
        EXPECT_EQ(upto.isZero(), *c.upto == 0);
    }
}

}  // namespace
}  // namespace kd::test
