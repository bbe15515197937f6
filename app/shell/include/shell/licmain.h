#pragma once
// The small routines the start-up and the agency services call after every
// change of agency: caption, data menus, agency menu states, the short-date
// check and the closing of the data files.

#include <string>

namespace kd::modLicMain {

// "KALVO DUNET (Ver m.n.r)", then " - <agency>" and " (Agency Group)" for an open group.
std::string MainCaption();
void SetMainCaption();
void ShowDataMenus(bool visible);
void SetAgencyMenuItems(bool selectEnabled, bool createEnabled, bool modifyEnabled, bool item5Visible,
                        bool item6Visible);
void SetAgencyMenu();
bool EnableAgencyMenus();
// True when the short-date pattern has a four-digit year (the text after
// its last "/", or the whole pattern, has at least four characters).
bool ShortDateHasFullYear(const std::string& pattern);
void CheckShortDate();
// The open agency's files.
void CloseDataFiles();
// Every data file the program holds: the agency's, the common file and the rates.
void CloseAllDataFiles();
void DoNothing();

}  // namespace kd::modLicMain
