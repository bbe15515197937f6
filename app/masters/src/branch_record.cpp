#include <masters/branch.h>

#include <kd/data/databases.h>
#include <kd/data/paths.h>
#include <ui/libmisc.h>
#include <widgets/messages.h>

#include <filesystem>

namespace kd::masters {

void clsNBrnData::init()
{
    for (std::string* s : {&sBrncName, &sBranchNameD, &sDesignation, &sContactPerson, &sBranchManager, &sPAdd1,
                           &sPAdd2, &sPAdd3, &sPAdd4, &sPPincode, &sPPhone, &sPFax, &sPMobile})
        s->clear();
    bNSC = bPPF = bKVP = bRD = false;
    nBrHTitleCode = nCntTitleCode = nCity = nState = -1;
    nBRType = 0;
}

clsNBrnUpdt::~clsNBrnUpdt()
{
    held_ = false;
    if (tbl_ && tbl_.isOpen()) tbl_.close();
}

void clsNBrnUpdt::init(dao::Database db)
{
    db_ = db;
    tbl_ = db_.openRecordset("BranchMaster", dao::RecordsetType::Table);
    tbl_.setIndex("O_BRNC_SNO");
}

bool clsNBrnUpdt::seekSno(std::int16_t sno)
{
    tbl_.setIndex("O_BRNC_SNO");
    tbl_.seek("=", {dao::Variant(sno)});
    return !tbl_.noMatch();
}

void clsNBrnUpdt::missing(const char* method)
{
    ui::modLibMisc::ShowSysError(std::string("clsNBrnUpdt:") + method, 1290);
    // Only reached when the program was not ended (a test's hook).
    dao::raise(1290, std::string("clsNBrnUpdt:") + method, "Branch not found.");
}

void clsNBrnUpdt::Store(clsNBrnData& d, std::uint8_t nAddorEdit, std::int16_t nBrncSno)
{
    held_ = false;
    if (nAddorEdit == 1) {
        const std::uint8_t type = d.nBRType;  // a new entry keeps the office type last held
        d.init();
        d.nBRType = type;
        d.nBrncSno = 1;
    } else {
        if (!seekSno(nBrncSno)) missing("Store");
        auto text = [&](const char* f) {
            const dao::Variant v = tbl_.value(f);
            return v.isNull() ? std::string() : v.toString();
        };
        auto code = [&](const char* f) {
            const dao::Variant v = tbl_.value(f);
            return v.isNull() ? std::int16_t{-1} : v.toInt();
        };
        d.nBrncSno = nBrncSno;
        d.sBrncName = text("Brnc_Name");
        d.sBranchNameD = text("Brnc_NameD");
        d.sDesignation = text("BR_DESIGNA");
        d.sContactPerson = text("CNT_Title");
        d.sBranchManager = text("BRH_Name");
        d.sPAdd1 = text("Brnc_Add1");
        d.sPAdd2 = text("Brnc_Add2");
        d.sPAdd3 = text("Brnc_Add3");
        d.sPAdd4 = text("Brnc_Add4");
        d.sPPincode = text("Brnc_PinCode");
        d.sPPhone = text("BR_Phone");
        d.sPFax = text("Brnc_FaxNo");
        d.sPMobile = text("Brnc_Mobil");
        const std::string of = text("BR_BranchOf");
        d.bNSC = of.find('N') != std::string::npos;
        d.bPPF = of.find('P') != std::string::npos;
        d.bKVP = of.find('K') != std::string::npos;
        d.bRD = of.find('R') != std::string::npos;
        d.nCntTitleCode = code("Cnt_TitleCode");
        d.nBrHTitleCode = code("BRH_TitleCode");
        d.nCity = code("Brnc_City");
        d.nState = code("Brnc_State");
        const dao::Variant t = tbl_.value("BR_TYPE");
        d.nBRType = t.isNull() ? 0 : t.toByte();
    }
    held_ = true;
}

std::int16_t clsNBrnUpdt::NewBrncSno()
{
    std::int16_t last = 0;
    if (!(tbl_.bof() && tbl_.eof()) && tbl_.recordCount() > 0) {
        tbl_.moveLast();
        last = tbl_.value("Brnc_Sno").toInt();
    }
    if (last >= 32767) dao::raise(dao::err::Overflow, "clsNBrnUpdt:NewBrncSno", "Branch numbers are used up.");
    const std::int16_t n = static_cast<std::int16_t>(last + 1);
    tbl_.addNew();
    tbl_.setValue("Brnc_Sno", dao::Variant(n));
    tbl_.setValue("Brnc_Name", std::string());
    tbl_.update();
    seekSno(n);
    return n;
}

void clsNBrnUpdt::Update(clsNBrnData& d, std::uint8_t nAddorEdit)
{
    tbl_.setIndex("O_BRNC_NAME");
    tbl_.seek("=", {dao::Variant(d.sBrncName)});
    if (!tbl_.noMatch()) {
        const std::int16_t other = tbl_.value("Brnc_Sno").toInt();
        if (other != d.nBrncSno) {
            widgets::MsgBox("Same Branch Added by other User", widgets::msgbox::OKOnly | widgets::msgbox::Information,
                            "Branch  Name");
            d.nBrncSno = other;
            tbl_.setIndex("O_BRNC_SNO");
            return;
        }
    }
    tbl_.setIndex("O_BRNC_SNO");
    dao::inTransaction(db_.workspace(), [&] {
        if (nAddorEdit == 1) {
            d.nBrncSno = NewBrncSno();
        } else if (!seekSno(d.nBrncSno)) {
            missing("Update");
        }
        tbl_.edit();
        std::string of = "    ";
        if (d.bNSC) of[0] = 'N';
        if (d.bPPF) of[1] = 'P';
        if (d.bKVP) of[2] = 'K';
        if (d.bRD) of[3] = 'R';
        tbl_.setValue("Brnc_Name", d.sBrncName);
        tbl_.setValue("Brnc_NameD", d.sBranchNameD);
        tbl_.setValue("BR_DESIGNA", d.sDesignation);
        tbl_.setValue("CNT_Title", d.sContactPerson.substr(0, 10));
        tbl_.setValue("BRH_Name", d.sBranchManager);
        tbl_.setValue("Brnc_Add1", d.sPAdd1);
        tbl_.setValue("Brnc_Add2", d.sPAdd2);
        tbl_.setValue("Brnc_Add3", d.sPAdd3);
        tbl_.setValue("Brnc_Add4", d.sPAdd4);
        tbl_.setValue("Brnc_PinCode", d.sPPincode);
        tbl_.setValue("BR_Phone", d.sPPhone);
        tbl_.setValue("Brnc_FaxNo", d.sPFax);
        tbl_.setValue("Brnc_Mobil", d.sPMobile);
        tbl_.setValue("BR_BranchOf", of);
        tbl_.setValue("Cnt_TitleCode", dao::Variant(d.nCntTitleCode));
        tbl_.setValue("BRH_TitleCode", dao::Variant(d.nBrHTitleCode));
        tbl_.setValue("Brnc_City", dao::Variant(d.nCity));
        tbl_.setValue("Brnc_State", dao::Variant(d.nState));
        tbl_.setValue("BR_TYPE", dao::Variant(d.nBRType));
        tbl_.update();
        held_ = false;
    });
}

void clsNBrnUpdt::Delete(clsNBrnData& d)
{
    dao::inTransaction(db_.workspace(), [&] {
        if (!seekSno(d.nBrncSno)) missing("Delete");
        tbl_.deleteRecord();
        held_ = false;
    });
}

namespace {

bool samePath(const std::string& a, const std::string& b)
{
    std::error_code ec;
    return std::filesystem::equivalent(a, b, ec);
}

// The first table of `db` whose Brnc_Sno column holds `sno`.
std::string tableUsing(dao::Database& db, std::int16_t sno)
{
    for (const dao::TableDef& t : db.tableDefs()) {
        if (t.isAttached() || !t.hasField("Brnc_Sno")) continue;
        const std::string name = t.name();
        dao::Recordset rs = db.openRecordset("SELECT Count(*) AS N FROM [" + name + "] WHERE Brnc_Sno = ?",
                                             dao::RecordsetType::Snapshot, dao::opt::None, {dao::Variant(sno)});
        const long n = rs["N"].toLong();
        rs.close();
        if (n > 0) return name;
    }
    return {};
}

}  // namespace

std::string BranchUsedBy(std::int16_t sno)
{
    dao::Database& common = kd::gdbCommon;
    {
        std::string where;
        for (const char* p : {"NSC", "KVP", "RD", "PPF", "FD", "MIS"})
            where += std::string(where.empty() ? "" : " OR ") + p + "_Branch = ?";
        std::vector<dao::Variant> params(6, dao::Variant(sno));
        dao::Recordset rs = common.openRecordset("SELECT Count(*) AS N FROM AgentMaster WHERE " + where,
                                                 dao::RecordsetType::Snapshot, dao::opt::None, params);
        const long n = rs["N"].toLong();
        rs.close();
        if (n > 0) return "the agent master";
    }
    // Accounts live in the scheme file of every data-file owner.
    std::vector<std::int16_t> owners;
    {
        dao::Recordset rs = common.openRecordset("SELECT Agnt_Sno FROM AGENT WHERE Agnt_Agrp = 2 AND Agnt_Sno > 2",
                                                 dao::RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext()) owners.push_back(rs["Agnt_Sno"].toInt());
        rs.close();
    }
    for (std::int16_t owner : owners) {
        const std::string nn = data::AgntServ::GetAgencyNoText(owner);
        if (nn.empty()) continue;
        const std::string path = data::joinPath(kd::gsDataFolder, "POS" + nn + ".QDW");
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) continue;
        std::string table;
        if (kd::gdbPos && kd::gdbPos.isOpen() && samePath(kd::gdbPos.name(), path)) {
            table = tableUsing(kd::gdbPos, sno);
        } else {
            dao::OpenOptions o;
            o.readOnly = true;
            o.password = data::databasePassword(data::FileKind::Pos);
            dao::Database db = common.workspace().openDatabase(path, o);
            try {
                table = tableUsing(db, sno);
            } catch (...) {
                db.close();
                throw;
            }
            db.close();
        }
        if (!table.empty()) return "the accounts of " + table + " (POS" + nn + ")";
    }
    return {};
}

}  // namespace kd::masters
