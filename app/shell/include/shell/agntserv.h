#pragma once
// Agency services: opening the common file at start-up, picking, opening and
// closing an agency, creating, modifying and deleting agencies, and the
// upkeep of an agency's report-definition file.
//
// Steps that belong to other packages are services (below): each does
// nothing until its owner provides it.

#include <kd/data/paths.h>

#include <dao/dao.h>
#include <kit/services.h>

#include <functional>
#include <string>

class QWidget;

namespace kd::AgntServ {

using data::AgntServ::GetAgencyNoText;

// Opens the common file and checks its version; answers the agency to open
// at start, or kProgramEnds when the file was refused (the box has been
// shown and the file closed): start-up ends, and with it the program.
inline constexpr int kProgramEnds = -1;
int OpenCommonDatabase();
void SelectAgency(bool pick);
void OpenAgency(int agntSno);
void OpenAgntMastDataBase();
void CloseAgency();
// An agency opened for someone who then did not sign in, or lacks the right
// asked for: closed with its report engine, the menus as with no agency.
void CloseRefusedAgency();

// Deletes the agency gnSelAgntSno (callers pass gnAgntAgrp of the open
// agency): a group with its data files and next-number rows, or a member
// agency with its rows in the group's files. Everything it changes in the
// data files is one transaction: on any failure nothing is deleted, the
// failure is shown, and the result is false.
bool DeleteAgency(int groupNo);
bool GroupHasMembers(dao::Recordset& agents, int groupNo);
// Removes agency n's rows from the open scheme file and its AgentMaster
// rows. The caller holds the transaction.
void DeleteAgencyData(long n);

// Report-definition file (opened at every agency opening).
// Versions "a.b.c" compared part by part as numbers; true when a < b.
bool VersionOlder(const std::string& a, const std::string& b);
// The version of the report definitions this program ships. A report file
// without a VersionNo of its own counts as this version: current.
std::string ProgramRptVersion();
std::string GetShippedRptVersion();
std::string GetAgencyRptVersion();
void PurgeOldRptDefs(const std::string& agencyVersion);
void RefreshRptDef(const std::string& version, const std::string& agencyVersion, const std::string& shippedFile,
                   const std::string& agencyFile, long reportId, bool allUsers, long userId = -1);
void DropDuplicateSubRptFields(const std::string& agencyVersion);
// Reports the shipped file defines and the agency's file has no definition of
// at all (added by a later program) are copied in; the agency's own stay as they are.
void AddShippedRptDefs(const std::string& shippedFile, const std::string& agencyFile);
// The chart tables an older file lacks are made, and the shipped charts whose
// key the agency's file has no chart of are copied in with all their rows
// (with the element names it lacks); the agency's own charts stay as they
// are. One transaction.
void AddShippedCharts(const std::string& shippedFile, const std::string& agencyFile);
// A file older than `version` keeps what it stored under report `from`
// (every user's copy, with its name) under `to`, where a later program ships
// it; `from` is then free for the shipped report that took the number. One
// transaction; nothing is moved when the file already has a report `to`.
void MoveRptDefs(const std::string& version, const std::string& agencyVersion, const std::string& agencyFile,
                 long from, long to);
void UpkeepReportFile();
void DeleteUserReports();
// Opens again, without login or agency list, the agency that was open
// (data-file number and agency number) before work that needed it closed.
void ReopenAgency(int dataNo, int agencyNo);

// Steps of other packages that the agency services call at fixed points;
// an empty slot skips its step.

// Database upgrade. Each tells the user itself what went wrong.
struct DatabaseUpgrade {
    virtual ~DatabaseUpgrade() = default;
    // The common file, at start: false when a newer program's file was
    // refused and the program must end.
    virtual bool checkCommonDbVersion() = 0;
    // The open agency's files: false when they could not be brought up to
    // date and the agency must not open.
    virtual bool checkAgencyDbVersion() = 0;
};
kit::ServiceSlot<DatabaseUpgrade>& databaseUpgrade();

// The open agency's report engine.
struct AgencyReportEngine {
    virtual ~AgencyReportEngine() = default;
    // Binds a new main object to the agency's report file and the main
    // window, and purges the definitions marked for deletion.
    virtual void openReportEngine(const std::string& reportFile, QWidget* host) = 0;
    virtual void releaseReportEngine() = 0;
};
kit::ServiceSlot<AgencyReportEngine>& agencyReportEngine();

// Report conversion: merges newer shipped definitions into the agency's file.
struct ReportDefConversion {
    virtual ~ReportDefConversion() = default;
    virtual void convertReportDefs(const std::string& shippedFile, const std::string& agencyFile) = 0;
};
kit::ServiceSlot<ReportDefConversion>& reportDefConversion();

// Upkeep once the agency's scheme file is open and current (accounts a rate
// change marked for rebuilding); a file error leaves it for the next opening.
struct SchemeFileUpkeep {
    virtual ~SchemeFileUpkeep() = default;
    virtual void schemeFileOpened() = 0;
};
kit::ServiceSlot<SchemeFileUpkeep>& schemeFileUpkeep();

}  // namespace kd::AgntServ

namespace kd {

void CreateAgency();
void ModifyAgency();

// The agency selection list: mode 2 modify, 5 select. True with `serial`
// set when an agency was chosen.
bool PickAgent(int mode, int& serial);

}  // namespace kd
