#pragma once
// frmMISAccount: opens an MIS account for a client and later changes, passes
// or deletes it. An account form of the kit over the account entry of
// mis/account_entry.h: the checks, the save (the account, its holders,
// nominees and pass in one write transaction) and the delete are the
// scheme's rules; the form keeps its controls in step while the user types
// and shows the maturity and monthly interest the rules propose. Once
// interest is drawn, or the account is closed or transferred, its
// denomination and pass are shown, not changed.

#include <masters/account_form.h>

#ifndef Q_MOC_RUN
#include <mis/account_entry.h>
#endif

namespace kd::widgets {
class DateBox;
class RealBox;
}  // namespace kd::widgets

namespace kd::schemes::mis {

// The MIS account entry's rules as the account form takes them.
struct MISAccountScheme {
    using Entry = MISAccountEntry;
    using Lock = MISAccountLock;
    static constexpr std::uint8_t code = data::rules::SchemeCode::MIS;
    static constexpr masters::AccountFormNames names{"frmMISAccount", "MIS Account",
                                                     "MIS_Main", "O_MIS_IdNO", "MIS_IdNo", "mhdAcStartdate"};
    static Entry fresh();
    static constexpr auto load = &LoadMISAccountEntry;
    static constexpr auto validate = &validateMISAccount;
    static constexpr auto save = &saveMISAccount;
    static std::int32_t savedId(const MISSaveResult& r) { return r.misId; }
    static constexpr auto deleteQuestion = &MISDeleteQuestion;
    static constexpr auto remove = &deleteMISAccount;
    static void setId(Entry& e, std::int32_t id) { e.misId = id; }
};

class frmMISAccount : public masters::AccountEntryForm<MISAccountScheme> {
    Q_OBJECT
public:
    explicit frmMISAccount(QWidget* parent = nullptr);

    // MIS_IdNo of the account shown; 0 while a new one is entered.
    std::int32_t misIdNo() const { return accountId(); }

protected:
    void shown() override;

private:
    void build();

    // Field rules.
    void maturityRule();
    void monthlyInterest();
    void amountLeft();

    widgets::DateBox *mhdAcStartdate_, *mhdAcMatDate_, *mhdAcPassDate_;
    widgets::RealBox *mhrMatAmt_, *mhrMlyInt_;
};

}  // namespace kd::schemes::mis
