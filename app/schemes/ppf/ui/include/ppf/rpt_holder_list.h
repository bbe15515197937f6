#pragma once
// The PPF account holder list (1202): the accounts of the chosen states with
// their holders, balances, joint holders, telephones and addresses, grouped by
// branch or family or ordered by subscriber; and its parameter form
// "PPF Account".

#include <ui/rptclass.h>
#include <ui/rptparams.h>
#include <ui/rpttokens.h>

#include <dao/dao.h>

#include <cstdint>

namespace kd::schemes::ppf {

inline constexpr std::int16_t kRptPPFAccount = 1202;

class clsPrPPFAccount : public ui::clsSchemeRpt {
public:
    clsPrPPFAccount();

    bool bMatured = true;   // status 3 and 4
    bool bContinue = true;  // status 1
    bool bTransfer = true;  // status 2
    bool bExtended = true;  // every account with an extension recorded, whatever its status
    // Exactly one is set: it groups and orders the list.
    bool bFmlyWise = false;
    bool bIndvWise = true;
    bool bBrncWise = false;
    std::int32_t nIndv = -1;  // above 0: that subscriber only
    std::int32_t nFmly = -1;
    std::int32_t nBrnch = -1;
    dao::Date dDateUpto;  // pass dates; zero: no bound
    dao::Date dDateFrom;
    bool bPrintAdd = true;

    // The states the list takes (0 alone when no state box is ticked).
    std::vector<std::int32_t> statuses() const;
    // The list's number of the current row: from 1 in each family when
    // family-wise, else through the whole list.
    std::int32_t rowNumber() const { return rows_.rowNo(); }
    // The holder's address prints: family-wise on the family's first account only.
    bool addressShown() const { return bPrintAdd && (!bFmlyWise || rows_.firstOfGroup()); }
    // The balances of the accounts printed so far in this copy.
    dao::Currency balanceTotal() const { return total_; }
    // The balance of the current row's account (its latest year).
    dao::Currency rowBalance();

    void OnDetail() override;

protected:
    void addConditions(ui::RptFilter& f) override;
    void startCopy() override;
    void accumulateRow() override;

private:
    static quillon::RptDescription describe();
    ui::RptGroupRows rows_;
    dao::Currency total_;
    std::int32_t balanceOf_ = -1;  // the account whose balance is kept
    dao::Currency balance_;
};

ui::RptFormDesc ppfAccountFormDesc();
void startPPFAccount(ui::RptRequest& request);
void openPPFAccountForm();

}  // namespace kd::schemes::ppf
