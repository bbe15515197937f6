/*
 * Moves client rows between the INDIVIDUAL table and clsIndvData, and guards the saving and
 * deleting of them. Column maps tie table columns to members, and several records are built from
 * them for the full, quick and mailing views. In clsIndvUpdt, init opens the table and must come
 * first; Store then loads a client, or the defaults for a new one, and keeps copies of the loaded
 * values. Update compares those copies with the current values, asks its questions, and writes the
 * client, permanent address, husband and old address in one transaction. Delete refuses while
 * accounts exist for the client.
 */
#include <masters/individual.h>

#include "form_helpers.h"

#include <kd/data/agency_tables.h>
#include <kd/data/databases.h>
#include <kd/data/datevalid.h>
#include <kd/data/lanctrl.h>
#include <kd/data/scheme_table.h>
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
// Null and invalid values become the base date, so the date members hold a definite value after a
// read.
dao::Date indvDate(const dao::Variant& v) { return IsInvalidDate(v) ? GetBaseDate() : v.toDate(); }

bool indvValidDate(dao::Date d) { return !IsInvalidDate(dao::Variant(d)); }
// The way back: a date that does not pass as valid is stored as Null.
dao::Variant indvDateOrNull(dao::Date d) { return indvValidDate(d) ? dao::Variant(d) : dao::Variant(dao::Null); }
// Month and day, month first, as the birthday lists sort them.
std::string indvMonthDay(dao::Date d)
{
    // "0000" sorts before every real day; 7 March gives "0307".
    if (!indvValidDate(d)) return "0000";
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d%02d", d.month(), d.day());
    return buf;
}

// Six loaded values against the six current ones: a change only when
// something was there before and a line differs beyond letter case.
bool indvAddressChanged(const std::string* const before[6], const std::string* const now[6])
{
    // An address entered for the first time is no change, as there is no old one to keep. "Hill
    // Road" to "HILL ROAD" is none either, while "12 Hill Road" to "14 Hill Road" is.
    bool anyBefore = false;
    for (int i = 0; i < 6; ++i) anyBefore = anyBefore || !before[i]->empty();
    if (!anyBefore) return false;
    for (int i = 0; i < 6; ++i)
        if (!dao::iequals(*before[i], *now[i])) return true;
    return false;
}

// Raised inside a transaction for a row that is gone; told after it.
struct IndividualGone {};

// Every table holding a client's accounts, with its holder column: each
// scheme's accounts (a scheme without an accounts table keeps its rows by the
// client) and the standing instructions.
std::vector<std::pair<std::string, std::string>> indvAccountTables()
{
    std::vector<std::pair<std::string, std::string>> out;
    auto add = [&out](const std::string& table, const std::string& column) {
        // A table shared by several schemes is listed once, with the holder column of the scheme
        // that came first. Names are compared without regard to case.
        for (const auto& t : out)
            if (dao::iequals(t.first, table)) return;
        out.emplace_back(table, column);
    };
    for (const data::SchemeInfo& s : data::schemeTable()) {
        if (*s.mainTable)
            add(s.mainTable, s.columns.subscriber);
        else
            for (const char* t : s.tranTables) add(t, s.idColumn);
    }
    add("SISMaster", "IndividualSNo");
    return out;
}

}  // namespace

