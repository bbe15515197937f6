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

}  // namespace kd
