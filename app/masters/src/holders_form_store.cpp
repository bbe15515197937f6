// The BH_Holder row of an account: read when the account is opened, written
// in the account's save, and the subscriber column filled for old rows.
#include <masters/holders.h>

#include <kd/data/databases.h>
#include <kd/data/datevalid.h>
#include <kd/data/rules_ids.h>

#include <string>
#include <vector>

namespace kd::masters {

namespace {

std::string holderText(const dao::Variant& v) { return v.isNull() || v.isEmpty() ? std::string() : v.toString(); }
std::uint8_t holderCode(const dao::Variant& v)
{
    return v.isNull() || v.isEmpty() ? std::uint8_t(0) : static_cast<std::uint8_t>(v.toLong());
}
dao::Date holderDate(const dao::Variant& v)
{
    return data::ComnConvZenw::IsInvalidDate(v) ? dao::Date() : v.toDate();
}

HolderEntry holderFromRow(const dao::Recordset& rs, const std::string& suffix)
{
    HolderEntry h;
    h.name = holderText(rs.value("BH_Name" + suffix));
    h.relation = holderCode(rs.value("BH_Relation" + suffix));
    h.add1 = holderText(rs.value("BH_Add1" + suffix));
    h.add2 = holderText(rs.value("BH_Add2" + suffix));
    h.add3 = holderText(rs.value("BH_Add3" + suffix));
    h.add4 = holderText(rs.value("BH_Add4" + suffix));
    h.dob = holderDate(rs.value("BH_Dob" + suffix));
    h.title = holderCode(rs.value("BH_Title" + suffix));
    return h;
}

void holderToRow(dao::Recordset& rs, const HolderEntry& h, const std::string& suffix)
{
    rs.setValue("BH_Name" + suffix, h.name);
    rs.setValue("BH_Relation" + suffix, int(h.relation));
    rs.setValue("BH_Add1" + suffix, h.add1);
    rs.setValue("BH_Add2" + suffix, h.add2);
    rs.setValue("BH_Add3" + suffix, h.add3);
    rs.setValue("BH_Add4" + suffix, h.add4);
    // The zero date stays the zero date, as the account forms always stored it.
    rs.setValue("BH_Dob" + suffix, h.dob);
    rs.setValue("BH_Title" + suffix, int(h.title));
}

dao::Recordset accountHolderRow(dao::Database& pos, std::uint8_t scheme, std::int32_t schmIdno)
{
    return pos.openRecordset("SELECT * FROM BH_Holder WHERE Schm_Idno = ? AND Scheme = ? ORDER BY BH_SrNo",
                             dao::RecordsetType::Dynaset, dao::opt::None, {schmIdno, int(scheme)});
}

}  // namespace

bool AccountHolders::load(dao::Database& pos, std::uint8_t scheme, std::int32_t schmIdno)
{
    dao::Recordset rs = accountHolderRow(pos, scheme, schmIdno);
    const bool found = !rs.eof();
    if (found) {
        first = holderFromRow(rs, "");
        second = holderFromRow(rs, "_1");
    }
    rs.close();
    return found;
}

void AccountHolders::save(dao::Database& pos, std::uint8_t scheme, std::int32_t schmIdno, std::int32_t indvSno) const
{
    dao::Recordset rs = accountHolderRow(pos, scheme, schmIdno);
    if (rs.eof()) {
        const std::int32_t serial = data::rules::NextBHSrNo(pos);
        rs.addNew();
        rs.setValue("Schm_Idno", schmIdno);
        rs.setValue("Scheme", int(scheme));
        rs.setValue("BH_SrNo", serial);
    } else {
        rs.edit();
    }
    holderToRow(rs, first, "");
    holderToRow(rs, second, "_1");
    rs.setValue("Indv_Sno", indvSno);
    rs.update();
    rs.close();
}

void AccountHolders::remove(dao::Database& pos, std::uint8_t scheme, std::int32_t schmIdno)
{
    pos.execute("DELETE FROM BH_Holder WHERE Schm_Idno = ? AND Scheme = ?", dao::opt::FailOnError,
                {schmIdno, int(scheme)});
}

void frmBH_Holder::FillHolderIndvSno(dao::Database& pos)
{
    struct MainTable {
        int scheme;
        const char* table;
        const char* idColumn;
        const char* subscriberColumn;
    };
    static const MainTable kMains[] = {
        {5, "RD_Main", "RD_IdNo", "Indv_Sno"},     {7, "FD_Main", "FD_IdNo", "Indv_Sno"},
        {1, "SB_Main", "SB_IdNo", "Indv_Sno"},     {11, "SCSS_Main", "SCSS_IdNo", "Indv_Sno"},
        {8, "MIS_Main", "MIS_IdNo", "Indv_Sno"},   {6, "PPF_Main", "PPF_IdNo", "Indv_Idno"},
    };
    struct Pending {
        std::int32_t id;
        int scheme;
    };
    std::vector<Pending> pending;
    {
        dao::Recordset rs = pos.openRecordset(
            "SELECT DISTINCT Schm_IdNo, Scheme FROM BH_Holder WHERE Indv_SNo IS NULL OR Indv_SNo = 0",
            dao::RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext())
            pending.push_back({rs.value("Schm_IdNo").toLong(), int(holderCode(rs.value("Scheme")))});
        rs.close();
    }
    for (const Pending& p : pending) {
        for (const MainTable& m : kMains) {
            if (m.scheme != p.scheme) continue;
            dao::Recordset acc =
                pos.openRecordset(std::string("SELECT ") + m.subscriberColumn + " FROM " + m.table + " WHERE " +
                                      m.idColumn + " = ?",
                                  dao::RecordsetType::Snapshot, dao::opt::None, {p.id});
            if (!acc.eof()) {
                const dao::Variant subscriber = acc.field(0).value();
                if (!subscriber.isNull() && !subscriber.isEmpty())
                    pos.execute("UPDATE BH_Holder SET Indv_Sno = ? WHERE Schm_Idno = ? AND Scheme = ?",
                                dao::opt::FailOnError, {subscriber.toLong(), p.id, p.scheme});
            }
            acc.close();
        }
    }
}

void openHolderDialog(const std::vector<dao::Variant>& args)
{
    const auto arg = [&](std::size_t i) { return i < args.size() && !args[i].isNull() ? args[i].toLong() : 0; };
    const auto scheme = static_cast<std::uint8_t>(arg(0));
    const std::int32_t account = arg(1);
    if (account == 0) return;  // an unsaved account's holders live in its form
    AccountHolders stored;
    stored.load(gdbPos, scheme, account);
    AccountHolders edited = stored;
    frmBH_Holder dialog;
    dialog.iIndv = arg(3);
    dialog.Menu(scheme, account, static_cast<std::uint8_t>(arg(2)), edited);
    if (edited == stored) return;
    dao::Workspace ws = gdbPos.workspace();
    ws.beginTrans();
    try {
        edited.save(gdbPos, scheme, account, dialog.iIndv);
        ws.commitTrans();
    } catch (...) {
        ws.rollback();
        throw;
    }
}

}  // namespace kd::masters
