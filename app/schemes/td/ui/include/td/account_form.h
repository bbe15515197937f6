#pragma once
// frmFDAccount: opens a TD account for a client and later changes, passes or
// deletes it. A description on the entry-form kit over the account entry of
// td/account_entry.h: the checks, the age rule, the save (the account, its
// holders, nominees and pass in one write transaction) and the delete are
// the scheme's rules; the form keeps its controls in step while the user
// types. An account that is closed, transferred or has interest drawn is
// shown locked: only its nominees may still change.

#include <masters/account_form.h>

#ifndef Q_MOC_RUN
#include <td/account_entry.h>
#endif

#include <cstdint>

class QLineEdit;
class QPushButton;

namespace kd::widgets {
class DateBox;
class QDBCombo;
class RealBox;
}  // namespace kd::widgets

namespace kd::schemes::td {

// The TD account entry's rules as the account form takes them.
struct FDAccountScheme {
    using Entry = FDAccountEntry;
    using Lock = FDAccountLock;
    static constexpr std::uint8_t code = data::rules::SchemeCode::FD;
    static constexpr masters::AccountFormNames names{"frmFDAccount", "Fixed Deposit Account",
                                                     "FD_Main", "O_FD_IdNO", "FD_IdNo", "MhDAcStartDate", kFDDeleteTitle};
    static Entry fresh();
    static constexpr auto load = &LoadFDAccountEntry;
    static constexpr auto validate = &validateFDAccount;
    static constexpr auto save = &saveFDAccount;
    static std::int32_t savedId(const FDSaveResult& r) { return r.fdId; }
    static constexpr auto deleteQuestion = &FDDeleteQuestion;
    static constexpr auto remove = &deleteFDAccount;
    static void setId(Entry& e, std::int32_t id) { e.fdId = id; }
};

class frmFDAccount : public masters::AccountEntryForm<FDAccountScheme> {
    Q_OBJECT
public:
    explicit frmFDAccount(QWidget* parent = nullptr);

    // FD_IdNo of the account shown; 0 while a new one is entered.
    std::int32_t fdIdNo() const { return accountId(); }

protected:
    void prepareBinder() override;
    void loaded(const FDAccountEntry& e) override;
    void shown() override;
    bool check() override;
    std::int32_t store(const dao::RowValues& row, bool add) override;

private:
    void build();

    // Field rules.
    void maturityRule();
    void termListFor(std::int16_t storedTerm);

    widgets::QDBCombo *qdbSubscriber_, *QDBAccountType_, *QDBBranch_, *qdbDeposit_, *QDBNoOfYears_, *qdbBankCode_;
    widgets::DateBox *MhDAcStartDate_, *mhdAcMatDate_, *mhdChqDate_, *mhdAcPassDate_;
    QLineEdit *txtChqNo_, *txtBankName_, *txtRcptNo_, *txtBookNo_, *txtFDNarration_;
    QPushButton* cmdGaurdian_;
    // The term list offers "Four Year" only to an account stored with it.
    bool offerFourYears_ = false;
};

}  // namespace kd::schemes::td
