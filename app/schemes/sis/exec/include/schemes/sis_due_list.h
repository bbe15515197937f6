#pragma once
// The standing instructions falling due in a period, as the execution window
// lists them: which instructions, each one's due date and the amount due. A
// listing reads only; it writes no account's ledger.

#include <kd/data/databases.h>

#include <dao/dao.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kd::schemes::sis {

// What the selection window chose. A scheme or action left out is never
// listed; an individual of -1 is any.
struct SISExeSelection {
    dao::Date exeDate;
    dao::Date dueFrom;
    dao::Date dueUpto;
    bool outKVP = true, outNSC = true, outDailyRD = true, outSB = true, outMIS = true, outPPF = true, outRD = true,
         outFD = true;
    bool inRD = true, inDailyRD = true, inSB = true;
    bool actBalWdrl = true, actMatWdrl = true, actIntWdrl = true;
    std::int32_t inIndv = -1;
    std::int32_t outIndv = -1;
};

// The period starting on the first of `today`'s month and ending on its last day.
SISExeSelection SISExeSelectionFor(dao::Date today);

// The one-month rules of the period, applied on leaving a date box: the
// other bound is moved, never the one just left.
dao::Date SISUptoAfterFrom(dao::Date from, dao::Date upto);  // new Upto on leaving From
dao::Date SISFromAfterUpto(dao::Date from, dao::Date upto);  // new From on leaving Upto

// Why the selection cannot be listed ("" when it can), and the date the
// window puts right with it: Upto at most one month after From, Upto not
// after the execution date.
struct SISSelectionRefusal {
    std::string message;
    enum class Fix { None, Upto, ExeDate } fix = Fix::None;
    dao::Date corrected;
};
SISSelectionRefusal SISSelectionCheck(const SISExeSelection& sel);

struct SISDueRow {
    std::int32_t sisId = 0;
    std::int32_t srcIndv = 0;
    std::uint8_t srcSchm = 0;
    std::int32_t srcId = 0;  // Src_SchmIdNo
    std::string srcAcntNo;
    std::uint8_t action = 0;
    std::int32_t recvIndv = 0;
    std::uint8_t recvSchm = 0;
    std::int32_t recvId = 0;  // Recv_SchmIdNo
    std::string recvAcntNo;
    dao::Date dueDate;
    dao::Currency amount;  // to the paisa
};

// Status-1 instructions starting on or after dueFrom that the selection takes,
// whose source account (for SB and Daily RD sources: the receiving RD
// account) yields a due date in the period and an amount above 0. In the
// order the file returns them.
std::vector<SISDueRow> LoadDueInstructions(const SISExeSelection& sel, dao::Database& db = kd::gdbPos,
                                           dao::Database& rates = kd::gdbRates);

// The day instruction `sisId` falls due on as the files stand, by the same
// rules as the listing but for no period; nullopt when it is not in force
// (status 1) or its source no longer yields a due. An execution reads it
// again inside its transaction.
std::optional<dao::Date> SISDueDateNow(std::int32_t sisId, dao::Database& db = kd::gdbPos,
                                       dao::Database& rates = kd::gdbRates);

// Instruction `sisId` as it stands while in force (status 1): the accounts
// it moves money between, and its due as SISDueDateNow gives it; nullopt
// when it is not in force.
struct SISInForce {
    std::uint8_t srcSchm = 0, recvSchm = 0, action = 0;
    std::int32_t srcId = 0, recvId = 0, srcIndv = 0, recvIndv = 0;
    std::optional<dao::Date> due;
};
std::optional<SISInForce> SISInForceNow(std::int32_t sisId, dao::Database& db = kd::gdbPos,
                                        dao::Database& rates = kd::gdbRates);

// SISInForceNow's reading kept prepared for a run of executions: each
// instruction only rebinds it, its columns found once.
class SISInForceReader {
public:
    explicit SISInForceReader(dao::Database db = kd::gdbPos, dao::Database rates = kd::gdbRates);
    std::optional<SISInForce> now(std::int32_t sisId);

private:
    dao::Database db_, rates_;
    dao::Statement st_;
    std::vector<int> at_;
};

}  // namespace kd::schemes::sis
