#pragma once
// frmSCSSAccount: opens a Senior Citizens' Savings Scheme account for a
// client and later changes, passes or deletes it. A description on the
// entry-form kit over the account entry of scss/account_entry.h: the checks,
// the save (the account, its spouse, nominees and pass in one write
// transaction) and the delete are the scheme's rules; the form keeps its
// controls in step while the user types and shows the maturity and the
// quarterly interest the rules propose. Once interest is credited, or the
// account is closed or transferred, it is shown and not saved.

#include <masters/account_form.h>

#ifndef Q_MOC_RUN
#include <scss/account_entry.h>
#endif

namespace kd::widgets {
class DateBox;
class QDBCombo;
class RealBox;
}  // namespace kd::widgets

class QPushButton;

namespace kd::schemes::scss {

// The SCSS account entry's rules as the account form takes them.
struct SCSSAccountScheme {
    using Entry = SCSSAccountEntry;
    using Lock = SCSSAccountLock;
    static constexpr std::uint8_t code = data::rules::SchemeCode::SCSS;
    static constexpr masters::AccountFormNames names{"frmSCSSAccount", "Senior Citizen Saving Scheme Account (SCSS)",
                                                     "SCSS_MAIN", "O_SCSS_IdNO", "SCSS_IdNo", "mhdAcStartDate"};
    static Entry fresh() { return NewSCSSAccountEntry(dao::Date::today()); }
    static constexpr auto load = &LoadSCSSAccountEntry;
    static constexpr auto validate = &validateSCSSAccount;
    static constexpr auto save = &saveSCSSAccount;
    static std::int32_t savedId(const SCSSWriteResult& r) { return r.scssId; }
    static constexpr auto deleteRefusal = &SCSSDeleteRefusal;
    static constexpr auto remove = &deleteSCSSAccount;
    static void setId(Entry& e, std::int32_t id) { e.scssId = id; }
};

class frmSCSSAccount : public masters::AccountEntryForm<SCSSAccountScheme> {
    Q_OBJECT
public:
    explicit frmSCSSAccount(QWidget* parent = nullptr);

    // SCSS_IdNo of the account shown; 0 while a new one is entered.
    std::int32_t scssIdNo() const { return accountId(); }

protected:
    void shown() override;

private:
    void build();

    // Field rules.
    void maturityRule();
    void quarterlyInterest();
    void amountLeft();
    void subscriberLeft();
    // A retirement after today or after the start is refused as its box is
    // left; else the age rule.
    void retireLeft();
    // The age rule as the citizen type or the retirement date was left.
    void ageLeft();
    void spouseButton();

    widgets::DateBox *mhdAcStartDate_, *mhdRetireDate_, *mhdAcMatDate_, *mhdAcPassDate_;
    widgets::RealBox *mhrMatAmt_, *mhrMlyInt_;
    widgets::QDBCombo *subscriber_, *accountType_, *citizenType_;
    QPushButton* spouse_ = nullptr;
};

}  // namespace kd::schemes::scss
