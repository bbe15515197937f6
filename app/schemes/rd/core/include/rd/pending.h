#pragma once
// The RD pending (arrears) list: running accounts whose instalments are
// unpaid as on a date, with the months due, the default fee and the amount
// payable, and the same accounts read again with what their printouts show.
// Only reads; the form and the report classes decide what to show.

#include <rd/agency_rules.h>
#include <rd/holder_lists.h>

#include <kd/data/databases.h>

#include <dao/dao.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kd::schemes::rd {

// What an account owes as on a date: its first unpaid instalment falls due
// on `fup`.
struct RDPendingDue {
    int months = 0;          // instalments due: calendar months from fup to the date, plus one
    dao::Currency penalty;   // default fee on at most eight late instalments
    dao::Currency payable;   // months x instalment + penalty
};
RDPendingDue RDPendingFigures(dao::Currency deno, dao::Date fup, dao::Date asOn, const RDAgencyRules& agency);

enum class RDPendingDues : std::uint8_t {
    All = 0,    // first unpaid due date within six calendar months before the date
    UpTo = 1,   // at most `months` due
    Equal = 2,  // exactly `months` due
};

// Which accounts the list holds; a code of -1 sets no condition.
struct RDPendingFilter {
    dao::Date asOn;
    RDPendingDues dues = RDPendingDues::All;
    int months = 0;
    std::int32_t family = -1;
    std::int32_t subscriber = -1;
    std::int32_t city = -1;
    std::int32_t locality = -1;
    std::int32_t branch = -1;
    bool byAccount = false;  // by account number; else by holder, then account number
    RDAgencyRules agency;    // group mode: the agency's accounts only; the default fee's rules
};

struct RDPendingRow {
    std::int32_t rdId = 0;
    std::string name;    // Indv_Name
    std::string holder;  // Indv_NmPst
    std::string acntNo, cardNo;
    dao::Currency deno;
    dao::Date fup;
    dao::Currency deposited;  // Regular_Bal
    RDPendingDue due;
};

// The running accounts of the filter with an instalment unpaid as on the date.
std::vector<RDPendingRow> RDPendingAccounts(const RDPendingFilter& filter, dao::Database db = gdbPos);
// The same list in two steps, for a list read as it is shown: the accounts'
// numbers in the list's order, and the rows of some of them in their order.
std::vector<std::int32_t> RDPendingAccountIds(const RDPendingFilter& filter, dao::Database db = gdbPos);
std::vector<RDPendingRow> RDPendingAccountsOf(const std::vector<std::int32_t>& ids, const RDPendingFilter& filter,
                                              dao::Database db = gdbPos);

// One account of a printout, read again from the files.
struct RDPendingPrintRow {
    std::int32_t rdId = 0, agntSno = 0, indvSno = 0, fmlySno = 0, brncSno = 0, city = 0, locality = 0;
    std::string name, nmPst;       // Indv_Name, Indv_NmPst
    std::string add1, add2, add3, add4, phoneR;
    std::string fmlyName, fmlyNmPst, fmlyAdd1, fmlyAdd2, fmlyAdd3, fmlyAdd4;  // the holder's family
    std::string cityName, localityName, branchName;  // empty when the code matches no row
    std::string acntNo, cardNo;
    dao::Currency deno;
    std::int32_t denoCnt = 0;
    dao::Date fup;
    dao::Currency deposited;  // Regular_Bal
    // The open advance cheque (neither deposited nor returned) for the first
    // unpaid instalment; the lowest cheque number when there are several.
    bool hasCheque = false;
    std::string chqBank;
    std::int32_t chqNo = 0;
    dao::Date chqReceived, chqDate;
    bool chqExhaust = false;
    std::string depoBy;  // "(C)": latest deposit in cash; "(Q)" any other mode; "" no deposit
    RDPendingDue due;
};

// The accounts `ids` as on `asOn`, one row each whatever their advance
// cheques, ordered by the grouping's codes (holders by name first, cities
// and localities by their names first), then by account number.
std::vector<RDPendingPrintRow> RDPendingPrintRows(const std::vector<std::int32_t>& ids, dao::Date asOn,
                                                  RDListGrouping grouping, const RDAgencyRules& agency,
                                                  dao::Database db = gdbPos);

// The code a group is told by: the holder, family or branch number, the city
// and locality codes as one number (city x 65536 + locality); 0 without one.
std::int64_t RDPendingGroupKey(const RDPendingPrintRow& row, RDListGrouping grouping);

// The e-mail of the pending letter: "Sir" for a holder of sex "M", "Madam"
// for "F", else (and for a family) "Sir/Madam"; the message's lines joined
// by CR LF, the agency's name and four address lines last, no break after.
std::string RDPendingSalutation(const std::string& sex);
std::string RDPendingMailMessage(const std::string& salutation, const std::string& agencyName,
                                 const std::string& add1, const std::string& add2, const std::string& add3,
                                 const std::string& add4);

}  // namespace kd::schemes::rd
