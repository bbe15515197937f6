#pragma once
// Carrying out a standing instruction (a row of SIS_Main): the source
// account's payout and the deposit into the receiving account, recorded as a
// row of SIS_Tran with the numbers of the two rows the postings added; and
// taking one back.
//
// An execution is one write transaction of the scheme file with both
// postings and its SIS_Tran row (its number drawn inside it): when either
// posting refuses, nothing of it stays and the refusal is handed back. The
// postings are the schemes' own (SB, Daily RD, RD deposits, the closures and
// interest drawings of the data layer); nothing here asks the user anything
// while the transaction is open.

#include <rd/deposit_run.h>
#include <schemes/sb_ledger.h>
#include <schemes/sis_due_list.h>

#include <kd/data/databases.h>

#include <dao/dao.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace kd::schemes::sb {
class SBInterestRun;
}

namespace kd::schemes::sis {

// Src_Action of SIS_Main and SIS_Tran.
namespace SISSrcAction {
constexpr std::uint8_t Withdrawal = 5;
constexpr std::uint8_t Maturity = 51;
constexpr std::uint8_t Interest = 61;
}  // namespace SISSrcAction

// Asked yes/no (title, prompt): true on Yes. Told (a message, OK only).
using SISQuestion = std::function<bool(const std::string& title, const std::string& prompt)>;
using SISNotice = std::function<void(const std::string& message)>;

// The next SIS_TranIdNo: one above the highest, 1 for the first. Read it
// inside the write transaction that adds the row; std::logic_error outside one.
std::int32_t NextSISTranId(dao::Database& db = kd::gdbPos);

// What one execution or undo came to: the SIS_Tran number on success, else
// the refusal the user is shown (nothing was written).
struct SISOutcome {
    std::int32_t sisTranId = 0;
    std::string refusal;
    bool done() const { return refusal.empty(); }
};

inline constexpr const char* kSISInvalidDelete = "Invalid Delete";
inline constexpr const char* kSISNotFound = "Standing Instruction not found";
// The three lines shown when a source's payout was made by an instruction.
inline constexpr const char* kSISMaturityDoneBySI =
    "Not Allowed to change...\n-- Maturity of the a/c is done through Standing Instruction...!!\n"
    "-- In case of change required first delete the existing maturity information....";

// What a run of executions keeps prepared for all of them: the instruction
// read again as it stands, the next execution number and its row, and the
// receiving RD account read with its deposits' totals, read and written once
// per instruction. Made once for the run on the file it
// writes; it outlives the executions.
class SISRunStatements {
public:
    explicit SISRunStatements(dao::Database db) : db_(db), inForce_(db), rd_(std::move(db)) {}
    SISRunStatements(const SISRunStatements&) = delete;
    SISRunStatements& operator=(const SISRunStatements&) = delete;
    // As SISInForceNow reads it.
    std::optional<SISInForce> inForce(std::int32_t sisId) { return inForce_.now(sisId); }
    // The next SIS_TranIdNo, inside the execution's transaction.
    std::int32_t nextTranId();
    void insertTran(const std::vector<dao::Variant>& values);
    kd::schemes::rd::RDDepositRun& rdDeposits() { return rd_; }

private:
    dao::Database db_;
    SISInForceReader inForce_;
    kd::schemes::rd::RDDepositRun rd_;
    dao::Statement next_, insert_;
};

class clsSISDtlNUpdt {
public:
    explicit clsSISDtlNUpdt(dao::Database db = kd::gdbPos);
    // For a run of executions on `sbRun`'s file: the SB postings rebuild
    // their accounts through the run, which reads the SB rates once for all
    // of them. The run outlives the object.
    explicit clsSISDtlNUpdt(sb::SBInterestRun& sbRun);
    // The same, its own rows written through the run's kept statements.
    clsSISDtlNUpdt(sb::SBInterestRun& sbRun, SISRunStatements& kept);

