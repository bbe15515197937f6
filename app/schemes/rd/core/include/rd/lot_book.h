#pragma once
// The deposits and ASLAAS-6 lots of one lot deposit window: one branch, one
// deposit date. Each window owns a work table of its own (made when the book
// is made, dropped with it), so several lot windows of one process, or of
// several workstations on one scheme file, never see or empty each other's
// deposits. Every deposit goes through clsRDDeposit into RD_Tran and the
// work table.
//
// Each change (a row posted with its cheques, a deposit removed, a lot made
// or dissolved, a lot's date and TDS rate) is one write transaction. The
// questions a change needs are answered before it: checkGroup tells the
// window what to ask, group writes.

#include <rd/agency_rules.h>
#include <rd/deposit.h>

#include <kd/data/databases.h>
#include <kd/data/work_tables.h>

#include <dao/dao.h>
#include <dao/rowmap.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kd::schemes::rd {

// One deposit of the window not yet in a lot, as read back from the work table.
struct LotDeposit {
    std::int32_t tranId = 0;
    std::int32_t rdId = 0;
    std::int32_t indvSno = 0;
    std::string name;
    std::string acntNo;
    std::string cardNo;
    int months = 0;             // Tran_Amt / Deno_Amt
    dao::Currency deno;
    dao::Currency amount;       // Tran_Amt: months x denomination
    dao::Currency penalty;
    dao::Currency rebate;
    dao::Currency net;          // amount + penalty - rebate
    dao::Currency balanceAfter; // instalments before it x denomination + amount
    dao::Currency dueCollection;  // read back, so a re-post keeps it
    dao::Date dueOn;
    bool gap = false;
    std::uint8_t depoBy = 2;
    std::string bank;
    std::string chequeNo;
    int instalmentsBefore = 0;
};

// An advance cheque of the account, due by the deposit date, neither used nor returned.
struct LotAdvanceCheque {
    std::int64_t chequeNo = 0;
    dao::Date chequeDate;
    dao::Date dueDate;
    std::string bank;
    dao::Currency amount;
};

// What a new row shows for an account before it is posted.
struct LotRowFigures {
    std::int32_t rdId = 0;
    std::int32_t indvSno = 0;
    std::string name;
    std::string acntNo;
    std::string cardNo;
    int months = 0;
    bool gap = false;
    dao::Currency deno;
    dao::Currency penalty;
    dao::Currency rebate;
    dao::Currency net;           // months x denomination + penalty - rebate
    dao::Currency balanceAfter;  // Regular_Bal + months (at least 1) x denomination - Wdrl_Bal
    dao::Date dueDate;           // FUP_Date: the first instalment it pays
    dao::Date matDate;
    int instalmentsBefore = 0;
    int monthsLeft = 0;          // instalments from dueDate before maturity: the most a row may pay
    std::vector<LotAdvanceCheque> cheques;
    std::int32_t sisId = 0;      // standing instruction in force on the deposit date
};

// One lot made from the window's deposits.
struct LotEntry {
    std::int32_t formGrp = 0;
    dao::Date depoDate;
    dao::Currency tdsRate;
    dao::Currency total;  // sum of Tran_Amt of its deposits

    // Columns G, D, R and T, as both lot lists name them.
    static const dao::RowMap<LotEntry>& rowMap();
};

// What Group must do with the ticked deposits, worked out before anything is
// written. The limit is the agency's own ASLAAS cash limit.
struct LotGroupCheck {
    enum class Verdict {
        NoDeposits,  // nothing in the window to group
        Refused,     // two or more deposits, not all by cheque, above the limit
        AskBelow,    // below the limit: the user must agree
        Ready,
    };
    Verdict verdict = Verdict::Ready;
    dao::Currency sum;  // months x denomination of the ticked deposits
    int count = 0;
    bool allCheque = false;
    dao::Currency limit;
    // The box to show for NoDeposits and Refused, the question for AskBelow.
    std::string message() const;
    static constexpr const char* askTitle = "Invalid Deposit Sum";
};

class AslaasGroups;

class LotBook {
public:
    // `cashLimit`: the ASLAAS cash limit of a lot (the agency's RD_AslassLimit).
    LotBook(dao::Date depoDate, std::int32_t branch, dao::Currency cashLimit, RDAgencyRules agency,
            dao::Database db = gdbPos);
    ~LotBook();
    LotBook(const LotBook&) = delete;
    LotBook& operator=(const LotBook&) = delete;

    const std::string& workTable() const { return workTable_->name(); }
    std::int32_t branch() const { return branch_; }

