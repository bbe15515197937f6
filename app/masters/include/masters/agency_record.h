#pragma once
// The agency's own row of AGENT in the common file, and agency-group rows:
// reading a row into a record, writing it back, the name checks, and the
// creation of a group with its data files and next-number rows. No windows:
// the agency and group forms call these.
//
// Every write runs in one transaction of the default workspace; a new
// number comes from LAN_CTRL inside it, so a failure leaves no row behind.
// Engine errors reach the caller after the rollback.

#include <masters/agent_master.h>

#include <dao/dao.h>
#include <dao/rowmap.h>
#include <kd/data/record.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace kd::masters {

struct AgencyRecord {
    std::int16_t agntSno = 0;
    std::int16_t title = 0;
    std::string name;
    std::string add1, add2, add3, add4;
    std::int16_t club = 0;
    std::string pinCd;
    std::optional<dao::Date> dob;
    std::string sex = "M";
    std::string eduQ, profQ, licNo;
    std::optional<dao::Date> licEd;
    std::string code;
    std::int16_t agrp = 0;  // the agency's group; 2 for a row of no group
    std::int16_t brncSno = 0;
    std::int16_t compSno = 0;
    std::int16_t city = 0;
    std::string phnO, phnR, mobil, pagNo, eMail, faxNo;
    bool pnltyRound = false;
    bool rdPnltyRule = false;
    bool tdsRound = false;
    dao::Date finYearB;
    bool ask2 = false;
    bool askECS = false;
    bool multiLang = false;
    bool prHindiName = false;
    std::string language = "HINDI";
    std::string doCode;
    bool underDO = false;
    std::int16_t agntClass = 2;
    std::optional<dao::Date> since, qualSince;
    std::string logoPath;  // a logo file chosen since the form opened
};

// The record's columns of AGENT: what LoadAgencyRow reads and StoreAgency
// writes (the key is read only; the Hindi columns, the version and the logo
// are the store's own).
const dao::RowMap<AgencyRecord>& agencyRowMap();
// AGENT rows as agency records, found by Agnt_Sno. The number of a new
// agency is drawn by StoreAgency (it refuses the numbers a data file cannot
// be named by), so the record itself draws none.
const data::Record<AgencyRecord>& agencyRecord();

// The first day of the financial year that holds `date` (the latest 1 April
// on or before it) and the last day of the year that starts on `begin`.
dao::Date finYearBegin(dao::Date date);
dao::Date finYearEnd(dao::Date begin);

// The last day of a year that starts on `from`: the year is 366 days long
// when a 29 February lies within it, so 29/02/2028 gives 28/02/2029 and
// 01/03/2027 gives 29/02/2028.
dao::Date yearLessADay(dao::Date from);

// Sets gsEntityWord by company code (1 Consultant, 2 Advisor, else Agency).
std::string getCompDescr(int compSno);

// A cleared record for a new agency, financial year of `runDate`.
AgencyRecord newAgencyRecord(dao::Date runDate);

// Reads row `agntSno` of AGENT; false when there is none.
bool LoadAgencyRow(std::int16_t agntSno, AgencyRecord& rec, dao::Database& db);

// Writes the agency. Add (mode 1): draws a new number from LAN_CTRL, adds the
// row with its add-mode defaults, and writes `pendingAgentMaster` (agent
// details entered before the agency had a number) under that same number.
// Edit (mode 2): rewrites row rec.agntSno. One transaction: the caller's when
// one is open on the file's workspace, else its own; returns the number.
// Throws dao::Error (nothing written) when no number can be drawn or the
// engine fails.
std::int16_t StoreAgency(AgencyRecord& rec, int mode, dao::Database& db,
                         const std::map<int, AgentSchemeValues>& pendingAgentMaster = {});

// Name checks: the message to show, empty when the name may be stored.
// `entityWord` starts the agency messages.
std::string CheckAgencyName(const std::string& name, int mode, std::int16_t selAgntSno,
                            const std::string& entityWord, dao::Database& db);
std::string CheckGroupName(const std::string& name, dao::Database& db);

// Entry checks the agency and group forms share, the same way: the message
// to show, empty when the value may be stored.
// A pin code is six digits (blanks around it aside), or none at all.
std::string CheckPinCode(const std::string& pinCode);
// A financial year is given and begins on 1 April, as the Indian one does.
std::string CheckFinYearStart(const std::optional<dao::Date>& begin);
// A date of birth, when one is given, is no later than `today`.
std::string CheckBirthDate(const std::optional<dao::Date>& dob, dao::Date today);

struct GroupRecord {
    std::string name;
    std::string add1, add2, add3, add4;
    std::string pinCd;
    std::string phnO, phnR, mobil, pagNo, eMail, faxNo;
    dao::Date finYearB;
    std::int16_t sno = 0;  // its AGENT number, once stored

    // The group's columns of its AGENT row, with the values every group's
    // row takes. Row values without a date for the financial year leave the
    // record's as it is.
    static const dao::RowMap<GroupRecord>& rowMap();
    // Found by its number (the row itself is added by StoreGroupRow).
    static const data::Record<GroupRecord>& record();
};

// Creates an agency group: its AGENT row (number from LAN_CTRL) and its
// LAN_CTRL rows in one transaction, then its data files. When the files
// cannot be made, the row and counters are removed again and the error goes
// to the caller; no half-made group remains. Returns the group's number.
std::int16_t StoreGroup(const GroupRecord& rec, dao::Database& db);

// The two halves of StoreGroup. The row and counters (joining a transaction
// the caller has open on the file's workspace, else in their own), and,
// after the commit, the data files: when these fail the row and counters
// are removed again and the error goes to the caller.
std::int16_t StoreGroupRow(const GroupRecord& rec, dao::Database& db);
void CreateGroupFiles(std::int16_t groupSno, dao::Database& db);

}  // namespace kd::masters