    // Loads the instruction and the two account numbers, each from its own
    // scheme's table ("" when the account is not there). An unknown id loads
    // nothing: found() is false and every call below refuses.
    void init(std::int32_t nSISId);
    // Loads the instruction as a listing read it, reading nothing again. An
    // execution given the listed due finds the instruction in force inside
    // its transaction anyway: when it no longer names these accounts it is
    // loaded afresh there, as init(sisId) would.
    void init(const SISDueRow& listed);
    bool found() const { return found_; }
    std::int32_t SISIDNO() const { return nSISId_; }
    const std::string& sourceAccountNo() const { return sSrcAcntNo_; }
    const std::string& receivingAccountNo() const { return sRecvAcntNo_; }

    // Posts the source side (SB and Daily RD: a withdrawal; NSC/KVP, RD and
    // PPF: the closure; TD and MIS: the interest drawing for action 61, else
    // the closure), then the deposit into the SB, RD or Daily RD account, and
    // adds the SIS_Tran row. An RD account takes whole instalments only, for
    // its next due date, in cash. Any other receiving scheme (PPF among them)
    // is refused before anything is written.
    //
    // Inside the transaction an SB account is checked as its transaction form
    // checks it: the source must be Normal and no day's balance may fall
    // below 0, the receiving one must be Normal. Given `listedDue` (the due
    // date a listing showed), the instruction must still fall due on it:
    // another window or desk may have executed it, or closed its source,
    // since the listing was read.
    SISOutcome SISExecute(dao::Date dExeDate, dao::Currency cSISAmt,
                          std::optional<dao::Date> listedDue = std::nullopt);

    // Takes back execution `lSISTranId` of this instruction: both postings
    // (the SB rows it added go, the RD deposit goes and its due date comes
    // back, the closures and drawings are undone) and the SIS_Tran row, in
    // one write transaction. "Invalid Delete" for an execution that is not
    // this instruction's. It asks nothing: the caller asks before.
    SISOutcome SISTranDelete(std::int32_t lSISTranId);

    // For a scheme form about to pay out the source by hand: false (after
    // `tell`) when its maturity was made by an instruction; asks `ask` when
    // the account is still normal; true otherwise.
    bool ValidateManualExectionForSource(const SISQuestion& ask, const SISNotice& tell) const;
    // For a scheme form about to delete the source's maturity by hand.
    bool ValidateManualDeletionForSource(const SISQuestion& ask) const;

private:
    // Why the execution may not go on, read inside its transaction; "" when it may.
    std::string dueRefusal(dao::Date listedDue, dao::Currency amount);
    // What refuses the execution before anything is read: the instruction, the receiving scheme, the amount.
    std::string loadedRefusal(dao::Currency amount) const;
    std::string sbRefusal(dao::Date date, dao::Currency amount);
    std::int32_t postSource(dao::Date date, dao::Currency amount);
    std::int32_t postReceiving(dao::Date date, dao::Currency amount);
    // The source row's status column (-1 when the scheme has none to read) and payout mark.
    std::int16_t sourceStatus() const;
    bool sourceMaturedBySI() const;

    dao::Database db_;
    sb::SBInterestRun* sbRun_ = nullptr;
    SISRunStatements* kept_ = nullptr;
    // What the source account's balance check counted, for its withdrawal just after.
    sb::SBRowsAround srcAround_;
    std::int32_t nSISId_ = 0;
    bool found_ = false;
    bool listed_ = false;  // loaded from a listing, not read here
    std::int32_t lSrcSchmId_ = 0;
    std::int32_t lRecvSchmId_ = 0;
    std::uint8_t lSrcSchm_ = 0;
    std::uint8_t lRecvSchm_ = 0;
    std::uint8_t iAction_ = 0;
    std::int32_t srcIndv_ = 0;
    std::int32_t recvIndv_ = 0;
    std::string sSrcAcntNo_;
    std::string sRecvAcntNo_;
};

}  // namespace kd::schemes::sis
