#pragma once
// The PPF printouts of the form "PPF Loan" (frmPrPPFLoan): the loan details
// (1204), the matured and the due-maturity lists (1205) and the maturity
// intimation letter (1215). The menu's argument picks the printout.

#include <ui/rptclass.h>
#include <ui/rptletters.h>
#include <ui/rptparams.h>
#include <ui/rpttokens.h>

#include <dao/value.h>

#include <cstdint>

namespace kd::schemes::ppf {

inline constexpr std::int16_t kRptPPFLoan = 1204;
inline constexpr std::int16_t kRptPPFMatDetail = 1205;
inline constexpr std::int16_t kRptPPFMatInti = 1215;

// The form's modes, as the menu passes them.
enum class PPFLoanMode : std::uint8_t { Loan = 0, Matured = 1, DueMaturity = 2, Intimation = 3 };

// What the form gives each of its printouts alike; rows of this agency alone.
class clsPrPPFLoanList : public ui::clsSchemeRpt {
public:
    std::int32_t nIndv = -1;  // Indv_Sno; 0 or less: every holder
    std::int32_t nFmly = -1;  // Fmly_Sno; 0 or less: every family
    bool bFmlyWise = false;

protected:
    explicit clsPrPPFLoanList(quillon::RptDescription description);
};

// Every account carrying a loan, with its balance and interest due, totalled
// per family (family-wise) and for the report.
class clsPrPPFLoan : public clsPrPPFLoanList {
public:
    clsPrPPFLoan();

    dao::Date StartDate, EndDate;  // passing dates; zero: open

    void BeforeGroup(std::int16_t nGrpID) override;
    void OnDetail() override;

protected:
    void startRun() override;
    void startCopy() override
    {
        for (ui::RptSum* sum : {&loanAmt_, &loanBal_, &loanInt_}) sum->restart();
    }
    void addConditions(ui::RptFilter& f) override;

private:
    static quillon::RptDescription describe();
    // Kept by the class: every copy prints the same totals, the family's and the report's.
    ui::RptSum loanAmt_, loanBal_, loanInt_;
};

// Accounts closed at or before maturity with the amount paid (nRpt 1), or
// running accounts due to mature with their balance (any other nRpt).
// The holder filters only when not family-wise, the family only family-wise.
class clsPrPPFMatDetail : public clsPrPPFLoanList {
public:
    clsPrPPFMatDetail();

    dao::Date dStartDate, dEndDate;  // maturity (for closed accounts closing) dates; zero: open
    std::uint8_t nRpt = 1;

    void BeforeGroup(std::int16_t nGrpID) override;
    void OnDetail() override;

    // The row's amount: paid at closing, or the balance now.
    dao::Currency rowAmount();

protected:
    void startRun() override;
    void startCopy() override
    {
        groupLines_ = 0;
        sum_.restart();
    }
    void addConditions(ui::RptFilter& f) override;

private:
    static quillon::RptDescription describe();
    std::int32_t groupLines_ = 0;
    ui::RptSum sum_;  // the rows' amounts, the family's and the report's
};

// One letter per holder (namesakes apart) or per family, each on a page of
// its own, listing the running accounts due to mature with their balances.
class clsPrPPFMatInti : public clsPrPPFLoanList {
public:
    clsPrPPFMatInti();

    dao::Date dStartDate, dEndDate;  // maturity dates; zero: open

    void BeforeGroup(std::int16_t nGrpID) override;
    void OnDetail() override;
    // The letter's place of each account and its total of the balances.
    const ui::RptLetterRun& run() const { return run_; }

protected:
    void startRun() override;
    void startCopy() override { run_.restart(); }
    void accumulateRow() override { run_.row(); }
    void addConditions(ui::RptFilter& f) override;

private:
    static quillon::RptDescription describe();
    ui::RptLetterRun run_;
};

ui::RptFormDesc ppfLoanFormDesc(PPFLoanMode mode);
void startPPFLoan(PPFLoanMode mode, ui::RptRequest& request);
// The menu's "Menu" argument; an unknown one is the loan details.
PPFLoanMode ppfLoanModeOf(long menu);
void openPPFLoanForm(PPFLoanMode mode);

}  // namespace kd::schemes::ppf