    // The first and last due dates a row's account may have: from the first
    // of the month six months before the deposit date to the end of its month.
    dao::Date dueFrom() const;
    dao::Date dueUpto() const;
    // The accounts a row may take: of the branch, due in the window, not
    // past maturity, at most five months behind, of the agency in group
    // mode, of the client when `indvSno` > 0, and on no other row.
    bool acceptAccount(std::int32_t rdId, const std::vector<std::int32_t>& otherRows,
                       std::int32_t indvSno = -1) const;
    std::vector<std::int32_t> offeredAccounts(const std::vector<std::int32_t>& otherRows,
                                              std::int32_t indvSno = -1) const;
    // The clients a row chosen by name may take: those with an account of
    // the branch whose next due date is in the window (of the agency in group
    // mode), however far behind or near maturity, by Indv_Sno.
    std::vector<std::int32_t> dueClients() const;
    // Why the account numbered `typed` (its card number with `byCard`) is not
    // offered: unknown in the branch, closed or matured, another agent's or
    // client's, already on a row, or not due in the window.
    std::string whyNotOffered(const std::string& typed, bool byCard, const std::vector<std::int32_t>& otherRows,
                              std::int32_t indvSno = -1) const;
    // A row's figures: `months` 0 takes the months due up to the deposit
    // date; with `gap` the late months are skipped (no penalty, rebate on
    // every month). Empty rdId when the account is not found. A row already
    // posted names its own due date and instalments before it (`posted`):
    // the account's stored figures then hold that deposit already.
    struct PostedRow {
        dao::Date dueDate;
        int instalmentsBefore = 0;
    };
    LotRowFigures figures(std::int32_t rdId, int months = 0, bool gap = false,
                          const PostedRow* posted = nullptr) const;
    // The most months a deposit of the account taken against `dueDate` may
    // pay: the instalments left before its maturity (0 when not found).
    int monthsLeft(std::int32_t rdId, dao::Date dueDate) const;

    // Posts a row: `tranId` 0 a new deposit, else the row's saved deposit
    // again. A saved deposit stays on its own account: a row whose account
    // was changed after its save is refused (RDPostingRefused), the window
    // removes the deposit first. So is one paying more months than are left
    // before maturity (monthsLeft). `cheques`: the advance cheques of the
    // account given in with it; each is marked deposited and linked to this
    // deposit. The deposit date is the book's. Returns the Tran_Idno.
    std::int32_t post(std::int32_t rdId, std::int32_t tranId, RDDepositArgs args,
                      const std::vector<std::int64_t>& cheques = {});

    // Takes a deposit of the window back: its rows go, the account returns to
    // what it was, and only its own cheques and standing dues are freed.
    void remove(std::int32_t tranId);

    LotGroupCheck checkGroup(const std::vector<std::int32_t>& tranIds) const;
    // Makes a lot of the window's deposits among `tranIds` that are in no
    // lot. Returns its number, 0 when none of them was there (no lot row).
    std::int32_t group(const std::vector<std::int32_t>& tranIds);
    // Dissolves a lot: its deposits (in RD_Tran and this window) return to no lot.
    void ungroup(std::int32_t formGrp);
    // The date and TDS rate of a lot, as edited in the lot list.
    void setLot(std::int32_t formGrp, dao::Date depoDate, dao::Currency tdsRate);

    // The advance cheques a deposit of the account paid (its Tran_Idno).
    std::vector<std::int64_t> chequesOf(std::int32_t rdId, std::int32_t tranId) const;
    // The deposits of a lot in RD_Tran, not dishonoured.
    struct LotLine {
        std::string acntNo;
        std::string cardNo;
        dao::Currency amount;
        dao::Currency penalty;
        dao::Currency rebate;
    };
    std::vector<LotLine> lotLines(std::int32_t formGrp) const;

    // The window's deposits in no lot, by client name then transaction.
    std::vector<LotDeposit> deposits() const;
    // The lots of the window's deposits, by number.
    std::vector<LotEntry> lots() const;
    // The lots of RD_Tran around the deposit date (one month before it to the
    // end of its month), deposits not dishonoured, newest first.
    std::vector<LotEntry> postedLots() const;

    // "Form-dd/mm-sss" (date-wise) or "Form-mm-sss" (month-wise).
    static std::string lotLabel(std::int32_t formGrp, dao::Date depoDate, bool monthWise);

private:
    std::string dueWhere(std::vector<dao::Variant>& params) const;
    // One query for the due accounts (`rdId` > 0: that account alone).
    std::vector<std::int32_t> dueAccounts(std::int32_t rdId, std::int32_t indvSno) const;
    std::string work() const { return dao::bracketName(workTable()); }
    mutable dao::Database db_;  // recordsets open on it from the read-only members too
    dao::Date depoDate_;
    std::int32_t branch_;
    dao::Currency limit_;
    RDAgencyRules agency_;
    std::unique_ptr<AslaasGroups> groups_;
    std::unique_ptr<data::WorkTable> workTable_;
};

}  // namespace kd::schemes::rd
