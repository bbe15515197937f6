/*
 * Moves agencies and agency groups between their records and the AGENT table, and checks what is
 * entered for them. Both kinds share the table and its number series; a row whose Agnt_Agrp is 2
 * is a group, and a member agency carries its group's number there. Each kind has a row map saying
 * how columns are read and written, and a record object that finds and updates rows through it.
 * Storing a new row means drawing a number, adding a row of defaults and updating it through the
 * map, in one transaction. The Check functions return an empty string when the value passes and
 * otherwise the message to show.
 */
#include <masters/agency_record.h>
#include <masters/services.h>

#include "form_helpers.h"

#include <kd/data/agency_file.h>
#include <kd/data/common_tables.h>
#include <kd/data/lanctrl.h>
#include <kd/data/paths.h>

#include <dao/text.h>
#include <sorvik/libremote.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace kd {
std::string gsAdmnPswd;
// Process-wide and rewritten by each call of getCompDescr. Code that needs the former word later
// has to copy it first, as frmAgency does.
std::string gsEntityWord = "Agency";
int gnCurrDecimals = 2;
std::string gsCurrUnit = "Rupees";
std::string gsCurrSubUnit = "Paise";
}  // namespace kd

namespace kd::masters {

namespace {

constexpr const char* kSource = "frmAgency";

using dao::trim;

std::string text(const dao::Recordset& rs, const char* field)
{
    const dao::Variant v = rs.value(field);
    return v.isNull() ? std::string() : trim(v.toString());
}

// A date the row may take: after 31/12/1899 and before 31/12/2199.
bool validDate(const std::optional<dao::Date>& d)
{
    // Both ends are shut out: 1/1/1900 and 30/12/2199 are the first and last dates that pass. No
    // date at all fails too.
    return d && *d > dao::Date::fromYmd(1899, 12, 31) && *d < dao::Date::fromYmd(2199, 12, 31);
}

// An added AGENT row with the defaults every new agency or group starts with.
void addAgentRow(dao::Recordset& rs, std::int16_t key)
{
    // Saves a bare row at once, so the caller's record update finds one under this number. It is
    // meant to run inside the caller's transaction, which takes the row away again if a later step
    // fails.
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
    // 1 and 2 are refused along with 0: 2 is the value that marks a group in Agnt_Agrp, so no
    // agency or group may be given it.
    if (n <= 2) dao::raise(3000, kSource, "No new agency number could be drawn.");
    // 9999 is the last number accepted, and 10000 raises. The bound also keeps the cast to 16 bits
    // below from changing the value.
    if (n > 9999) dao::raise(dao::err::Overflow, kSource, "Agency numbers are used up.");
    return static_cast<std::int16_t>(n);
}

void seekAgent(dao::Recordset& rs, std::int16_t key)
{
    // Expects a recordset whose index is O_AGNT_SNO. A missing row raises, so a caller never goes
    // on to edit without a current row.
    rs.seek("=", {dao::Variant(key)});
    if (rs.noMatch()) dao::raise(dao::err::NoCurrentRecord, kSource, "Agency row not found.");
}

using AgencyColumn = dao::RowMap<AgencyRecord>::Column;

// Dates of birth and licence end: a date outside the row's range reads as
// none, and none leaves the stored date as it is.
AgencyColumn agencyCheckedDate(const char* column, std::optional<dao::Date> AgencyRecord::*member)
{
    using R = AgencyRecord;
    return AgencyColumn{column,
                        [member](R& r, const dao::Variant& v) {
                            std::optional<dao::Date> d;
                            if (!v.isNull()) d = v.toDate();
                            r.*member = validDate(d) ? d : std::nullopt;
                        },
                        [member](const R& r) -> std::optional<dao::Variant> {
                            // Returning no value leaves the column out of the write. An empty or
                            // out-of-range date therefore cannot replace a good one.
                            if (!validDate(r.*member)) return std::nullopt;
                            return dao::Variant(*(r.*member));
                        }};
}

// Since-dates: none is written as the zero date.
AgencyColumn agencySinceDate(const char* column, std::optional<dao::Date> AgencyRecord::*member)
{
    using R = AgencyRecord;
    // Here the writer returns a value in both cases, so emptying a since-date does replace the
    // stored one. Read back, it is the zero date and not none, which the form treats as an empty
    // box.
    return AgencyColumn{column,
                        [member](R& r, const dao::Variant& v) {
                            r.*member = v.isNull() ? std::nullopt : std::optional<dao::Date>(v.toDate());
                        },
                        [member](const R& r) -> std::optional<dao::Variant> {
                            return dao::Variant((r.*member).value_or(dao::Date()));
                        }};
}

}  // namespace

// One map serves both the table and the form: loading and storing go through it, and frmAgency
// uses it to fill and read its boxes, so column names must agree with the form's description. The
// number is read-only here and serves as the key. Fin_YearC has no reader, as it is worked out
// from Fin_YearB at each write. Columns such as Agnt_Logo and Ver_No are not mapped; StoreAgency
// writes them itself.
const dao::RowMap<AgencyRecord>& agencyRowMap()
{
    using R = AgencyRecord;
    using Column = dao::RowMap<R>::Column;
    constexpr int trimmed = dao::col::Trim;
    constexpr int readTrimmed = dao::col::TrimOnRead;
    static const dao::RowMap<R> map =
        dao::RowMap<R>()
            .add("Agnt_Sno", &R::agntSno, {.flags = dao::col::ReadOnly})
            .add("Agnt_Title", &R::title)
            .add("Agnt_Name", &R::name, {.flags = trimmed})
            .add("Agnt_Add1", &R::add1, {.flags = trimmed})
            .add("Agnt_Add2", &R::add2, {.flags = trimmed})
            .add("Agnt_Add3", &R::add3, {.flags = trimmed})
            .add("Agnt_Add4", &R::add4, {.flags = trimmed})
            .add("Agnt_Club", &R::club)
            .add("Agnt_PinCd", &R::pinCd, {.flags = readTrimmed, .maxChars = 6})
            .add(agencyCheckedDate("Agnt_DOB", &R::dob))
            .add(Column{"Agnt_Sex",
                        [](R& r, const dao::Variant& v) {
                            // Anything but "M", null included, reads as "F", so the record holds
                            // one of the two after a read.
                            r.sex = !v.isNull() && trim(v.toString()) == "M" ? "M" : "F";
                        },
                        [](const R& r) -> std::optional<dao::Variant> { return dao::Variant(r.sex); }})
            .add("Agnt_EduQ", &R::eduQ, {.flags = readTrimmed})
            .add("Agnt_ProfQ", &R::profQ, {.flags = readTrimmed})
            .add("Agnt_LicNo", &R::licNo, {.flags = readTrimmed})
            .add(agencyCheckedDate("Agnt_LicED", &R::licEd))
            .add("Agnt_Code", &R::code, {.flags = trimmed})
            .add("Agnt_Agrp", &R::agrp)
            .add("Brnc_Sno", &R::brncSno)
            .add("Comp_Sno", &R::compSno)
            .add("Agnt_City", &R::city)
            .add("Agnt_PhnO", &R::phnO, {.flags = trimmed})
            .add("Agnt_PhnR", &R::phnR, {.flags = trimmed})
            .add("Agnt_Mobil", &R::mobil, {.flags = trimmed})
            .add("Pnlty_Round", &R::pnltyRound)
            .add("RD_Pnlty_1To15Upto15_16ToLast_UptoLast", &R::rdPnltyRule)
            .add("TDS_Round", &R::tdsRound)
            .add("Agnt_PagNo", &R::pagNo, {.flags = trimmed})
            .add("Agnt_EMail", &R::eMail, {.flags = trimmed})
            .add("Agnt_FaxNo", &R::faxNo, {.flags = trimmed})
            .add("Fin_YearB", &R::finYearB)
            .add(Column{"Fin_YearC", {},
                        [](const R& r) -> std::optional<dao::Variant> { return dao::Variant(finYearEnd(r.finYearB)); }})
            .add("Agnt_Ask2", &R::ask2)
            .add("Agnt_AskECS", &R::askECS)
            .add("Multi_Lang", &R::multiLang)
            .add(Column{"Ind_Language",
                        [](R& r, const dao::Variant& v) {
                            const std::string lang = v.isNull() ? std::string() : trim(v.toString());
                            // A null or blank language reads as "ENGLISH", so the next store
                            // writes that word into the row.
                            r.language = lang.empty() ? "ENGLISH" : lang;
                        },
                        [](const R& r) -> std::optional<dao::Variant> { return dao::Variant(r.language); }})
            .add("Pr_HindiName", &R::prHindiName)
            .add("Agnt_Class", &R::agntClass, {.ifNull = 2})
            .add("Under_DO", &R::underDO)
            // Read after Under_DO: the code only counts for an agency under a DO.
            .add(Column{"DO_Code",
                        [](R& r, const dao::Variant& v) {
                            // With Under_DO off the stored code is ignored and the record keeps
                            // the value it had. With it on, null becomes "0".
                            if (r.underDO) r.doCode = v.isNull() ? "0" : v.toString();
                        },
                        [](const R& r) -> std::optional<dao::Variant> { return dao::Variant(r.doCode); }})
            .add(agencySinceDate("Agnt_Since", &R::since))
            .add(agencySinceDate("Agnt_Qual_Since", &R::qualSince));
    return map;
}

const data::Record<AgencyRecord>& agencyRecord()
{
    static const data::Record<AgencyRecord> agencies(data::tblAGENT(), agencyRowMap(), {}, "O_AGNT_SNO");
    return agencies;
}

// The financial year starts on 1 April, so January to March belong to the year before: 15/3/2024
// gives 1/4/2023, and 1/4/2024 gives itself.
dao::Date finYearBegin(dao::Date date)
{
    const int y = date.month() >= 4 ? date.year() : date.year() - 1;
    return dao::Date::fromYmd(y, 4, 1);
}

dao::Date finYearEnd(dao::Date begin) { return yearLessADay(begin); }

// Goes to the same day a year on and then one day back: 1/4/2023 leads to 1/4/2024 and so to
// 31/3/2024. The library object is made once and kept for later calls.
dao::Date yearLessADay(dao::Date from)
{
    static sorvik::LibRemote lib;
    return lib.NextYear(from).addDays(-1);
}

// Sets the global word as well as returning it, so it is no plain query. Numbers other than 1 and
// 2, 0 included, give "Agency".
std::string getCompDescr(int compSno)
{
    gsEntityWord = compSno == 1 ? "Consultant" : compSno == 2 ? "Advisor" : "Agency";
    return gsEntityWord;
}

// Only the financial year depends on the run date; a run date of 10/1/2025 gives 1/4/2024. The
// other members keep the record's own defaults.
AgencyRecord newAgencyRecord(dao::Date runDate)
{
    AgencyRecord r;
    r.finYearB = finYearBegin(runDate);
    return r;
}

// Reads into a fresh record and hands it over on success, so a missing row returns false with r
// untouched. The fresh start also matters for DO_Code, whose reader leaves the member alone when
// Under_DO is off; reading over a used record would keep the former agency's code.
bool LoadAgencyRow(std::int16_t agntSno, AgencyRecord& r, dao::Database& db)
{
    AgencyRecord found;
    if (!agencyRecord().find(db, {dao::Variant(agntSno)}, found)) return false;
    r = std::move(found);
    return true;
}

// Writes the agency and returns its number. Mode 1 adds a row first; any other mode expects the
// row to exist. Everything happens in one transaction, and r gets its number after that has gone
// through, so a failure throws and leaves r as it came.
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
        }
        // The number is put into a copy, because r must not show it while the transaction can
        // still fail.
        AgencyRecord stored = r;
        stored.agntSno = key;
        agencyRecord().update(db, stored);
        // The store's own columns.
        seekAgent(rs, key);
        rs.edit();
        // Opening an agency clears its Hindi name and address.
        for (const char* f : {"Agnt_NameH", "Agnt_Add1H", "Agnt_Add2H", "Agnt_Add3H", "Agnt_Add4H"})
            rs.setValue(f, std::string());
        rs.setValue("Ver_No", dao::Currency::fromWhole(1));
        std::error_code ec;
        // The logo is replaced only when a path was chosen and its file can be read to some bytes.
        // With no path, a missing file or an empty one, the stored logo stays. The error_code form
        // of the test reports a bad path as false instead of throwing.
        if (!r.logoPath.empty() && std::filesystem::is_regular_file(r.logoPath, ec)) {
            std::ifstream in(r.logoPath, std::ios::binary);
            dao::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (!bytes.empty()) rs.setValue("Agnt_Logo", dao::Variant(std::move(bytes)));
        }
        rs.update();
        rs.close();
        // Scheme details entered before the agency had a number are written under the new one.
        // They are inside the same transaction, so if one fails the new agency is not kept either.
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
    // The code of '*' is 42, so a blank or "(" (40) is refused while "+" (43), digits and letters
    // pass. The cast matters: as signed values, characters above 127 would be negative and be
    // refused too.
    return name.empty() || static_cast<unsigned char>(name[0]) <= '*';
}

