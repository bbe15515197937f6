#pragma once
// What every scheme's account form does alike around its opening deposit and
// its look-up combos: the instrument's captions by deposit mode, the branch
// and bank masters opened from their combos, the subscriber's birth date
// for the minor-age rule, the instrument and bank rules, the holder and
// nominee dialogs and the account number at a pass.

#ifndef Q_MOC_RUN
#include <dao/rowvalues.h>
#include <dao/value.h>
#endif

#include <cstdint>
#include <functional>
#include <utility>
#include <optional>
#include <string>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QLineEdit;
class QToolBar;
class QWidget;

#ifndef Q_MOC_RUN
#include <kd/data/account_entry.h>
#include <kd/data/databases.h>
#include <kd/data/holders.h>
#include <shell/forms.h>
#include <ui/entryform.h>
#include <ui/formdesc.h>
#endif


namespace kd::ui {
class Binder;
class FormFields;
}  // namespace kd::ui

namespace kd::widgets {
class DateBox;
class QDBCombo;
class RealBox;
}  // namespace kd::widgets

namespace kd::masters {

// "DD NO." / "DD Date" for a demand draft (4), "Pay Order NO." / "Pay Order
// Date" for a pay order (5), else the cheque's.
void SetInstrumentCaptions(int depoBy, QLabel* number, QLabel* date);

// Opens the branch master on a new branch (add) or on the combo's branch; the
// form waits disabled. A branch saved there is read into the combo, chosen,
// and `taken` runs.
void OpenBranchMasterFor(QWidget* form, widgets::QDBCombo* combo, bool add, std::function<void()> taken);
// The same with the bank master; the form stays usable meanwhile.
void OpenBankMasterFor(QWidget* form, widgets::QDBCombo* combo, bool add, std::function<void()> taken);

// The client master on a new client (add) or on the combo's; a client saved
// there is read into the combo, chosen, and `taken` runs.
void OpenClientMasterFor(QWidget* form, widgets::QDBCombo* combo, bool add, std::function<void()> taken);

// The client's date of birth (the zero date when not given); false when he is not on file.
bool ClientBirthDate(std::int32_t indvSno, dao::Date& dob);

// A currency's whole rupees, rounded as the bank rounds (the denomination
// rules on multiples of five rupees).
std::int64_t WholeRupees(dao::Currency c);

// A look-up combo's code; -1 when nothing is chosen.
int ComboCode(const widgets::QDBCombo* combo);

// The main window's edit toolbar, for forms that move over their rows; none without a main window.
QToolBar* MainEditToolBar();

// The joint holder's or guardian's dialog on `holders`; true when they changed.
bool EditAccountHolders(QWidget* form, std::uint8_t scheme, std::int32_t subscriber, std::int32_t accountId,
                        std::uint8_t acntType, data::AccountHolders& holders);
// The nominee dialog on the nominee list; true when it was closed with OK.
bool EditAccountNominees(QWidget* form, std::uint8_t scheme, std::int32_t subscriber, std::int32_t accountId,
                         dao::Date start);

// The account number typed at a pass: an empty one only when the user agrees,
// one another account of the branch holds (`taken`) never. False, with the
// focus on the box, when it is refused.
bool PassAccountNoAccepted(QLineEdit* acntNo, const std::function<bool(const std::string&)>& taken);

// The names of a payment's detail controls (the deposit forms' by default).
struct PaymentFieldNames {
    std::string modeCaption = "Deposit By";
    std::string mode = "qdbDeposit";
    std::string number = "txtChequeNo", numberLabel = "lblCheNo";
    std::string date = "mhdChequeDate", dateLabel = "lblChequeDate";
    std::string bankName = "txtBankName", bankCode = "qdbBankCode";
    int numberSize = 0, bankNameSize = 0;  // 0: the box's own
};
// Adds to `f`'s last section a payment's details as DepositInstrument takes
// them: the mode (code list 19), the instrument's number and date under the
// cheque's captions, the bank's name with the bank code combo beside it.
void AddPaymentFields(ui::FormDesc& f, const PaymentFieldNames& n = {});

// The opening deposit's instrument on an account form: the mode combo, the
// cheque (demand draft, pay order) number and date under their captions, the
// bank code combo and the bank's name. The form owns one and leaves these
// controls' signals to it; `busy` is the form's loading guard, `edited` marks
// the form changed when the bank master saved a bank.
class DepositInstrument {
public:
    struct Controls {
        widgets::QDBCombo* mode = nullptr;
        QLineEdit* number = nullptr;
        QLabel* numberCaption = nullptr;
        widgets::DateBox* date = nullptr;
        QLabel* dateCaption = nullptr;
        QLineEdit* bankName = nullptr;
        widgets::QDBCombo* bankCode = nullptr;
        // The account's start date: an instrument's date to begin with.
        widgets::DateBox* start = nullptr;
        // The post office's challan number (payments only; may be null).
        QLineEdit* challan = nullptr;
    };
    // The payment details' controls on `form` by the names `n` gives (by
    // default qdbDeposit, txtChequeNo, lblCheNo, mhdChequeDate, lblChequeDate,
    // txtBankName, qdbBankCode) and txtChallanNo; `paymentDate` is the date an
    // instrument takes. A control the form lacks stays null.
    static Controls controlsNamed(QWidget* form, widgets::DateBox* paymentDate, const PaymentFieldNames& n = {});

