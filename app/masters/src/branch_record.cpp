/*
 * Carries a branch between its BranchMaster row and a record in memory, writes and deletes it, and
 * finds out what still refers to it. One row map serves both the loading from the table and the
 * values the form exchanges. The updater seeks through a table recordset of its own, which init
 * must open before Store, Update or Delete is called. Writes run in a transaction, and a branch
 * found to be gone is thrown out of it and reported afterwards. BranchUsedBy looks in the agent
 * master first and then through the scheme files.
 */
#include <masters/branch.h>

#include "form_helpers.h"

#include <kd/data/databases.h>
#include <kd/data/paths.h>
#include <kd/data/scheme_files.h>
#include <kd/data/scheme_table.h>
#include <dao/text.h>
#include <kd/data/tables.h>
#include <ui/libmisc.h>
#include <widgets/messages.h>

namespace kd::masters {

// The number is left as it is: Store sets it afterwards for a new entry. The four codes go to -1,
// the value a Null column reads as.
void clsNBrnData::init()
{
    for (std::string* s : {&sBrncName, &sBranchNameD, &sDesignation, &sContactPerson, &sBranchManager, &sPAdd1,
                           &sPAdd2, &sPAdd3, &sPAdd4, &sPPincode, &sPPhone, &sPFax, &sPMobile})
        s->clear();
    bNSC = bPPF = bKVP = bRD = false;
    nBrHTitleCode = nCntTitleCode = nCity = nState = -1;
    nBRType = 0;
}

namespace {

// BR_BranchOf: one letter per scheme the office serves, in fixed places
// ("N  R"); reading only looks for the letters.
dao::RowMap<clsNBrnData>::Column branchOfColumn()
{
    return {"BR_BranchOf",
            [](clsNBrnData& d, const dao::Variant& v) {
                // Null means no scheme. Places do not matter here: "RN" sets the same two flags as
                // "N  R".
                const std::string of = v.isNull() ? std::string() : v.toString();
                d.bNSC = of.find('N') != std::string::npos;
                d.bPPF = of.find('P') != std::string::npos;
                d.bKVP = of.find('K') != std::string::npos;
                d.bRD = of.find('R') != std::string::npos;
            },
            [](const clsNBrnData& d) -> std::optional<dao::Variant> {
                // Always four characters: NSC and KVP give "N K ", PPF alone gives " P  ", and no
                // scheme gives four blanks.
                std::string of = "    ";
                if (d.bNSC) of[0] = 'N';
                if (d.bPPF) of[1] = 'P';
                if (d.bKVP) of[2] = 'K';
                if (d.bRD) of[3] = 'R';
                return dao::Variant(of);
            }};
}

}  // namespace

const dao::RowMap<clsNBrnData>& clsNBrnData::rowMap()
{
    using D = clsNBrnData;
    // The codes read -1 ("none chosen") from a Null and are written back as they are.
    const dao::ColumnRule<std::int16_t> code{.ifNull = -1};
    static const dao::RowMap<D> map = dao::RowMap<D>()
                                          .add("Brnc_Sno", &D::nBrncSno, {.flags = dao::col::ReadOnly})
                                          .add("Brnc_Name", &D::sBrncName)
                                          .add("Brnc_NameD", &D::sBranchNameD)
                                          .add("BR_DESIGNA", &D::sDesignation)
                                          .add("CNT_Title", &D::sContactPerson, {.maxChars = 10})
                                          .add("BRH_Name", &D::sBranchManager)
                                          .add("Brnc_Add1", &D::sPAdd1)
                                          .add("Brnc_Add2", &D::sPAdd2)
                                          .add("Brnc_Add3", &D::sPAdd3)
                                          .add("Brnc_Add4", &D::sPAdd4)
                                          .add("Brnc_PinCode", &D::sPPincode)
                                          .add("BR_Phone", &D::sPPhone)
                                          .add("Brnc_FaxNo", &D::sPFax)
                                          .add("Brnc_Mobil", &D::sPMobile)
                                          .add(branchOfColumn())
                                          .add("Cnt_TitleCode", &D::nCntTitleCode, code)
                                          .add("BRH_TitleCode", &D::nBrHTitleCode, code)
                                          .add("Brnc_City", &D::nCity, code)
                                          .add("Brnc_State", &D::nState, code)
                                          .add("BR_TYPE", &D::nBRType);
    return map;
}

const data::Record<clsNBrnData>& clsNBrnData::record()
{
    // A new row draws its number from the highest Brnc_Sno in the table; the row map marks that
    // column read-only.
    static const data::Record<clsNBrnData> branches(data::tables::BranchMaster(), rowMap(),
                                                    data::NumberDraw::tableMaximum("Brnc_Sno"), "O_BRNC_SNO");
    return branches;
}

clsNBrnUpdt::~clsNBrnUpdt()
{
    held_ = false;
    if (tbl_ && tbl_.isOpen()) tbl_.close();
}

void clsNBrnUpdt::init(dao::Database db)
{
    db_ = db;
    // Index and seek need a table-type recordset; a snapshot has no current index.
    tbl_ = db_.openRecordset("BranchMaster", dao::RecordsetType::Table);
    tbl_.setIndex("O_BRNC_SNO");
}

bool clsNBrnUpdt::seekSno(std::int16_t sno)
{
    // Set on each call, since Update's name check works with O_BRNC_NAME. On a hit the row found
    // is the current one, which Store then reads and Delete deletes.
    tbl_.setIndex("O_BRNC_SNO");
    tbl_.seek("=", {dao::Variant(sno)});
    return !tbl_.noMatch();
}

// Ends in a raised error, so Store does not go on to read a row that was not found.
void clsNBrnUpdt::missing(const char* method)
{
    const std::string where = std::string("clsNBrnUpdt:") + method;
    if (dao::anyTransactionOpen())
        // A caller's transaction still holds the file: said once it has ended.
        dao::afterTransactions([where] { ui::modLibMisc::ShowSysError(where, 1290); });
    else
        ui::modLibMisc::ShowSysError(where, 1290);
    // Only reached when the program was not ended (a test's hook).
    dao::raise(1290, where, "Branch not found.");
}

namespace {
// Raised inside the transaction for a branch that is gone; told after it.
struct BranchGone {};
}  // namespace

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
        clsNBrnData::rowMap().read(tbl_, d);
    }
    held_ = true;
}

