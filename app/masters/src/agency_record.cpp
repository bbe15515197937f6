#include <masters/agency_record.h>
#include <masters/services.h>

#include <kd/data/agency_file.h>
#include <kd/data/lanctrl.h>
#include <kd/data/paths.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace kd {
std::string gsAdmnPswd;
std::string gsEntityWord = "Agency";
int gnCurrDecimals = 2;
std::string gsCurrUnit = "Rupees";
std::string gsCurrSubUnit = "Paise";
}  // namespace kd

namespace kd::masters {

namespace {

constexpr const char* kSource = "frmAgency";

std::string trim(const std::string& s)
{
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

std::string upper(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
    return s;
}

std::string text(const dao::Recordset& rs, const char* field)
{
    const dao::Variant v = rs.value(field);
    return v.isNull() ? std::string() : trim(v.toString());
}

std::int16_t number(const dao::Recordset& rs, const char* field, std::int16_t ifNull)
{
    const dao::Variant v = rs.value(field);
    return v.isNull() ? ifNull : v.toInt();
}

bool flag(const dao::Recordset& rs, const char* field)
{
    const dao::Variant v = rs.value(field);
    return !v.isNull() && v.toBool();
}

std::optional<dao::Date> dateOf(const dao::Recordset& rs, const char* field)
{
    const dao::Variant v = rs.value(field);
    if (v.isNull()) return std::nullopt;
    return v.toDate();
}

// A date the row may take: after 31/12/1899 and before 31/12/2199.
bool validDate(const std::optional<dao::Date>& d)
{
    return d && *d > dao::Date::fromYmd(1899, 12, 31) && *d < dao::Date::fromYmd(2199, 12, 31);
}

// An added AGENT row with the defaults every new agency or group starts with.
void addAgentRow(dao::Recordset& rs, std::int16_t key)
{
    const data::ProgramVersion ver = data::programVersion();
    rs.addNew();
    rs.setValue("Agnt_Sno", dao::Variant(key));
    for (const char* f : {"Agnt_PNum", "Nrml_Plcy", "Serv_Plcy", "Recd_Plcy", "Trfr_Plcy"})
        rs.setValue(f, dao::Variant(0));
    for (const char* f : {"Agnt_Ask1", "Agnt_Ask2", "Agnt_Ask3", "Agnt_Ask4", "Agnt_Ask5", "Agnt_AskECS"})
        rs.setValue(f, dao::Variant(false));
    rs.setValue("Ver_Major", dao::Variant(static_cast<std::int16_t>(ver.major)));
    rs.setValue("Ver_Minor", dao::Variant(static_cast<std::int16_t>(ver.minor)));
    rs.setValue("Ver_Revision", dao::Variant(static_cast<std::int16_t>(ver.revision)));
    rs.update();
}

// A number drawn for AGENT: refuses 0 (the service could not draw one) and
// numbers whose data files could not be named.
std::int16_t drawAgentNumber(dao::Database& db)
{
    const std::int32_t n = data::modDWLanCtrl::GetNextId(data::modDWLanCtrl::LanTablCode::Agent, 0, true, db);
    if (n <= 2) dao::raise(3000, kSource, "No new agency number could be drawn.");
    if (n > 9999) dao::raise(dao::err::Overflow, kSource, "Agency numbers are used up.");
    return static_cast<std::int16_t>(n);
}

void seekAgent(dao::Recordset& rs, std::int16_t key)
{
    rs.seek("=", {dao::Variant(key)});
    if (rs.noMatch()) dao::raise(dao::err::NoCurrentRecord, kSource, "Agency row not found.");
}

}  // namespace

dao::Date finYearBegin(dao::Date date)
{
    const int y = date.month() >= 4 ? date.year() : date.year() - 1;
    return dao::Date::fromYmd(y, 4, 1);
}

dao::Date finYearEnd(dao::Date begin)
{
    return dao::Date::fromYmd(begin.year() + 1, begin.month(), begin.day()).addDays(-1);
}

std::string getCompDescr(int compSno)
{
    gsEntityWord = compSno == 1 ? "Consultant" : compSno == 2 ? "Advisor" : "Agency";
    return gsEntityWord;
}

AgencyRecord newAgencyRecord(dao::Date runDate)
{
    AgencyRecord r;
    r.finYearB = finYearBegin(runDate);
    return r;
}

bool LoadAgencyRow(std::int16_t agntSno, AgencyRecord& r, dao::Database& db)
{
    dao::Recordset rs = db.openRecordset("AGENT", dao::RecordsetType::Table);
    rs.setIndex("O_AGNT_SNO");
    rs.seek("=", {dao::Variant(agntSno)});
    if (rs.noMatch()) {
        rs.close();
        return false;
    }
    r = AgencyRecord{};
    r.agntSno = rs.value("Agnt_Sno").toInt();
    r.title = number(rs, "Agnt_Title", 0);
    r.name = text(rs, "Agnt_Name");
    r.add1 = text(rs, "Agnt_Add1");
    r.add2 = text(rs, "Agnt_Add2");
    r.add3 = text(rs, "Agnt_Add3");
    r.add4 = text(rs, "Agnt_Add4");
    r.pinCd = text(rs, "Agnt_PinCd");
    r.club = number(rs, "Agnt_Club", 0);
    r.dob = dateOf(rs, "Agnt_DOB");
    if (!validDate(r.dob)) r.dob.reset();
    r.sex = text(rs, "Agnt_Sex") == "M" ? "M" : "F";
    r.eduQ = text(rs, "Agnt_EduQ");
    r.profQ = text(rs, "Agnt_ProfQ");
    r.licNo = text(rs, "Agnt_LicNo");
    r.licEd = dateOf(rs, "Agnt_LicED");
    if (!validDate(r.licEd)) r.licEd.reset();
    r.code = text(rs, "Agnt_Code");
    r.agrp = number(rs, "Agnt_Agrp", 0);
    r.brncSno = number(rs, "Brnc_Sno", 0);
    r.compSno = number(rs, "Comp_Sno", 0);
    r.city = number(rs, "Agnt_City", 0);
    r.phnO = text(rs, "Agnt_PhnO");
    r.phnR = text(rs, "Agnt_PhnR");
    r.mobil = text(rs, "Agnt_Mobil");
    r.pagNo = text(rs, "Agnt_PagNo");
    r.eMail = text(rs, "Agnt_EMail");
    r.faxNo = text(rs, "Agnt_FaxNo");
    if (auto d = dateOf(rs, "Fin_YearB")) r.finYearB = *d;
    r.since = dateOf(rs, "Agnt_Since");
    r.qualSince = dateOf(rs, "Agnt_Qual_Since");
    r.agntClass = number(rs, "Agnt_Class", 2);
    r.underDO = flag(rs, "Under_DO");
    if (r.underDO) {
        const dao::Variant v = rs.value("DO_Code");
        r.doCode = v.isNull() ? "0" : v.toString();
    }
    r.pnltyRound = flag(rs, "Pnlty_Round");
    r.rdPnltyRule = flag(rs, "RD_Pnlty_1To15Upto15_16ToLast_UptoLast");
    r.tdsRound = flag(rs, "TDS_Round");
    r.ask2 = flag(rs, "Agnt_Ask2");
    r.askECS = flag(rs, "Agnt_AskECS");
    const std::string lang = text(rs, "Ind_Language");
    r.language = lang.empty() ? "ENGLISH" : lang;
    rs.close();
    return true;
}

std::int16_t StoreAgency(AgencyRecord& r, int mode, dao::Database& db,
                         const std::map<int, AgentSchemeValues>& pending)
{
    std::int16_t key = r.agntSno;
    dao::inTransaction(db.workspace(), [&] {
        dao::Recordset rs = db.openRecordset("AGENT", dao::RecordsetType::Table);
        rs.setIndex("O_AGNT_SNO");
        if (mode == 1) {
            key = drawAgentNumber(db);
            addAgentRow(rs, key);
            seekAgent(rs, key);
            rs.edit();
            rs.setValue("Agnt_Class", dao::Variant(std::int16_t{2}));
            rs.update();
        }
        seekAgent(rs, key);
        rs.edit();
        auto put = [&](const char* f, const dao::Variant& v) { rs.setValue(f, v); };
        put("Agnt_Title", r.title);
        put("Agnt_Name", trim(r.name));
        put("Agnt_Add1", trim(r.add1));
        put("Agnt_Add2", trim(r.add2));
        put("Agnt_Add3", trim(r.add3));
        put("Agnt_Add4", trim(r.add4));
        for (const char* f : {"Agnt_NameH", "Agnt_Add1H", "Agnt_Add2H", "Agnt_Add3H", "Agnt_Add4H"})
            put(f, std::string());
        put("Agnt_Club", r.club);
        put("Agnt_PinCd", r.pinCd.substr(0, 6));
        if (validDate(r.dob)) put("Agnt_DOB", *r.dob);
        put("Agnt_Sex", r.sex);
        put("Agnt_EduQ", r.eduQ);
        put("Agnt_ProfQ", r.profQ);
        put("Agnt_LicNo", r.licNo);
        if (validDate(r.licEd)) put("Agnt_LicED", *r.licEd);
        put("Agnt_Code", trim(r.code));
        put("Agnt_Agrp", r.agrp);
        put("Brnc_Sno", r.brncSno);
        put("Comp_Sno", r.compSno);
        put("Agnt_City", r.city);
        put("Agnt_PhnO", trim(r.phnO));
        put("Agnt_PhnR", trim(r.phnR));
        put("Agnt_Mobil", trim(r.mobil));
        put("Pnlty_Round", r.pnltyRound);
        put("RD_Pnlty_1To15Upto15_16ToLast_UptoLast", r.rdPnltyRule);
        put("TDS_Round", r.tdsRound);
        put("Agnt_PagNo", trim(r.pagNo));
        put("Agnt_EMail", trim(r.eMail));
        put("Agnt_FaxNo", trim(r.faxNo));
        put("Fin_YearB", r.finYearB);
        put("Fin_YearC", finYearEnd(r.finYearB));
        put("Ver_No", dao::Currency::fromWhole(1));
        put("Agnt_Ask2", r.ask2);
        put("Agnt_AskECS", r.askECS);
        put("Multi_Lang", r.multiLang);
        put("Ind_Language", r.language);
        put("Pr_HindiName", r.prHindiName);
        put("DO_Code", r.doCode);
        put("Agnt_Class", r.agntClass);
        put("Under_DO", r.underDO);
        put("Agnt_Since", r.since ? *r.since : dao::Date());
        put("Agnt_Qual_Since", r.qualSince ? *r.qualSince : dao::Date());
        std::error_code ec;
        if (!r.logoPath.empty() && std::filesystem::is_regular_file(r.logoPath, ec)) {
            std::ifstream in(r.logoPath, std::ios::binary);
            dao::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (!bytes.empty()) put("Agnt_Logo", dao::Variant(std::move(bytes)));
        }
        rs.update();
        rs.close();
        if (mode == 1)
            for (const auto& [schemeMode, values] : pending) StoreAgentMaster(db, key, schemeMode, values);
    });
    r.agntSno = key;
    return key;
}

namespace {

// Empty, or starting with "*" or a character below it.
bool invalidStart(const std::string& name)
{
    return name.empty() || static_cast<unsigned char>(name[0]) <= '*';
}

// The first AGENT row whose name is `name` (case aside), if any.
std::optional<std::int16_t> agentNamed(const std::string& name, dao::Database& db)
{
    dao::Recordset rs = db.openRecordset("AGENT", dao::RecordsetType::Table);
    rs.setIndex("O_AGNT_NAME");
    rs.seek("=", {dao::Variant(name)});
    std::optional<std::int16_t> found;
    if (!rs.noMatch() && upper(text(rs, "Agnt_Name")) == upper(name)) found = rs.value("Agnt_Sno").toInt();
    rs.close();
    return found;
}

}  // namespace

std::string CheckAgencyName(const std::string& nameIn, int mode, std::int16_t selAgntSno,
                            const std::string& entityWord, dao::Database& db)
{
    const std::string name = trim(nameIn);
    if (invalidStart(name)) return entityWord + " Name!!..Invalid Character";
    const auto found = agentNamed(name, db);
    if (found && (mode == 1 || *found != selAgntSno)) return entityWord + " Name!!..Duplicate ";
    return {};
}

std::string CheckGroupName(const std::string& nameIn, dao::Database& db)
{
    const std::string name = trim(nameIn);
    if (invalidStart(name)) return "Group Name!!..Invalid Character";
    if (agentNamed(name, db)) return "Group Name!!..Duplicate..";
    return {};
}

std::int16_t StoreGroup(const GroupRecord& g, dao::Database& db)
{
    std::int16_t key = 0;
    dao::inTransaction(db.workspace(), [&] {
        dao::Recordset rs = db.openRecordset("AGENT", dao::RecordsetType::Table);
        rs.setIndex("O_AGNT_SNO");
        key = drawAgentNumber(db);
        addAgentRow(rs, key);
        seekAgent(rs, key);
        rs.edit();
        auto put = [&](const char* f, const dao::Variant& v) { rs.setValue(f, v); };
        put("Brnc_Sno", std::int16_t{0});
        put("Agnt_Code", std::string(" "));
        put("Agnt_Name", trim(g.name));
        put("Agnt_Add1", trim(g.add1));
        put("Agnt_Add2", trim(g.add2));
        put("Agnt_Add3", trim(g.add3));
        put("Agnt_Add4", trim(g.add4));
        put("Agnt_PinCd", g.pinCd.substr(0, 6));
        put("Agnt_Agrp", std::int16_t{2});
        put("Agnt_City", std::int16_t{0});
        put("Agnt_PhnO", trim(g.phnO));
        put("Agnt_PhnR", trim(g.phnR));
        put("Agnt_Mobil", trim(g.mobil));
        put("Agnt_PagNo", trim(g.pagNo));
        put("Agnt_EMail", trim(g.eMail));
        put("Agnt_FaxNo", trim(g.faxNo));
        put("ACapt_Sno", std::int16_t{2});
        put("Multi_Lang", false);
        put("Pr_HindiName", false);
        put("Ind_Language", std::string("HINDI"));
        put("Stamp_Val", dao::Currency::fromWhole(2));
        put("Ver_No", dao::Currency::fromWhole(1));
        put("Fin_YearB", g.finYearB);
        put("Fin_YearC", finYearEnd(g.finYearB));
        rs.update();
        rs.close();
        data::modDWLanCtrl::InitGroupLanRows(key, db);
    });
    // The files cannot be made inside the transaction (a new file cannot join
    // it); when they fail the committed row and counters are taken back.
    try {
        data::modLic2Cret::CreateAgencyFiles(data::AgntServ::GetAgencyNoText(key));
    } catch (...) {
        try {
            dao::inTransaction(db.workspace(), [&] {
                db.execute("DELETE FROM AGENT WHERE Agnt_Sno = ?", dao::opt::FailOnError, {dao::Variant(key)});
                data::modDWLanCtrl::DeleteGroupLanRows(key, db);
            });
        } catch (...) {
        }
        throw;
    }
    return key;
}

}  // namespace kd::masters
