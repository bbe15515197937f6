// The account form's parts on a form whose controls go by names of its own:
// they are found and focused by the names given, the instrument keeps a typed
// cheque number back at cash only when told, and a scheme's own subscriber,
// holder and nominee rules stand in for the kit's. A question agreed to at OK
// is the empty account number's unless the form takes the others itself.

#include "scheme_window_test.h"

#include <masters/account_parts.h>

#include <ui/formdesc.h>
#include <ui/picklists.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace kd;
using masters::testing::child;

namespace {

// A form older than the parts: its own names, no frame round the pass.
const ui::FormDesc& apnOwnNamesDesc()
{
    using ui::EntryKind;
    const dao::Variant none(-1);
    // Built once, on the first call, and returned by reference, so each ApnForm in the tests
    // builds its controls from this one description. It must not hold anything that differs
    // between tests.
    static const ui::FormDesc d =
        ui::FormDesc()
            .section({}, 2)
            .combo("Indv_Sno", "Subscriber", "cboHolder", ui::lookup(ui::look::Clients)).none(none)
            .codeList("Acnt_Type", "Account Type", "cboKind", 18).none(none)
            .combo("Brnc_Sno", "Branch", "cboOffice", ui::lookup(ui::look::EveryBranch)).none(none)
            .field("Open_Date", "Start", "dtStart", EntryKind::Date)
            .field("Open_Amt", "Amount", "curAmount", EntryKind::Money)
            .codeList("Depo_By", "Deposited By", "cboPaidBy", 19).none(none)
            .field("Chk_No", "Cheque No.", "txtInstrNo").label("lblInstrNo")
            .field("Chk_Date", "Cheque Date", "dtInstr", EntryKind::Date).label("lblInstrDate")
            .field("Chk_Bank", "Bank Name", "txtBank")
            .combo("Bank_Sno", {}, "cboBank", ui::lookup(ui::look::BankCodes)).beside().none(none)
            .field("Pass", "Pass Account", "tickPass", EntryKind::Tick)
            .field("Pass_Date", "Pass Date", "dtPass", EntryKind::Date)
            .field("Acnt_No", "Account No", "txtNumber")
            .section({}, 2)
            .field({}, "&Guardian", "btnHolder", EntryKind::Button)
            .field({}, "&Nominee", "btnNominee", EntryKind::Button);
    return d;
}

// Apart from the pass frame, each value here must match a control or label name in
// apnOwnNamesDesc; rename one there and it has to change here too. The start date, dtStart, has no
// entry: it is passed separately to attach, settle and FocusAccountControl.
masters::AccountControlNames apnOwnNames()
{
    masters::AccountControlNames n;
    n.mode = "cboPaidBy";
    n.number = "txtInstrNo";
    n.numberCaption = "lblInstrNo";
    n.date = "dtInstr";
    n.dateCaption = "lblInstrDate";
    n.bankName = "txtBank";
    n.bankCode = "cboBank";
    n.branch = "cboOffice";
    n.subscriber = "cboHolder";
    n.type = "cboKind";
    n.holders = "btnHolder";
    n.nominees = "btnNominee";
    n.passTick = "tickPass";
    n.passFrame = "";
    n.passDate = "dtPass";
    n.acntNo = "txtNumber";
    n.amount = "curAmount";
    return n;
}

// The form and its parts, the parts attached by `hooks`.
struct ApnForm {
    // Members are destroyed in reverse order, so the widget, declared first, outlives the fields
    // and the parts that were given a pointer to it.
    std::unique_ptr<QWidget> widget = std::make_unique<QWidget>();
    ui::FormFields fields;
    masters::AccountFormParts parts;
    ApnForm()
    {
        // The controls have to exist before attach runs, because the parts look them up by name
        // under this widget.
        fields.build(widget.get(), apnOwnNamesDesc());
        fields.fillLookups();
    }
    // Takes the hooks by value, so setting accountId leaves the caller's set alone. A caller's own
    // accountId is overwritten: the parts here are told account 0, the id a form has on a new
    // entry.
    void attach(masters::AccountFormParts::Hooks hooks)
    {
        hooks.accountId = [] { return 0; };
        parts.attach(widget.get(), "dtStart", hooks);
    }
    template <class W>
    W* at(const char* name) const
    {
        return child<W>(widget.get(), name);
    }
};

// Only the names are filled in. Each test changes the one hook it is about before attaching, and
// the rest keep their defaults.
masters::AccountFormParts::Hooks apnHooks()
{
    masters::AccountFormParts::Hooks h;
    h.names = apnOwnNames();
    return h;
}

class AccountPartsNamesTest : public masters::testing::SchemeWindowTest {
protected:
    // Gives the texts in the order they were shown. They pile up in answers until it is cleared,
    // which is why the tests that loop over cases clear it before each one.
    std::vector<std::string> said() const
    {
        std::vector<std::string> out;
        for (const auto& m : answers.messages()) out.push_back(m.text);
        return out;
    }
};

TEST_F(AccountPartsNamesTest, ThePartsAreFoundByTheNamesTheFormGivesAndOnlyBySuch)
{
    ApnForm own;
    EXPECT_NO_THROW(own.attach(apnHooks()));

    // The kit's own names are nowhere on this form.
    ApnForm plain;
    // Default hooks carry the kit's names. A name that finds no control must stop attach with an
    // exception, so a wrong name shows when the form is set up and not at a later click.
    EXPECT_THROW(plain.attach({}), std::invalid_argument);
}

TEST_F(AccountPartsNamesTest, BackAtCashTheTypedChequeNumberStaysOnlyWhenTheFormKeepsIt)
{
    struct Case {
        bool keep;
        const char* left;
    };
    for (const Case c : {Case{false, ""}, Case{true, "004512"}}) {
        ApnForm f;
        masters::AccountFormParts::Hooks h = apnHooks();
        h.keepTypedInstrument = c.keep;
        f.attach(h);
        auto* number = f.at<QLineEdit>("txtInstrNo");
        f.widget->show();
        // Qt gives keyboard focus only inside the active window, so the form is shown and
        // activated before a choice is made in it.
        QApplication::setActiveWindow(f.widget.get());
        masters::testing::chooseAfresh(f.widget.get(), "cboPaidBy", "Demand Draft");
        EXPECT_TRUE(number->isEnabled());
        EXPECT_EQ(f.at<QLabel>("lblInstrNo")->text(), "DD NO.");
        // Typed while Demand Draft has the box enabled. Going back to Cash disables it in both
        // cases; with keep false the text must then be empty, with keep true it must still read
        // 004512.
        number->setText("004512");
        masters::testing::chooseAfresh(f.widget.get(), "cboPaidBy", "Cash");
        EXPECT_FALSE(number->isEnabled()) << c.keep;
        EXPECT_EQ(number->text().toStdString(), c.left) << c.keep;
    }
}

TEST_F(AccountPartsNamesTest, AnInstrumentChosenPutsTheCursorInTheBanksNameUnlessTheFormSaysNot)
{
    struct Case {
        bool focusesBank;
        const char* focused;
    };
    for (const Case c : {Case{true, "txtBank"}, Case{false, "cboPaidBy"}}) {
        ApnForm f;
        masters::AccountFormParts::Hooks h = apnHooks();
        h.modeLeftFocusesBank = c.focusesBank;
        f.attach(h);
        f.widget->show();
        QApplication::setActiveWindow(f.widget.get());
        masters::testing::chooseAfresh(f.widget.get(), "cboPaidBy", "Cheque");
        // Emitted by hand to stand for leaving the mode combo. With Cheque chosen, the cursor must
        // then be in txtBank if the hook is true and on cboPaidBy if it is false.
        emit f.at<widgets::QDBCombo>("cboPaidBy")->editingFinished();
        EXPECT_EQ(f.widget->focusWidget()->objectName().toStdString(), c.focused);
    }
}

TEST_F(AccountPartsNamesTest, ARefusalFocusesTheControlByTheFormsName)
{
    ApnForm f;
    f.attach(apnHooks());
    f.widget->show();
    QApplication::setActiveWindow(f.widget.get());
    // Puts the focus on a known control first, so that a call which finds no box can be told from
    // one that moved the cursor.
    f.at<QWidget>("cboHolder")->setFocus();
    masters::FocusAccountControl(f.widget.get(), data::AccountFocus::ChequeNo, "dtStart");
    // By the kit's names there is no such box here: the focus stays.
    EXPECT_EQ(f.widget->focusWidget()->objectName().toStdString(), "cboHolder");
    masters::FocusAccountControl(f.widget.get(), data::AccountFocus::ChequeNo, "dtStart", apnOwnNames());
    EXPECT_EQ(f.widget->focusWidget()->objectName().toStdString(), "txtInstrNo");
}

TEST_F(AccountPartsNamesTest, TheSchemesSubscriberRuleRunsAtEveryLeaveTheSameSubscriberToo)
{
    ApnForm f;
    int runs = 0;
    masters::AccountFormParts::Hooks h = apnHooks();
    h.holding.subscriberLeft = [&runs] { ++runs; };
    f.attach(h);
    f.parts.holding.load({}, -1);
    auto* subscriber = f.at<widgets::QDBCombo>("cboHolder");
    emit subscriber->editingFinished();
    // Nothing was chosen between the two signals, so a count of 2 shows that the scheme's rule is
    // not skipped when the subscriber is unchanged.
    emit subscriber->editingFinished();
    EXPECT_EQ(runs, 2);
}

TEST_F(AccountPartsNamesTest, TheSchemesHolderAndNomineeRulesDecideAloneWhetherTheirDialogsOpen)
{
    struct Case {
        const char* button;
        bool ownRule;
        std::vector<std::string> said;
    };
    const std::vector<Case> cases = {
        // No subscriber chosen: the kit's rule says so.
        {"btnHolder", false, {"Invalid Subscriber"}},
        {"btnNominee", false, {"Invalid Subscriber"}},
        // The scheme's rule alone is said, the kit's checks skipped.
        {"btnHolder", true, {"Only for a minor"}},
        {"btnNominee", true, {"Only for a single holder"}},
    };
    for (const Case& c : cases) {
        answers.clear();
        ApnForm f;
        masters::AccountFormParts::Hooks h = apnHooks();
        if (c.ownRule) {
            h.holding.holdersAllowed = [] {
                widgets::MsgBox("Only for a minor");
                // The rule shows its own message and answers false. The parts must add none of
                // their own, since said() has to equal that single text.
                return false;
            };
            h.holding.nomineesAllowed = [] {
                widgets::MsgBox("Only for a single holder");
                return false;
            };
        }
        // Attached only once the hooks are complete: attach works on a copy, so a rule set on h
        // afterwards would not reach the parts.
        f.attach(h);
        f.at<QPushButton>(c.button)->click();
        EXPECT_EQ(said(), c.said) << c.button << " " << c.ownRule;
    }
    // Cases clear the messages only at their start, so those of the last one would otherwise still
    // be recorded when the test ends.
    answers.clear();
}

TEST_F(AccountPartsNamesTest, AQuestionAgreedToAtOkIsTheFormsUnlessItIsOnTheAccountNumber)
{
    using F = data::AccountFocus;
    struct Case {
        F askedOn;
        bool formTakes;
        bool emptyNumberAccepted;
        int formAgreed;
    };
    // With a taker, a question on PassDate raises formAgreed to 1 and leaves the empty number
    // unaccepted. One on AcntNo never reaches the taker: the count stays 0 and the empty number is
    // accepted.
    const std::vector<Case> cases = {
        {F::AcntNo, false, true, 0},
        {F::AcntNo, true, true, 0},
        {F::PassDate, true, false, 1},
        // Without a taker every agreed question stands for the account number's.
        {F::PassDate, false, true, 0},
    };
    for (const Case& c : cases) {
        answers.clear();
        ApnForm f;
        f.attach(apnHooks());
        int formAgreed = 0;
        bool asked = false;
        // Refuses once with a question and then finds nothing wrong, as a check does when the
        // agreed point is settled. settle can therefore end in true, and Continue? must have been
        // asked exactly once.
        const auto check = [&]() -> std::optional<data::AccountRefusal> {
            if (asked) return std::nullopt;
            asked = true;
            return data::AccountRefusal{data::RefusalBox::Question, "Are you sure??", "Continue?", c.askedOn};
        };
        // The reply is set before settle is called because the question is asked and answered
        // inside that call.
        answers.yes();
        std::function<void(const data::AccountRefusal&)> agreed;
        // Otherwise agreed stays an empty function, which is how settle is told that the form
        // takes no questions itself.
        if (c.formTakes) agreed = [&formAgreed](const data::AccountRefusal&) { ++formAgreed; };
        EXPECT_TRUE(f.parts.settle(f.widget.get(), "dtStart", check, agreed));
        EXPECT_EQ(f.parts.emptyAcntNoAccepted(), c.emptyNumberAccepted);
        EXPECT_EQ(formAgreed, c.formAgreed);
        EXPECT_EQ(said(), std::vector<std::string>{"Continue?"});
    }
    answers.clear();
}

}  // namespace
