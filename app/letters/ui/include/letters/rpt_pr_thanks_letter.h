#pragma once
// The thanks letter (report 1287): a letter to each subscriber, or to each
// family, for the accounts of one scheme the thanks-letter form ticked,
// each letter on a page of its own with its own page numbers, its accounts
// numbered from 1 with their amounts and the letter's total.

#include <ui/rptclass.h>
#include <ui/rptletters.h>

#include <dao/dao.h>

#include <cstdint>
#include <string>

namespace kd::letters {

inline constexpr std::int16_t kRptThanksLetter = 1287;

class clsPrThanksLetter : public ui::clsSchemeRpt {
public:
    clsPrThanksLetter();

    // One letter per family, else per subscriber.
    bool bFmlyWise = false;
    // The accounts' scheme (2 NSC, 3 KVP, 5 RD, 6 PPF, 7 FD, 8 MIS).
    std::uint8_t bytSchNo = 2;
    // The form's work table of the ticked accounts, in the letters' order
    // (Seq): a table name the form made, never query text.
    std::string sAccounts;

    // The account's place in its letter, and the letter's total so far.
    std::int32_t rowNo() const { return rowNo_; }
    dao::Currency groupTotal() const { return total_; }

    bool Load() override;
    void BeforeGroup(std::int16_t nGrpID) override;
    void OnDetail() override;

protected:
    void startRun() override;
    void startCopy() override;

private:
    static quillon::RptDescription describe();
    std::int32_t rowNo_ = 1;
    dao::Currency total_;
};

}  // namespace kd::letters