// Empties a record for reuse. The copies of former values are cleared along with the current ones,
// so that a later comparison does not measure against another client. The full defaults for a new
// client come from Store.
void clsIndvData::init()
{
    nIndvSno = nFmlySno = nIndvHSno = 0;
    nFmlySnoId = nIndvCatg1 = nIndvCatg2 = nIndvCatg3 = nIndvCatg4 = nIndvCatg5 = 0;
    nIndvTPol = nIndvTtle = nIndvRlgn = 0;
    bIndvAskECS = false;
    nIndvCity = nCityLocat = nIndvBPlac = nReligion = nIndvNatio = nIndvOcc1 = 0;
    npFmlySno = npreFmlySno = 0;
    noIndvCity = noCityLocat = 0;
    // -1 stands for nothing chosen in these two lists, since 0 is what the table holds for it.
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

namespace {

using IndvMap = dao::RowMap<clsIndvData>;

// A date column: the base date for a Null or invalid value, Null for one written.
IndvMap::Column indvDateColumn(const char* name, dao::Date clsIndvData::*member)
{
    // The first function reads the column and the second gives the value to write. Both capture a
    // pointer to the member, so one helper serves every date column.
    return {name, [member](clsIndvData& d, const dao::Variant& v) { d.*member = indvDate(v); },
            [member](const clsIndvData& d) -> std::optional<dao::Variant> { return indvDateOrNull(d.*member); }};
}
// A birthday key: read as stored, written from its date.
IndvMap::Column indvMonthDayColumn(const char* name, std::string clsIndvData::*key, dao::Date clsIndvData::*date)
{
    // The stored key goes into its own member, but the value written comes from the date. A key
    // changed by hand in the record therefore never reaches the table.
    return {name, [key](clsIndvData& d, const dao::Variant& v) { d.*key = indvText(v); },
            [date](const clsIndvData& d) -> std::optional<dao::Variant> { return dao::Variant(indvMonthDay(d.*date)); }};
}
// A list code whose "none chosen" (-1) is stored as 0.
IndvMap::Column indvListCodeColumn(const char* name, std::int16_t clsIndvData::*member)
{
    // Only a Null or empty value is read as -1. A none that was saved as 0 comes back as 0.
    return {name,
            [member](clsIndvData& d, const dao::Variant& v) {
                d.*member = v.isNull() || v.isEmpty() ? std::int16_t(-1) : v.toInt();
            },
            [member](const clsIndvData& d) -> std::optional<dao::Variant> {
                return dao::Variant(static_cast<std::int16_t>(d.*member == -1 ? 0 : d.*member));
            }};
}
// Written as this text whatever the record holds; never read.
IndvMap::Column indvFixedColumn(const char* name, const char* text)
{
    // The reader is left empty, so loading a row touches no member for this column.
    return {name, {}, [text](const clsIndvData&) -> std::optional<dao::Variant> { return dao::Variant(std::string(text)); }};
}

}  // namespace

// The columns a client has in common with the husband. rowMap takes them in, and updtHusbandRow
// writes exactly these to the husband's row, so a column added here is also copied from wife to
// husband. Anything personal, such as names or dates, belongs in rowMap.
const dao::RowMap<clsIndvData>& clsIndvData::sharedRowMap()
{
    using D = clsIndvData;
    // Address lines and their phones lose outer blanks only when written, so they load as stored.
    // The other contact fields marked trimmed are trimmed both ways.
    const dao::ColumnRule<std::string> line{.flags = dao::col::TrimOnWrite};
    const dao::ColumnRule<std::string> trimmed{.flags = dao::col::Trim};
    // Built once on the first call and then handed out by reference. The lambda uses the local
    // rules only while it runs, so their end does no harm to the map.
    static const IndvMap map = [&] {
        IndvMap m;
        m.add("Fmly_Sno", &D::nFmlySno)
            .add("FmlySno_Id", &D::nFmlySnoId)
            .add("Indv_Add1", &D::sIndvAdd1, line)
            .add("Indv_Add2", &D::sIndvAdd2, line)
            .add("Indv_Add3", &D::sIndvAdd3, line)
            .add("Indv_Add4", &D::sIndvAdd4, line)
            .add("Indv_PhnR", &D::sIndvPhnR, line)
            .add("Indv_PhnO", &D::sIndvPhnO, line)
            .add("Indv_Mobil", &D::sIndvMobil, trimmed)
            .add("Indv_PagNo", &D::sIndvPagNo, trimmed)
            .add("Indv_EMail", &D::sIndvEMail, trimmed)
            .add("Indv_FaxNo", &D::sIndvFaxNo, trimmed)
            .add("Indv_City", &D::nIndvCity)
            .add("City_Locat", &D::nCityLocat)
            .add("Indv_Catg1", &D::nIndvCatg1)
            .add("Indv_Catg2", &D::nIndvCatg2)
            .add("Indv_Catg3", &D::nIndvCatg3)
            .add("Indv_Catg4", &D::nIndvCatg4)
            .add("Indv_Catg5", &D::nIndvCatg5)
            .add("Indv_BPlac", &D::nIndvBPlac)
            .add("Indv_Natio", &D::nIndvNatio)
            .add("Indv_Rlgn", &D::nIndvRlgn)
            .add("Indv_AskECS", &D::bIndvAskECS)
            .add("ECS_IdNo", &D::lngPECSIdNo)
            .add(indvFixedColumn("Indv_Sele", ""))
            .add("Indv_PanNo", &D::sPanNo)
            .add("Bank_Branch", &D::sBankBranch)
            .add("Indv_BankAcnt", &D::sBankAcnt)
            .add("Indv_Bank", &D::sBankName)
            .add("Indv_Email2", &D::sEmail2)
            .add("Indv_Idty", &D::sIndvIdMark)
            .add(indvListCodeColumn("Indv_MStat", &D::iMrgStat))
            .add(indvListCodeColumn("Indv_AgeProof", &D::iAgeProof))
            .add("Indv_AddO", &D::sEmpAdd);
        // These columns are emptied with every write of the shared columns, whatever they held
        // before.
        for (const char* col : {"Indv_NameH", "Indv_PostNH", "Indv_FNamH", "Indv_Add1H", "Indv_Add2H", "Indv_Add3H",
                                "Indv_Add4H"})
            m.add(indvFixedColumn(col, ""));
        return m;
    }();
    return map;
}

// The full row as Store reads it and Update writes it: the client's personal columns first, then
// the shared ones.
const dao::RowMap<clsIndvData>& clsIndvData::rowMap()
{
    using D = clsIndvData;
    const dao::ColumnRule<std::string> trimOnWrite{.flags = dao::col::TrimOnWrite};
    const dao::ColumnRule<std::string> trimOnRead{.flags = dao::col::TrimOnRead};
    static const IndvMap map = [&] {
        IndvMap m;
        // The serial is read but never written from the record; record() names the counter that
        // new serials are drawn from.
        m.add("Indv_Sno", &D::nIndvSno, {.flags = dao::col::ReadOnly})
            .add("Indv_HSno", &D::nIndvHSno)
            .add("Indv_TPol", &D::nIndvTPol)
            .add("Indv_Ttle", &D::nIndvTtle)
            .add("Indv_Name", &D::sIndvName, trimOnWrite)
            .add("Indv_PostN", &D::sIndvPostN, trimOnWrite)
            .add(IndvMap::Column{"Indv_NmPst", {},
                                 [](const D& d) -> std::optional<dao::Variant> {
                                     // Joined anew on every write, so it cannot fall behind the
                                     // two names. "A" and "B" give "A B"; with an empty second
                                     // name the blank after the first stays.
                                     return dao::Variant(dao::trim(d.sIndvName) + " " + dao::trim(d.sIndvPostN));
                                 }})
            .add("Indv_FNam", &D::sIndvFNam)
            .add("Indv_Sex", &D::sIndvSex, trimOnRead)
            .add("Indv_ScheduleNo", &D::sIndvScheduleNo, trimOnRead)
            .add("Indv_Occ1", &D::nIndvOcc1)
            .add("Indv_Occ2", &D::sIndvOcc2)
            .add("Indv_Dsgn", &D::sIndvDsgn)
            .add("Indv_Sinc", &D::sIndvSinc)
            .add("Indv_INum", &D::sIndvINum)
            .add("Indv_InPm", &D::cIndvInPm)
            .add("Indv_IcTx", &D::bIndvIcTx)
            .add("Indv_ENam", &D::sIndvENam)
            .add("Indv_DSer", &D::cIndvDSer)
            .add("Indv_Edqu", &D::sIndvEdqu)
            .add("Indv_PENm", &D::sIndvPENm)
            .add(indvDateColumn("Indv_Dob", &D::dIndvDob))
            .add(indvDateColumn("Indv_DobAc", &D::dIndvDobAc))
            .add(indvDateColumn("Indv_DoM", &D::dIndvDoM))
            .add(indvDateColumn("Indv_DoExp", &D::dIndvDoExp))
            .add(indvMonthDayColumn("IndvDob_MmDd", &D::sIndvDobMmDd, &D::dIndvDob))
            .add(indvMonthDayColumn("IndvDobAc_MmDd", &D::sIndvDobAcMmDd, &D::dIndvDobAc))
            .add(indvMonthDayColumn("IndvDoM_MmDd", &D::sIndvDoMMmDd, &D::dIndvDoM))
            .add(IndvMap::Column{"Indv_Expir", [](D& d, const dao::Variant& v) { d.sIndvExpir = indvText(v); },
                                 [](const D& d) -> std::optional<dao::Variant> {
                                     // Follows the date of death and not sIndvExpir, so the mark
                                     // and the date agree in the table.
                                     return dao::Variant(std::string(indvValidDate(d.dIndvDoExp) ? "D" : " "));
                                 }});
        // Taken over by loop, so a column added to sharedRowMap turns up here without a second
        // entry.
        for (const IndvMap::Column& c : sharedRowMap().columns()) m.add(c);
        return m;
    }();
    return map;
}

// Store reads the permanent address with this map. Saving does not use it: Update passes the
// values to ui::SaveIndvPermAddress, so a new column has to be dealt with there as well.
const dao::RowMap<clsIndvData>& clsIndvData::permanentAddressMap()
{
    using D = clsIndvData;
    static const IndvMap map = IndvMap()
                                   .add("Indv_PAdd1", &D::sIndvPAdd1)
                                   .add("Indv_PAdd2", &D::sIndvPAdd2)
                                   .add("Indv_PAdd3", &D::sIndvPAdd3)
                                   .add("Indv_PAdd4", &D::sIndvPAdd4)
                                   .add("Indv_PPhnR", &D::sIndvPPhnR)
                                   .add("Indv_PPhnO", &D::sIndvPPhnO);
    return map;
}

// The smaller set of columns for quick entry. The derived columns are picked from rowMap by name,
// with the reader dropped and the writer kept, so the way they are worked out is held in one
// place. A name that rowMap does not have would be passed over without notice.
const dao::RowMap<clsIndvData>& clsIndvData::quickRowMap()
{
    using D = clsIndvData;
    const dao::ColumnRule<std::string> trimmed{.flags = dao::col::Trim};
    // Shown trimmed, kept as typed.
    const dao::ColumnRule<std::string> shownTrimmed{.flags = dao::col::TrimOnWrite};
    static const IndvMap map = [&] {
        IndvMap m;
        m.add("Indv_Sno", &D::nIndvSno, {.flags = dao::col::ReadOnly})
            .add("Indv_Ttle", &D::nIndvTtle)
            .add("Indv_Name", &D::sIndvName, trimmed)
            .add("Indv_PostN", &D::sIndvPostN, trimmed)
            .add("Indv_Sex", &D::sIndvSex, {.flags = dao::col::TrimOnRead})
            .add("Indv_Rlgn", &D::nIndvRlgn)
            .add("Indv_FNam", &D::sIndvFNam, trimmed)
            .add("Fmly_Sno", &D::nFmlySno)
            .add(indvDateColumn("Indv_Dob", &D::dIndvDob))
            .add(indvDateColumn("Indv_DobAc", &D::dIndvDobAc))
            .add(indvDateColumn("Indv_DoM", &D::dIndvDoM))
            .add("Indv_Edqu", &D::sIndvEdqu, trimmed)
            .add("Indv_Occ1", &D::nIndvOcc1)
            .add("Indv_Occ2", &D::sIndvOcc2, trimmed)
            .add("Indv_Dsgn", &D::sIndvDsgn, trimmed)
            .add("Indv_DSer", &D::cIndvDSer)
            .add("Indv_ENam", &D::sIndvENam, trimmed)
            .add("Indv_PENm", &D::sIndvPENm, trimmed)
            .add("Indv_InPm", &D::cIndvInPm)
            .add("Indv_Sinc", &D::sIndvSinc, shownTrimmed)
            .add("Indv_IcTx", &D::bIndvIcTx)
            .add("Indv_INum", &D::sIndvINum, trimmed);
        // Derived: never shown, written so a row added from these columns alone is found and listed.
        for (const char* derived : {"Indv_NmPst", "IndvDob_MmDd", "IndvDobAc_MmDd", "IndvDoM_MmDd"})
            for (const IndvMap::Column& c : rowMap().columns())
                if (c.name == derived) m.add(IndvMap::Column{c.name, {}, c.value});
        return m;
    }();
    return map;
}

// Draws new serials from the same counter as record(), so clients added by either way share one
// sequence. The client form also uses it to look up a husband.
const data::Record<clsIndvData>& clsIndvData::quickRecord()
{
    static const data::Record<clsIndvData> clients(
        data::agencyTable("INDIVIDUAL"), quickRowMap(),
        data::NumberDraw::counterIn(kd::gdbCommon, "Indv_Sno", data::modDWLanCtrl::LanTablCode::Individual), "O_INDV_SNO");
    return clients;
}

// A view of the mailing address alone. Serial, name and group are loaded to identify the client
// but are read-only, so a write through it cannot change them.
const data::Record<clsIndvData>& clsIndvData::mailingRecord()
{
    using D = clsIndvData;
    static const IndvMap map = [] {
        IndvMap m;
        m.add("Indv_Sno", &D::nIndvSno, {.flags = dao::col::ReadOnly})
            .add("Indv_Name", &D::sIndvName, {.flags = dao::col::ReadOnly})
            .add("Fmly_Sno", &D::nFmlySno, {.flags = dao::col::ReadOnly});
        // Picked from sharedRowMap by name, so the trimming rules of the address lines apply here
        // too.
        for (const char* line : {"Indv_Add1", "Indv_Add2", "Indv_Add3", "Indv_Add4", "Indv_PhnR", "Indv_PhnO",
                                 "Indv_City", "City_Locat"})
            for (const IndvMap::Column& c : sharedRowMap().columns())
                if (c.name == line) m.add(c);
        return m;
    }();
    // No counter is given in place of the number draw, unlike in the two other records.
    static const data::Record<clsIndvData> clients(data::agencyTable("INDIVIDUAL"), map, {}, "O_INDV_SNO");
    return clients;
}

// The record behind Update's insert and update. It is made once and shared, so it holds no data of
// a single client.
const data::Record<clsIndvData>& clsIndvData::record()
{
    static const data::Record<clsIndvData> clients(
        data::agencyTable("INDIVIDUAL"), rowMap(),
        data::NumberDraw::counterIn(kd::gdbCommon, "Indv_Sno", data::modDWLanCtrl::LanTablCode::Individual), "O_INDV_SNO");
    return clients;
}

// The answer to the address questions, asked before the save's transaction.
struct clsIndvUpdt::AddrAnswer {
    // The name differs from the one loaded in more than letter case. This stands on its own: old
    // address rows are renamed even if no posting is wanted.
    bool renamed = false;
    // The mailing and the permanent address are judged apart, since each gets an old address row
    // of its own.
    bool mailing = false;
    bool permanent = false;
    bool post = false;  // "Change in Address" and Yes to posting it
    // Filled in only together with post; otherwise it keeps its default.
    dao::Date effective;
};

// tbl_ may never have been opened if init was not called, so it is tested before isOpen.
clsIndvUpdt::~clsIndvUpdt()
{
    if (tbl_ && tbl_.isOpen()) tbl_.close();
}

// Must run before the other methods, which all use db_ or tbl_. A table-type recordset is needed
// because Seek works only on that type and on a current index.
void clsIndvUpdt::init(dao::Database db)
{
    db_ = db;
    tbl_ = db_.openRecordset("INDIVIDUAL", dao::RecordsetType::Table);
    tbl_.setIndex("O_INDV_SNO");
}

// Makes the client's row the current one of tbl_ and tells whether it exists. The index is set on
// each call, so the seek does not depend on where earlier work left the table. On false there is
// no current row to read or edit.
bool clsIndvUpdt::seekSno(std::int32_t sno)
{
    tbl_.setIndex("O_INDV_SNO");
    tbl_.seek("=", {dao::Variant(static_cast<int>(sno))});
    return !tbl_.noMatch();
}

// Callers count on not coming back from here: Store goes straight on to read the row after its
// check. Update and Delete call it only once their transaction is over.
void clsIndvUpdt::missing(const char* method)
{
    const std::string where = std::string("clsIndvUpdt:") + method;
    ui::modLibMisc::ShowSysError(where, 1290);
    // Only reached when the program was not ended (a test's hook).
    dao::raise(1290, where, "Individual not found.");
}

// With nAddorEdit 1 the record gets the defaults for a new client and the table is not read.
// Otherwise the client nIndvSno is loaded, along with the copies that Update and the form's rules
// compare against.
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
        // The copies of former values are emptied as well, so nothing of a client loaded earlier
        // stays in the record.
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
        // A new client starts in the agent's own city. The copy gets the same code, so both agree
        // from the start.
        d.nIndvCity = static_cast<std::int16_t>(kd::gnAgntCity);
        d.noIndvCity = d.nIndvCity;
        d.nCityLocat = d.noCityLocat = 0;
        d.nIndvBPlac = d.nIndvNatio = d.nIndvOcc1 = 0;
        d.cIndvInPm = d.cIndvDSer = dao::Currency();
        d.bIndvIcTx = false;
        // Current and previous dates start out equal at the base date, so a date the user enters
        // is recognised as new.
        d.dIndvDob = d.dIndvDobAc = d.dIndvDoM = d.dIndvDoExp = base;
        d.dPreIndvDob = d.dPreIndvDobAc = d.dPreIndvDoM = d.dPreIndvDoExpr = base;
        d.sIndvDobMmDd = d.sIndvDobAcMmDd = d.sIndvDoMMmDd = "0000";
        d.npFmlySno = 0;
        d.sEmail2 = "0";
        d.iAgeProof = d.iMrgStat = -1;
        return;
    }

    // Reading without a current row would fail, so a client that is gone ends here.
    if (!seekSno(nIndvSno)) missing("Store");
    clsIndvData::rowMap().read(tbl_, d);
    d.nIndvSno = nIndvSno;
    // The form's date rules compare with these and stay silent while a date is unchanged.
    d.dPreIndvDob = d.dIndvDob;
    d.dPreIndvDobAc = d.dIndvDobAc;
    d.dPreIndvDoM = d.dIndvDoM;
    d.dPreIndvDoExpr = d.dIndvDoExp;

    // The group as stored. Update needs it to see that the client has moved to another group and
    // to adjust the member counts of both.
    d.npFmlySno = d.nFmlySno;
    d.sPrevIndvName = dao::trim(d.sIndvName);
    d.sPrevIndvPostNm = d.sIndvPostN;
    // Taken right after the read, before the form can change anything; askAddrChange compares with
    // them and postAddrChange files them as the old address.
    d.soIndvAdd1 = d.sIndvAdd1, d.soIndvAdd2 = d.sIndvAdd2, d.soIndvAdd3 = d.sIndvAdd3, d.soIndvAdd4 = d.sIndvAdd4;
    d.soIndvPhnR = d.sIndvPhnR, d.soIndvPhnO = d.sIndvPhnO;
    d.noIndvCity = d.nIndvCity, d.noCityLocat = d.nCityLocat;

    // Both arrays keep the same order, lines first, then the R and the O phone, because the
    // copying at the end goes by position.
    std::string* perm[6] = {&d.sIndvPAdd1, &d.sIndvPAdd2, &d.sIndvPAdd3, &d.sIndvPAdd4, &d.sIndvPPhnR, &d.sIndvPPhnO};
    std::string* permWas[6] = {&d.soIndvPAdd1, &d.soIndvPAdd2, &d.soIndvPAdd3,
                               &d.soIndvPAdd4, &d.soIndvPPhnR, &d.soIndvPPhnO};
    // Cleared first, because a client without a permanent address row is not read below and would
    // otherwise keep the address of the client loaded before.
    for (std::string* s : perm) s->clear();
    dao::Recordset padd = detail::openTable(db_, "INDV_PADD", "O_INDVPADD_SNO");
    padd.seek("=", {dao::Variant(static_cast<int>(nIndvSno))});
    if (!padd.noMatch()) clsIndvData::permanentAddressMap().read(padd, d);
    padd.close();
    // Copied after the read, so that the former values equal what the table holds, or stay empty
    // without a row.
    for (int i = 0; i < 6; ++i) *permWas[i] = *perm[i];
}

