#include <masters/individual.h>

#include "form_helpers.h"

#include <kd/data/databases.h>
#include <kd/data/datevalid.h>
#include <kd/data/lanctrl.h>
#include <shell/agency_state.h>
#include <ui/chngconf.h>
#include <ui/clientupkeep.h>
#include <ui/libmisc.h>
#include <widgets/messages.h>

#include <dao/text.h>

#include <cstdio>

namespace kd::masters {

namespace {

using data::ComnConvZenw::GetBaseDate;
using data::ComnConvZenw::IsInvalidDate;

std::string indvText(const dao::Variant& v) { return v.isNull() || v.isEmpty() ? std::string() : v.toString(); }
std::string indvTrimmed(const dao::Variant& v) { return dao::trim(indvText(v)); }
std::int16_t indvInt(const dao::Variant& v) { return v.isNull() || v.isEmpty() ? 0 : v.toInt(); }
std::int32_t indvLong(const dao::Variant& v) { return v.isNull() || v.isEmpty() ? 0 : v.toLong(); }
bool indvBool(const dao::Variant& v) { return !(v.isNull() || v.isEmpty()) && v.toBool(); }
dao::Currency indvMoney(const dao::Variant& v) { return v.isNull() || v.isEmpty() ? dao::Currency() : v.toCurrency(); }
dao::Date indvDate(const dao::Variant& v) { return IsInvalidDate(v) ? GetBaseDate() : v.toDate(); }

bool indvValidDate(dao::Date d) { return !IsInvalidDate(dao::Variant(d)); }
dao::Variant indvDateOrNull(dao::Date d) { return indvValidDate(d) ? dao::Variant(d) : dao::Variant(dao::Null); }
// Month and day, month first, as the birthday lists sort them.
std::string indvMonthDay(dao::Date d)
{
    if (!indvValidDate(d)) return "0000";
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d%02d", d.month(), d.day());
    return buf;
}

// Six loaded values against the six current ones: a change only when
// something was there before and a line differs beyond letter case.
bool indvAddressChanged(const std::string* const before[6], const std::string* const now[6])
{
    bool anyBefore = false;
    for (int i = 0; i < 6; ++i) anyBefore = anyBefore || !before[i]->empty();
    if (!anyBefore) return false;
    for (int i = 0; i < 6; ++i)
        if (!dao::iequals(*before[i], *now[i])) return true;
    return false;
}

// Raised inside a transaction for a row that is gone; told after it.
struct IndividualGone {};

const char* const kIndvAccountTables[][2] = {
    {"NscKvpTransaction", "Indv_Sno"}, {"DlyRD_Main", "Indv_Sno"},     {"FD_Main", "Indv_Sno"},
    {"MIS_Main", "Indv_Sno"},          {"PPF_Main", "Indv_Idno"},      {"RD_Main", "Indv_Sno"},
    {"SB_Main", "Indv_Sno"},           {"SCSS_MAIN", "Indv_Sno"},      {"SISMaster", "IndividualSNo"},
    {"SELFTRAN", "Indv_Sno"},
};

}  // namespace

void clsIndvData::init()
{
    nIndvSno = nFmlySno = nIndvHSno = 0;
    nFmlySnoId = nIndvCatg1 = nIndvCatg2 = nIndvCatg3 = nIndvCatg4 = nIndvCatg5 = 0;
    nIndvTPol = nIndvTtle = nIndvRlgn = 0;
    bIndvAskECS = false;
    nIndvCity = nCityLocat = nIndvBPlac = nReligion = nIndvNatio = nIndvOcc1 = 0;
    npFmlySno = npreFmlySno = 0;
    noIndvCity = noCityLocat = 0;
    iAgeProof = iMrgStat = -1;
    // The schedule number, ECS number, money, tax flag and dates are kept.
    for (std::string* s :
         {&sIndvName,     &sIndvPostN,     &sIndvFNam,    &sIndvSex,     &sIndvAdd1,       &sIndvAdd2,
          &sIndvAdd3,     &sIndvAdd4,      &sIndvPhnR,    &sIndvPhnO,    &sIndvMobil,      &sIndvPagNo,
          &sIndvEMail,    &sIndvFaxNo,     &sIndvOcc2,    &sIndvDsgn,    &sIndvSinc,       &sIndvINum,
          &sIndvENam,     &sIndvEdqu,      &sIndvPENm,    &sIndvDobMmDd, &sIndvDobAcMmDd,  &sIndvDoMMmDd,
          &sIndvExpir,    &sPrevIndvName,  &sPrevIndvPostNm, &soIndvAdd1, &soIndvAdd2,     &soIndvAdd3,
          &soIndvAdd4,    &soIndvPhnR,     &soIndvPhnO,   &sIndvPAdd1,   &sIndvPAdd2,      &sIndvPAdd3,
          &sIndvPAdd4,    &sIndvPPhnR,     &sIndvPPhnO,   &soIndvPAdd1,  &soIndvPAdd2,     &soIndvPAdd3,
          &soIndvPAdd4,   &soIndvPPhnR,    &soIndvPPhnO,  &sTxtIndvSex,  &sPanNo,          &sBankBranch,
          &sBankAcnt,     &sEmail2,        &sIndvIdMark,  &sBankName,    &sEmpAdd})
        s->clear();
}

// The answer to the address questions, asked before the save's transaction.
struct clsIndvUpdt::AddrAnswer {
    bool renamed = false;
    bool mailing = false;
    bool permanent = false;
    bool post = false;  // "Change in Address" and Yes to posting it
    dao::Date effective;
};

clsIndvUpdt::~clsIndvUpdt()
{
    if (tbl_ && tbl_.isOpen()) tbl_.close();
}

void clsIndvUpdt::init(dao::Database db)
{
    db_ = db;
    tbl_ = db_.openRecordset("INDIVIDUAL", dao::RecordsetType::Table);
    tbl_.setIndex("O_INDV_SNO");
}

bool clsIndvUpdt::seekSno(std::int32_t sno)
{
    tbl_.setIndex("O_INDV_SNO");
    tbl_.seek("=", {dao::Variant(static_cast<int>(sno))});
    return !tbl_.noMatch();
}

void clsIndvUpdt::missing(const char* method)
{
    const std::string where = std::string("clsIndvUpdt:") + method;
    ui::modLibMisc::ShowSysError(where, 1290);
    // Only reached when the program was not ended (a test's hook).
    dao::raise(1290, where, "Individual not found.");
}

void clsIndvUpdt::Store(clsIndvData& d, std::uint8_t nAddorEdit, std::int32_t nIndvSno)
{
    const dao::Date base = GetBaseDate();
    if (nAddorEdit == 1) {
        d.nIndvSno = 1;
        d.nFmlySno = d.nIndvHSno = 0;
        d.nFmlySnoId = d.nIndvCatg1 = d.nIndvCatg2 = d.nIndvCatg3 = d.nIndvCatg4 = d.nIndvCatg5 = 0;
        d.nIndvTPol = d.nIndvTtle = d.nIndvRlgn = 0;
        d.sIndvName.clear(), d.sIndvPostN.clear(), d.sIndvFNam.clear();
        d.sIndvSex = "M";
        d.sIndvScheduleNo.clear();
        d.bIndvAskECS = false;
        d.lngPECSIdNo = 0;
        for (std::string* s : {&d.sIndvAdd1, &d.sIndvAdd2, &d.sIndvAdd3, &d.sIndvAdd4, &d.sIndvPhnR, &d.sIndvPhnO,
                               &d.sIndvMobil, &d.sIndvPagNo, &d.sIndvEMail, &d.sIndvFaxNo, &d.sIndvOcc2,
                               &d.sIndvDsgn, &d.sIndvSinc, &d.sIndvINum, &d.sIndvENam, &d.sIndvEdqu, &d.sIndvPENm,
                               &d.sIndvExpir, &d.sPrevIndvName, &d.sPrevIndvPostNm, &d.soIndvAdd1, &d.soIndvAdd2,
                               &d.soIndvAdd3, &d.soIndvAdd4, &d.soIndvPhnR, &d.soIndvPhnO, &d.sIndvPAdd1,
                               &d.sIndvPAdd2, &d.sIndvPAdd3, &d.sIndvPAdd4, &d.sIndvPPhnR, &d.sIndvPPhnO,
                               &d.soIndvPAdd1, &d.soIndvPAdd2, &d.soIndvPAdd3, &d.soIndvPAdd4, &d.soIndvPPhnR,
                               &d.soIndvPPhnO, &d.sPanNo, &d.sBankBranch, &d.sBankAcnt, &d.sIndvIdMark,
                               &d.sBankName, &d.sEmpAdd})
            s->clear();
        d.nIndvCity = static_cast<std::int16_t>(kd::gnAgntCity);
        d.noIndvCity = d.nIndvCity;
        d.nCityLocat = d.noCityLocat = 0;
        d.nIndvBPlac = d.nIndvNatio = d.nIndvOcc1 = 0;
        d.cIndvInPm = d.cIndvDSer = dao::Currency();
        d.bIndvIcTx = false;
        d.dIndvDob = d.dIndvDobAc = d.dIndvDoM = d.dIndvDoExp = base;
        d.dPreIndvDob = d.dPreIndvDobAc = d.dPreIndvDoM = d.dPreIndvDoExpr = base;
        d.sIndvDobMmDd = d.sIndvDobAcMmDd = d.sIndvDoMMmDd = "0000";
        d.npFmlySno = 0;
        d.sEmail2 = "0";
        d.iAgeProof = d.iMrgStat = -1;
        return;
    }

    if (!seekSno(nIndvSno)) missing("Store");
    auto v = [&](const char* col) { return tbl_.value(col); };
    d.nIndvSno = nIndvSno;
    d.nFmlySno = indvLong(v("Fmly_Sno"));
    d.nIndvHSno = indvLong(v("Indv_HSno"));
    d.nFmlySnoId = indvInt(v("FmlySno_Id"));
    d.nIndvCatg1 = indvInt(v("Indv_Catg1"));
    d.nIndvCatg2 = indvInt(v("Indv_Catg2"));
    d.nIndvCatg3 = indvInt(v("Indv_Catg3"));
    d.nIndvCatg4 = indvInt(v("Indv_Catg4"));
    d.nIndvCatg5 = indvInt(v("Indv_Catg5"));
    d.nIndvTPol = indvInt(v("Indv_TPol"));
    d.nIndvTtle = indvInt(v("Indv_Ttle"));
    d.sIndvName = indvText(v("Indv_Name"));
    d.sIndvPostN = indvText(v("Indv_PostN"));
    d.sIndvFNam = indvText(v("Indv_FNam"));
    d.sIndvSex = indvTrimmed(v("Indv_Sex"));
    d.nIndvRlgn = indvInt(v("Indv_Rlgn"));
    d.sIndvScheduleNo = indvTrimmed(v("Indv_ScheduleNo"));
    d.bIndvAskECS = indvBool(v("Indv_AskECS"));
    d.lngPECSIdNo = indvLong(v("ECS_IdNo"));
    d.sIndvAdd1 = indvText(v("Indv_Add1"));
    d.sIndvAdd2 = indvText(v("Indv_Add2"));
    d.sIndvAdd3 = indvText(v("Indv_Add3"));
    d.sIndvAdd4 = indvText(v("Indv_Add4"));
    d.sIndvPhnR = indvText(v("Indv_PhnR"));
    d.sIndvPhnO = indvText(v("Indv_PhnO"));
    d.sIndvMobil = indvTrimmed(v("Indv_Mobil"));
    d.sIndvPagNo = indvTrimmed(v("Indv_PagNo"));
    d.sIndvEMail = indvTrimmed(v("Indv_EMail"));
    d.sIndvFaxNo = indvTrimmed(v("Indv_FaxNo"));
    d.nIndvCity = indvInt(v("Indv_City"));
    d.nCityLocat = indvInt(v("City_Locat"));
    d.nIndvBPlac = indvInt(v("Indv_BPlac"));
    d.nIndvNatio = indvInt(v("Indv_Natio"));
    d.nIndvOcc1 = indvInt(v("Indv_Occ1"));
    d.sIndvOcc2 = indvText(v("Indv_Occ2"));
    d.sIndvDsgn = indvText(v("Indv_Dsgn"));
    d.sIndvSinc = indvText(v("Indv_Sinc"));
    d.sIndvINum = indvText(v("Indv_INum"));
    d.cIndvInPm = indvMoney(v("Indv_InPm"));
    d.bIndvIcTx = indvBool(v("Indv_IcTx"));
    d.sIndvENam = indvText(v("Indv_ENam"));
    d.cIndvDSer = indvMoney(v("Indv_DSer"));
    d.sIndvEdqu = indvText(v("Indv_Edqu"));
    d.sIndvPENm = indvText(v("Indv_PENm"));
    d.sIndvDobMmDd = indvText(v("IndvDob_MmDd"));
    d.sIndvDobAcMmDd = indvText(v("IndvDobAc_MmDd"));
    d.sIndvDoMMmDd = indvText(v("IndvDoM_MmDd"));
    d.sIndvExpir = indvText(v("Indv_Expir"));
    d.sPanNo = indvText(v("Indv_PanNo"));
    d.sBankBranch = indvText(v("Bank_Branch"));
    d.sBankAcnt = indvText(v("Indv_BankAcnt"));
    d.sEmail2 = indvText(v("Indv_Email2"));
    d.sIndvIdMark = indvText(v("Indv_Idty"));
    d.sBankName = indvText(v("Indv_Bank"));
    d.sEmpAdd = indvText(v("Indv_AddO"));
    const dao::Variant ageProof = v("Indv_AgeProof");
    d.iAgeProof = ageProof.isNull() || ageProof.isEmpty() ? -1 : ageProof.toInt();
    const dao::Variant mrgStat = v("Indv_MStat");
    d.iMrgStat = mrgStat.isNull() || mrgStat.isEmpty() ? -1 : mrgStat.toInt();

    d.dIndvDob = d.dPreIndvDob = indvDate(v("Indv_Dob"));
    d.dIndvDobAc = d.dPreIndvDobAc = indvDate(v("Indv_DobAc"));
    d.dIndvDoM = d.dPreIndvDoM = indvDate(v("Indv_DoM"));
    d.dIndvDoExp = d.dPreIndvDoExpr = indvDate(v("Indv_DoExp"));

    d.npFmlySno = d.nFmlySno;
    d.sPrevIndvName = dao::trim(d.sIndvName);
    d.sPrevIndvPostNm = d.sIndvPostN;
    d.soIndvAdd1 = d.sIndvAdd1, d.soIndvAdd2 = d.sIndvAdd2, d.soIndvAdd3 = d.sIndvAdd3, d.soIndvAdd4 = d.sIndvAdd4;
    d.soIndvPhnR = d.sIndvPhnR, d.soIndvPhnO = d.sIndvPhnO;
    d.noIndvCity = d.nIndvCity, d.noCityLocat = d.nCityLocat;

    std::string* perm[6] = {&d.sIndvPAdd1, &d.sIndvPAdd2, &d.sIndvPAdd3, &d.sIndvPAdd4, &d.sIndvPPhnR, &d.sIndvPPhnO};
    std::string* permWas[6] = {&d.soIndvPAdd1, &d.soIndvPAdd2, &d.soIndvPAdd3,
                               &d.soIndvPAdd4, &d.soIndvPPhnR, &d.soIndvPPhnO};
    for (std::string* s : perm) s->clear();
    dao::Recordset padd = detail::openTable(db_, "INDV_PADD", "O_INDVPADD_SNO");
    padd.seek("=", {dao::Variant(static_cast<int>(nIndvSno))});
    if (!padd.noMatch()) {
        const char* cols[6] = {"Indv_PAdd1", "Indv_PAdd2", "Indv_PAdd3", "Indv_PAdd4", "Indv_PPhnR", "Indv_PPhnO"};
        for (int i = 0; i < 6; ++i) *perm[i] = indvText(padd.value(cols[i]));
    }
    padd.close();
    for (int i = 0; i < 6; ++i) *permWas[i] = *perm[i];
}

std::int32_t clsIndvUpdt::newIndvSno()
{
    const std::int32_t n = data::modDWLanCtrl::GetNextId(data::modDWLanCtrl::LanTablCode::Individual, 0, true);
    // No number: the save is rolled back whole.
    if (n <= 0) dao::raise(3052, "clsIndvUpdt:NewIndvSno", "No individual number could be drawn.");
    tbl_.addNew();
    tbl_.setValue("Indv_Sno", dao::Variant(static_cast<int>(n)));
    tbl_.setValue("Indv_Name", std::string());
    tbl_.setValue("Indv_TPol", dao::Variant(std::int16_t{0}));
    tbl_.setValue("Indv_Sele", std::string());
    tbl_.update();
    seekSno(n);
    return n;
}

void clsIndvUpdt::writeIndvFields(const clsIndvData& d)
{
    auto put = [&](const char* col, dao::Variant v) { tbl_.setValue(col, std::move(v)); };
    auto putText = [&](const char* col, const std::string& s) { put(col, dao::Variant(dao::trim(s))); };
    put("Fmly_Sno", static_cast<int>(d.nFmlySno));
    put("FmlySno_Id", d.nFmlySnoId);
    putText("Indv_Add1", d.sIndvAdd1);
    putText("Indv_Add2", d.sIndvAdd2);
    putText("Indv_Add3", d.sIndvAdd3);
    putText("Indv_Add4", d.sIndvAdd4);
    putText("Indv_PhnR", d.sIndvPhnR);
    putText("Indv_PhnO", d.sIndvPhnO);
    putText("Indv_Mobil", d.sIndvMobil);
    putText("Indv_PagNo", d.sIndvPagNo);
    putText("Indv_EMail", d.sIndvEMail);
    putText("Indv_FaxNo", d.sIndvFaxNo);
    put("Indv_City", d.nIndvCity);
    put("City_Locat", d.nCityLocat);
    put("Indv_Catg1", d.nIndvCatg1);
    put("Indv_Catg2", d.nIndvCatg2);
    put("Indv_Catg3", d.nIndvCatg3);
    put("Indv_Catg4", d.nIndvCatg4);
    put("Indv_Catg5", d.nIndvCatg5);
    put("Indv_BPlac", d.nIndvBPlac);
    put("Indv_Natio", d.nIndvNatio);
    put("Indv_Rlgn", d.nIndvRlgn);
    put("Indv_AskECS", d.bIndvAskECS);
    put("ECS_IdNo", static_cast<int>(d.lngPECSIdNo));
    put("Indv_Sele", std::string());
    put("Indv_PanNo", d.sPanNo);
    put("Bank_Branch", d.sBankBranch);
    put("Indv_BankAcnt", d.sBankAcnt);
    put("Indv_Bank", d.sBankName);
    put("Indv_Email2", d.sEmail2);
    put("Indv_Idty", d.sIndvIdMark);
    put("Indv_MStat", static_cast<std::uint8_t>(d.iMrgStat == -1 ? 0 : d.iMrgStat));
    put("Indv_AgeProof", static_cast<std::uint8_t>(d.iAgeProof == -1 ? 0 : d.iAgeProof));
    put("Indv_AddO", d.sEmpAdd);
    for (const char* col : {"Indv_NameH", "Indv_PostNH", "Indv_FNamH", "Indv_Add1H", "Indv_Add2H", "Indv_Add3H",
                            "Indv_Add4H"})
        put(col, std::string());
}

void clsIndvUpdt::updtHusbandRow(clsIndvData& d)
{
    if (!seekSno(d.nIndvHSno)) return;
    d.nFmlySnoId = ui::modComnNscL::CountFmlyMembers(d.nFmlySno, tbl_);
    ui::modComnNscL::UpdFmlyMemberCount(1, dao::Variant(static_cast<int>(d.nFmlySno)),
                                        dao::Variant(static_cast<int>(d.npFmlySno)));
    seekSno(d.nIndvHSno);
    tbl_.edit();
    writeIndvFields(d);
    tbl_.update();
    seekSno(d.nIndvHSno);
}

clsIndvUpdt::AddrAnswer clsIndvUpdt::askAddrChange(const clsIndvData& d, std::uint8_t nAddorEdit) const
{
    AddrAnswer a;
    if (nAddorEdit != 2) return a;
    a.renamed = (!d.sPrevIndvName.empty() && !dao::iequals(d.sPrevIndvName, d.sIndvName)) ||
                (!d.sPrevIndvPostNm.empty() && !dao::iequals(d.sPrevIndvPostNm, d.sIndvPostN));
    const std::string* const mWas[6] = {&d.soIndvAdd1, &d.soIndvAdd2, &d.soIndvAdd3,
                                        &d.soIndvAdd4, &d.soIndvPhnR,  &d.soIndvPhnO};
    const std::string* const mNow[6] = {&d.sIndvAdd1, &d.sIndvAdd2, &d.sIndvAdd3,
                                        &d.sIndvAdd4, &d.sIndvPhnR, &d.sIndvPhnO};
    const std::string* const pWas[6] = {&d.soIndvPAdd1, &d.soIndvPAdd2, &d.soIndvPAdd3,
                                        &d.soIndvPAdd4, &d.soIndvPPhnR, &d.soIndvPPhnO};
    const std::string* const pNow[6] = {&d.sIndvPAdd1, &d.sIndvPAdd2, &d.sIndvPAdd3,
                                        &d.sIndvPAdd4, &d.sIndvPPhnR, &d.sIndvPPhnO};
    a.mailing = indvAddressChanged(mWas, mNow);
    a.permanent = indvAddressChanged(pWas, pNow);
    if (!a.mailing && !a.permanent) return a;
    ui::gbAddrChange = false;
    ui::gdAddrChangeDate = detail::runDate();
    ui::frmChngConf::Show();
    if (!ui::gbAddrChange) return a;
    if (widgets::MsgBox("Post Changes in Address change File", widgets::msgbox::YesNo | widgets::msgbox::Question,
                        detail::kTitle) != widgets::msgbox::Yes)
        return a;
    a.post = true;
    a.effective = ui::gdAddrChangeDate;
    return a;
}

void clsIndvUpdt::postAddrChange(const clsIndvData& d, std::uint8_t nAddorEdit, const AddrAnswer& a)
{
    if (nAddorEdit != 2) return;
    const dao::Variant sno(static_cast<int>(d.nIndvSno));
    if (a.renamed)
        db_.execute("UPDATE INDV_OADD SET Indv_Name = ?, Indv_PostN = ? WHERE Indv_Sno = ?", dao::opt::None,
                    {dao::Variant(d.sIndvName), dao::Variant(d.sIndvPostN), sno});
    if (!a.post) return;
    auto writeRow = [&](const char* kind, const std::string* const lines[6]) {
        IndvOldAddress was;
        was.nIndvSno = d.nIndvSno;
        was.sIndvName = d.sIndvName;
        for (int i = 0; i < 6; ++i) was.lines[i] = *lines[i];
        was.nIndvCity = d.noIndvCity;
        was.nCityLocat = d.noCityLocat;
        PostIndvOldAddress(db_, was, a.effective, kind);
    };
    if (a.mailing) {
        const std::string* const was[6] = {&d.soIndvAdd1, &d.soIndvAdd2, &d.soIndvAdd3,
                                           &d.soIndvAdd4, &d.soIndvPhnR,  &d.soIndvPhnO};
        writeRow("M", was);
    }
    if (a.permanent) {
        const std::string* const was[6] = {&d.soIndvPAdd1, &d.soIndvPAdd2, &d.soIndvPAdd3,
                                           &d.soIndvPAdd4, &d.soIndvPPhnR, &d.soIndvPPhnO};
        writeRow("P", was);
    }
}

void PostIndvOldAddress(dao::Database& db, const IndvOldAddress& was, dao::Date effective, const char* kind)
{
    dao::Recordset oadd = detail::openTable(db, "INDV_OADD", "O_INDVA_SNO");
    // An older file may still have narrower lines: what does not fit is cut,
    // never a failed save.
    auto fit = [&](const char* col, const std::string& s) {
        const int size = oadd.field(col).size();
        return dao::Variant(size > 0 && static_cast<int>(s.size()) > size ? s.substr(0, size) : s);
    };
    const dao::Variant sno(static_cast<int>(was.nIndvSno));
    oadd.seek("=", {sno, dao::Variant(effective), dao::Variant(kind)});
    if (oadd.noMatch()) {
        oadd.addNew();
        oadd.setValue("Indv_Sno", sno);
        oadd.setValue("Chng_Date", dao::Variant(effective));
        oadd.setValue("Indv_MorP", dao::Variant(kind));
    } else {
        oadd.edit();
    }
    oadd.setValue("Indv_Name", fit("Indv_Name", was.sIndvName));
    const char* cols[6] = {"Indv_Add1", "Indv_Add2", "Indv_Add3", "Indv_Add4", "Indv_PhnR", "Indv_PhnO"};
    for (int i = 0; i < 6; ++i) oadd.setValue(cols[i], fit(cols[i], was.lines[i]));
    oadd.setValue("Indv_City", dao::Variant(was.nIndvCity));
    oadd.setValue("City_Locat", dao::Variant(was.nCityLocat));
    oadd.update();
    oadd.close();
}

void clsIndvUpdt::Update(clsIndvData& d, std::uint8_t nAddorEdit)
{
    {
        // Another user may have stored the same client meanwhile.
        dao::Recordset dup = db_.openRecordset(
            "SELECT Indv_Sno FROM INDIVIDUAL WHERE upper(trim(Indv_Name)) = ? AND upper(trim(ifnull(Indv_PostN, ''))) = ?",
            dao::RecordsetType::Snapshot, dao::opt::None,
            {dao::Variant(dao::upper(dao::trim(d.sIndvName))), dao::Variant(dao::upper(dao::trim(d.sIndvPostN)))});
        std::int32_t other = 0;
        for (; !dup.eof() && other == 0; dup.moveNext()) {
            const std::int32_t n = dup.value("Indv_Sno").toLong();
            if (n != d.nIndvSno) other = n;
        }
        dup.close();
        if (other != 0) {
            detail::infoBox("Individual Name!!..Same Individual Added by other User");
            d.nIndvSno = other;
            return;
        }
    }
    const AddrAnswer answer = askAddrChange(d, nAddorEdit);

    tbl_.setIndex("O_INDV_SNO");
    clsIndvData work = d;  // the record changes only once the save has committed
    try {
        dao::inTransaction(db_.workspace(), [&] {
            if (nAddorEdit == 1) {
                work.nIndvSno = newIndvSno();
                work.nFmlySnoId = ui::modComnNscL::CountFmlyMembers(work.nFmlySno, tbl_);
            } else {
                if (!seekSno(work.nIndvSno)) throw IndividualGone{};
                if (work.npFmlySno != work.nFmlySno)
                    work.nFmlySnoId = ui::modComnNscL::CountFmlyMembers(work.nFmlySno, tbl_);
            }
            ui::modComnNscL::UpdFmlyMemberCount(nAddorEdit == 1 ? 1 : 2, dao::Variant(static_cast<int>(work.nFmlySno)),
                                                dao::Variant(static_cast<int>(work.npFmlySno)));
            seekSno(work.nIndvSno);
            tbl_.edit();
            const std::string name = dao::trim(work.sIndvName);
            const std::string post = dao::trim(work.sIndvPostN);
            tbl_.setValue("Indv_Ttle", dao::Variant(work.nIndvTtle));
            tbl_.setValue("Indv_Name", dao::Variant(name));
            tbl_.setValue("Indv_PostN", dao::Variant(post));
            tbl_.setValue("Indv_NmPst", dao::Variant(name + " " + post));
            tbl_.setValue("Indv_Sex", dao::Variant(work.sIndvSex));
            tbl_.setValue("Indv_ScheduleNo", dao::Variant(work.sIndvScheduleNo));
            tbl_.setValue("Indv_FNam", dao::Variant(work.sIndvFNam));
            tbl_.setValue("Indv_HSno", dao::Variant(static_cast<int>(work.nIndvHSno)));
            tbl_.setValue("Indv_Occ1", dao::Variant(work.nIndvOcc1));
            tbl_.setValue("Indv_Occ2", dao::Variant(work.sIndvOcc2));
            tbl_.setValue("Indv_Dsgn", dao::Variant(work.sIndvDsgn));
            tbl_.setValue("Indv_INum", dao::Variant(work.sIndvINum));
            tbl_.setValue("Indv_Sinc", dao::Variant(work.sIndvSinc));
            tbl_.setValue("Indv_DSer", dao::Variant(work.cIndvDSer));
            tbl_.setValue("Indv_InPm", dao::Variant(work.cIndvInPm));
            tbl_.setValue("Indv_Edqu", dao::Variant(work.sIndvEdqu));
            tbl_.setValue("Indv_ENam", dao::Variant(work.sIndvENam));
            tbl_.setValue("Indv_PENm", dao::Variant(work.sIndvPENm));
            tbl_.setValue("Indv_IcTx", dao::Variant(work.bIndvIcTx));
            tbl_.setValue("Indv_Dob", indvDateOrNull(work.dIndvDob));
            tbl_.setValue("Indv_DobAc", indvDateOrNull(work.dIndvDobAc));
            tbl_.setValue("Indv_DoM", indvDateOrNull(work.dIndvDoM));
            work.sIndvDobMmDd = indvMonthDay(work.dIndvDob);
            work.sIndvDobAcMmDd = indvMonthDay(work.dIndvDobAc);
            work.sIndvDoMMmDd = indvMonthDay(work.dIndvDoM);
            tbl_.setValue("IndvDob_MmDd", dao::Variant(work.sIndvDobMmDd));
            tbl_.setValue("IndvDobAc_MmDd", dao::Variant(work.sIndvDobAcMmDd));
            tbl_.setValue("IndvDoM_MmDd", dao::Variant(work.sIndvDoMMmDd));
            tbl_.setValue("Indv_DoExp", indvDateOrNull(work.dIndvDoExp));
            work.sIndvExpir = indvValidDate(work.dIndvDoExp) ? "D" : " ";
            tbl_.setValue("Indv_Expir", dao::Variant(work.sIndvExpir));
            tbl_.setValue("Indv_TPol", dao::Variant(work.nIndvTPol));
            writeIndvFields(work);
            tbl_.update();
            seekSno(work.nIndvSno);

            if (work.addrModified)
                ui::SaveIndvPermAddress(work.nIndvSno, work.sIndvPAdd1, work.sIndvPAdd2, work.sIndvPAdd3,
                                        work.sIndvPAdd4, work.sIndvPPhnO, work.sIndvPPhnR);
            if (work.isAddedHusband) {
                work.isAddedHusband = false;
                updtHusbandRow(work);
            }
            postAddrChange(work, nAddorEdit, answer);
        });
    } catch (const IndividualGone&) {
        missing("Update");
    }
    d = work;
}

bool clsIndvUpdt::Delete(clsIndvData& d)
{
    if (kd::gdbPos && kd::gdbPos.isOpen() && !IndividualAccountTable(kd::gdbPos, d.nIndvSno).empty()) {
        detail::infoBox("A/c(s) Exists Deletion not allowed");
        return false;
    }
    try {
        dao::inTransaction(db_.workspace(), [&] {
            if (!seekSno(d.nIndvSno)) throw IndividualGone{};
            tbl_.deleteRecord();
        });
    } catch (const IndividualGone&) {
        missing("Delete");
    }
    return true;
}

std::string IndividualAccountTable(dao::Database& scheme, std::int32_t indvSno)
{
    for (const auto& t : kIndvAccountTables) {
        if (!scheme.hasTable(t[0])) continue;
        dao::Recordset rs = scheme.openRecordset(std::string("SELECT Count(*) AS N FROM [") + t[0] + "] WHERE [" +
                                                     t[1] + "] = ?",
                                                 dao::RecordsetType::Snapshot, dao::opt::None,
                                                 {dao::Variant(static_cast<int>(indvSno))});
        const long n = rs.value("N").toLong();
        rs.close();
        if (n > 0) return t[0];
    }
    return {};
}

}  // namespace kd::masters