    // What a posting takes from the payment details.
    struct Payment {
        std::uint8_t mode = 2;   // cash
        std::string bankName;    // as typed
        std::string chequeNo;    // as typed
        dao::Date chequeDate;    // the zero date when the box holds none
        std::string challan;     // trimmed
        std::int32_t bankSno = -1;
    };
    // How a payment form's details follow the user (the deposit forms' rules
    // by default; the repayment and correction forms differ).
    struct PaymentRules {
        bool onLeave = true;            // the mode rule runs when the combo is left, not at each change
        bool instrumentTakesDate = true;  // an instrument takes the payment date
        bool focusBankName = true;      // and puts the cursor in the bank name
        bool dateOnlyIntoEmpty = false;  // the payment date goes only into an empty instrument date
        bool bankMaster = true;         // Insert / F2 on the bank combo open the bank master
        bool exactBankName = false;     // a typed name keeps the bank only when it is the master's to the letter
        bool noBankNoName = true;       // a bank code emptied empties the name too
    };

    // A payment's details (deposit, repayment): leaving the mode, cash
    // empties and disables the instrument and the bank, an instrument
    // enables them; the bank combo fills the name, a name typed keeps the
    // bank only while it is that bank's; the bank master is opened from
    // the combo (not modal) and a bank saved there is chosen.
    void attachPayment(QWidget* form, const Controls& c, PaymentRules rules, std::function<bool()> busy = {},
                       std::function<void()> edited = {});
    // An account chosen: cash, the instrument, challan and bank emptied and disabled.
    void reset();
    // The mode's rule, as when the user chose it, for a mode the form set itself.
    void modeChosen() { paymentModeRule(); }
    Payment payment() const;
    // A payment on file (or one offered) shown: its mode with the mode's
    // rule, then for an instrument its date (none for the zero date),
    // number, bank name and bank (none below 1), the instrument's boxes
    // left open to change or not.
    void showPayment(const Payment& p, bool changeable);
    // A bank the bank master reported on closing (0 or less: none saved).
    void bankSaved(std::int32_t sno);

    // With keepTyped, going back to cash keeps the typed number and bank name.
    void attach(QWidget* form, const Controls& c, bool keepTyped, std::function<bool()> busy,
                std::function<void()> edited);

    // Enables the instrument's boxes for a mode past cash and captions them.
    // Chosen by the user: cash drops the date and the bank, an instrument
    // takes the start date.
    void modeRule(bool fromUser);
    // A bank code chosen: its name fills the name box.
    void bankCodeRule();
    // A name typed: the code stays only while the name is that bank's.
    void bankNameRule();

    std::int32_t bank() const { return bankSno_; }
    // The bank of a loaded deposit (-1 for none).
    void setBank(std::int32_t sno) { bankSno_ = sno; }

private:
    void openBankMaster(bool add);
    bool busy() const { return busy_ && busy_(); }
    void paymentModeRule();