void clsNBrnUpdt::Update(clsNBrnData& d, std::uint8_t nAddorEdit)
{
    tbl_.setIndex("O_BRNC_NAME");
    tbl_.seek("=", {dao::Variant(d.sBrncName)});
    if (!tbl_.noMatch()) {
        const std::int16_t other = tbl_.value("Brnc_Sno").toInt();
        // Finding the branch itself is no clash: saving number 5 under its old name finds 5 and
        // goes on, while finding 7 stops the save.
        if (other != d.nBrncSno) {
            // A form's save calls this inside its transaction: told after it.
            widgets::MsgBoxWhenNoTransaction("A branch named \"" + tbl_.value("Brnc_Name").toString() +
                                                 "\" already exists; the same name can't be added twice",
                                             widgets::msgbox::OKOnly | widgets::msgbox::Information, "Branch  Name");
            // The caller learns the other branch's number from d; nothing has been written. The
            // index goes back to the number, as on the way past this check.
            d.nBrncSno = other;
            tbl_.setIndex("O_BRNC_SNO");
            return;
        }
    }
    tbl_.setIndex("O_BRNC_SNO");
    try {
        // BranchGone leaves the transaction as an exception, so missing runs only outside this
        // block and no message waits inside it.
        dao::inTransaction(db_.workspace(), [&] {
            if (nAddorEdit == 1) {
                clsNBrnData::record().insert(db_, d);
            } else {
                // The row may have gone since Store read it, so it is sought again before the
                // update.
                if (!seekSno(d.nBrncSno)) throw BranchGone{};
                clsNBrnData::record().update(db_, d);
            }
            held_ = false;
        });
    } catch (const BranchGone&) {
        missing("Update");
    }
}

void clsNBrnUpdt::Delete(clsNBrnData& d)
{
    try {
        dao::inTransaction(db_.workspace(), [&] {
            if (!seekSno(d.nBrncSno)) throw BranchGone{};
            tbl_.deleteRecord();
            held_ = false;
        });
    } catch (const BranchGone&) {
        missing("Delete");
    }
}

namespace {

// The first table of `db` whose Brnc_Sno column holds `sno`.
std::string tableUsing(dao::Database& db, std::int16_t sno)
{
    for (const dao::TableDef& t : db.tableDefs()) {
        // Attached tables belong to another database and are left out.
        if (t.isAttached() || !t.hasField("Brnc_Sno")) continue;
        const std::string name = t.name();
        // A table name cannot be a bound parameter, so it goes in as bracketed text and only the
        // number is bound. Count gives one row even for an empty table, so N can be read without
        // an eof test.
        dao::Recordset rs = db.openRecordset("SELECT Count(*) AS N FROM " + dao::bracketName(name) + " WHERE Brnc_Sno = ?",
                                             dao::RecordsetType::Snapshot, dao::opt::None, {dao::Variant(sno)});
        const long n = rs["N"].toLong();
        rs.close();
        if (n > 0) return name;
    }
    return {};
}

// The rows of `table` as the user knows them: a scheme's accounts or
// transactions by the scheme's name, any other table by its own.
std::string usersOf(const std::string& table)
{
    const auto same = [&table](const char* name) { return dao::iequals(table, name); };
    for (const data::SchemeInfo& s : data::schemeTable()) {
        if (*s.mainTable && same(s.mainTable)) return std::string("the ") + s.name + " accounts";
        for (const char* tran : s.tranTables)
            if (same(tran)) return std::string("the ") + s.name + " accounts' transactions";
    }
    return "the rows of " + table;
}

}  // namespace

// Returns the first user found, in words for the message, or an empty text when there is none.
// Errors pass through to the caller, and the branch form then refuses the deletion.
std::string BranchUsedBy(std::int16_t sno)
{
    dao::Database& common = kd::gdbCommon;
    {
        std::string where;
        // Gives "NSC_Branch = ? OR KVP_Branch = ?" and so on, one mark for each scheme; params
        // must hold the number as many times, six here.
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
    std::string used;
    data::ForEachSchemeFile(
        [&](dao::Database& db, const std::string& nn) {
            // tableUsing stops at the first table with a match, and the false returned then asks
            // the walk to end. With nn of 01 the text ends in "(POS01.QDW)".
            const std::string table = tableUsing(db, sno);
            if (!table.empty()) used = usersOf(table) + " (POS" + nn + ".QDW)";
            return used.empty();
        },
        true);
    return used;
}

}  // namespace kd::masters