// The first AGENT row whose name is `name` (case aside), if any.
std::optional<std::int16_t> agentNamed(const std::string& name, dao::Database& db)
{
    dao::Recordset rs = db.openRecordset("AGENT", dao::RecordsetType::Table);
    rs.setIndex("O_AGNT_NAME");
    rs.seek("=", {dao::Variant(name)});
    std::optional<std::int16_t> found;
    // The index lookup alone is not taken as proof: the row's trimmed name is compared again
    // before its number is returned.
    if (!rs.noMatch() && dao::iequals(text(rs, "Agnt_Name"), name)) found = rs.value("Agnt_Sno").toInt();
    rs.close();
    return found;
}

}  // namespace

// The name has to be unique over the whole AGENT table, groups included. In mode 1 any row found
// is a duplicate. Otherwise the agency's own row is allowed: agency 12 keeping its name finds
// number 12 and passes, but finding number 9 is refused.
std::string CheckAgencyName(const std::string& nameIn, int mode, std::int16_t selAgntSno,
                            const std::string& entityWord, dao::Database& db)
{
    const std::string name = trim(nameIn);
    if (invalidStart(name)) return entityWord + " Name!!..Invalid Character";
    const auto found = agentNamed(name, db);
    if (found && (mode == 1 || *found != selAgntSno)) return entityWord + " Name!!..Duplicate ";
    return {};
}