    QWidget* form_ = nullptr;
    Controls c_;
    PaymentRules rules_;
    bool keepTyped_ = false;
    std::function<bool()> busy_;
    std::function<void()> edited_;
    std::int32_t bankSno_ = -1;
};

// When Cancel on an account form asks "Quit Y/N".
enum class AccountQuit {
    Always,       // except on the fresh entry a save has just put up
    WhenChanged,  // only when something was typed
};
// Where OK goes once the account is saved.
enum class AccountAfterOk {
    NewEntry,              // on to a new entry, on the toolbar's road too
    NextEntryOnToolbar,    // a new entry only without the toolbar; with it, the next account
};
// Where Delete goes once the account is gone.
enum class AccountAfterDelete {
    CloseForm,             // the form ends however it was opened
    NextEntryOnToolbar,    // on the toolbar's road the form moves on to the next account
};
// How a scheme's account form ends its steps: every scheme's the same unless it names its own.
struct AccountFormOptions {
    AccountQuit quit = AccountQuit::Always;
    AccountAfterOk afterOk = AccountAfterOk::NewEntry;
    AccountAfterDelete afterDelete = AccountAfterDelete::CloseForm;
};

// The setup every scheme's account form takes (at its prepare): the scheme
// file's `table` on its key index `index` by `idField`, the agency's
// accounts to move over (record filter 600) on the main window's edit
// toolbar unless the form serves one account, Delete asking the form's own
// question; Cancel, OK and Delete end as `options` say.
void SetUpAccountForm(ui::EntryForm& form, ui::EntryForm::Setup& s, const char* caption, const char* table,
                      const char* index, const char* idField, const AccountFormOptions& options = {});
// Opens and shows an account form: on stored account `id` for that one
// account (the views' Menu), else on a new entry with the toolbar (the menu's Add).
void ShowAccountForm(ui::EntryForm& form, std::optional<std::int32_t> id);

// The account a form call names: Menu's first argument; none for the menu's Add.
std::optional<std::int32_t> AccountCallId(const shell::FormCall& call);
// Says "Invalid Account": the account a view listed is gone meanwhile.
void SayAccountGone();
// A scheme's account form as its menus and views open it: Add from the menu,
// Menu(id) on a stored account (`Account::find` in gdbPos); an account gone
// meanwhile is said and no form is made.
template <class Form, class Account>
shell::FormLauncher AccountFormLauncher()
{
    return [](const shell::FormCall& call) {
        const std::optional<std::int32_t> id = AccountCallId(call);
        if (!id) {
            (new Form)->Add();
            return;
        }
        if (Account a; !Account::find(gdbPos, *id, a)) {
            SayAccountGone();
            return;
        }
        (new Form)->Menu(*id);
    };
}

// A balance edit window (ui::BalanceEditDialog) as an account view opens it:
// Menu(account id); the view hears its end once it closes.
template <class Window>
void OpenBalanceEditWindow(const shell::FormCall& c)
{
    auto* f = new Window(shell::mainWindowWidget());
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->Menu(c.args.empty() || c.args[0].isNull() ? 0 : static_cast<std::int32_t>(c.args[0].toLong()));
    if (f->isVisible()) shell::noteLaunchedForm(f);
}

// An interest withdrawal window as its menu, views and relationship view
// open it: the list from the menu; Menu(Tran_Idno, account id) on a stored
// drawing; PopUp(account number) listing that number.
template <class Window>
void OpenDrawingWindow(const shell::FormCall& c)
{
    auto* f = new Window;
    shell::addChild(f);
    if (c.method == "Menu" && c.args.size() >= 2 && !c.args[0].isNull() && !c.args[1].isNull())
        f->Menu(static_cast<std::int32_t>(c.args[0].toLong()), static_cast<std::int32_t>(c.args[1].toLong()));
    else if (c.method == "PopUp" && !c.args.empty() && !c.args[0].isNull())
        f->PopUp(c.args[0].toString());
}

// A scheme's account window (closing, transfer ...) as its menus and views
// open it: the list from the menu, Menu(id) on one account from a view.
template <class Window>
shell::FormLauncher AccountWindowLauncher()
{
    return [](const shell::FormCall& call) {
        auto* w = new Window;
        shell::addChild(w);
        if (const std::optional<std::int32_t> id = AccountCallId(call)) w->Menu(*id);
    };
}

// The names of an account form's controls the parts find and focus; the
// defaults are the ones most schemes' forms use. A form older than the
// parts keeps its own names and gives them here. An empty `passFrame` is a
// form whose pass boxes stand in no frame of their own.
struct AccountControlNames {
    const char* mode = "qdbDeposit";
    const char* number = "txtChqNo";
    const char* numberCaption = "lblChqNo";
    const char* date = "mhdChqDate";
    const char* dateCaption = "lblChqDate";
    const char* bankName = "txtBankName";
    const char* bankCode = "qdbBankCode";
    const char* branch = "QDBBranch";
    const char* subscriber = "qdbSubscriber";
    const char* type = "QDBAccountType";
    const char* holders = "cmdGaurdian";
    const char* nominees = "cmdNominee";
    const char* passTick = "chkPass";
    const char* passFrame = "fraPassDtl";
    const char* passDate = "mhdAcPassDate";
    const char* acntNo = "txtAcntNo";
    const char* amount = "mhrAmt";
    const char* term = "QDBNoOfYears";
    const char* citizenType = "QDBCitizenType";
    const char* retireDate = "mhdRetireDate";
};

// A date box left holding a date its rules refuse: `refusal` is said in its
// box, the text stays, selected, and the focus comes back. Left for a push
// button, it goes: OK refuses it in the same words, and Cancel is not held.
// True when refused.
bool RefuseDateLeft(widgets::DateBox* box, const std::optional<data::AccountRefusal>& refusal);
// From now on, `box` left holding a date after today (the program's clock)
// is refused so, in `refusal`'s box and words; nothing while `busy` says so.
void RefuseDateAheadLeft(widgets::DateBox* box, QObject* context, std::function<bool()> busy,
                         data::AccountRefusal refusal);

// Gives the focus to the control a check's refusal names, found on `form` by
// `names` (the start date box is `startDate`); nothing when that control is
// missing or disabled.
void FocusAccountControl(QWidget* form, data::AccountFocus focus, const char* startDate,
                         const AccountControlNames& names = {});

// Who holds an account, on an account form: the subscriber and holding type
// combos under the age rule (kd/data/account_age.h), the joint holder's or
// guardian's button and dialog, and the nominee button and form. The form
// owns one and leaves these controls' signals to it; `accountId` answers the
// account shown (0 for a new one), `busy` is the form's loading guard,
// `edited` marks the form changed and `nomineesTaken` runs when the nominee
// form was closed with OK (by default `edited`).
class AccountHolding {
public:
    struct Controls {
        widgets::QDBCombo* subscriber = nullptr;
        widgets::QDBCombo* type = nullptr;
        widgets::DateBox* start = nullptr;  // the age is counted on it (today when it holds none)
        QPushButton* holders = nullptr;     // "Joint Holder" / "Guardian"
        QPushButton* nominees = nullptr;
    };
    void attach(QWidget* form, const Controls& c, std::uint8_t scheme, std::function<std::int32_t()> accountId,
                std::function<bool()> busy, std::function<void()> edited, std::function<void()> nomineesTaken = {});

