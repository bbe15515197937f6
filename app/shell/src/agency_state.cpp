#include <shell/agency_state.h>

namespace kd {

std::string gsDofrelFile;
std::string gsLanguage = "ENGLISH";

int gnAgencyMenuState = 0;
int gnRptPopUpMode = 0;

int gnAgntAgrp = 0;
std::string gsAgntNo = "00";
std::string gsAgntCode;
int gnAgntCity = 0;
int gnAgntBrncSno = 0;
bool gbPnltyRound = false;
bool gbAslassMonthWise = false;
bool gbRDPnltyRule = false;
bool gbTDSRound = false;
dao::Currency gcStampVal = dao::Currency::fromWhole(1);
dao::Date gdAgntLicEd;
dao::Date gdFinYearB;
dao::Date gdFinYearC;
bool gbAgntAsk1 = false;
bool gbAgntAsk2 = false;
bool gbAgntAskECS = false;
bool gbMultiLang = false;
bool gbPrHindiName = false;
std::string gsRptLanguage;
dao::Currency gcVerNo;

dao::Date gdPeriodFrom;
dao::Date gdPeriodUpto;

dao::Date baseDate() { return dao::Date::fromYmd(1899, 12, 31); }

void clearAgencyIdentity()
{
    gsAgntNo = "00";
    gsAgntName.clear();
    gnAgntSno = 0;
    ClearSchemeAgencies();
}

AgencyInHand AgencyInHand::current()
{
    AgencyInHand a;
    a.open = gbAgencyOpen;
    a.agntNo = gsAgntNo;
    a.selAgntSno = gnSelAgntSno;
    a.agntSno = gnAgntSno;
    a.dataAgntSno = gnDataAgntSno;
    a.agntAgrp = gnAgntAgrp;
    a.groupMode = gbGroupMode;
    a.groupModeB = gbGroupModeB;
    a.ask2 = gbAgntAsk2;
    a.askECS = gbAgntAskECS;
    a.multiLang = gbMultiLang;
    a.prHindiName = gbPrHindiName;
    a.rptLanguage = gsRptLanguage;
    a.agentFile = gsAgentFile;
    a.exportFile = gsExportFile;
    a.reportFile = gsReportFile;
    a.posFile = gsPosFile;
    return a;
}

bool AgencyInHand::restore() const
{
    // A new group closes the open agency on its way (the group's files are
    // made with no agency open): then there is nothing to go back to.
    if (!open || !gbAgencyOpen) return false;
    gsAgntNo = agntNo;
    gnSelAgntSno = selAgntSno;
    gnAgntSno = agntSno;
    gnDataAgntSno = dataAgntSno;
    gnAgntAgrp = agntAgrp;
    gbGroupMode = groupMode;
    gbGroupModeB = groupModeB;
    gbAgntAsk2 = ask2;
    gbAgntAskECS = askECS;
    gbMultiLang = multiLang;
    gbPrHindiName = prHindiName;
    gsRptLanguage = rptLanguage;
    gsAgentFile = agentFile;
    gsExportFile = exportFile;
    gsReportFile = reportFile;
    gsPosFile = posFile;
    return true;
}

std::optional<AgencyInHand>& agencyBeforeCreation()
{
    static std::optional<AgencyInHand> held;
    return held;
}

}  // namespace kd
