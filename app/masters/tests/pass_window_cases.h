#pragma once
// What every scheme's pass window (a kit account window over the scheme's
// accounts) does alike, proved on each window the same way: a Not Passed
// account offered for passing, the refusals of a bad pass, a pass with the
// maturity shown on leaving the date, an account whose interest is paid kept
// passed, and an account past Normal left alone. A fixture derives from
// PassWindowCases<its base>; the dates, numbers and names are the scheme
// test's own.

#include "scheme_window_test.h"

#include <kd/data/pass_refusals.h>

#include <ui/accountwindow.h>
#include <widgets/inputboxes.h>

#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <string>
#include <vector>

namespace kd::masters::testing {

template <class Base>
class PassWindowCases : public Base {
protected:
    using Rows = std::function<std::vector<std::string>()>;

    static widgets::DateBox* passDate(QWidget* f) { return child<widgets::DateBox>(f, "mhdAcPassDate"); }

    // A Not Passed account zoomed into: Ok offered, no pass to take back, the
    // pass date and number blank, its branch, type, opening and maturity shown.
    static void notPassedShown(ui::AccountWindow* f, const char* branch, const char* accountType, dao::Date opened,
                               dao::Date maturity)
    {
        ASSERT_TRUE(f->inDetail());
        EXPECT_TRUE(child<QPushButton>(f, "cmdOk")->isEnabled());
        EXPECT_FALSE(child<QPushButton>(f, "cmdDelete")->isEnabled());
        EXPECT_TRUE(passDate(f)->isEnabled());
        EXPECT_EQ(passDate(f)->text(), "");
        EXPECT_EQ(child<QLineEdit>(f, "txtAcntNo")->text(), "");
        EXPECT_EQ(child<QLineEdit>(f, "txtBranch")->text(), branch);
        EXPECT_EQ(child<QLineEdit>(f, "txtAccountType")->text(), accountType);
        EXPECT_EQ(child<widgets::DateBox>(f, "txtAcStDate")->date(), opened);
        EXPECT_EQ(child<widgets::DateBox>(f, "txtMatDate")->date(), maturity);
    }

    // A passed account zoomed into: its pass date and number, Ok and the take-back offered.
    static void passedShown(ui::AccountWindow* f, dao::Date passed, const char* accountNo)
    {
        EXPECT_EQ(passDate(f)->date(), passed);
        EXPECT_EQ(child<QLineEdit>(f, "txtAcntNo")->text(), accountNo);
        EXPECT_TRUE(child<QPushButton>(f, "cmdOk")->isEnabled());
        EXPECT_TRUE(child<QPushButton>(f, "cmdDelete")->isEnabled());
    }

    // Ok refuses a blank, an impossible and a too-early pass date (`badDay`,
    // `dayBeforeOpening`), then, on the opening day, a blank number and
    // `duplicate`, another account's number at the branch.
    void badPassesRefused(ui::AccountWindow* f, const char* badDay, const char* dayBeforeOpening,
                          const char* openingDay, const char* duplicate, const Rows& rows)
    {
        this->okRefusesEach(f,
                            {{{{"mhdAcPassDate", ""}, {"txtAcntNo", "N-1"}}, "Invalid Pass Date"},
                             // typed last, so OK (not the box being left) refuses it
                             {{{"txtAcntNo", "N-1"}, {"mhdAcPassDate", badDay}}, "Invalid Pass Date"},
                             {{{"mhdAcPassDate", dayBeforeOpening}, {"txtAcntNo", "N-1"}}, "Invalid Pass Date"},
                             {{{"mhdAcPassDate", openingDay}, {"txtAcntNo", "  "}}, "Invalid Account No"},
                             {{{"mhdAcPassDate", openingDay}, {"txtAcntNo", duplicate}},
                              "Invalid Account No!! Duplicate a/c no not allowed"}},
                            rows);
    }

    // The pass typed: leaving the date shows `maturity`; Ok files it without a
    // word and goes back to the list, where the account stands first as Normal.
    void passTaken(ui::AccountWindow* f, const char* day, const char* accountNo, dao::Date maturity)
    {
        type(f, "mhdAcPassDate", day);
        Base::leave(passDate(f));
        EXPECT_EQ(child<widgets::DateBox>(f, "txtMatDate")->date(), maturity);
        type(f, "txtAcntNo", accountNo);
        click(f, "cmdOk");
        EXPECT_EQ(this->oneMessage(), "");
        EXPECT_FALSE(f->inDetail());
        EXPECT_FALSE(child<QPushButton>(f, "cmdOk")->isVisible());
        EXPECT_EQ(this->listed(f, 4).front(), "Normal");
    }

    // On an account whose interest is paid: the pass date locked, and Delete,
    // still offered, refused before any question with `rows` as they were.
    void takeBackRefusedAfterInterest(ui::AccountWindow* f, const Rows& rows)
    {
        EXPECT_FALSE(passDate(f)->isEnabled());
        EXPECT_TRUE(child<QPushButton>(f, "cmdDelete")->isEnabled()) << "the refusal is told, not hidden";
        const std::vector<std::string> before = rows();
        click(f, "cmdDelete");
        EXPECT_EQ(this->oneMessage(), data::kUnpassAfterInterest) << "refused before any question";
        EXPECT_EQ(rows(), before);
        EXPECT_TRUE(f->inDetail());
    }

    // An account past Normal zoomed into: shown, with nothing offered.
    static void leftAlone(ui::AccountWindow* f, const std::string& which = "")
    {
        EXPECT_FALSE(child<QPushButton>(f, "cmdOk")->isEnabled()) << which;
        EXPECT_FALSE(child<QPushButton>(f, "cmdDelete")->isEnabled()) << which;
        EXPECT_EQ(passDate(f)->text(), "") << which;
        EXPECT_EQ(child<QLineEdit>(f, "txtAcntNo")->text(), "") << which;
    }
};

}  // namespace kd::masters::testing
