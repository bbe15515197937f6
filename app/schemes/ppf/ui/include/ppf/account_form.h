#pragma once
// frmPPFNewAccount: opens a PPF account for a client and keeps its opening
// details afterwards. A client has at most one open account: choosing a
// subscriber who has one shows it, choosing one who has none prepares a new
// one. The form stands on the account-form kit over the account rules of
// ppf/account_rules.h; a save writes PPF_Main, the opening deposit, the
// guardian or the nominees and the pass in one write transaction, every
// question asked before it begins.

#include <masters/account_form.h>

#ifndef Q_MOC_RUN
#include <masters/account_parts.h>
#include <masters/holders.h>
#include <ppf/account_rules.h>

#include <dao/dao.h>
#include <dao/value.h>
#endif

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kd::widgets {
class DateBox;
class QDBCombo;
class RealBox;
}  // namespace kd::widgets

namespace kd::schemes::ppf {

// What a PPF save takes: the controls' row, the account, and what the form
// settled before it (the later years a pass again replaces, the guardian).
struct PPFAccountEntry {
    dao::RowValues row;
    std::int32_t ppfId = 0;
    bool replaceYears = false;
    masters::AccountHolders holders;
};

// The PPF account rules as the account form takes them.
struct PPFAccountScheme {
    using Entry = PPFAccountEntry;
    using Shown = PPFAccountForm;
    using Lock = PPFAccountTerms;
    static constexpr std::uint8_t code = data::rules::SchemeCode::PPF;
    static constexpr masters::AccountFormNames names{"frmPPFNewAccount", "PPF New Account", "PPF_Main",
                                                     "O_PPF_IDNO", "PPF_Idno", "MhDAcStartDate"};
    // Cancel asks only over something typed; OK and Delete move on along the toolbar.
    static constexpr masters::AccountFormOptions options{masters::AccountQuit::WhenChanged,
                                                         masters::AccountAfterOk::NextEntryOnToolbar,
                                                         masters::AccountAfterDelete::NextEntryOnToolbar};
    static Shown fresh() { return freshFor(-1); }
    // A new account as of today for `subscriber` (-1: none chosen), its type by his age.
    static Shown freshFor(std::int32_t subscriber);
    static constexpr auto load = &LoadPPFAccountForm;
    static Entry entryOf(const dao::RowValues& row) { return {row}; }
    static void setId(Entry& e, std::int32_t id) { e.ppfId = id; }
    static std::int32_t save(dao::Database& db, const Entry& e, const Lock& terms);
    static bool confirmDelete(dao::Database& db, std::int32_t id);
    static std::optional<std::string> remove(dao::Database& db, std::int32_t id);
};

class frmPPFNewAccount : public masters::AccountEntryForm<PPFAccountScheme> {
    Q_OBJECT
public:
    explicit frmPPFNewAccount(QWidget* parent = nullptr);

    // From the menu: a new account, the edit toolbar moving over the agency's accounts.
    void Addn() { Add(); }
    // On one stored account (the account view's Zoom); the subscriber stays its holder.
    void Menu(std::int32_t niPPFIdno);

    // PPF_Idno of the account shown; 0 while a new one is entered.
    std::int32_t ppfIdno() const { return accountId(); }
    // The start amount and the pass may still change: one deposit, not past Normal.
    bool termsEditable() const { return lock_.termsEditable; }

protected:
    PPFAccountForm freshEntry() override;
    void loaded(const PPFAccountForm& shown) override;
    void complete(PPFAccountEntry& e) const override;
    void shown() override;
    bool check() override;
    bool saved() override;

private:
    void build();
    // The parts on PPF's own control names, with its age, guardian and nominee rules.
    masters::AccountFormParts::Hooks ppfPartsHooks();

    // Field rules.
    void subscriberLeft();
    // The age rule on the type, its message said; true when it is met.
    bool accountTypeRule();
    void startDateLeft();
    void maturityRule();
    bool amountRule();
    void passTicked();
    // Ticking the pass again brings back a passed account's stored pass.
    bool passKeptOnTick() const;

    // The shared entry as the controls hold it, for OK's checks.
    data::AccountEntry checkedEntry() const;

    // The age rule: 18 or more calendar years at the start date is a single
    // holder's account, less a minor's. Empty when the age is unknown.
    std::optional<int> subscriberAge() const;
    // The date whose ceiling the start amount is held to: the pass date when it is one.
    dao::Date ceilingDate() const;

    widgets::QDBCombo *qdbSubscriber_, *QDBBranch_, *QDBAccountType_, *qdbDeposit_;
    widgets::DateBox *MhDAcStartDate_, *mhdMatDate_, *mhdPassDate_;
    QLineEdit *txtAcntNo_, *txtLedgerNo_;
    QCheckBox* chkPass_;
    QGroupBox* fraPassDtl_;

    // A subscriber chosen on another account's form, for the new account prepared for him.
    std::int32_t nextSubscriber_ = -1;
    std::int32_t shownIndv_ = -1;
    // Passing again after the first year: the later years go, as the user agreed.
    bool repassAgreed_ = false;
};

}  // namespace kd::schemes::ppf
