#pragma once
// ASLAAS-6 groups: RD deposits and repayments gathered into the lodgement
// groups of the schedule, within the agency's cash limit. The grouping
// window lists the deposits in no group and the groups of a period, makes
// and undoes groups and corrects a group's date and TDS rate; the lot
// deposit window (LotBook) makes its groups with the same numbers.
//
// Every change is one write transaction; the group number, both serials
// and the TDS rate are drawn inside it (addAslaasGroup), so two desks
// grouping at once never share a number. Questions come before it.

#include <rd/agency_rules.h>
#include <rd/lot_book.h>

#include <kd/data/databases.h>

#include <dao/dao.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kd::schemes::rd {

// ---- numbers ------------------------------------------------------------------

// Every deposit of the group (dishonoured ones too) back to no group, and
// the group's row gone. Inside the caller's transaction.
void clearAslaasGroup(dao::Database& db, std::int32_t formGrp);

// The lots with deposits in the dates of `dates` (its zero dates no bound),
// of the agency in group mode, ordered by `order`; each total is of those deposits only.
struct AslaasFilter;
std::vector<LotEntry> aslaasGroupTotals(dao::Database& db, const AgencyRules& agency, const AslaasFilter& dates,
                                        const std::string& order);
// Makes a lot dated `day` of the deposits `tranIds` for `agent` and `branch`,
// its number, both serials and TDS rate drawn for `lotAgent`. Only inside a
// write transaction of db's workspace (a logic_error otherwise): drawn
// outside, another desk could draw the same number before this one is
// stored. Returns its number.
std::int32_t addAslaasGroup(dao::Database& db, const std::vector<std::int32_t>& tranIds, dao::Date day,
                            std::int32_t lotAgent, std::int32_t agent, std::int32_t branch);

// ---- repair of the lots (the rewriting) ---------------------------------------

// Numbers every lot anew, inside the caller's transaction: Form_Grp_SrNo
// 1, 2 ... among the lots of one agency, branch and day in lot-number
// order, Form_Grp_Month_SrNo among those of one agency, branch and
// calendar month in date and lot-number order. Returns the lots whose
// numbers changed.
long renumberAslaasGroups(dao::Database& db);

// Gives each lot the agency and branch of its deposits not dishonoured
// (the smallest of each when they differ); a lot without such deposits
// keeps its own, and one that has none is undone as clearAslaasGroup
// undoes it, so no deposit is left in a lot that is gone. Inside the
// caller's transaction.
struct AslaasOwnerRepair {
    long owned = 0;    // lots given other owners
    long removed = 0;  // lots without owners undone
};
AslaasOwnerRepair repairAslaasGroupOwners(dao::Database& db);

// ---- the limit rule -------------------------------------------------------------

// One selected deposit: its amount and deposit mode (2 cash, 3 cheque, ...).
struct AslaasPick {
    dao::Currency amount;
    int depoBy = 2;
};

// The selection, walked in the order the rows were selected.
struct AslaasSelection {
    int count = 0;
    dao::Currency sum;
    dao::Currency largest;
    bool allCheques = false;  // the first is a cheque and none differs from it
    bool mixed = false;       // a later row's mode differs from the first's
};
AslaasSelection aslaasSelection(const std::vector<AslaasPick>& picks);

// Amounts as the messages write them: no grouping, no zero decimals (10000, 12500.5).
std::string aslaasAmountText(dao::Currency c);

inline constexpr const char* kAslaasNoSelection = "Select At Least One Deposit For Group";
inline constexpr const char* kAslaasMixedModes = "Invalid Selection....Different Deposit methods selected together";
inline constexpr const char* kAslaasAboveTitle = "RD Aslass-6";
inline constexpr const char* kAslaasBelowTitle = "Invalid Deposit Sum";
inline constexpr const char* kAslaasMixedGroup =
    "A group takes the deposits of one agency and one branch only: the selected deposits are of more than one.";

// The warning a selection above the limit gets when its modes differ; "" when none.
std::string aslaasSelectionWarning(const AslaasSelection& s, dao::Currency limit);

// What Group must do with a selection under the agency's cash limit.
struct AslaasGroupCheck {
    enum class Verdict {
        NoSelection,  // nothing selected
        Refused,      // the message says why; nothing is written
        AskAbove,     // above the limit within the allowed sum: Yes goes on
        AskBelow,     // below the limit: Yes goes on
        Ready,
    };
    Verdict verdict = Verdict::Ready;
    std::string message;  // the box or the question
    std::string title;    // of a question
};
// Two or more deposits not all by cheque above the limit L may go up to the
// smallest multiple of L above the largest deposit, and not when the largest
// is itself a multiple of L. A limit that comes to 0 refuses that case.
AslaasGroupCheck checkAslaasGroup(const AslaasSelection& s, dao::Currency limit);

// ---- the grouping window's book ---------------------------------------------------

// The deposit list's sort column.
enum class AslaasOrder { Default, Name, AcntNo, CardNo, Deno, TranDate, Amount };

struct AslaasFilter {
    bool cashOnly = false;    // both or neither ticked: every mode
    bool chequeOnly = false;
    std::string scheduleNo;   // the holder's schedule number; blank: any
    dao::Date from, upto;     // the zero date: no bound
    AslaasOrder order = AslaasOrder::Default;
    bool descending = false;
};

// One deposit or repayment in no group.
struct AslaasDeposit {
    std::int32_t tranId = 0;
    std::string name;
    std::string acntNo;
    std::string cardNo;
    dao::Currency deno;
    dao::Date tranDate;
    dao::Currency amount;
    int depoBy = 0;
    std::string depoByText;  // the mode's name in the code list
    dao::Currency penalty;
    dao::Currency rebate;
    dao::Currency loanRepay;  // the amount of a repayment, else 0
    dao::Currency balance;    // instalments paid x denomination
};

class AslaasGroups {
public:
    explicit AslaasGroups(RDAgencyRules agency, dao::Database db = gdbPos);

    // Gives the month serial to every group without one (made at deposit
    // time): a count per agency, branch and month in date order, groups
    // that have a serial counting too. One transaction.
    void numberMonthSerials();

    std::vector<AslaasDeposit> deposits(const AslaasFilter& f) const;
    // The groups with deposits in the filter's dates, by number; each
    // total is of those deposits only.
    std::vector<LotEntry> groups(const AslaasFilter& f) const;
    // The group's deposits not dishonoured, of the agency in group mode, by transaction.
    std::vector<LotBook::LotLine> groupLines(std::int32_t formGrp) const;

    // kAslaasMixedGroup when the deposits are of more than one agency or branch, else "".
    std::string mixRefusal(const std::vector<std::int32_t>& tranIds) const;
    // Makes a group dated `day` of the deposits among `tranIds` still in no
    // group. Returns its number, 0 when none was found (nothing written).
    // RDPostingRefused (nothing written) when they mix agencies or branches.
    std::int32_t group(const std::vector<std::int32_t>& tranIds, dao::Date day);
    void ungroup(std::int32_t formGrp);
    // The group's lodgement date and TDS rate, as corrected by the user; its serials stay.
    void setGroup(std::int32_t formGrp, dao::Date depoDate, dao::Currency tdsRate);

private:
    mutable dao::Database db_;
    RDAgencyRules agency_;
};

}  // namespace kd::schemes::rd
