#pragma once
// The one writer of RD instalments: posts a deposit for one account, re-posts
// a changed one, takes one back, and records with the deposit the repayment
// of the account's withdrawal and the interest on it.
//
// Every posting and removal is one write transaction of the scheme file: it
// joins the caller's transaction when one is open (so a form's save and its
// deposits commit together), else opens its own. Ids come from NextRDTranId
// read inside it. Nothing here asks the user anything while a transaction is
// open; WdrlRepay, the only question, refuses to run inside one.
//
// The rules leave open how an irregular deposit (one outside the deposit
// period) counts and where the due date goes when a deposit other than the
// latest is changed or removed. The choice made here: after every posting
// and removal the account's Regular_Bal is the sum of Tran_Amt and
// IrRegular_Bal the sum of IrRegular_Amt over its deposits not dishonoured,
// Deno_Cnt is Regular_Bal / Deno_Amt and FUP_Date is the term's start
// (Pass_Date, else Open_Date) plus Deno_Cnt plus the deposits' Gap_Mnth
// months -- the same values the rewriting of derived data gives
// (DeriveRDAccount). An irregular deposit therefore adds to IrRegular_Bal
// and Wdrl_Poss only, and a removal takes back exactly what the posting
// added. Mat_Date moves by the deposit's gap months both ways (the term's
// end moves, so taking a gap back returns the same date); DLT_Calc is the
// date of the latest deposit left.
//
// Standing-instruction dues of the account (SISTran, by its Acnt_No) are
// settled when they fall before the month of FUP_Date: a posting marks
// them, a removal or re-post un-marks those from that month on. An advance
// cheque is linked to the deposit row it paid and freed when that deposit
// goes.

#include <kd/data/databases.h>

#include <dao/dao.h>
#include <dao/rowmap.h>
#include <kit/services.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace kd::schemes::rd {

struct RDAccount;
class RDDepositRun;

// A posting the account's state does not allow (closed, transferred, no such
// deposit): nothing was written. what() is the text the forms show.
struct RDPostingRefused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// An instalment is taken on a day that has come.
inline constexpr const char* kDepoDateAhead = "Deposit Date can't be after today";

// Tran_Type of RD_Tran.
namespace RDTran {
constexpr std::uint8_t Deposit = 1;
constexpr std::uint8_t Withdrawal = 2;
constexpr std::uint8_t Repayment = 3;
constexpr std::uint8_t WdrlInterest = 4;
}  // namespace RDTran

// One deposit as the forms hand it over.
// The totals of an account's deposits (its type-1 rows, dishonoured ones
// left out) as the rows stand: what the account's balances, counter and due
// date are rewritten from, whatever the stored figures say.
struct RDDepositSums {
    dao::Currency regular, irregular;
    int gapMonths = 0;
    dao::Date lastDate;  // of the latest deposit; the zero date when none

    // Columns RegularBal, IrRegularBal, GapMonths and LastDate; Null reads as 0.
    static const dao::RowMap<RDDepositSums>& rowMap();
};
// The totals of the account's deposits alone.
RDDepositSums RDDepositTotals(dao::Database& db, std::int32_t rdId);
// The account and its deposits' totals in one reading; false when the
// account is not on file.
bool RDAccountWithDeposits(dao::Database& db, std::int32_t rdId, RDAccount& account, RDDepositSums& sums);

struct RDDepositArgs {
    dao::Date dueDate;           // the due date it is taken against; for a new deposit the account's FUP_Date
    dao::Date depoDate;          // the deposit date
    dao::Currency amount;        // the instalments, without penalty or rebate
    dao::Currency penalty;       // default fee paid with it (stored in a Single column)
    dao::Currency rebate;        // rebate allowed on it (Single column)
    std::uint8_t months = 1;     // instalments it pays, as the form shows them; the counters and For_Mnth
                                 // follow the amount (amount / Deno_Amt), as the rewriting does
    std::uint8_t defaultOption = 0;  // 1: a late deposit skips the late months (gap); else pays them (penalty)
    std::uint8_t depoBy = 2;     // DepoMode: 2 cash, 3 cheque, 4 demand draft, 5 pay order
    std::string bank;            // cheque fields, written only for depoBy above 2
    std::string chequeNo;
    dao::Date chequeDate;
    std::int32_t bankSno = 0;    // Bank_Mast's Bank_Sno, -1 for a name typed by hand
    bool postDated = false;      // IsPDC
    // A deposit date after today is refused (kDepoDateAhead). Off only where
    // a later date is the rules' own: a standing instruction deposits on its
    // execution date, which its rules set up to the month's end, and an added
    // due month is dated on its due day.
    bool refuseAhead = true;
    std::optional<dao::Currency> totalChequeAmount;  // a cheque paying several accounts; absent: column untouched
    dao::Currency dueCollection; // part of the total still to be collected
    bool toWorkCopy = false;     // also write the work copy to the object's work table
    // The deposit is paid by this advance cheque of the account (RDAdvChq's
    // Chq_No): the cheque, when not yet used or returned, is marked deposited
    // and linked to this deposit's Tran_Idno, and the deposit row gets
    // ChqRecDate = chequeReceived. Absent: no cheque is touched.
    std::optional<std::int64_t> advanceChequeNo;
    dao::Date chequeReceived;
};

