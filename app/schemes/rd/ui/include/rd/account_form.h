#pragma once
// frmRDAccount: opens an RD account and maintains it afterwards. An account
// form of the kit: its controls are bound to the account's columns and to
// those of its opening deposit; the field rules and the checks before a save
// are the form's, the load, save and delete the account entry's (rd/account_entry.h).
// A save writes RD_Main, the opening deposit, the holder row, the nominees
// and the pass in one write transaction; every question is asked before it begins.

#include <masters/account_form.h>

#ifndef Q_MOC_RUN
#include <masters/account_parts.h>
#include <masters/holders.h>
#include <rd/account_entry.h>

#include <dao/dao.h>
#include <dao/value.h>
#endif

#include <widgets/qdbcombo.h>

#include <cstdint>
#include <optional>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kd::widgets {
class DateBox;
class IntBox;
class RealBox;
}  // namespace kd::widgets

namespace kd::schemes::rd {

class RDLeaveRefusal;

// The RD account rules as the account form takes them: the entry is the
// form's row (the account's and its opening deposit's columns, Months, Pass).
struct RDAccountScheme {
    using Entry = dao::RowValues;
    using Lock = RDAccountLoaded;
    static constexpr std::uint8_t code = data::rules::SchemeCode::RD;
    // Cancel asks only over something typed; OK and Delete move on along the toolbar.
    static constexpr masters::AccountFormOptions options{masters::AccountQuit::WhenChanged,
                                                         masters::AccountAfterOk::NextEntryOnToolbar,
                                                         masters::AccountAfterDelete::NextEntryOnToolbar};
    static constexpr masters::AccountFormNames names{"frmRDAccount", "RD New Account ",
                                                     "RD_Main", "O_RD_IDNO", "RD_IdNo", "MhDAcStartDate"};
    static Entry fresh();
    static bool load(dao::Database& db, std::int32_t id, Entry& row, Lock& lock);
    static Entry entryOf(const dao::RowValues& row) { return row; }
    static std::int32_t save(dao::Database& db, const Entry& row, const Lock& lock);
    static bool confirmDelete(dao::Database& db, std::int32_t id);
    static std::optional<std::string> remove(dao::Database& db, std::int32_t id);
};

class frmRDAccount : public masters::AccountEntryForm<RDAccountScheme> {
    Q_OBJECT
public:
    explicit frmRDAccount(QWidget* parent = nullptr);

    // From the RD menu: an empty new account, the edit toolbar moving over
    // the accounts when there is a main window.
    void Addn() { Add(); }

    // RD_IdNo of the account shown; 0 for one not yet stored.
    std::int32_t rdIdno() const { return accountId(); }
    // The account's terms (months, denomination, start date, pass) may still change.
    bool termsEditable() const { return lock_.termsEditable; }

protected:
    void loaded(const dao::RowValues& row) override;
    void shown() override;
    bool check() override;
    std::int32_t store(const dao::RowValues& row, bool add) override;
    bool saved() override;

private:
    void build();
    // The parts on RD's own control names, with its age and holder rules.
    masters::AccountFormParts::Hooks rdPartsHooks();

    // Field rules.
    void guardianCaption();
    void startDateRule();
    bool denominationRule(bool quiet);
    void monthsChanged();
    void monthsLeft();
    void passTicked();
    // Ticking the pass again brings back a passed account's stored pass.
    bool passKeptOnTick() const;
    void passDateLeft();

    // The minor-age rule. Reporting: its boxes are shown and a correction stops
    // the caller (false); Silent: corrected without a box; Subscriber: a new
    // subscriber's age sets minor or single, a joint account stays joint.
    enum class AgeRule { Reporting, Silent, Subscriber };
    bool minorAgeRule(AgeRule variant);
    bool clientFound() const;
    bool validateAcntType();
    void refreshRebate();
    dao::Currency maturityAmount(dao::Date rateDate, dao::Date maturity) const;

    dao::Currency denomination() const;
    // The denomination's refusal by the rules of the start date (today's
    // while the box holds none).
    std::optional<std::string> denominationRefusal() const;
    int months() const;

    widgets::QDBCombo *qdbSubscriber_, *qdbAccountType_, *QDBBranch_, *qdbDeposit_;
    widgets::DateBox *MhDAcStartDate_, *mhdAcMatDate_, *mhdAcPassDate_;
    widgets::RealBox *mhrAmt_, *mhrMatAmt_, *mhrRebate_, *mhrNetDepo_, *mhrDueColl_;
    widgets::IntBox* mhiNoOfMnth_;
    QLineEdit *txtChequeNo_, *txtBankName_, *txtAcntNo_;
    QCheckBox* chkPass_;
    QPushButton* CmdGuardian_;
    // A subscriber typed that is no client, told as its box is left.
    RDLeaveRefusal* subscriberCheck_ = nullptr;

    // A save that may offer the old account's due dates, and the account it wrote.
    bool offerDueDates_ = false;
    std::int32_t savedId_ = 0;
};

}  // namespace kd::schemes::rd