    // An account shown: its stored holders (none for a new one) and subscriber;
    // the nominee hand-over starts afresh.
    void load(const data::AccountHolders& holders, std::int32_t subscriber);
    const data::AccountHolders& holders() const { return holders_; }
    // The nominee form was closed with OK since the account was shown.
    bool nomineesHandedOver() const { return nomineesHandedOver_; }
    // A save spent the hand-over.
    void saved();

    // A scheme whose holder follows rules of its own rather than the minor's
    // age rule: `age` stands for ageRule (true when met) and `caption` for
    // the holder button's look; the subscriber chosen then leaves the type
    // as it is, unless `subscriberLeft` says what follows (run at every
    // leave, the same subscriber again too). `holdersAllowed` and
    // `nomineesAllowed`, when given, decide alone whether the holder's and
    // the nominee's dialogs open (their messages said), in place of the
    // subscriber check, the age rule and the minor's having no nominee.
    struct SchemeRules {
        std::function<bool()> age;
        std::function<void()> caption;
        std::function<void()> subscriberLeft;
        std::function<bool()> holdersAllowed;
        std::function<bool()> nomineesAllowed;
    };
    void setSchemeRules(SchemeRules rules) { rules_ = std::move(rules); }

    // The age rule on the combos, its message shown and the type it calls
    // for taken; true when it is met.
    bool ageRule();
    // "&Guardian" for a minor's account, "&Joint Holder" otherwise.
    void caption();

private:
    void subscriberLeft();
    void typeLeft();
    void holdersClicked();
    void nomineesClicked();
    bool holdersAllowed();
    bool nomineesAllowed();
    dao::Date start() const;

