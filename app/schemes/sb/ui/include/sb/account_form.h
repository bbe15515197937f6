#pragma once
// frmSBAcnt: opens a savings-bank account for a client and later changes or
// deletes it. An account form of the kit over the account entry of
// schemes/sb_account_entry.h: the checks, the save (the account, its opening
// deposit, quarters, holders and nominees in one write transaction) and the
// delete are the scheme's rules. The start date stays fixed once the account
// has any transaction besides its opening deposit.

#include <masters/account_form.h>

#ifndef Q_MOC_RUN
#include <schemes/sb_account_entry.h>
#endif

#include <cstdint>

namespace kd::widgets {
class DateBox;
class RealBox;
}  // namespace kd::widgets

namespace kd::schemes::sb {

// The SB account entry's rules as the account form takes them; an SB account
// is never locked.
struct SBAccountScheme {
    using Entry = SBAccountEntry;
    using Lock = data::AccountLock;
    static constexpr std::uint8_t code = data::rules::SchemeCode::SB;
    static constexpr masters::AccountFormNames names{"frmSBAcnt", "SB Account",
                                                     "SB_Main", "O_SBID", "SB_IdNo", "mhdAcStartdate"};
    static Entry fresh() { return NewSBAccountEntry(dao::Date::today()); }
    static bool load(dao::Database& pos, std::int32_t id, Entry& e, Lock&) { return LoadSBAccountEntry(pos, id, e); }
    static std::optional<data::AccountRefusal> validate(const Entry& e) { return validateSBAccount(gdbPos, e); }
    static constexpr auto save = &saveSBAccount;
    static std::int32_t savedId(const SBSaveResult& r) { return r.sbId; }
    static constexpr auto deleteRefusal = &SBDeleteRefusal;
    static constexpr auto remove = &deleteSBAccount;
    static void setId(Entry& e, std::int32_t id) { e.sbId = id; }
};

class frmSBAcnt : public masters::AccountEntryForm<SBAccountScheme> {
    Q_OBJECT
public:
    explicit frmSBAcnt(QWidget* parent = nullptr);

    // SB_IdNo of the account shown; 0 while a new one is entered.
    std::int32_t sbIdNo() const { return accountId(); }

protected:
    void loaded(const SBAccountEntry& e) override { shown_ = e; }
    void shown() override;
    void complete(SBAccountEntry& e) const override;

private:
    widgets::DateBox* mhdAcStartdate_ = nullptr;
    SBAccountEntry shown_;
};

}  // namespace kd::schemes::sb
