// The branch / account / period filter dialog.
#include "shell_fixture.h"

#include <shell/brncacntinput.h>

#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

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

// Ok clicked straight from a date box holding no date the program keeps:
// the box's "Invalid Date" is said once, the dialog stays with the text kept
// and selected in that box, and the date put right is taken.
TEST_F(ShellTest, OkClickedFromABoxWithoutADateSaysSoAndKeepsIt)
{
    struct Case {
        bool inFrom;         // the bad text is in From (else in Upto)
        const char* typed;
        const char* mended;  // then typed in its place
        int day, month, year;
    } cases[] = {
        {true, "31/02/2025", "28/02/2025", 28, 2, 2025},
        {false, "29/02/2023", "28/02/2023", 28, 2, 2023},
        {true, "01/01/1850", "01/01/2020", 1, 1, 2020},  // read, but before any date kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        widgets::ScriptedAnswers sa;
        bool refused = false;
        whenModal([&](QWidget* w) {
            auto* d = static_cast<frmBrncAcntInput*>(w);
            widgets::DateBox* bad = c.inFrom ? d->mhdStartDate() : d->mhdEndDate();
            d->txtAcntNo()->setText("3000002");
            (c.inFrom ? d->mhdEndDate() : d->mhdStartDate())->setText("31/03/2025");
            bad->setFocus();
            QApplication::processEvents();
            QTest::keyClicks(bad, c.typed);
            QTest::mouseClick(d->cmdOk(), Qt::LeftButton);
            QApplication::processEvents();
            refused = d->isVisible();
            EXPECT_EQ(sa.count(), 1u);
            if (sa.count() == 1) {
                EXPECT_EQ(sa.last().text, "Invalid Date");
            }
            EXPECT_EQ(QApplication::focusWidget(), bad);
            EXPECT_EQ(bad->text(), c.typed);
            EXPECT_EQ(bad->selectedText(), c.typed);
            EXPECT_EQ(d->txtAcntNo()->text(), "3000002");
            if (!refused) return;
            bad->clear();
            QTest::keyClicks(bad, c.mended);
            QTest::mouseClick(d->cmdOk(), Qt::LeftButton);
            if (d->isVisible()) d->cmdClose()->click();
        }, "frmBrncAcntInput");
        frmBrncAcntInput dlg;
        long branch = 0;
        std::string account;
        dao::Date from, upto;
        bool status = false;
        dlg.Menu(branch, account, from, upto, status);
        EXPECT_TRUE(refused);
        EXPECT_EQ(sa.count(), 1u);
        EXPECT_TRUE(status);
        EXPECT_EQ(account, "3000002");
        EXPECT_EQ(c.inFrom ? from : upto, dao::Date::fromYmd(c.year, c.month, c.day));
        EXPECT_EQ(c.inFrom ? upto : from, dao::Date::fromYmd(2025, 3, 31));
    }
}

// A date emptied after an Ok that was refused is no date: the view is not
// narrowed by a date no longer shown.
TEST_F(ShellTest, ADateEmptiedAfterARefusedOkIsNone)
{
    widgets::ScriptedAnswers sa;
    whenModal([&](QWidget* w) {
        auto* d = static_cast<frmBrncAcntInput*>(w);
        d->mhdStartDate()->setText("01/04/2024");
        d->mhdEndDate()->setText("31/03/2025");
        d->cmdOk()->click();  // neither branch nor account: refused
        d->mhdStartDate()->clear();
        d->txtAcntNo()->setText("3000002");
        d->cmdOk()->click();
        if (d->isVisible()) d->cmdClose()->click();
    }, "frmBrncAcntInput");
    frmBrncAcntInput dlg;
    long branch = 0;
    std::string account;
    dao::Date from = dao::Date::fromYmd(2000, 1, 1), upto;
    bool status = false;
    dlg.Menu(branch, account, from, upto, status);
    ASSERT_EQ(sa.count(), 1u);
    EXPECT_EQ(sa.last().text, "Please, Enter A/c No or Branch");
    EXPECT_TRUE(status);
    EXPECT_TRUE(from.isZero());
    EXPECT_EQ(upto, dao::Date::fromYmd(2025, 3, 31));
}

}  // namespace
}  // namespace kd::test
