#pragma once
// The lists a scheme's report selection form offers under one menu code
// each (the holder list, the matured accounts, the interest withdrawals,
// the due maturity list, the maturity intimation letters and the interest
// due list): the codes, the caption of each one's date frame, the report
// class that takes the form's choices before every run, and the making of
// the class of each code.
//
//   using clsXRpt = ui::clsChoicesRpt<XRptChoices>;
//   ui::makeListReport<std::shared_ptr<clsXRpt>, clsPrXAcnt, clsPrXLedger, ...>(code)

#include <ui/rptclass.h>
#include <ui/rpttokens.h>

#include <kd/data/databases.h>

#include <quillon/rpt_described.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace kd::ui {

// The selection form's codes (Menu's argument), as the menus pass them.
namespace ListRptCode {
constexpr std::uint8_t HolderList = 0;
constexpr std::uint8_t Matured = 1;
constexpr std::uint8_t IntWithdrawals = 2;
constexpr std::uint8_t DueMaturity = 3;
constexpr std::uint8_t MatIntimation = 4;
constexpr std::uint8_t IntDueList = 5;
}  // namespace ListRptCode

// The caption of the date frame of a code's list ("Date Range" for the holder list).
const char* listDateFrame(std::uint8_t code);

// The report number of a code's list for scheme `scheme`, from the scheme
// table: the holder list (code 0), the ledger (2), the maturity detail (1
// and 3), the intimation letters (4), the interest due list (5).
std::int16_t listReportId(std::uint8_t scheme, std::uint8_t code);

// The report's name of a code, for "not available".
const char* listReportName(std::uint8_t code);

// A selection form's choices as its report classes take them. A serial of 0
// or less, a blank account number and a zero date restrict nothing; the
// pickers the chosen grouping hides are never a restriction.
struct ListRptChoices {
    std::uint8_t code = ListRptCode::HolderList;
    RptWise wise = RptWise::Subscriber;
    std::int32_t nIndv = 0;
    std::int32_t nFmly = 0;
    std::int32_t nBranch = 0;
    std::string sAcnt;    // one account number (Acnt_No)
    dao::Date dDateFrom;  // code 5: always zero (it has one date)
    dao::Date dDateUpto;  // code 5: the "Interest On" date
    // code 0 only
    bool bAddr = false;
    bool bContinued = false;
    // codes 1 and 3: the accounts due to mature (3) or those matured (1)
    bool bDueList = false;

    bool acntWise() const { return wise == RptWise::Account; }
    bool fmlyWise() const { return wise == RptWise::Family; }
    bool indvWise() const { return wise == RptWise::Subscriber; }
    bool brncWise() const { return wise == RptWise::Branch; }
};

// A scheme's report class behind its selection form: made once per opening
// of the form, given the form's choices before every run (a choice the
// class has no use for is ignored). It reads the scheme file.
template <class Choices>
class clsChoicesRpt : public clsSchemeRpt {
public:
    explicit clsChoicesRpt(quillon::RptDescription description) : clsSchemeRpt(std::move(description), gdbPos) {}
    virtual void take(const Choices&) {}
};

// A scheme's report class of a code, made anew: `Holder` for the holder
// list (code 0), `Ledger` for the interest withdrawals (2), `Mat` for the
// matured accounts and the due maturity list (1 and 3), `MatIntimation` for
// the intimation letters (4) and `IntDue` for the interest due list (5).
template <class Ptr, class Holder, class Ledger, class Mat, class MatIntimation, class IntDue>
Ptr makeListReport(std::uint8_t code)
{
    switch (code) {
    case ListRptCode::Matured:
    case ListRptCode::DueMaturity: return std::make_shared<Mat>();
    case ListRptCode::MatIntimation: return std::make_shared<MatIntimation>();
    case ListRptCode::IntDueList: return std::make_shared<IntDue>();
    case ListRptCode::IntWithdrawals: return std::make_shared<Ledger>();
    default: return std::make_shared<Holder>();
    }
}

}  // namespace kd::ui
