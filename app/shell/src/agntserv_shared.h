// What the agency's opening (agntserv.cpp) and its report-definition file
// (agntserv_reports.cpp) share.
#pragma once

#include <shell/agntserv.h>

#include <dao/dao.h>

#include <string>

namespace kd::AgntServ {

dao::Workspace workspace();
bool fileExists(const std::string& path);
// Closes the file when open and leaves the handle empty.
void closeDb(dao::Database& db);
void showEngineError(const dao::Error& e);

extern kit::ServiceSlot<DatabaseUpgrade> gDatabaseUpgrade;
extern kit::ServiceSlot<AgencyReportEngine> gAgencyReportEngine;
extern kit::ServiceSlot<ReportDefConversion> gReportDefConversion;
extern kit::ServiceSlot<SchemeFileUpkeep> gSchemeFileUpkeep;

}  // namespace kd::AgntServ