    QWidget* form_ = nullptr;
    Controls c_;
    std::uint8_t scheme_ = 0;
    std::function<std::int32_t()> accountId_;
    std::function<bool()> busy_;
    std::function<void()> edited_, nomineesTaken_;
    // The subscriber the type was last set for.
    std::int32_t shownSubscriber_ = -1;
    data::AccountHolders holders_;
    bool nomineesHandedOver_ = false;
    SchemeRules rules_;
};

// The pass details of an account form: the "Pass Account" tick and its frame
// (when the form has one) with the pass date and the account number. Ticked
// on a stored Normal account (or whatever account `load` says keeps its
// pass), its stored pass comes back; on any other the pass date takes the
// start date. Unticked, the frame closes and both are emptied. `changed`
// runs after either (the maturity follows the pass).
class AccountPass {
public:
    struct Controls {
        QCheckBox* tick = nullptr;
        QGroupBox* frame = nullptr;
        widgets::DateBox* date = nullptr;
        QLineEdit* number = nullptr;
        widgets::DateBox* start = nullptr;
    };
    void attach(QWidget* form, const Controls& c, std::function<bool()> busy, std::function<void()> changed);
    // The account shown: its stored pass, and whether ticking brings it back (a Normal one).
    void load(dao::Date passDate, std::string acntNo, bool normal);
    // Once shown: the frame open while ticked; the tick, date and number
    // fixed when `fixed` (an account whose pass may not change).
    void shown(bool fixed);

private:
    void ticked();

    Controls c_;
    std::function<bool()> busy_;
    std::function<void()> changed_;
    dao::Date storedPass_;
    std::string storedAcntNo_;
    bool normal_ = false;
};

// What an account form's parts hold between them: the deposit instrument,
// who holds the account, the pass details, and the answer to the question
// about an empty account number. The form attaches each part and leaves the
// entry's shared columns, OK's checks and the after-save to them.
class AccountFormParts {
public:
    DepositInstrument instrument;
    AccountHolding holding;
    AccountPass pass;

    struct Hooks {
        std::uint8_t scheme = 0;
        std::function<std::int32_t()> accountId;  // the account shown; 0 for a new one
        std::function<bool()> busy;               // the form's loading guard
        std::function<void()> edited;             // a master saved or a dialog changed something
        std::function<void()> nomineesTaken;      // the nominee form closed with OK (by default `edited`)
        std::function<void()> passChanged;        // ticked or unticked (the maturity follows)
        AccountHolding::SchemeRules holding;      // the scheme's own holder rules (none: the minor's)
        AccountControlNames names;                // the controls' names on the form
        bool keepTypedInstrument = false;         // back to cash keeps the typed number and bank name
        bool modeLeftFocusesBank = true;          // an instrument chosen puts the cursor in the bank's name
        bool startNotAfterToday = false;          // a start date after today is refused as its box is left
    };
    // Attaches the parts to `form`'s controls by the names the hooks give
    // (the start date box is `startDate`): besides the parts' own rules, an
    // instrument chosen puts the cursor in the bank's name (unless the hooks
    // say not), the branch combo opens the branch master on a new or its own
    // branch, and, when the hooks say so, the start date box refuses a date
    // after today as it is left.
    void attach(QWidget* form, const char* startDate, const Hooks& hooks);
    // Only the branch combo's master and who holds the account, for a form
    // with neither a deposit instrument nor a pass (its bank stays none).
    void attachHolding(QWidget* form, const char* startDate, const Hooks& hooks);

    // An account shown (`normal`: a stored Normal one): its bank, holders and
    // pass; the nominee hand-over and the question start afresh.
    void load(const data::AccountEntry& e, bool normal);
    // The entry as the form holds it: the binder's values with the date boxes
    // read as dates, the amount box, the bank, the holders and the answer.
    template <class E>
    E entry(const ui::Binder& binder, const ui::FormFields& fields, const widgets::RealBox* amount) const
    {
        E e;
        E::rowMap().fromValues(values(binder, fields), e);
        fill(e, amount);
        return e;
    }
    // OK's checks (`check` on the entry as it stands), the bank's name
    // settled first; a refusal sends the focus to its control on `form` (by
    // the names attached). A question agreed to is the empty account
    // number's; with `agreed`, only the one on the account number is, and
    // `agreed` takes the others.
    bool settle(QWidget* form, const char* startDate, const std::function<std::optional<data::AccountRefusal>()>& check,
                const std::function<void(const data::AccountRefusal&)>& agreed = {});
    // The user agreed to pass the account without an account number.
    bool emptyAcntNoAccepted() const { return emptyAcntNoAccepted_; }
    // A save held: the hand-over is spent and the answer forgotten.
    void saved();

private:
    static dao::RowValues values(const ui::Binder& binder, const ui::FormFields& fields);
    void fill(data::AccountEntry& e, const widgets::RealBox* amount) const;

    bool emptyAcntNoAccepted_ = false;
    AccountControlNames names_;
};

}  // namespace kd::masters
