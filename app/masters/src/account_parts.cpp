#include <masters/account_parts.h>

#include <masters/bank_cash.h>
#include <masters/branch.h>
#include <masters/holders.h>
#include <masters/nominee_form.h>
#include <masters/services.h>

#include <kd/data/account_age.h>
#include <kd/data/databases.h>
#include <kd/data/nominees.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_lookups.h>
#include <shell/forms.h>
#include <shell/rights.h>
#include <ui/binder.h>
#include <ui/entry_checks.h>
#include <ui/formdesc.h>
#include <ui/picklists.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>
#include <widgets/uihelper.h>

#include <dao/dao.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QWidget>

#include <stdexcept>
#include <string>

namespace kd::masters {

void SetInstrumentCaptions(int depoBy, QLabel* number, QLabel* date)
{
    if (depoBy == 4) {
        number->setText("DD NO.");
        date->setText("DD Date");
    } else if (depoBy == 5) {
        number->setText("Pay Order NO.");
        date->setText("Pay Order Date");
    } else {
        number->setText("Cheque NO.");
        date->setText("Cheque Date");
    }
}

std::int64_t WholeRupees(dao::Currency c) { return c.roundedBankers(0).units() / dao::Currency::Scale; }

int ComboCode(const widgets::QDBCombo* combo)
{
    const dao::Variant v = combo->Value();
    return v.isNull() ? -1 : v.toLong();
}

QToolBar* MainEditToolBar()
{
    if (QWidget* w = shell::mainWindowWidget()) return w->findChild<QToolBar*>("tlbEdit");
    return nullptr;
}

namespace {

// Deposit mode (help type 19): cash; the modes past it are instruments.
constexpr int kAcpDepoByCash = 2;

// A master saved from the form: its combo reads its rows again.
void acpReread(widgets::QDBCombo* combo) { combo->setRecordSource(combo->RecordSource()); }

}  // namespace

void OpenBranchMasterFor(QWidget* form, widgets::QDBCombo* combo, bool add, std::function<void()> taken)
{
    const int code = ComboCode(combo);
    if (!add && code <= 0) return;
    auto* m = new frmBranchN;
    form->setEnabled(false);
    QObject::connect(m, &frmBranchN::ProcessOver, form, [form, combo, taken](int, int branch, bool) {
        form->setEnabled(true);
        if (branch <= 0) return;
        acpReread(combo);
        combo->setValue(dao::Variant(static_cast<std::int16_t>(branch)));
        if (taken) taken();
    });
    if (add)
        m->Addn(true, true);
    else
        m->Altr(static_cast<std::int16_t>(code), true, true);
}

void OpenBankMasterFor(QWidget* form, widgets::QDBCombo* combo, bool add, std::function<void()> taken)
{
    const int code = ComboCode(combo);
    if (!add && code <= 0) return;
    if (!shell::checkRight("frmBankMaster")) return;
    auto* m = new frmBankMaster;
    QObject::connect(m, &frmBankMaster::ProcessOver, form, [combo, taken](int bank) {
        if (bank <= 0) return;
        acpReread(combo);
        combo->setValue(dao::Variant(bank));
        if (taken) taken();
    });
    if (add)
        m->NewBank();
    else
        m->ModifyBank(code);
}

void OpenClientMasterFor(QWidget* form, widgets::QDBCombo* combo, bool add, std::function<void()> taken)
{
    ui::modComnNscL::EditClientOnce(form, add, ComboCode(combo), [combo, taken](std::int32_t client) {
        // A client added or renamed: the list is read again and he is chosen.
        acpReread(combo);
        combo->setValue(dao::Variant(client));
        if (taken) taken();
    });
}

bool ClientBirthDate(std::int32_t indvSno, dao::Date& dob)
{
    dob = dao::Date();
    if (indvSno <= 0) return false;
    dao::Recordset rs = gdbAgent.openRecordset("SELECT Indv_Dob FROM INDIVIDUAL WHERE Indv_Sno = ?",
                                               dao::RecordsetType::Snapshot, dao::opt::None, {indvSno});
    if (rs.eof()) return false;
    const dao::Variant v = rs.value("Indv_Dob");
    if (!v.isNull()) dob = v.toDate().dateOnly();
    return true;
}

bool EditAccountHolders(QWidget* form, std::uint8_t scheme, std::int32_t subscriber, std::int32_t accountId,
                        std::uint8_t acntType, data::AccountHolders& holders)
{
    frmBH_Holder dialog(form);
    dialog.iIndv = subscriber;
    const data::AccountHolders before = holders;
    dialog.Menu(scheme, accountId, acntType, holders);
    return !(holders == before);
}

bool EditAccountNominees(QWidget* form, std::uint8_t scheme, std::int32_t subscriber, std::int32_t accountId,
                         dao::Date start)
{
    frmNominee dialog(form);
    dialog.Menu(scheme, subscriber, accountId, start);
    return dialog.result() == QDialog::Accepted;
}

bool PassAccountNoAccepted(QLineEdit* acntNo, const std::function<bool(const std::string&)>& taken)
{
    const std::string no = acntNo->text().trimmed().toStdString();
    if (no.empty()) {
        if (widgets::goUiHelper().YesNoBox("Are you sure??", "Account No. is Empty!!Continue")) return true;
    } else if (!taken(no)) {
        return true;
    } else {
        widgets::MsgBox("Invalid Account No!! Duplicate a/c no not allowed", widgets::msgbox::OKOnly);
    }
    acntNo->setFocus();
    return false;
}

void DepositInstrument::attach(QWidget* form, const Controls& c, bool keepTyped, std::function<bool()> busy,
                               std::function<void()> edited)
{
    form_ = form;
    c_ = c;
    keepTyped_ = keepTyped;
    busy_ = std::move(busy);
    edited_ = std::move(edited);
    QObject::connect(c_.mode, &widgets::QDBCombo::codeChanged, form, [this] { modeRule(true); });
    QObject::connect(c_.bankCode, &widgets::QDBCombo::codeChanged, form, [this] { bankCodeRule(); });
    QObject::connect(c_.bankName, &QLineEdit::editingFinished, form, [this] { bankNameRule(); });
    QObject::connect(c_.bankCode, &widgets::QDBCombo::NewEntryRequest, form, [this] { openBankMaster(true); });
    QObject::connect(c_.bankCode, &widgets::QDBCombo::EditEntryRequest, form,
                     [this](dao::Variant*) { openBankMaster(false); });
}

void DepositInstrument::modeRule(bool fromUser)
{
    if (fromUser && busy()) return;
    const int mode = ComboCode(c_.mode);
    const bool instrument = mode > kAcpDepoByCash;
    for (QWidget* w : std::initializer_list<QWidget*>{c_.bankName, c_.number, c_.date, c_.bankCode})
        w->setEnabled(instrument);
    if (fromUser) {
        if (!instrument) {
            if (!keepTyped_) {
                c_.bankName->clear();
                c_.number->clear();
            }
            c_.date->setDate(std::nullopt);
            bankSno_ = -1;
            c_.bankCode->setValue(dao::Variant(-1));
        } else {
            c_.date->setDate(c_.start->date());
        }
    }
    SetInstrumentCaptions(mode, c_.numberCaption, c_.dateCaption);
}

void DepositInstrument::bankCodeRule()
{
    if (busy()) return;
    const int code = ComboCode(c_.bankCode);
    if (code == bankSno_) return;
    bankSno_ = code;
    if (code > 0 || rules_.noBankNoName)
        c_.bankName->setText(QString::fromStdString(code > 0 ? data::modNSC_Get::GetBankName(code) : std::string()));
}

void DepositInstrument::bankNameRule()
{
    if (busy() || bankSno_ <= 0) return;
    const std::string typed = c_.bankName->text().trimmed().toStdString();
    const bool same = rules_.exactBankName ? typed == data::modNSC_Get::GetBankName(bankSno_)
                                           : data::modNSC_Get::BankNameMatchesSno(typed, bankSno_);
    if (!same) {
        bankSno_ = -1;
        c_.bankCode->setValue(dao::Variant(-1));
    }
}

void DepositInstrument::openBankMaster(bool add)
{
    // The account form stays usable while the bank master is open.
    OpenBankMasterFor(form_, c_.bankCode, add, [this] {
        bankSno_ = -1;
        bankCodeRule();
        if (edited_) edited_();
    });
}

void AddPaymentFields(ui::FormDesc& f, const PaymentFieldNames& n)
{
    f.codeList("", n.modeCaption, n.mode, 19);
    f.field("", "Cheque No.", n.number);
    if (n.numberSize > 0) f.size(n.numberSize);
    f.label(n.numberLabel);
    f.field("", "Cheque Date", n.date, ui::EntryKind::Date).label(n.dateLabel);
    f.field("", "Bank Name", n.bankName);
    if (n.bankNameSize > 0) f.size(n.bankNameSize);
    f.combo("", {}, n.bankCode, ui::lookup(ui::look::BankCodes)).beside();
}

DepositInstrument::Controls DepositInstrument::controlsNamed(QWidget* form, widgets::DateBox* paymentDate,
                                                             const PaymentFieldNames& n)
{
    Controls c;
    c.mode = form->findChild<widgets::QDBCombo*>(QString::fromStdString(n.mode));
    c.number = form->findChild<QLineEdit*>(QString::fromStdString(n.number));
    c.numberCaption = form->findChild<QLabel*>(QString::fromStdString(n.numberLabel));
    c.date = form->findChild<widgets::DateBox*>(QString::fromStdString(n.date));
    c.dateCaption = form->findChild<QLabel*>(QString::fromStdString(n.dateLabel));
    c.bankName = form->findChild<QLineEdit*>(QString::fromStdString(n.bankName));
    c.bankCode = form->findChild<widgets::QDBCombo*>(QString::fromStdString(n.bankCode));
    c.start = paymentDate;
    c.challan = form->findChild<QLineEdit*>("txtChallanNo");
    return c;
}

void DepositInstrument::attachPayment(QWidget* form, const Controls& c, PaymentRules rules, std::function<bool()> busy,
                                      std::function<void()> edited)
{
    form_ = form;
    c_ = c;
    rules_ = rules;
    busy_ = std::move(busy);
    edited_ = std::move(edited);
    if (rules_.onLeave) {
        QObject::connect(c_.mode, &widgets::QDBCombo::ItemChosen, form, [this] { paymentModeRule(); });
        QObject::connect(c_.mode, &QLineEdit::editingFinished, form, [this] { paymentModeRule(); });
        QObject::connect(c_.bankCode, &widgets::QDBCombo::ItemChosen, form, [this] { bankCodeRule(); });
        QObject::connect(c_.bankCode, &QLineEdit::editingFinished, form, [this] { bankCodeRule(); });
    } else {
        QObject::connect(c_.mode, &widgets::QDBCombo::codeChanged, form, [this] { paymentModeRule(); });
        QObject::connect(c_.bankCode, &widgets::QDBCombo::codeChanged, form, [this] { bankCodeRule(); });
    }
    QObject::connect(c_.bankName, &QLineEdit::editingFinished, form, [this] { bankNameRule(); });
    // Unconnected, the combo offers no adding either (no hint, no Insert).
    if (rules_.bankMaster) {
        QObject::connect(c_.bankCode, &widgets::QDBCombo::NewEntryRequest, form, [this] { openBankMaster(true); });
        QObject::connect(c_.bankCode, &widgets::QDBCombo::EditEntryRequest, form,
                         [this](dao::Variant*) { openBankMaster(false); });
    }
    reset();
}

void DepositInstrument::paymentModeRule()
{
    if (busy()) return;
    const int mode = ComboCode(c_.mode);
    const bool instrument = mode > kAcpDepoByCash;
    for (QWidget* w : std::initializer_list<QWidget*>{c_.bankName, c_.number, c_.date, c_.bankCode})
        w->setEnabled(instrument);
    if (!instrument) {
        // Cash: whatever was typed for an instrument goes.
        c_.bankName->clear();
        c_.number->clear();
        c_.date->setDate(std::nullopt);
        bankSno_ = -1;
        c_.bankCode->setValue(dao::Variant(-1));
    } else {
        if (rules_.instrumentTakesDate && c_.start && !(rules_.dateOnlyIntoEmpty && c_.date->isValidDate()))
            c_.date->setDate(c_.start->date());
        if (rules_.focusBankName) c_.bankName->setFocus();
    }
    SetInstrumentCaptions(mode, c_.numberCaption, c_.dateCaption);
}

void DepositInstrument::reset()
{
    c_.bankName->clear();
    c_.number->clear();
    c_.date->setDate(std::nullopt);
    if (c_.challan) c_.challan->clear();
    c_.mode->setValue(dao::Variant(kAcpDepoByCash));
    for (QWidget* w : std::initializer_list<QWidget*>{c_.bankName, c_.number, c_.date, c_.bankCode}) w->setEnabled(false);
    bankSno_ = -1;
    c_.bankCode->setValue(dao::Variant(-1));
    SetInstrumentCaptions(kAcpDepoByCash, c_.numberCaption, c_.dateCaption);
}

DepositInstrument::Payment DepositInstrument::payment() const
{
    Payment p;
    const int mode = ComboCode(c_.mode);
    p.mode = static_cast<std::uint8_t>(mode < 0 ? 0 : mode);
    p.bankName = c_.bankName->text().toStdString();
    p.chequeNo = c_.number->text().toStdString();
    const std::optional<dao::Date> d = c_.date->isValidDate() ? c_.date->date() : std::nullopt;
    p.chequeDate = d ? *d : dao::Date();
    if (c_.challan) p.challan = c_.challan->text().trimmed().toStdString();
    p.bankSno = ComboCode(c_.bankCode);
    return p;
}

void DepositInstrument::showPayment(const Payment& p, bool changeable)
{
    c_.mode->setValue(dao::Variant(p.mode));
    paymentModeRule();
    if (p.mode <= kAcpDepoByCash) return;
    c_.date->setDate(p.chequeDate.isZero() ? std::nullopt : std::optional<dao::Date>(p.chequeDate.dateOnly()));
    c_.number->setText(QString::fromStdString(p.chequeNo));
    c_.bankName->setText(QString::fromStdString(p.bankName));
    c_.bankCode->setValue(p.bankSno > 0 ? dao::Variant(p.bankSno) : dao::Variant(-1));
    bankSno_ = ComboCode(c_.bankCode);
    for (QWidget* w : std::initializer_list<QWidget*>{c_.bankName, c_.number, c_.date, c_.bankCode})
        w->setEnabled(changeable);
}

void DepositInstrument::bankSaved(std::int32_t sno)
{
    if (sno <= 0) return;
    bankSno_ = -1;
    acpReread(c_.bankCode);
    c_.bankCode->setValue(dao::Variant(sno));
    bankCodeRule();
}

void SetUpAccountForm(ui::EntryForm& form, ui::EntryForm::Setup& s, const char* caption, const char* table,
                      const char* index, const char* idField, const AccountFormOptions& options)
{
    if (!form.onceOnly() && !form.toolBar()) form.setToolBar(MainEditToolBar());
    s.caption = caption;
    s.what = "The account";
    s.db = gdbPos;
    s.table = gdbPos.openRecordset(table, dao::RecordsetType::Table);
    s.table.setIndex(index);
    s.codeIndex = s.nameIndex = index;
    s.codeField = s.nameField = idField;
    s.filterId = 600;
    s.quitQuestion = options.quit == AccountQuit::Always ? ui::EntryForm::Setup::QuitQuestion::Always
                                                         : ui::EntryForm::Setup::QuitQuestion::WhenChanged;
    s.modeInCaption = false;
    s.newEntryAfterOk = true;
    s.newEntryAfterEveryOk = options.afterOk == AccountAfterOk::NewEntry;
    s.askBeforeDelete = false;
    s.closeAfterDelete = options.afterDelete == AccountAfterDelete::CloseForm;
}

void ShowAccountForm(ui::EntryForm& form, std::optional<std::int32_t> id)
{
    if (id)
        form.openEdit(*id, true, true);
    else
        form.openAdd(false, true);
    showForm(&form, false);
}

std::optional<std::int32_t> AccountCallId(const shell::FormCall& call)
{
    if (call.method != "Menu" || call.args.empty() || call.args[0].isNull()) return std::nullopt;
    return static_cast<std::int32_t>(call.args[0].toLong());
}

void SayAccountGone() { widgets::MsgBox("Invalid Account", widgets::msgbox::OKOnly); }

void FocusAccountControl(QWidget* form, data::AccountFocus focus, const char* startDate, const AccountControlNames& n)
{
    using F = data::AccountFocus;
    const char* name = nullptr;
    switch (focus) {
    case F::AccountType: name = n.type; break;
    case F::Term: name = n.term; break;
    case F::Subscriber: name = n.subscriber; break;
    case F::Branch: name = n.branch; break;
    case F::DepositMode: name = n.mode; break;
    case F::BankName: name = n.bankName; break;
    case F::ChequeNo: name = n.number; break;
    case F::ChequeDate: name = n.date; break;
    case F::Amount: name = n.amount; break;
    case F::StartDate: name = startDate; break;
    case F::Holders: name = n.holders; break;
    case F::PassDate: name = n.passDate; break;
    case F::AcntNo: name = n.acntNo; break;
    case F::CitizenType: name = n.citizenType; break;
    case F::RetireDate: name = n.retireDate; break;
    case F::None: break;
    }
    QWidget* w = name ? form->findChild<QWidget*>(name) : nullptr;
    if (w && w->isEnabled()) w->setFocus();
}

void AccountHolding::attach(QWidget* form, const Controls& c, std::uint8_t scheme,
                            std::function<std::int32_t()> accountId, std::function<bool()> busy,
                            std::function<void()> edited, std::function<void()> nomineesTaken)
{
    form_ = form;
    c_ = c;
    scheme_ = scheme;
    accountId_ = std::move(accountId);
    busy_ = std::move(busy);
    edited_ = std::move(edited);
    nomineesTaken_ = nomineesTaken ? std::move(nomineesTaken) : edited_;
    QObject::connect(c_.subscriber, &widgets::QDBCombo::ItemChosen, form, [this] { subscriberLeft(); });
    QObject::connect(c_.subscriber, &QLineEdit::editingFinished, form, [this] { subscriberLeft(); });
    QObject::connect(c_.type, &QLineEdit::editingFinished, form, [this] { typeLeft(); });
    QObject::connect(c_.type, &widgets::QDBCombo::codeChanged, form, [this] { caption(); });
    QObject::connect(c_.holders, &QPushButton::clicked, form, [this] { holdersClicked(); });
    QObject::connect(c_.nominees, &QPushButton::clicked, form, [this] { nomineesClicked(); });
    // A client added or changed from the combo is chosen afresh.
    const auto client = [this](bool add) {
        OpenClientMasterFor(form_, c_.subscriber, add, [this] {
            if (edited_) edited_();
            subscriberLeft();
        });
    };
    QObject::connect(c_.subscriber, &widgets::QDBCombo::NewEntryRequest, form, [client] { client(true); });
    QObject::connect(c_.subscriber, &widgets::QDBCombo::EditEntryRequest, form, [client](dao::Variant*) { client(false); });
}

void AccountHolding::load(const data::AccountHolders& holders, std::int32_t subscriber)
{
    holders_ = holders;
    shownSubscriber_ = subscriber;
    nomineesHandedOver_ = false;
    data::ResetNomineeList();
}

void AccountHolding::saved()
{
    data::ResetNomineeList();
    nomineesHandedOver_ = false;
}

dao::Date AccountHolding::start() const { return c_.start->date().value_or(dao::Date::today()); }

void AccountHolding::caption()
{
    if (rules_.caption) {
        rules_.caption();
        return;
    }
    c_.holders->setText(ComboCode(c_.type) >= data::rules::AcntType::Minor ? "&Guardian" : "&Joint Holder");
}

void AccountHolding::subscriberLeft()
{
    if (busy_ && busy_()) return;
    const int subscriber = ComboCode(c_.subscriber);
    // Passing through the picker is no new choice: a joint account stays joint.
    if (rules_.subscriberLeft) {
        shownSubscriber_ = subscriber;
        rules_.subscriberLeft();
        return;
    }
    if (subscriber == shownSubscriber_) return;
    shownSubscriber_ = subscriber;
    if (rules_.age) return;
    const std::optional<std::int16_t> type = data::AccountTypeForSubscriber(subscriber, start());
    if (!type) return;
    const int now = ComboCode(c_.type);
    // An adult's joint type is his choice; only the minor's type (or none) gives way.
    if (*type == data::rules::AcntType::Minor || now == -1 || now == data::rules::AcntType::Minor)
        c_.type->setValue(dao::Variant(*type));
}

bool AccountHolding::ageRule()
{
    if (rules_.age) return rules_.age();
    const data::AgeRuling r =
        data::AccountAgeRule(ComboCode(c_.subscriber), start(), static_cast<std::int16_t>(ComboCode(c_.type)));
    if (r.verdict == data::AgeRuling::Verdict::Met) return true;
    widgets::MsgBox(r.message, widgets::msgbox::OKOnly);
    if (r.verdict != data::AgeRuling::Verdict::UnknownSubscriber) c_.type->setValue(dao::Variant(r.type));
    return false;
}

void AccountHolding::typeLeft()
{
    if ((busy_ && busy_()) || !c_.type->isEnabled()) return;
    ageRule();
    caption();
}

bool AccountHolding::holdersAllowed()
{
    if (rules_.holdersAllowed) return rules_.holdersAllowed();
    if (ComboCode(c_.subscriber) <= 0) {
        widgets::MsgBox("Invalid Subscriber", widgets::msgbox::OKOnly);
        return false;
    }
    const bool met = ageRule();
    caption();
    return met;
}

bool AccountHolding::nomineesAllowed()
{
    if (rules_.nomineesAllowed) return rules_.nomineesAllowed();
    if (ComboCode(c_.subscriber) <= 0) {
        widgets::MsgBox("Invalid Subscriber", widgets::msgbox::OKOnly);
        return false;
    }
    // A minor's account has no nominee.
    return ComboCode(c_.type) != data::rules::AcntType::Minor;
}

void AccountHolding::holdersClicked()
{
    if (!holdersAllowed()) return;
    const int type = ComboCode(c_.type);
    if (type <= data::rules::AcntType::Single) return;
    if (EditAccountHolders(form_, scheme_, ComboCode(c_.subscriber), accountId_(), static_cast<std::uint8_t>(type),
                           holders_) &&
        edited_)
        edited_();
}

void AccountHolding::nomineesClicked()
{
    if (!nomineesAllowed()) return;
    if (!EditAccountNominees(form_, scheme_, ComboCode(c_.subscriber), accountId_(), start())) return;
    nomineesHandedOver_ = true;
    if (nomineesTaken_) nomineesTaken_();
}

void AccountPass::attach(QWidget* form, const Controls& c, std::function<bool()> busy, std::function<void()> changed)
{
    c_ = c;
    busy_ = std::move(busy);
    changed_ = std::move(changed);
    QObject::connect(c_.tick, &QCheckBox::toggled, form, [this] { ticked(); });
}

void AccountPass::load(dao::Date passDate, std::string acntNo, bool normal)
{
    storedPass_ = passDate;
    storedAcntNo_ = std::move(acntNo);
    normal_ = normal;
}

void AccountPass::shown(bool fixed)
{
    const bool passed = c_.tick->isChecked();
    c_.tick->setEnabled(!fixed);
    if (c_.frame) c_.frame->setEnabled(passed);
    c_.date->setEnabled(passed && !fixed);
    c_.number->setEnabled(passed && !fixed);
}

void AccountPass::ticked()
{
    if (busy_ && busy_()) return;
    const bool passed = c_.tick->isChecked();
    if (c_.frame) c_.frame->setEnabled(passed);
    c_.date->setEnabled(passed);
    c_.number->setEnabled(passed);
    if (!passed) {
        c_.date->setDate(std::nullopt);
        c_.number->clear();
    } else if (normal_) {
        c_.date->setDate(storedPass_);
        c_.number->setText(QString::fromStdString(storedAcntNo_));
    } else {
        c_.date->setDate(c_.start->date());
    }
    if (changed_) changed_();
}

bool RefuseDateLeft(widgets::DateBox* box, const std::optional<data::AccountRefusal>& refusal)
{
    if (!refusal || qobject_cast<QPushButton*>(QApplication::focusWidget())) return false;
    ui::showRefusal(refusal->box, refusal->title, refusal->text);
    // Back once the focus change under way is over.
    QTimer::singleShot(0, box, [box] {
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
    });
    return true;
}

void RefuseDateAheadLeft(widgets::DateBox* box, QObject* context, std::function<bool()> busy,
                         data::AccountRefusal refusal)
{
    QObject::connect(box, &widgets::TypedBox::Validate, context,
                     [box, busy = std::move(busy), refusal = std::move(refusal)] {
                         if (busy && busy()) return;
                         const std::optional<dao::Date> d = box->date();
                         if (d && data::StartsAfterToday(*d)) RefuseDateLeft(box, refusal);
                     });
}

namespace {

template <class W>
W* acpNamed(QWidget* form, const char* name)
{
    W* w = form->findChild<W*>(name);
    if (!w) throw std::invalid_argument(std::string("the account form has no ") + name);
    return w;
}

}  // namespace

void AccountFormParts::attach(QWidget* form, const char* startDate, const Hooks& hooks)
{
    const AccountControlNames& n = hooks.names;
    auto* start = acpNamed<widgets::DateBox>(form, startDate);
    auto* mode = acpNamed<widgets::QDBCombo>(form, n.mode);
    auto* bankName = acpNamed<QLineEdit>(form, n.bankName);
    const std::function<bool()> busy = hooks.busy;
    instrument.attach(form,
                      {mode, acpNamed<QLineEdit>(form, n.number), acpNamed<QLabel>(form, n.numberCaption),
                       acpNamed<widgets::DateBox>(form, n.date), acpNamed<QLabel>(form, n.dateCaption), bankName,
                       acpNamed<widgets::QDBCombo>(form, n.bankCode), start},
                      hooks.keepTypedInstrument, busy, hooks.edited);
    if (hooks.modeLeftFocusesBank)
        QObject::connect(mode, &QLineEdit::editingFinished, form, [busy, mode, bankName] {
            if (!(busy && busy()) && ComboCode(mode) > kAcpDepoByCash && bankName->isEnabled()) bankName->setFocus();
        });
    attachHolding(form, startDate, hooks);
    pass.attach(form,
                {acpNamed<QCheckBox>(form, n.passTick), *n.passFrame ? acpNamed<QGroupBox>(form, n.passFrame) : nullptr,
                 acpNamed<widgets::DateBox>(form, n.passDate), acpNamed<QLineEdit>(form, n.acntNo), start},
                busy, hooks.passChanged);
}

void AccountFormParts::attachHolding(QWidget* form, const char* startDate, const Hooks& hooks)
{
    const AccountControlNames& n = hooks.names;
    names_ = n;
    auto* start = acpNamed<widgets::DateBox>(form, startDate);
    auto* branch = acpNamed<widgets::QDBCombo>(form, n.branch);
    const std::function<void()> edited = hooks.edited;
    QObject::connect(branch, &widgets::QDBCombo::NewEntryRequest, form,
                     [form, branch, edited] { OpenBranchMasterFor(form, branch, true, edited); });
    QObject::connect(branch, &widgets::QDBCombo::EditEntryRequest, form,
                     [form, branch, edited](dao::Variant*) { OpenBranchMasterFor(form, branch, false, edited); });
    holding.attach(form,
                   {acpNamed<widgets::QDBCombo>(form, n.subscriber), acpNamed<widgets::QDBCombo>(form, n.type), start,
                    acpNamed<QPushButton>(form, n.holders), acpNamed<QPushButton>(form, n.nominees)},
                   hooks.scheme, hooks.accountId, hooks.busy, edited, hooks.nomineesTaken);
    holding.setSchemeRules(hooks.holding);
    if (hooks.startNotAfterToday)
        RefuseDateAheadLeft(start, form, hooks.busy,
                            data::AccountInfoRefusal(data::kStartDateAhead, data::AccountFocus::StartDate));
}

void AccountFormParts::load(const data::AccountEntry& e, bool normal)
{
    emptyAcntNoAccepted_ = false;
    instrument.setBank(e.bankSno);
    holding.load(e.holders, e.indvSno);
    pass.load(e.passDate, e.acntNo, normal);
}

dao::RowValues AccountFormParts::values(const ui::Binder& binder, const ui::FormFields& fields)
{
    dao::RowValues row = binder.values();
    fields.readDates(row);
    return row;
}

void AccountFormParts::fill(data::AccountEntry& e, const widgets::RealBox* amount) const
{
    e.amount = amount->currency();
    e.bankSno = instrument.bank();
    e.holders = holding.holders();
    e.emptyAcntNoAccepted = emptyAcntNoAccepted_;
}

bool AccountFormParts::settle(QWidget* form, const char* startDate,
                              const std::function<std::optional<data::AccountRefusal>()>& check,
                              const std::function<void(const data::AccountRefusal&)>& agreed)
{
    // The bank goes with the name only while the name is that bank's.
    instrument.bankNameRule();
    emptyAcntNoAccepted_ = false;
    return ui::settleChecks<data::AccountFocus>(
        check,
        [this, &agreed](const data::AccountRefusal& r) {
            if (agreed && r.focus != data::AccountFocus::AcntNo)
                agreed(r);
            else
                emptyAcntNoAccepted_ = true;
        },
        [this, form, startDate](data::AccountFocus focus) { FocusAccountControl(form, focus, startDate, names_); });
}

void AccountFormParts::saved()
{
    holding.saved();
    emptyAcntNoAccepted_ = false;
}

}  // namespace kd::masters
