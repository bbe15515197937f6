#pragma once
// The RD lists printed by holder: the account-holder list (report 1152), the
// collection due detail (1168) and the lapsed accounts list and letter (1171,
// 1172). Each class takes its filters as public properties, written by its
// parameter form (or, for the lapsed accounts, by the pending form too)
// before every print.

#include <rd/holder_lists.h>

#include <kd/data/getname.h>

#include <shell/forms.h>
#include <ui/rptclass.h>
#include <ui/rptletters.h>
#include <ui/rptparams.h>
#include <ui/rpttokens.h>

#include <dao/dao.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

namespace kd::schemes::rd {

class clsPrRDAccount : public ui::clsSchemeRpt, public RDListSelection {
public:
    clsPrRDAccount();

    bool bMatured = true;     // status 3 and 4
    bool bContinue = true;    // status 1
    bool bTransfer = true;    // status 2
    bool bExtended = true;    // every extended account besides
    std::string sRdAcnt;      // blank: any
    dao::Date dDateUpto;      // pass dates and the balance's transactions; zero: open
    dao::Date dDateFrom;
    bool bPrintAdd = true;            // the holders' addresses
    bool bPrintBalWithRebPen = true;  // the balance with penalties, less rebates

    RDAccountListFilter listFilter() const;
    // The address prints on the first row of each family only.
    bool addressShown() const { return bPrintAdd && (grouping() != RDListGrouping::Family || rows_.firstOfGroup()); }
    // The account's balance. The first rows' balances are added up an
    // account at a time as each row prints, so page 1 is not held back; past
    // them every listed account's balance comes from one reading, where a
    // statement a row takes five times as long over a large agency.
    std::optional<dao::Currency> balanceOf(std::int32_t rdId);
    // How many rows of a run read their balances one account at a time.
    int balancesOneByOne = 100;
    // The joint holders, read once a copy for every listed account.
    const std::string& jointHolder(std::int32_t rdId, bool second);

protected:
    void addConditions(ui::RptFilter& f) override;
    void startRun() override;
    void startCopy() override;
    void accumulateRow() override;

private:
    ui::RptGroupRows rows_;
    std::optional<data::GetName::JointHolderNames> joints_;
    int balancesAsked_ = 0;
    std::optional<std::unordered_map<std::int32_t, dao::Currency>> balances_;
};

class clsPrRDCollectionDue : public ui::clsSchemeRpt, public RDListSelection {
public:
    clsPrRDCollectionDue();

    std::string sRdAcnt;
    dao::Date dDateFrom;  // deposit dates, both included; zero: open
    dao::Date dDateUpto;
    bool bContinue = false;  // accounts of every status; else normal ones only

protected:
    void addConditions(ui::RptFilter& f) override;
};

class clsPrRDLapsAcntList : public ui::clsSchemeRpt, public RDListSelection {
public:
    clsPrRDLapsAcntList();

    dao::Date dDateUpto;          // the as-on date
    bool bLetterFormat = false;   // report 1172: each group on its own page, numbered afresh
    std::int16_t iLapsedMonths = 0;  // 0: up to sixty months
    // The as-on date written by the pending form; the later of the two writes counts.
    void RptDate(const dao::Variant& v);

    // The row's number: through the list, or from 1 in each letter.
    std::int32_t rowNumber() const { return letters_.sno(); }

    bool IsCompatibleRptID(std::int16_t vnRptID, std::int32_t* vnRptSubID = nullptr,
                           std::int16_t* vnRptUser = nullptr) override;
    void BeforeGroup(std::int16_t nGrpID) override;

protected:
    void addConditions(ui::RptFilter& f) override;
    void startCopy() override { letters_.restart(); }
    void accumulateRow() override { letters_.row(); }

private:
    ui::RptLetterRun letters_;
};

// The parameter forms of the lists and what their OK prints.
ui::RptFormDesc accountListForm();
void printAccountList(ui::RptRequest& request);
ui::RptFormDesc collectionDueForm();
void printCollectionDue(ui::RptRequest& request);
ui::RptFormDesc lapsedAccountsForm();
void printLapsedAccounts(ui::RptRequest& request);

// The three forms under their form names, through `add` (the RD launcher
// list).
void registerReportFormsHolderLists(const shell::FormRegistrar& add);

}  // namespace kd::schemes::rd
