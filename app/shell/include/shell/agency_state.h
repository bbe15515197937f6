#pragma once
// Process-wide state of the shell: folders, the open agency's settings (those
// not already kept by the data layer in kd/data/current_agency.h and, per
// scheme, kd/data/scheme_agency.h) and the working period. Loaded when an
// agency opens, cleared when it closes.

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/paths.h>
#include <kd/data/scheme_agency.h>

#include <dao/value.h>

#include <optional>
#include <string>

namespace kd {

// Folders: the data folder is kd::gsDataFolder and the program folder
// kd::data::programFolder() (kd/data/paths.h, databases.h).
extern std::string gsDofrelFile;  // <program>/Dofrel.MDB, the shipped report definitions
extern std::string gsLanguage;    // "ENGLISH"

// Agency menu state: the number of the last AGENT row; 2 while only the
// built-in rows exist.
extern int gnAgencyMenuState;
extern int gnRptPopUpMode;

// The open agency (see also current_agency.h).
extern int gnAgntAgrp;           // its Agnt_Agrp: 2 for a group row
extern std::string gsAgntNo;     // data-file number text; "00" while none is open
extern std::string gsAgntCode;
extern int gnAgntCity;
extern int gnAgntBrncSno;
extern bool gbPnltyRound;
extern bool gbRDPnltyRule;
extern bool gbTDSRound;
// ASLAAS lots labelled and numbered by month rather than by day; the
// Form ASLAAS-6 printing choice sets it, false when the program starts.
extern bool gbAslassMonthWise;
extern dao::Currency gcStampVal;
extern dao::Date gdAgntLicEd;
extern dao::Date gdFinYearB;
extern dao::Date gdFinYearC;
extern bool gbAgntAsk1;          // the agency asks for a login password
extern bool gbAgntAsk2;
extern bool gbAgntAskECS;
// Stored in the agency row only; every opening of an agency clears them.
extern bool gbMultiLang;
extern bool gbPrHindiName;
extern std::string gsRptLanguage;
extern dao::Currency gcVerNo;    // Ver_No of the data-file owner's row

// Working period: the default date range of views and reports.
extern dao::Date gdPeriodFrom;
extern dao::Date gdPeriodUpto;

// The base date 31/12/1899 that stands for "no date" in the financial year.
dao::Date baseDate();

// Clears the open agency's identity (number, name, number text "00") and
// its agent's values per scheme.
void clearAgencyIdentity();

// What the agency form changes while it adds an agency: the numbers, the
// data-file number text and paths, the group flags and the settings of the
// agency in hand. The open agency stays open while another is added, so
// these are taken before the form starts and put back when it closes;
// otherwise the open agency would go on with the files of number "00" or
// of the new agency's group.
struct AgencyInHand {
    bool open = false;  // an agency's files were open
    std::string agntNo;
    std::int16_t selAgntSno = 0, agntSno = 0, dataAgntSno = 0;
    int agntAgrp = 0;
    bool groupMode = false, groupModeB = false;
    bool ask2 = false, askECS = false, multiLang = false, prHindiName = false;
    std::string rptLanguage;
    std::string agentFile, exportFile, reportFile, posFile;

    static AgencyInHand current();
    // Puts the values back when the agency that was open is still open;
    // false (nothing changed) when none was, or it was closed meanwhile.
    bool restore() const;
};

// Taken by CreateAgency for the agency form it opens; the form takes it
// over (and clears it) when it starts a new agency.
std::optional<AgencyInHand>& agencyBeforeCreation();

}  // namespace kd