// Gives the husband the client's group, address, contacts and the other shared columns; his name,
// dates and occupation stay as they are. It runs after the client's own row is written, because it
// changes nFmlySnoId in the record to the husband's number in the group.
void clsIndvUpdt::updtHusbandRow(clsIndvData& d)
{
    // A husband who is not found is passed over, and the save of the client goes on.
    if (!seekSno(d.nIndvHSno)) return;
    d.nFmlySnoId = ui::modComnNscL::CountFmlyMembers(d.nFmlySno, tbl_);
    ui::modComnNscL::UpdFmlyMemberCount(1, dao::Variant(static_cast<int>(d.nFmlySno)),
                                        dao::Variant(static_cast<int>(d.npFmlySno)));
    // The count above was given tbl_ and may have moved it. edit works on the current row, so the
    // husband is sought again; otherwise the columns could land in another client's row.
    seekSno(d.nIndvHSno);
    tbl_.edit();
    clsIndvData::sharedRowMap().write(d, tbl_);
    tbl_.update();
    seekSno(d.nIndvHSno);
}

// Changes nothing in the record and only collects answers. A new client has no former address, so
// the default answer comes back at once.
clsIndvUpdt::AddrAnswer clsIndvUpdt::askAddrChange(const clsIndvData& d, std::uint8_t nAddorEdit) const
{
    AddrAnswer a;
    if (nAddorEdit != 2) return a;
    // An empty former name means that none was loaded, which is not a renaming.
    a.renamed = (!d.sPrevIndvName.empty() && !dao::iequals(d.sPrevIndvName, d.sIndvName)) ||
                (!d.sPrevIndvPostNm.empty() && !dao::iequals(d.sPrevIndvPostNm, d.sIndvPostN));
    // Position decides which values are compared, so the four arrays list the lines and phones in
    // the same order.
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
    // The dialog answers through these ui globals. The flag is reset first, because a Yes left
    // from an earlier client would otherwise count for this one.
    ui::gbAddrChange = false;
    ui::gdAddrChangeDate = detail::runDate();
    ui::frmChngConf::Show();
    // Without a confirmed change, or with No to the next question, post stays false and no old
    // address is filed. The save itself goes on.
    if (!ui::gbAddrChange) return a;
    if (widgets::MsgBox("Post Changes in Address change File", widgets::msgbox::YesNo | widgets::msgbox::Question,
                        detail::kTitle) != widgets::msgbox::Yes)
        return a;
    a.post = true;
    a.effective = ui::gdAddrChangeDate;
    return a;
}