// This check is for a new group, which has no row yet, so there is no number to exempt and any
// match is a duplicate.
std::string CheckGroupName(const std::string& nameIn, dao::Database& db)
{
    const std::string name = trim(nameIn);
    if (invalidStart(name)) return "Group Name!!..Invalid Character";
    if (agentNamed(name, db)) return "Group Name!!..Duplicate..";
    return {};
}

// The pin code is optional, so a blank one passes. "110001" passes, also with blanks around it;
// "11000" and "11A001" are refused.
std::string CheckPinCode(const std::string& pinCode)
{
    const std::string pin = trim(pinCode);
    if (pin.empty()) return {};
    const bool digits = std::all_of(pin.begin(), pin.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
    // The row keeps six characters: a longer one would be stored cut.
    return digits && pin.size() == 6 ? std::string() : "Pin Code should be of 6 digits";
}

std::string CheckFinYearStart(const std::optional<dao::Date>& begin)
{
    // Unlike the birth date this one is required, since Fin_YearC is computed from it at each
    // store.
    if (!begin) return "Financial Year Beginning...Invalid Date !";
    // The year's end and every period that starts from it are worked out from this day.
    if (begin->day() != 1 || begin->month() != 4) return "Financial Year Beginning...should be 1st April !";
    return {};
}

std::string CheckBirthDate(const std::optional<dao::Date>& dob, dao::Date today)
{
    // No date passes, as the birth date is optional. Times are dropped on both sides, so a birth
    // date of today passes whatever the hour.
    return dob && dob->dateOnly() > today.dateOnly() ? "Date of Birth can't be after today" : std::string();
}

// Describes a group's row in the table that agencies use. Columns with a fixed value have no
// reader: they are written at each store, whatever the row held, and never reach the record.
const dao::RowMap<GroupRecord>& GroupRecord::rowMap()
{
    using G = GroupRecord;
    using Column = dao::RowMap<G>::Column;
    constexpr int trimmed = dao::col::Trim;
    // A column every group's row holds the same value in.
    auto fixed = [](const char* column, dao::Variant v) {
        // The value is captured by copy because the map is static and its writers run long after
        // this call has returned.
        return Column{column, {}, [v](const G&) -> std::optional<dao::Variant> { return v; }};
    };
    static const dao::RowMap<G> map =
        dao::RowMap<G>()
            .add("Agnt_Sno", &G::sno, {.flags = dao::col::ReadOnly})
            .add(fixed("Brnc_Sno", dao::Variant(std::int16_t{0})))
            .add(fixed("Agnt_Code", dao::Variant(std::string(" "))))
            .add("Agnt_Name", &G::name, {.flags = trimmed})
            .add("Agnt_Add1", &G::add1, {.flags = trimmed})
            .add("Agnt_Add2", &G::add2, {.flags = trimmed})
            .add("Agnt_Add3", &G::add3, {.flags = trimmed})
            .add("Agnt_Add4", &G::add4, {.flags = trimmed})
            .add("Agnt_PinCd", &G::pinCd, {.maxChars = 6})
            .add(fixed("Agnt_Agrp", dao::Variant(std::int16_t{2})))  // a group is its own group
            .add(fixed("Agnt_City", dao::Variant(std::int16_t{0})))
            .add("Agnt_PhnO", &G::phnO, {.flags = trimmed})
            .add("Agnt_PhnR", &G::phnR, {.flags = trimmed})
            .add("Agnt_Mobil", &G::mobil, {.flags = trimmed})
            .add("Agnt_PagNo", &G::pagNo, {.flags = trimmed})
            .add("Agnt_EMail", &G::eMail, {.flags = trimmed})
            .add("Agnt_FaxNo", &G::faxNo, {.flags = trimmed})
            .add(fixed("ACapt_Sno", dao::Variant(std::int16_t{2})))
            .add(fixed("Multi_Lang", dao::Variant(false)))
            .add(fixed("Pr_HindiName", dao::Variant(false)))
            .add(fixed("Ind_Language", dao::Variant(std::string("HINDI"))))
            .add(fixed("Stamp_Val", dao::Variant(dao::Currency::fromWhole(2))))
            .add(fixed("Ver_No", dao::Variant(dao::Currency::fromWhole(1))))
            .add(Column{"Fin_YearB",
                        [](G& g, const dao::Variant& v) {
                            // A value that is no date leaves the record's own start in place, so
                            // the end of the year can still be worked out from it.
                            if (v.isDate()) g.finYearB = v.toDate();
                        },
                        [](const G& g) -> std::optional<dao::Variant> { return dao::Variant(g.finYearB); }})
            .add(Column{"Fin_YearC", {},
                        [](const G& g) -> std::optional<dao::Variant> { return dao::Variant(finYearEnd(g.finYearB)); }});
    return map;
}

const data::Record<GroupRecord>& GroupRecord::record()
{
    static const data::Record<GroupRecord> groups(data::tblAGENT(), rowMap(), {}, "O_AGNT_SNO");
    return groups;
}

// Does the database half of making a group and returns its number. Row, values and the LAN rows go
// in together or not at all. The group has no files yet, so CreateGroupFiles has to follow, as in
// StoreGroup.
std::int16_t StoreGroupRow(const GroupRecord& g, dao::Database& db)
{
    std::int16_t key = 0;
    dao::inTransaction(db.workspace(), [&] {
        dao::Recordset rs = db.openRecordset("AGENT", dao::RecordsetType::Table);
        rs.setIndex("O_AGNT_SNO");
        key = drawAgentNumber(db);
        addAgentRow(rs, key);
        rs.close();
        // g is the caller's and stays unnumbered; the new number reaches the caller through the
        // return value.
        GroupRecord row = g;
        row.sno = key;
        GroupRecord::record().update(db, row);
        data::modDWLanCtrl::InitGroupLanRows(key, db);
    });
    return key;
}

// Makes the files for a group whose row is already committed. Since that transaction is over, a
// failure has to be undone by hand: the row and its LAN rows are deleted in a transaction of their
// own.
void CreateGroupFiles(std::int16_t key, dao::Database& db)
{
    try {
        data::modLic2Cret::CreateAgencyFiles(data::AgntServ::GetAgencyNoText(key));
    } catch (...) {
        // A failure of this clean-up is swallowed, so that the throw below passes on the first
        // error, the one that explains why the files could not be made.
        try {
            dao::inTransaction(db.workspace(), [&] {
                db.execute("DELETE FROM AGENT WHERE Agnt_Sno = ?", dao::opt::FailOnError, {dao::Variant(key)});
                data::modDWLanCtrl::DeleteGroupLanRows(key, db);
            });
        } catch (...) {
        }
        throw;
    }
}

// The row comes first because the files are named after its number. If the files fail,
// CreateGroupFiles throws and no number is returned, so a caller that receives one has both row
// and files.
std::int16_t StoreGroup(const GroupRecord& g, dao::Database& db)
{
    // The files cannot be made inside the transaction (a new file cannot join it).
    const std::int16_t key = StoreGroupRow(g, db);
    CreateGroupFiles(key, db);
    return key;
}

}  // namespace kd::masters
