#include <masters/family.h>

#include "form_helpers.h"

#include <kd/data/agency_tables.h>
#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/lanctrl.h>
#include <shell/agency_state.h>
#include <ui/libmisc.h>

#include <dao/text.h>

namespace kd::masters {

namespace {

std::int16_t fmlyInt(const dao::Variant& v) { return v.isNull() || v.isEmpty() ? 0 : v.toInt(); }

// Raised inside a transaction for a family that is gone; told after it.
struct FamilyGone {};

// Written as blanks whatever the record holds; never read.
dao::RowMap<clsFmlyData>::Column fmlyBlankColumn(const char* name)
{
    return {name, {}, [](const clsFmlyData&) -> std::optional<dao::Variant> { return dao::Variant(std::string()); }};
}

}  // namespace

const dao::RowMap<clsFmlyData>& clsFmlyData::rowMap()
{
    using D = clsFmlyData;
    const dao::ColumnRule<std::string> trimmed{.flags = dao::col::Trim};
    static const dao::RowMap<D> map = [&] {
        dao::RowMap<D> m;
        m.add("Fmly_Sno", &D::nFmlySno, {.flags = dao::col::ReadOnly})
            .add("Fmly_Title", &D::nFmlyTitle)
            .add("Fmly_Name", &D::sFmlyName, trimmed)
            .add("Fmly_PostN", &D::sFmlyPostN, trimmed)
            .add(dao::RowMap<D>::Column{"Fmly_NmPst", {},
                                        [](const D& d) -> std::optional<dao::Variant> {
                                            return dao::Variant(dao::trim(d.sFmlyName) + " " + dao::trim(d.sFmlyPostN));
                                        }})
            // Only a client joining or leaving changes the count: one read when
            // the form opened would undo a member added since.
            .add("Fmly_INum", &D::nFmlyINum, {.flags = dao::col::ReadOnly})
            .add("Fmly_City", &D::nFmlyCity)
            .add("City_Locat", &D::nCityLocat)
            .add("Fmly_Add1", &D::sFmlyAdd1, trimmed)
            .add("Fmly_Add2", &D::sFmlyAdd2, trimmed)
            .add("Fmly_Add3", &D::sFmlyAdd3, trimmed)
            .add("Fmly_Add4", &D::sFmlyAdd4, trimmed)
            .add("Fmly_ScheduleNo", &D::sFmlyScheduleNo, trimmed)
            .add("Fmly_PhnR", &D::sFmlyPhnR, trimmed)
            .add("Fmly_PhnO", &D::sFmlyPhnO, trimmed)
            .add("Fmly_Mobil", &D::sFmlyMobil, trimmed)
            .add("Fmly_PagNo", &D::sFmlyPagNo, trimmed)
            .add("Fmly_EMail", &D::sFmlyEMail, trimmed)
            .add("Fmly_FaxNo", &D::sFmlyFaxNo, trimmed);
        for (const char* col : {"Fmly_NameH", "Fmly_PostNH", "Fmly_Add1H", "Fmly_Add2H", "Fmly_Add3H", "Fmly_Add4H",
                                "Fmly_Sele"})
            m.add(fmlyBlankColumn(col));
        return m;
    }();
    return map;
}

const data::Record<clsFmlyData>& clsFmlyData::record()
{
    static const data::Record<clsFmlyData> families(data::agencyTable("FAMILY"), rowMap(), {}, "O_FMLY_SNO");
    return families;
}

clsFmlyUpdt::~clsFmlyUpdt()
{
    ReleaseRecord();
    if (tbl_ && tbl_.isOpen()) tbl_.close();
}

void clsFmlyUpdt::init(dao::Database db)
{
    db_ = db;
    tbl_ = db_.openRecordset("FAMILY", dao::RecordsetType::Table);
    tbl_.setIndex("O_FMLY_SNO");
}

bool clsFmlyUpdt::seekSno(std::int32_t sno)
{
    tbl_.setIndex("O_FMLY_SNO");
    tbl_.seek("=", {dao::Variant(static_cast<int>(sno))});
    return !tbl_.noMatch();
}

void clsFmlyUpdt::missing(const char* method)
{
    const std::string where = std::string("clsFmlyUpdt:") + method;
    ui::modLibMisc::ShowSysError(where, 1290);
    // Only reached when the program was not ended (a test's hook).
    dao::raise(1290, where, "Family not found.");
}

void clsFmlyUpdt::Store(clsFmlyData& d, std::uint8_t nAddorEdit, std::int32_t nFmlySno)
{
    if (held_) ReleaseRecord();
    if (nAddorEdit == 1) {
        d.nFmlySno = 1;
        d.nFmlyTitle = d.nFmlyINum = d.nCityLocat = 0;
        d.nFmlyCity = static_cast<std::int16_t>(kd::gnAgntCity);
        for (std::string* s : {&d.sFmlyName, &d.sFmlyPostN, &d.sFmlyAdd1, &d.sFmlyAdd2, &d.sFmlyAdd3, &d.sFmlyAdd4,
                               &d.sFmlyPhnR, &d.sFmlyPhnO, &d.sFmlyScheduleNo, &d.sFmlyMobil, &d.sFmlyPagNo,
                               &d.sFmlyEMail, &d.sFmlyFaxNo, &d.soFmlyAdd1, &d.soFmlyAdd2, &d.soFmlyAdd3,
                               &d.soFmlyAdd4, &d.soFmlyPhnR, &d.soFmlyPhnO})
            s->clear();
    } else {
        if (!seekSno(nFmlySno)) missing("Store");
        clsFmlyData::rowMap().read(tbl_, d);
        d.nFmlySno = nFmlySno;
        d.soFmlyAdd1 = d.sFmlyAdd1, d.soFmlyAdd2 = d.sFmlyAdd2, d.soFmlyAdd3 = d.sFmlyAdd3;
        d.soFmlyAdd4 = d.sFmlyAdd4, d.soFmlyPhnR = d.sFmlyPhnR, d.soFmlyPhnO = d.sFmlyPhnO;
    }
    held_ = true;
}

std::int32_t clsFmlyUpdt::SameFamily(const clsFmlyData& d)
{
    // Name and post name together name a family: "Sharma/B" is not "Sharma/A".
    // The name index (case blind) gives the candidates, so a save does not
    // read every family: the name with blanks after it, a name beginning
    // with a blank, or none at all.
    const std::string name = dao::upper(dao::trim(d.sFmlyName));
    dao::Recordset rs = db_.openRecordset(
        "SELECT Fmly_Sno FROM FAMILY WHERE ((Fmly_Name >= ? AND Fmly_Name < ?) OR (Fmly_Name >= ? AND Fmly_Name < ?)"
        " OR Fmly_Name IS NULL) AND upper(trim(ifnull(Fmly_Name, ''))) = ? "
        "AND upper(trim(ifnull(Fmly_PostN, ''))) = ? AND Fmly_Sno <> ? ORDER BY Fmly_Sno",
        dao::RecordsetType::Snapshot, dao::opt::None,
        {dao::Variant(name), dao::Variant(name + "!"), dao::Variant(std::string(" ")), dao::Variant(std::string("!")),
         dao::Variant(name), dao::Variant(dao::upper(dao::trim(d.sFmlyPostN))),
         dao::Variant(static_cast<int>(d.nFmlySno))});
    const std::int32_t other = rs.eof() ? 0 : rs.value("Fmly_Sno").toLong();
    rs.close();
    return other;
}

std::int32_t clsFmlyUpdt::NewFmlySno()
{
    const std::int32_t n = data::modDWLanCtrl::GetNextId(data::modDWLanCtrl::LanTablCode::Family, 0, true);
    // The form keeps family numbers in 16 bits; no number, or one past that,
    // rolls the save back whole.
    if (n <= 1 || n > 32767) dao::raise(3052, "clsFmlyUpdt:NewFmlySno", "No family number could be drawn.");
    return n;
}

void clsFmlyUpdt::Write(clsFmlyData& d, std::uint8_t nAddorEdit)
{
    if (nAddorEdit == 1) {
        d.nFmlySno = NewFmlySno();
        d.nFmlyINum = 0;  // members join through their own saves
        clsFmlyData::record().insert(db_, d);
    } else {
        if (!seekSno(d.nFmlySno)) throw FamilyGone{};
        clsFmlyData::record().update(db_, d);
    }
    seekSno(d.nFmlySno);
}

bool clsFmlyUpdt::Update(clsFmlyData& d, std::uint8_t nAddorEdit)
{
    // Another user may have stored the same family meanwhile: asked before
    // the transaction, never inside it.
    if (const std::int32_t other = SameFamily(d)) {
        detail::infoBox("Same Family Added by other User");
        d.nFmlySno = other;
        return false;
    }
    clsFmlyData work = d;  // the record changes only once the save has committed
    try {
        dao::inTransaction(db_.workspace(), [&] { Write(work, nAddorEdit); });
    } catch (const FamilyGone&) {
        missing("Update");
    }
    d = work;
    ReleaseRecord();
    return true;
}

void clsFmlyUpdt::deleNRPFamilyMaster(std::int32_t nFmlySno)
{
    if (!kd::gdbCommon || !kd::gdbCommon.isOpen() || !kd::gdbCommon.hasTable("FamilyMaster")) return;
    kd::gdbCommon.execute("DELETE FROM FamilyMaster WHERE Fmly_Sno = ? AND Agnt_Sno = ?", dao::opt::FailOnError,
                          {dao::Variant(static_cast<int>(nFmlySno)), dao::Variant(static_cast<int>(kd::gnDataAgntSno))});
}

bool clsFmlyUpdt::HasMembers(std::int32_t sno)
{
    if (fmlyInt(tbl_.value("Fmly_INum")) > 0 || sno <= 1) return true;
    // A count an earlier fault left at nothing: the clients filed under it say.
    if (!db_.hasTable("INDIVIDUAL")) return false;
    dao::Recordset rs = db_.openRecordset("SELECT Count(*) FROM INDIVIDUAL WHERE Fmly_Sno = ?",
                                          dao::RecordsetType::Snapshot, dao::opt::None,
                                          {dao::Variant(static_cast<int>(sno))});
    const bool any = rs.field(0).value().toLong() > 0;
    rs.close();
    return any;
}

void clsFmlyUpdt::Remove(clsFmlyData& d)
{
    if (!seekSno(d.nFmlySno)) throw FamilyGone{};
    // Read again under the transaction: members joined since the form
    // looked keep the family.
    if (HasMembers(d.nFmlySno)) dao::raise(kFamilyHasMembers, "clsFmlyUpdt:Delete", "The family has members.");
    tbl_.deleteRecord();
    deleNRPFamilyMaster(d.nFmlySno);
}

bool clsFmlyUpdt::Delete(clsFmlyData& d)
{
    if (!seekSno(d.nFmlySno)) missing("Delete");
    if (HasMembers(d.nFmlySno)) {
        detail::infoBox("Deletion of this Family (Group) is not possible");
        return false;
    }
    try {
        dao::inTransaction(db_.workspace(), [&] { Remove(d); });
    } catch (const FamilyGone&) {
        missing("Delete");
    } catch (const dao::Error& e) {
        if (e.number() != kFamilyHasMembers) throw;
        detail::infoBox("Deletion of this Family (Group) is not possible");
        return false;
    }
    ReleaseRecord();
    return true;
}

}  // namespace kd::masters