// Runs inside the save's transaction, so the old address rows stand or fall with the client's row.
void clsIndvUpdt::postAddrChange(const clsIndvData& d, std::uint8_t nAddorEdit, const AddrAnswer& a)
{
    if (nAddorEdit != 2) return;
    const dao::Variant sno(static_cast<int>(d.nIndvSno));
    // All old address rows of the client take the new name, whatever their date, so that they can
    // still be found under it.
    if (a.renamed)
        db_.execute("UPDATE INDV_OADD SET Indv_Name = ?, Indv_PostN = ? WHERE Indv_Sno = ?", dao::opt::None,
                    {dao::Variant(d.sIndvName), dao::Variant(d.sIndvPostN), sno});
    if (!a.post) return;
    // Files the values as they were when loaded, not the new ones, under the client's present
    // name. The former mailing city and locality go into the rows of both kinds.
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

// Serial, date and kind together identify a row. Posting twice for the same date therefore
// rewrites that row and adds no second one, while "M" and "P" rows of one day stand side by side.
void PostIndvOldAddress(dao::Database& db, const IndvOldAddress& was, dao::Date effective, const char* kind)
{
    dao::Recordset oadd = detail::openTable(db, "INDV_OADD", "O_INDVA_SNO");
    // An older file may still have narrower lines: what does not fit is cut,
    // never a failed save.
    auto fit = [&](const char* col, const std::string& s) {
        // With a column of 30, a text of 34 characters is stored as its first 30. A size of 0 is
        // taken as no limit, and the text passes whole.
        const int size = oadd.field(col).size();
        return dao::Variant(size > 0 && static_cast<int>(s.size()) > size ? s.substr(0, size) : s);
    };
    const dao::Variant sno(static_cast<int>(was.nIndvSno));
    oadd.seek("=", {sno, dao::Variant(effective), dao::Variant(kind)});
    if (oadd.noMatch()) {
        // The three key values are set only on a new row; an existing one was found by them and
        // has them already.
        oadd.addNew();
        oadd.setValue("Indv_Sno", sno);
        oadd.setValue("Chng_Date", dao::Variant(effective));
        oadd.setValue("Indv_MorP", dao::Variant(kind));
    } else {
        oadd.edit();
    }
    oadd.setValue("Indv_Name", fit("Indv_Name", was.sIndvName));
    const char* cols[6] = {"Indv_Add1", "Indv_Add2", "Indv_Add3", "Indv_Add4", "Indv_PhnR", "Indv_PhnO"};
    // lines must arrive in the order of cols, which is how postAddrChange builds its arrays.
    for (int i = 0; i < 6; ++i) oadd.setValue(cols[i], fit(cols[i], was.lines[i]));
    oadd.setValue("Indv_City", dao::Variant(was.nIndvCity));
    oadd.setValue("City_Locat", dao::Variant(was.nCityLocat));
    oadd.update();
    oadd.close();
}

// Saves a new client with nAddorEdit 1 and a changed one with 2. The caller has to look at d
// afterwards: if the same client already exists under another serial, nothing is written and d
// only takes over that serial.
void clsIndvUpdt::Update(clsIndvData& d, std::uint8_t nAddorEdit)
{
    {
        // Another user may have stored the same client meanwhile.
        const std::int32_t other = FindSameIndividual(db_, d.sIndvName, d.sIndvPostN, d.nIndvSno);
        // 0 means no other client of that name. The client's own serial is left out of the search,
        // so saving an unchanged name is no duplicate.
        if (other != 0) {
            detail::infoBox("Individual Name!!..Same Individual Added by other User");
            d.nIndvSno = other;
            return;
        }
    }
    // Asked out here so that the transaction does not stay open while a dialog waits for the user.
    const AddrAnswer answer = askAddrChange(d, nAddorEdit);

    tbl_.setIndex("O_INDV_SNO");
    clsIndvData work = d;  // the record changes only once the save has committed
    try {
        dao::inTransaction(db_.workspace(), [&] {
            if (nAddorEdit == 1) {
                // The client's number within the group is worked out before the row is inserted,
                // since the insert writes it.
                work.nFmlySnoId = ui::modComnNscL::CountFmlyMembers(work.nFmlySno, tbl_);
            } else {
                // Another user may have deleted the client since it was loaded. The exception
                // leaves the transaction first, and the message follows outside it.
                if (!seekSno(work.nIndvSno)) throw IndividualGone{};
                // The number within the group is drawn anew only for a client who changed groups;
                // otherwise the one loaded is kept.
                if (work.npFmlySno != work.nFmlySno)
                    work.nFmlySnoId = ui::modComnNscL::CountFmlyMembers(work.nFmlySno, tbl_);
            }
            // Both the new and the former group are passed, as a move concerns the member counts
            // of both.
            ui::modComnNscL::UpdFmlyMemberCount(nAddorEdit == 1 ? 1 : 2, dao::Variant(static_cast<int>(work.nFmlySno)),
                                                dao::Variant(static_cast<int>(work.npFmlySno)));
            // The column map works out the same values from the dates when it writes; setting them
            // here keeps the record in step with the row.
            work.sIndvDobMmDd = indvMonthDay(work.dIndvDob);
            work.sIndvDobAcMmDd = indvMonthDay(work.dIndvDobAc);
            work.sIndvDoMMmDd = indvMonthDay(work.dIndvDoM);
            work.sIndvExpir = indvValidDate(work.dIndvDoExp) ? "D" : " ";
            if (nAddorEdit == 1)
                clsIndvData::record().insert(db_, work);
            else
                clsIndvData::record().update(db_, work);
            // Brings tbl_ back to the client saved, after the work on counts and rows.
            seekSno(work.nIndvSno);

            // Skipped when the form did not touch the permanent address. The O phone comes before
            // the R phone in this call, the other way round from the arrays used elsewhere.
            if (work.addrModified)
                ui::SaveIndvPermAddress(work.nIndvSno, work.sIndvPAdd1, work.sIndvPAdd2, work.sIndvPAdd3,
                                        work.sIndvPAdd4, work.sIndvPPhnO, work.sIndvPPhnR);
            // The flag is cleared in the working copy, so it reaches d only if the save commits.
            // After a failed save it is still set and the husband is updated on the next attempt.
            if (work.isAddedHusband) {
                work.isAddedHusband = false;
                updtHusbandRow(work);
            }
            postAddrChange(work, nAddorEdit, answer);
        });
    } catch (const IndividualGone&) {
        // By now the transaction has been left, so no message box is shown while it is open.
        missing("Update");
    }
    // An exception leaves before this line, and d then still holds what the user entered.
    d = work;
}

// Returns false only when accounts stand in the way. A client who is already gone goes to missing
// instead, as in Update.
bool clsIndvUpdt::Delete(clsIndvData& d)
{
    // The accounts lie in another database, which may not be open; it is searched only if it is.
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

// Gives the serial of another client with the same name and post name, or 0 if there is none. Pass
// the client's own serial as except, or a stored client would be found as a duplicate of itself.
std::int32_t FindSameIndividual(dao::Database& agent, const std::string& name, const std::string& postName,
                                std::int32_t except)
{
    // The name index (case blind) gives the candidates: the name itself with
    // blanks after it, or a name that begins with a blank; the full test
    // then picks among them.
    const std::string n = dao::upper(dao::trim(name));
    // In ASCII "!" comes right after the blank. The span from n to n + "!" therefore takes in n
    // with blanks after it, and the span from " " to "!" the names that begin with a blank. The
    // last two values are for the full test on both trimmed names.
    dao::Recordset dup = agent.openRecordset(
        kSameIndividualQuery, dao::RecordsetType::Snapshot, dao::opt::None,
        {dao::Variant(n), dao::Variant(n + "!"), dao::Variant(std::string(" ")), dao::Variant(std::string("!")),
         dao::Variant(n), dao::Variant(dao::upper(dao::trim(postName)))});
    std::int32_t other = 0;
    // The first serial that differs from except ends the search; which one it is does not matter
    // for a refusal.
    for (; !dup.eof() && other == 0; dup.moveNext()) {
        const std::int32_t sno = dup.value("Indv_Sno").toLong();
        if (sno != except) other = sno;
    }
    dup.close();
    return other;
}

// Names the first table that holds an account of the client and looks no further; an empty text
// means none was found. Delete needs only the fact, not the name.
std::string IndividualAccountTable(dao::Database& scheme, std::int32_t indvSno)
{
    for (const auto& [table, column] : indvAccountTables()) {
        // A database need not have every scheme's table, and counting in one that is absent would
        // raise an error.
        if (!scheme.hasTable(table)) continue;
        // Table and column names cannot be passed as parameters, so they are bracketed into the
        // text, while the serial goes in as a value.
        dao::Recordset rs = scheme.openRecordset("SELECT Count(*) AS N FROM " + dao::bracketName(table) + " WHERE " +
                                                     dao::bracketName(column) + " = ?",
                                                 dao::RecordsetType::Snapshot, dao::opt::None,
                                                 {dao::Variant(static_cast<int>(indvSno))});
        // Count(*) gives one row even when nothing matches, so no test for an empty result is
        // needed before reading it.
        const long n = rs.value("N").toLong();
        rs.close();
        if (n > 0) return table;
    }
    return {};
}

}  // namespace kd::masters