// What the repayment dialog answers while a deposit is being taken: the
// repayment of the withdrawal and the interest on it, posted by the next
// RDDeposit. All zero when the dialog was cancelled.
struct RDRepaymentAnswers {
    dao::Currency interest;          // N: interest on the withdrawal paid now
    dao::Currency repaid;            // I: amount of the withdrawal repaid now
    std::uint8_t instalments = 0;    // repayment instalments, fixes NoOf_Inst on the first repayment
    dao::Currency instalmentAmount;  // one repayment instalment, fixes Inst_Amt on the first repayment
    dao::Currency interestBalance;   // B: interest balance
    dao::Date interestDate;          // D: interest worked out up to; zero date when blank
    std::uint8_t depoBy = 0;         // how the repayment is paid
    std::string bank;                // cheque fields, for depoBy above 2
    std::string chequeNo;
    dao::Date chequeDate;
    std::int32_t bankSno = 0;
};

// The repayment question WdrlRepay asks: shown modally for the account on
// the deposit date; fills `answers` and returns true on an accepted Ok. The
// repayment window provides it; with none provided WdrlRepay asks nothing
// and no repayment is posted.
struct RDRepaymentDialog {
    virtual ~RDRepaymentDialog() = default;
    virtual bool ask(std::int32_t rdId, dao::Date onDate, RDRepaymentAnswers& answers) = 0;
};
kit::ServiceSlot<RDRepaymentDialog>& repaymentDialog();

class clsRDDeposit {
public:
    // `workTable`: the work table deposits with toWorkCopy go to as well (a
    // lot form names its own, laid out as TmpRD_Tran: DtDueOn then RD_Tran's
    // fields); empty: none. `db`: the scheme file.
    explicit clsRDDeposit(std::string workTable = {}, dao::Database db = gdbPos);

    // Positions the object on the account and a transaction: 0 prepares a
    // new deposit, an existing deposit's Tran_Idno its re-posting or removal.
    // `temp`: every posting and removal of the object also goes to the work
    // table (the lot form's objects), as toWorkCopy / fromWorkCopy do per call.
    void init(std::int32_t rdId, std::int32_t tranId, bool temp = false);

    // Posts a new deposit, or re-posts the one init named (its effect is
    // taken back first). Then the repayment answered in WdrlRepay and, when
    // bIntPayOrNot, the interest on the withdrawal; both are cleared once
    // posted, so a second deposit on the object does not repeat them.
    // Throws RDPostingRefused for a closed, matured or transferred account,
    // an amount of 0, an advance cheque already used or returned, a
    // transaction that is not a deposit of this account, or a new deposit
    // whose due date is not in the month the account is due now (read in
    // the posting's transaction: another workstation paid it meanwhile),
    // or, with refuseAhead, a deposit date after today (kDepoDateAhead);
    // nothing is written.
    void RDDeposit(const RDDepositArgs& args);
    // The same, for a caller whose open transaction holds the scheme file
    // and has just read the account (`account`, of this object's account):
    // it is not read again. std::logic_error when no transaction is open.
    void RDDeposit(const RDDepositArgs& args, const RDAccount& account);
    // The same with the totals of its deposits read with it (RDAccountWithDeposits):
    // a new deposit adds its own row to those instead of summing the rows
    // again after it is written.
    void RDDeposit(const RDDepositArgs& args, const RDAccount& account, const RDDepositSums& sums);
    // The same inside a run of deposits (RDDepositRun::depositAccount read
    // `account`): the new row and the account's posted columns are written
    // through the run's kept statements, with the same values.
    void RDDeposit(const RDDepositArgs& args, const RDAccount& account, const RDDepositSums& sums, RDDepositRun& run);

    // Takes back the deposit init named: its row (and work copy when
    // `fromWorkCopy`) goes, the account's counters and due date follow the
    // rules above, the standing-instruction dues it no longer pays are
    // un-marked and its advance cheque is freed. Only deposits (type 1).
    void RDDeleteDeposit(bool fromWorkCopy = false);

    // When the account has a withdrawal to repay (Wdrl_Date set and
    // Wdrl_Bal + WdInt_Bal above 0), opens the installed repayment dialog on
    // `depoDate` and keeps its answers for the next RDDeposit. Writes
    // nothing. std::logic_error when a transaction is open.
    void WdrlRepay(dao::Date depoDate);
    // The answers as kept (the many-account form may set them directly).
    const RDRepaymentAnswers& repayment() const { return repay_; }
    void setRepayment(const RDRepaymentAnswers& answers) { repay_ = answers; }

    // Set before RDDeposit: pay the interest due on the withdrawal with this
    // deposit (the withdrawal is then closed).
    bool bIntPayOrNot = false;

    // The account's field as stored now (read afresh); Null when not found.
    dao::Variant account(const std::string& field) const;
    std::int32_t rdId() const { return rdId_; }
    // After RDDeposit: the deposit row's Tran_Idno (new or re-posted); after
    // a refused one, what it was before.
    std::int32_t tranId() const { return tranId_; }
    const std::string& workTable() const { return workTable_; }
    // The scheme file its postings write (the only file they write).
    const dao::Database& database() const { return db_; }

    // True when a deposit dated `d` lies in the account's deposit period
    // (no extension; before Pass_Date + 5 years; inside a "D" extension).
    static bool IsDepositPeriod(dao::Date d, dao::Date passDate, const std::string& extnType);

private:
    void post(const RDDepositArgs& args, const RDAccount* account, const RDDepositSums* sums = nullptr,
              RDDepositRun* run = nullptr);
    void postInTransaction(const RDDepositArgs& args, const RDAccount* account, const RDDepositSums* sums,
                           RDDepositRun* run);
    void deleteInTransaction(bool fromWorkCopy);

    dao::Database db_;
    std::string workTable_;
    std::int32_t rdId_ = 0;
    std::int32_t tranId_ = 0;
    bool temp_ = false;
    RDRepaymentAnswers repay_;
};

}  // namespace kd::schemes::rd
