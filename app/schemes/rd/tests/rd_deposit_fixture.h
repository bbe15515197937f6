#pragma once
// The scratch agency of the RD tests with what the deposit window needs on
// top: a rates file with the rebate rates, dates counted from today (the
// window starts every new deposit on today's date), the late-deposit
// question answered by script, and the user's moves on the window. Today is
// 17/12/2026 on the program's clock unless a test sets another day.

#include "form_keys.h"
#include "rd_fixture.h"

#include <rd/default_option.h>
#include <rd/deposit_form.h>

#include <kd/data/db_helpers.h>
#include <kd/data/rates_schema.h>
#include <masters/services.h>
#include <shell/agency_state.h>
#include <widgets/inputboxes.h>

#include <dao/clock.h>
#include <dao/format.h>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <ui/browseview.h>
#include <QTest>

#include <functional>
#include <string>

namespace kd::schemes::rd::testing {

using masters::testing::child;
using masters::testing::click;
using masters::testing::type;

// Day `day` of the month `months` from today's: monthFromNow(-1, 1) is
// 01/11/2026 on the fixture's clock.
inline dao::Date monthFromNow(int months, int day)
{
    const dao::Date t = dao::Date::today();
    return dao::Date::serial(t.year(), t.month() + months, day);
}
inline QString dmyText(dao::Date d) { return QString::fromStdString(d.toDmy()); }

class RdDepositTest : public RdTest {
protected:
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2026, 12, 17, 10, 0, 0)};

    void SetUp() override
    {
        RdTest::SetUp();
        if (HasFatalFailure()) return;
        createRatesTables();
        // Rebate per 10 of instalment: 1.00 for six months ahead, 4.00 for a year.
        dao::Recordset r = gdbRates.openRecordset("RDIntRates", dao::RecordsetType::Table);
        r.addNew();
        r.setValue("Date_wef", ymd(2000, 1, 1));
        r.setValue("RD_RebateInterest", 1.0);
        r.setValue("RD_RebateInterest1", 4.0);
        r.update();
        r.close();
        gbRDPnltyRule = false;
        gbPnltyRound = false;
        addClient(2, "Anil Kapoor");
        addClient(3, "Bela Rao");
        masters::setModalRunner([this](QDialog* d) { return answerDialog(d); });
    }
    void TearDown() override
    {
        if (form) delete form.data();
        RdTest::TearDown();
    }

    // The late-deposit question: how the user answers it, and how often it came.
    struct OptionAnswer {
        bool gap = false;
        enum { Ok, Cancel, Close } button = Ok;
    };
    OptionAnswer optionAnswer;
    int optionAsked = 0;

    int answerDialog(QDialog* d)
    {
        if (d->objectName() != "frmRDDeftOptn") return QDialog::Rejected;
        ++optionAsked;
        d->show();
        EXPECT_TRUE(child<QRadioButton>(d, "optPenalty0")->isChecked()) << "every opening starts on the penalty";
        if (optionAnswer.gap) QTest::mouseClick(child<QRadioButton>(d, "optPenalty1"), Qt::LeftButton);
        if (optionAnswer.button == OptionAnswer::Ok)
            click(d, "CmdOK");
        else if (optionAnswer.button == OptionAnswer::Cancel)
            click(d, "cmdCancel");
        else
            d->close();
        const int result = d->result();
        d->hide();
        return result;
    }

    // An account as addAccount writes it, with the maturity value its
    // account form would have worked out (the window treats an account
    // without one as having no figures).
    static void addRunning(int rdId, int client, std::int64_t deno, dao::Date open, int months, int tranId,
                           dao::Date pass, const std::string& acntNo)
    {
        addAccount(rdId, client, deno, open, months, tranId, pass, acntNo);
        gdbPos.execute("UPDATE RD_Main SET Mat_Amt = ? WHERE RD_IdNo = ?", dao::opt::None,
                       {dao::Currency::fromUnits(deno * 6970 * dao::Currency::Scale / 100), rdId});
    }

    // A new deposit window on the account list.
    frmRDMlyDeposit* open()
    {
        form = new frmRDMlyDeposit;
        form->show();
        QApplication::setActiveWindow(form);
        return form;
    }
    // The account of that number picked from the list, as Zoom does.
    void pick(const QString& acntNo)
    {
        auto* grid = child<ui::BrowseGrid>(form, "SSDBGAcInfo");
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->item(r, 2)->text() == acntNo) {
                grid->setCurrentCell(r, 0);
                click(form, "cmdZoom");
                return;
            }
        ADD_FAILURE() << "account " << acntNo.toStdString() << " is not listed";
    }
    QString text(const char* name) const { return child<QLineEdit>(form, name)->text(); }
    dao::Currency money(const char* name) const { return child<widgets::RealBox>(form, name)->currency(); }
    std::optional<dao::Date> date(const char* name) const { return child<widgets::DateBox>(form, name)->date(); }
    bool enabled(const char* name) const { return child<QWidget>(form, name)->isEnabled(); }

    // A deposit typed as the user does: the date first, then the months.
    void enter(dao::Date depoDate, int months)
    {
        type(form, "MhDDepDate", dmyText(depoDate));
        QTest::keyClick(child<QWidget>(form, "MhDDepDate"), Qt::Key_Tab);
        type(form, "MhRmnths", QString::number(months));
        QTest::keyClick(child<QWidget>(form, "MhRmnths"), Qt::Key_Tab);
    }

    static long deposits(int rdId)
    {
        return count(gdbPos, "SELECT Count(*) FROM RD_Tran WHERE RD_Idno = ?", {rdId});
    }
    static std::string messageTexts(const widgets::ScriptedAnswers& a)
    {
        std::string all;
        for (const auto& m : a.messages()) all += "[" + m.text + "]";
        return all;
    }

    QPointer<frmRDMlyDeposit> form;
};

}  // namespace kd::schemes::rd::testing
