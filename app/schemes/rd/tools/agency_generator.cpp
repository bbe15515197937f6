/*
 * Builds a test agency in two steps: one call creates the folders, the files and the open database
 * globals, and a second fills them, so the first must have run before the second. Filling goes in
 * a fixed order, because later rows use numbers handed back by earlier ones: branches, then
 * families and clients, then RD accounts with their instalments, then rows of the other schemes.
 * Random values come from one seeded generator, and the client numbers collected on the way are
 * shared by both kinds of account. Planned sizes steer the loops, while a separate set of counts
 * records what was written.
 */
#include "agency_generator.h"

#include <rd/account_form.h>
#include <rd/deposit.h>
#include <rd/derived.h>

#include <kd/data/agency_file.h>
#include <kd/data/common_file.h>
#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/paths.h>
#include <kd/data/lanctrl.h>
#include <kd/data/rules_ids.h>
#include <mis/mis_rules.h>
#include <td/td_rules.h>
#include <masters/family.h>
#include <masters/individual.h>
#include <masters/holders.h>
#include <shell/agency_state.h>
#include <ui/uiglobals.h>

#include <dao/dao.h>
#include <dao/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <vector>

namespace kd::rd::gen {

namespace {

// Includes the branch that CreateGeneratedAgency inserts, so PopulateAgency adds 19 more, and 1 +
// pick(kBranches) gives a number from 1 to 20 that has a BranchMaster row.
constexpr int kBranches = 20;
// Shared by the CREATE INDEX and the DROP INDEX in PopulateAgency, so that the index dropped is
// the one made there.
constexpr const char* kGenTranIndex = "KdGen_RD_Tran_RD_Idno";
const char* const kGivenNames[] = {"Ramesh", "Suresh", "Anita", "Kavita", "Mohan",  "Geeta",  "Rajesh", "Sunita",
                                   "Vijay",  "Meena",  "Arun",  "Lata",   "Prakash", "Asha",  "Dinesh", "Rekha"};
const char* const kFamilyNames[] = {"Sharma", "Verma", "Gupta", "Singh", "Patel", "Joshi", "Rao", "Nair",
                                    "Iyer",   "Das",   "Mehta", "Bose",  "Reddy", "Kulkarni", "Yadav", "Mishra"};
const char* const kBanks[] = {"State Bank of India", "Punjab National Bank", "Bank of Baroda", "Canara Bank"};
// Denominations an agent sees most, the small ones most often.
const int kDenos[] = {100, 100, 200, 200, 300, 500, 500, 1000, 1000, 1500, 2000, 5000};

// Rounds to the nearest whole number but never below 1, so a tiny scale still yields a client and
// an RD account: 20000 at 0.00001 is 0.2, which rounds to 0 and becomes 1.
std::int64_t scaled(double base, double scale) { return std::max<std::int64_t>(1, std::llround(base * scale)); }

// The other schemes' accounts are plain rows: the columns these tables have
// of an account's identity and opening, found in the file's own table definition.
struct OtherSchemeTable {
    std::string table;
    // Held as the file spells it; otherSchemeTables leaves out a table where it would be empty.
    std::string idColumn;
    std::vector<std::string> columns;  // present of the wanted ones, upper-cased
};

std::string upperOf(std::string s)
{
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char above 127 can have.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Matches names without regard to case but returns the file's own spelling. The id column is kept
// apart from the others because its value comes from nextOtherId.
std::vector<OtherSchemeTable> otherSchemeTables(dao::Database& pos)
{
    static const char* const names[][2] = {{"SB_Main", "SB_IdNo"},     {"MIS_Main", "MIS_IdNo"},
                                            {"FD_Main", "FD_IdNo"},     {"PPF_Main", "PPF_IdNo"},
                                            {"SCSS_Main", "SCSS_IdNo"}, {"DlyRD_Main", "DlyRD_IdNo"}};
    std::vector<OtherSchemeTable> out;
    for (const auto& n : names) {
        dao::TableDef td;
        try {
            td = pos.tableDef(n[0]);
        } catch (const std::exception&) {
            continue;  // a file without the scheme
        }
        OtherSchemeTable t{n[0], {}, {}};
        for (const dao::Field& f : td.fields()) {
            const std::string u = upperOf(f.name());
            if (u == upperOf(n[1])) t.idColumn = f.name();
            else if (u == "AGNT_SNO" || u == "INDV_SNO" || u == "BRNC_SNO" || u == "OPEN_DATE" || u == "START_DATE" ||
                     u == "ACNT_NO" || u == "STATUS")
                t.columns.push_back(f.name());
        }
        // Without its id column a row could not be numbered, so such a table is treated like an
        // absent one.
        if (!t.idColumn.empty()) out.push_back(std::move(t));
    }
    return out;
}

// The next number of the table: the program's routine where it has one.
std::int32_t nextOtherId(const OtherSchemeTable& t)
{
    // These names must agree with the list in otherSchemeTables; a table that matches none of the
    // three is numbered by the Max query below.
    if (t.table == "SB_Main") return data::rules::NextSBId(gdbPos);
    if (t.table == "MIS_Main") return data::rules::NextMISId(gdbPos);
    if (t.table == "FD_Main") return data::rules::NextFDId(gdbPos);
    dao::Recordset m = gdbPos.openRecordset("SELECT Max([" + t.idColumn + "]) FROM [" + t.table + "]",
                                            dao::RecordsetType::Snapshot);
    // Max over an empty table gives one row holding Null, so both no row and Null start the
    // numbering at 1; a highest id of 41 gives 42.
    const std::int32_t id = m.eof() || m.field(0).value().isNull() ? 1 : m.field(0).value().toLong() + 1;
    m.close();
    return id;
}

}  // namespace

// With scale 0.01 and 60 instalments this gives 200 clients, 250 RD accounts, 400 - 250 = 150
// other accounts and 250 * 60 = 15,000 instalments.
GenCounts PlannedCounts(const GenOptions& opt)
{
    GenCounts c;
    c.clients = scaled(20000, opt.scale);
    c.rdAccounts = scaled(25000, opt.scale);
    c.otherAccounts = std::max<std::int64_t>(0, scaled(40000, opt.scale) - c.rdAccounts);
    c.instalments = c.rdAccounts * opt.instalments;
    return c;
}

void CreateGeneratedAgency(const std::string& root)
{
    namespace fs = std::filesystem;
    fs::create_directories(root + "/prog");
    fs::create_directories(root + "/data");
    // The unnamed stream is closed at the end of the statement, so the file is written out before
    // the program folder is pointed at it.
    std::ofstream(root + "/prog/Dofrel.MDB") << "report definitions";
    data::setProgramFolder(root + "/prog");
    gsDataFolder = root + "/data";
    gsCommonFile = gsDataFolder + "/Common.QDW";
    gsRatesFile = root + "/prog/VELTRARD.MDB";
    // Paths left from an agency opened earlier in the same process are cleared before the new
    // files are made.
    gsAgentFile.clear();
    gsPosFile.clear();
    gsReportFile.clear();
    data::createCommonFile(gsCommonFile);
    dao::Workspace ws = dao::Engine::instance().defaultWorkspace();
    gdbCommon = ws.openDatabase(gsCommonFile);
    gsAgntNo = "01";
    data::modLic2Cret::CreateAgencyFiles("01");
    // The files are opened here only if the creation routine has not already left them open in the
    // globals.
    if (!(gdbAgent && gdbAgent.isOpen())) gdbAgent = ws.openDatabase(gsDataFolder + "/AGENT01.QDW");
    if (!(gdbPos && gdbPos.isOpen())) gdbPos = ws.openDatabase(gsDataFolder + "/POS01.QDW");
    gbGroupMode = false;
    // All three selectors hold the number of the agent row inserted just below; PopulateAgency
    // also looks up the LAN_CTRL counters by gnDataAgntSno.
    gnAgntSno = gnSelAgntSno = gnDataAgntSno = 1;
    gdbCommon.execute("INSERT INTO AGENT (Agnt_Sno, Agnt_Name) VALUES (1, 'Ramesh Sharma')");
    gdbCommon.execute("INSERT INTO AgentMaster (Agnt_Sno) VALUES (1)");
    gdbCommon.execute("INSERT INTO BranchMaster (Brnc_Sno, Brnc_Name) VALUES (1, 'Mall Road')");
}

GenCounts PopulateAgency(const GenOptions& opt)
{
    const GenCounts plan = PlannedCounts(opt);
    GenCounts done;
    // Every pick draws from this one sequence, so adding, removing or moving a call changes the
    // values of everything generated after it.
    std::mt19937 rng(opt.seed);
    // Returns 0 to n - 1; n must be above zero, since it is the divisor.
    auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    auto say = [&](const std::string& s) {
        if (opt.progress) opt.progress(s);
    };
    dao::Workspace ws = gdbPos.workspace();

    // The agency's number counters, as the shell sets them up for an agency.
    {
        dao::Recordset c = gdbCommon.openRecordset("SELECT Count(*) FROM LAN_CTRL WHERE Agnt_Agrp = ?",
                                                   dao::RecordsetType::Snapshot, dao::opt::None, {gnDataAgntSno});
        const bool none = c.field(0).value().toLong() == 0;
        c.close();
        // Runs only when the agent has no counter rows, so existing counters keep their values.
        if (none) data::modDWLanCtrl::InitGroupLanRows(gnDataAgntSno, gdbCommon);
    }

    // Branches after the first, which the agency was made with.
    for (int b = 2; b <= kBranches; ++b)
        gdbCommon.execute("INSERT INTO BranchMaster (Brnc_Sno, Brnc_Name) VALUES (?, ?)", dao::opt::None,
                          {b, "Branch " + std::to_string(b)});

    // Clients: names are unique (a serial in the surname) so the duplicate
    // notice never stops a save.
    std::vector<std::int32_t> clients;
    clients.reserve(static_cast<std::size_t>(plan.clients));
    // Three to a family, each family stored by clsFmlyUpdt before its first
    // member (a save counts the family's members, so one family of everyone
    // would make each save read all the clients).
    {
        masters::clsFmlyUpdt fam;
        fam.init(gdbAgent);
        masters::clsIndvUpdt upd;
        upd.init(gdbAgent);
        // Family number and surname live outside the loop because the next two clients reuse them.
        std::int32_t family = 0;
        std::string familyName;
        for (std::int64_t i = 0; i < plan.clients; ++i) {
            // Clients 0, 1 and 2 share the first family and client 3 starts the second. The last
            // family may be smaller: 20,000 clients make 6,667 families, the last with two
            // members.
            if (i % 3 == 0) {
                masters::clsFmlyData f;
                familyName = kFamilyNames[pick(16)];
                f.sFmlyName = familyName + " Family " + std::to_string(i / 3 + 1);
                f.sFmlyAdd1 = std::to_string(1 + pick(400)) + ", Ward " + std::to_string(1 + pick(30));
                f.sFmlyAdd2 = "Mall Road";
                f.nFmlySno = 1;
                // The number goes in as 1, so only a higher one coming back, together with a true
                // result, counts as a family stored.
                if (!fam.Update(f, 1) || f.nFmlySno <= 1)
                    throw std::runtime_error("family " + std::to_string(i / 3 + 1) + " was not stored");
                family = f.nFmlySno;
            }
            masters::clsIndvData d;
            d.init();
            d.nFmlySno = family;
            const int g = pick(16);
            d.sIndvName = std::string(kGivenNames[g]) + " " + familyName + " " + std::to_string(i + 1);
            d.sIndvPostN = "";
            d.sIndvSex = g % 2 == 0 ? "M" : "F";
            d.nIndvTtle = static_cast<std::int16_t>(g % 2 == 0 ? 1 : 2);
            d.sIndvAdd1 = std::to_string(1 + pick(400)) + ", Ward " + std::to_string(1 + pick(30));
            d.sIndvAdd2 = "Mall Road";
            // The picked part runs from 10000000 to 99999998, always eight digits, so the whole
            // number always has ten.
            d.sIndvMobil = "98" + std::to_string(10000000 + pick(89999999));
            // Days stop at 28 so that the date exists in every month, February included; the dates
            // below do the same.
            d.dIndvDob = dao::Date::fromYmd(1945 + pick(55), 1 + pick(12), 1 + pick(28));
            upd.Update(d, 1);
            // Update hands the new client number back in the record, and zero means that nothing
            // was stored. The number is needed because the accounts below refer to it.
            if (d.nIndvSno == 0) throw std::runtime_error("client " + std::to_string(i + 1) + " was not stored");
            clients.push_back(d.nIndvSno);
            if ((i + 1) % 2000 == 0) say("clients " + std::to_string(i + 1));
        }
        done.clients = static_cast<std::int64_t>(clients.size());
    }

    // RD_Tran has no index by account, so every posting's re-derivation of
    // its account reads the whole table; on a file of a million rows that is
    // days of work. The generator keeps its own index while it posts and
    // drops it at the end, leaving the file laid out as the program makes it.
    gdbPos.execute("CREATE INDEX IF NOT EXISTS " + std::string(kGenTranIndex) + " ON RD_Tran (RD_Idno)");

    // RD accounts: opened over the year 2020 (so that their instalments run
    // five years), each one's opening deposit by the form's save and the
    // rest month by month through clsRDDeposit, one transaction per account.
    const masters::AccountHolders noHolders;
    for (std::int64_t i = 0; i < plan.rdAccounts; ++i) {
        const dao::Date open = dao::Date::fromYmd(2020, 1 + static_cast<int>(i % 12), 1 + pick(28));
        const int deno = kDenos[pick(static_cast<int>(std::size(kDenos)))];
        const int branch = 1 + pick(kBranches);
        // RD numbers start at 1000001 and those of the other schemes at 2000001, so the two ranges
        // stay apart up to a million RD accounts.
        const std::string acntNo = std::to_string(1000000 + i + 1);
        // Every tenth account pays by cheque.
        const bool byCheque = i % 10 == 9;
        std::int32_t rdId = 0;
        // The opening save has a transaction of its own, and the remaining instalments follow in a
        // second one that needs the id assigned here.
        dao::inTransaction(ws, [&] {
            dao::RowValues row;
            // Clients are taken in turn and wrap round: with 25,000 accounts over 20,000 clients,
            // the first 5,000 clients hold two each.
            row["Indv_Sno"] = clients[static_cast<std::size_t>(i % static_cast<std::int64_t>(clients.size()))];
            row["Brnc_Sno"] = branch;
            row["Acnt_Type"] = acnttype::Single;
            // The opening deposit is cash for every account; paying by cheque applies only to the
            // later instalments.
            row["Depo_By"] = depomode::Cash;
            row["Open_Date"] = open;
            row["Deno_Amt"] = dao::Currency::fromWhole(deno);
            row["Months"] = 1;
            // Five years less a day: an account opened on 15 March 2020 matures on 14 March 2025.
            row["Mat_Date"] = dao::dateAdd("d", -1, dao::dateAdd("yyyy", 5, open));
            // Sixty monthly deposits with no interest added, so a denomination of 500 gives
            // 30,000.
            row["Mat_Amt"] = dao::Currency::fromWhole(static_cast<std::int64_t>(deno) * 60);
            row["Acnt_No"] = acntNo;
            row["Card_No"] = "C" + std::to_string(i + 1);
            row["Pass"] = true;
            row["Pass_Date"] = open;
            rdId = StoreRDAccount(row, true, {0, true, 0, noHolders});
        });
        if (i == 0) done.firstRdId = rdId;
        done.lastRdId = rdId;
        // Counts the opening deposit, which StoreRDAccount has already written.
        ++done.instalments;

        clsRDDeposit dep({}, gdbPos);
        dao::inTransaction(ws, [&] {
            // Starts at 1 because the opening deposit is the first instalment: 60 instalments mean
            // 59 passes, and 1 means none.
            for (int k = 1; k < opt.instalments; ++k) {
                // The account is loaded again before each posting, since the due date is read from
                // its FUP_Date and has to reflect the posting before.
                dep.init(rdId, 0);
                RDDepositArgs a;
                a.dueDate = dep.account("FUP_Date").toDate().dateOnly();
                a.depoDate = a.dueDate;
                a.amount = dao::Currency::fromWhole(deno);
                a.months = 1;
                if (byCheque) {
                    a.depoBy = depomode::Cheque;
                    a.bank = kBanks[pick(4)];
                    a.chequeNo = std::to_string(100000 + pick(900000));
                    a.chequeDate = a.depoDate;
                    a.bankSno = -1;
                }
                dep.RDDeposit(a);
                ++done.instalments;
            }
        });
        ++done.rdAccounts;
        if ((i + 1) % 1000 == 0) say("RD accounts " + std::to_string(i + 1) + ", instalments " + std::to_string(done.instalments));
    }

    // The other schemes: plain rows, numbered by the program's next-number routines where it has them.
    std::vector<OtherSchemeTable> tables = otherSchemeTables(gdbPos);
    // With no table found the remainder below would divide by zero, so the whole step is skipped
    // and the count of other accounts stays 0.
    if (!tables.empty()) {
        const std::int64_t batch = 1000;
        // Commits every 1,000 rows; the inner limit cuts the last batch short, so 2,500 rows go in
        // as 1,000, 1,000 and 500.
        for (std::int64_t start = 0; start < plan.otherAccounts; start += batch) {
            dao::inTransaction(ws, [&] {
                for (std::int64_t i = start; i < std::min(plan.otherAccounts, start + batch); ++i) {
                    // Rows are dealt to the tables in turn, so their shares differ by at most one.
                    const OtherSchemeTable& t = tables[static_cast<std::size_t>(i % static_cast<std::int64_t>(tables.size()))];
                    // Asked for once per row, after the previous row was inserted, because the Max
                    // query can only count on from rows already in the table.
                    const std::int32_t id = nextOtherId(t);
                    // Table and column names cannot be bound as parameters, so they are joined
                    // into the text while the values are bound. The column list, the marks and the
                    // values must grow together: an id and two columns need three of each.
                    std::string cols = "[" + t.idColumn + "]";
                    std::string marks = "?";
                    std::vector<dao::Variant> vals = {id};
                    // Drawn once per row, so a table with both an opening and a start date gets
                    // the same day in each.
                    const dao::Date open = dao::Date::fromYmd(2020 + pick(5), 1 + pick(12), 1 + pick(28));
                    for (const std::string& c : t.columns) {
                        const std::string u = upperOf(c);
                        cols += ", [" + c + "]";
                        marks += ", ?";
                        if (u == "AGNT_SNO") vals.emplace_back(1);
                        else if (u == "INDV_SNO") vals.emplace_back(clients[static_cast<std::size_t>(pick(static_cast<int>(clients.size())))]);
                        else if (u == "BRNC_SNO") vals.emplace_back(1 + pick(kBranches));
                        else if (u == "OPEN_DATE" || u == "START_DATE") vals.emplace_back(open);
                        else if (u == "ACNT_NO") vals.emplace_back(std::to_string(2000000 + i + 1));
                        else vals.emplace_back(0);  // STATUS: open
                    }
                    gdbPos.execute("INSERT INTO [" + t.table + "] (" + cols + ") VALUES (" + marks + ")",
                                   dao::opt::FailOnError, vals);
                    ++done.otherAccounts;
                }
            });
        }
    }
    gdbPos.execute("DROP INDEX IF EXISTS " + std::string(kGenTranIndex));
    say("done");
    return done;
}

}  // namespace kd::rd::gen
