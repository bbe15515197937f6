#include <masters/family.h>

#include "form_helpers.h"

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/lanctrl.h>
#include <shell/agency_state.h>
#include <ui/libmisc.h>

#include <dao/text.h>

namespace kd::masters {

namespace {

std::string fmlyText(const dao::Variant& v) { return v.isNull() || v.isEmpty() ? std::string() : v.toString(); }
std::string fmlyTrimmed(const dao::Variant& v) { return dao::trim(fmlyText(v)); }
std::int16_t fmlyInt(const dao::Variant& v) { return v.isNull() || v.isEmpty() ? 0 : v.toInt(); }

// Raised inside a transaction for a family that is gone; told after it.
struct FamilyGone {};

}  // namespace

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
        auto v = [&](const char* col) { return tbl_.value(col); };
        d.nFmlySno = nFmlySno;
        d.nFmlyTitle = fmlyInt(v("Fmly_Title"));
        d.nFmlyINum = fmlyInt(v("Fmly_INum"));
        d.nFmlyCity = fmlyInt(v("Fmly_City"));
        d.nCityLocat = fmlyInt(v("City_Locat"));
        d.sFmlyName = fmlyTrimmed(v("Fmly_Name"));
        d.sFmlyPostN = fmlyTrimmed(v("Fmly_PostN"));
        d.sFmlyAdd1 = fmlyTrimmed(v("Fmly_Add1"));
        d.sFmlyAdd2 = fmlyTrimmed(v("Fmly_Add2"));
        d.sFmlyAdd3 = fmlyTrimmed(v("Fmly_Add3"));
        d.sFmlyAdd4 = fmlyTrimmed(v("Fmly_Add4"));
        d.sFmlyPhnR = fmlyTrimmed(v("Fmly_PhnR"));
        d.sFmlyPhnO = fmlyTrimmed(v("Fmly_PhnO"));
        d.sFmlyScheduleNo = fmlyTrimmed(v("Fmly_ScheduleNo"));
        d.sFmlyMobil = fmlyTrimmed(v("Fmly_Mobil"));
        d.sFmlyPagNo = fmlyTrimmed(v("Fmly_PagNo"));
        d.sFmlyEMail = fmlyTrimmed(v("Fmly_EMail"));
        d.sFmlyFaxNo = fmlyTrimmed(v("Fmly_FaxNo"));
        d.soFmlyAdd1 = d.sFmlyAdd1, d.soFmlyAdd2 = d.sFmlyAdd2, d.soFmlyAdd3 = d.sFmlyAdd3;
        d.soFmlyAdd4 = d.sFmlyAdd4, d.soFmlyPhnR = d.sFmlyPhnR, d.soFmlyPhnO = d.sFmlyPhnO;
    }
    held_ = true;
}

std::int32_t clsFmlyUpdt::SameFamily(const clsFmlyData& d)
{
    // Name and post name together name a family: "Sharma/B" is not "Sharma/A".
    dao::Recordset rs = db_.openRecordset(
        "SELECT Fmly_Sno FROM FAMILY WHERE upper(trim(ifnull(Fmly_Name, ''))) = ? "
        "AND upper(trim(ifnull(Fmly_PostN, ''))) = ? AND Fmly_Sno <> ? ORDER BY Fmly_Sno",
        dao::RecordsetType::Snapshot, dao::opt::None,
        {dao::Variant(dao::upper(dao::trim(d.sFmlyName))), dao::Variant(dao::upper(dao::trim(d.sFmlyPostN))),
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
    tbl_.addNew();
    tbl_.setValue("Fmly_Sno", dao::Variant(static_cast<int>(n)));
    tbl_.setValue("Fmly_Name", std::string());
    tbl_.setValue("Fmly_ScheduleNo", std::string());
    tbl_.setValue("Fmly_INum", dao::Variant(std::int16_t{0}));
    tbl_.setValue("Fmly_Sele", std::string());
    tbl_.update();
    seekSno(n);
    return n;
}

void clsFmlyUpdt::Write(clsFmlyData& d, std::uint8_t nAddorEdit)
{
    std::int32_t sno = d.nFmlySno;
    if (nAddorEdit == 1)
        sno = NewFmlySno();
    else if (!seekSno(sno))
        throw FamilyGone{};
    tbl_.edit();
    auto put = [&](const char* col, dao::Variant v) { tbl_.setValue(col, std::move(v)); };
    auto putText = [&](const char* col, const std::string& s) { put(col, dao::Variant(dao::trim(s))); };
    const std::string name = dao::trim(d.sFmlyName);
    const std::string post = dao::trim(d.sFmlyPostN);
    put("Fmly_Title", d.nFmlyTitle);
    put("Fmly_Name", name);
    put("Fmly_PostN", post);
    put("Fmly_NmPst", name + " " + post);
    // Fmly_INum is left alone: only a client joining or leaving changes it,
    // and a count read when the form opened would undo a member added since.
    put("Fmly_City", d.nFmlyCity);
    put("City_Locat", d.nCityLocat);
    putText("Fmly_Add1", d.sFmlyAdd1);
    putText("Fmly_Add2", d.sFmlyAdd2);
    putText("Fmly_Add3", d.sFmlyAdd3);
    putText("Fmly_Add4", d.sFmlyAdd4);
    putText("Fmly_ScheduleNo", d.sFmlyScheduleNo);
    putText("Fmly_PhnR", d.sFmlyPhnR);
    putText("Fmly_PhnO", d.sFmlyPhnO);
    putText("Fmly_Mobil", d.sFmlyMobil);
    putText("Fmly_PagNo", d.sFmlyPagNo);
    putText("Fmly_EMail", d.sFmlyEMail);
    putText("Fmly_FaxNo", d.sFmlyFaxNo);
    for (const char* col : {"Fmly_NameH", "Fmly_PostNH", "Fmly_Add1H", "Fmly_Add2H", "Fmly_Add3H", "Fmly_Add4H",
                            "Fmly_Sele"})
        put(col, std::string());
    tbl_.update();
    seekSno(sno);
    d.nFmlySno = sno;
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
