#include "gen_context.h"

#include <rd/account_form.h>
#include <rd/closure_form.h>
#include <rd/deposit.h>
#include <rd/derived.h>

#include <kd/data/agency_file.h>
#include <kd/data/common_file.h>
#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <kd/data/paths.h>
#include <kd/data/rates_merge.h>
#include <kd/data/lanctrl.h>
#include <kd/data/rules_ids.h>
#include <kd/data/sysadmn.h>
#include <mis/mis_rules.h>
#include <td/td_rules.h>
#include <masters/agency_record.h>
#include <masters/branch.h>
#include <masters/family.h>
#include <masters/holidays.h>
#include <masters/individual.h>
#include <masters/holders.h>
#include <shell/agency_state.h>
#include <shell/agntserv.h>
#include <ui/fitform.h>
#include <widgets/messages.h>
#include <ui/uiglobals.h>

#include <dao/clock.h>
#include <dao/dao.h>
#include <dao/format.h>

#include <QCoreApplication>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <stdexcept>
#include <tuple>
#include <vector>

namespace kd::gen {

namespace {

const char* const kGivenNames[] = {"Ramesh", "Suresh", "Anita", "Kavita", "Mohan",  "Geeta",  "Rajesh", "Sunita",
                                   "Vijay",  "Meena",  "Arun",  "Lata",   "Prakash", "Asha",  "Dinesh", "Rekha"};
const char* const kFamilyNames[] = {"Sharma", "Verma", "Gupta", "Singh", "Patel", "Joshi", "Rao", "Nair",
                                    "Iyer",   "Das",   "Mehta", "Bose",  "Reddy", "Kulkarni", "Yadav", "Mishra"};

std::int64_t scaled(double base, double scale) { return std::max<std::int64_t>(1, std::llround(base * scale)); }

}  // namespace

dao::Date DefaultAsOf() { return dao::Date::fromYmd(2026, 12, 15); }

GenContext::GenContext(const GenOptions& o, const GenCounts& p, const std::vector<std::int32_t>& c, GenCounts& d,
                       std::mt19937& r)
    : opt(o), plan(p), clients(c), done(d), mainRng(r)
{
    dao::Recordset b =
        gdbCommon.openRecordset("SELECT Brnc_Sno FROM BranchMaster ORDER BY Brnc_Sno", dao::RecordsetType::Snapshot);
    for (; !b.eof() && static_cast<int>(branches.size()) < kBranches; b.moveNext())
        branches.push_back(static_cast<int>(b.field(0).value().toLong()));
    b.close();
    if (branches.empty()) throw std::runtime_error("the common file has no branch");
}

void OpenAgencyRates()
{
    namespace fs = std::filesystem;
    if (gdbRates && gdbRates.isOpen()) {
        std::error_code ec;
        if (gdbRates.name() == gsRatesFile || fs::equivalent(gdbRates.name(), gsRatesFile, ec)) return;
        // Another agency's rates, made earlier in this process: this one's are
        // read in their place, and made beside its program if they are not there.
        gdbRates.close();
    }
    // A program folder without the shipped rates (an agency made by hand)
    // takes them from beside this program, as an installation holds them.
    const fs::path installed(gsRatesFile);
    if (!installed.empty() && !fs::exists(installed) && QCoreApplication::instance()) {
        const fs::path shipped = fs::path(QCoreApplication::applicationDirPath().toStdString()) / data::rates::kShippedRatesName;
        std::error_code copyError;
        if (fs::exists(shipped))
            fs::copy_file(shipped, installed.parent_path() / data::rates::kShippedRatesName,
                          fs::copy_options::overwrite_existing, copyError);
    }
    data::ComnConvZenw::OpenRatesDatabase();
    if (!(gdbRates && gdbRates.isOpen()))
        throw std::runtime_error("the rates file " + gsRatesFile + " could not be opened");
}

GenCounts PlannedCounts(const GenOptions& opt)
{
    GenCounts c;
    c.clients = scaled(20000, opt.scale);
    c.rdAccounts = scaled(25000, opt.scale);
    c.otherAccounts = std::max<std::int64_t>(0, scaled(40000, opt.scale) - c.rdAccounts);
    c.perScheme = scaled(2500, opt.scale);
    if (opt.instalments > 0) {
        c.instalments = c.rdAccounts * opt.instalments;
        return c;
    }
    // Every state present even at the smallest scale; the running ones take the rest.
    c.inDefault = scaled(static_cast<double>(c.rdAccounts) * 0.08, 1);
    c.paidAhead = scaled(static_cast<double>(c.rdAccounts) * 0.06, 1);
    c.matured = scaled(static_cast<double>(c.rdAccounts) * 0.06, 1);
    c.closed = scaled(static_cast<double>(c.rdAccounts) * 0.20, 1);
    c.running = std::max<std::int64_t>(0, c.rdAccounts - c.inDefault - c.paidAhead - c.matured - c.closed);
    return c;
}

namespace {

// The program and data folders, the report definitions, the settings and the common file.
void genAgencyFiles(GeneratedAgency& made, dao::Workspace& ws)
{
    namespace fs = std::filesystem;
    // Each agency's report file is a copy of the program's report definitions:
    // the shipped ones built beside this program, so its reports print, else
    // an empty file.
    const fs::path shipped = QCoreApplication::instance()
                                 ? fs::path(QCoreApplication::applicationDirPath().toStdString()) / "Dofrel.MDB"
                                 : fs::path();
    std::error_code copyError;
    if (shipped.empty() || !fs::exists(shipped) ||
        !fs::copy_file(shipped, made.programFolder + "/Dofrel.MDB", fs::copy_options::overwrite_existing, copyError)) {
        dao::Database d = ws.createDatabase(made.programFolder + "/Dofrel.MDB");
        d.setProperty("VersionNo", AgntServ::ProgramRptVersion());
        d.close();
    }
    data::setProgramFolder(made.programFolder);
    // The installation has answered its question about fitting windows to the screen.
    ui::SaveAdjustToReso(QString::fromStdString(made.programFolder), false);
    gsDataFolder = made.dataFolder;
    gsCommonFile = gsDataFolder + "/Common.QDW";
    gsRatesFile = made.programFolder + "/VELTRARD.MDB";
    gsAgentFile.clear();
    gsPosFile.clear();
    gsReportFile.clear();
    data::createCommonFile(gsCommonFile);
    if (!(gdbCommon && gdbCommon.isOpen())) gdbCommon = ws.openDatabase(gsCommonFile);
    made.commonFile = gsCommonFile;
}

// The agency as the agency form stores it, every scheme's agent details, and its first branch.
void genAgencyRecordAndBranch(GeneratedAgency& made, dao::Date asOf)
{
    masters::AgencyRecord agency = masters::newAgencyRecord(asOf);
    agency.name = made.agencyName = "Ramesh Sharma";
    agency.add1 = "12, Mall Road";
    agency.agrp = made.groupSno;
    agency.ask2 = true;
    masters::AgentSchemeValues rd;
    rd.authority = "RD-AUTH-1";
    rd.certificate = "RD-CERT-1";
    rd.since = dao::Date::fromYmd(2015, 4, 1);
    rd.aslassLimit = dao::Currency::fromWhole(10000);  // what the agency form fills in when left blank
    // Every scheme's agent details, so every scheme's menu opens.
    masters::AgentSchemeValues sas = rd, ppf = rd;
    sas.authority = "SAS-AUTH-1";
    sas.certificate = "SAS-CERT-1";
    sas.aslassLimit.reset();
    ppf.authority = "PPF-AUTH-1";
    ppf.certificate = "PPF-CERT-1";
    ppf.aslassLimit.reset();
    made.agencySno = masters::StoreAgency(agency, 1, gdbCommon, {{2, sas}, {5, rd}, {6, ppf}});

    {
        masters::clsNBrnUpdt branches;
        branches.init(gdbCommon);
        masters::clsNBrnData b;
        b.init();
        b.sBrncName = "Mall Road";
        b.bNSC = b.bPPF = b.bKVP = b.bRD = true;
        branches.Update(b, 1);
    }
}

// Sundays and three festivals of every year an account runs in, through
// the year of asOf: the start-up's holiday check has nothing to ask.
void genAgencyHolidays(dao::Date asOf)
{
    std::vector<masters::holidays::HolidayRule> rules;
    masters::holidays::HolidayRule sunday;
    sunday.type = masters::holidays::kRegular;
    sunday.from = dao::Date::fromYmd(asOf.year() - 7, 1, 1);
    sunday.upTo = dao::Date::fromYmd(asOf.year(), 12, 31);
    sunday.whichthDay = masters::holidays::kEvery;
    sunday.dayWeek = 1;
    rules.push_back(sunday);
    for (int y = asOf.year() - 7; y <= asOf.year(); ++y)
        for (auto [m, d, name] : {std::tuple{1, 26, "Republic Day"}, std::tuple{8, 15, "Independence Day"},
                                  std::tuple{10, 2, "Gandhi Jayanti"}}) {
            masters::holidays::HolidayRule f;
            f.type = masters::holidays::kFestival;
            f.from = f.upTo = dao::Date::fromYmd(y, m, d);
            f.festYear = std::to_string(y);
            f.occasion = name;
            rules.push_back(f);
        }
    masters::holidays::appendHolidays(gdbPos, rules);
}

// What the shell sets up for an agency, and the branches after the first.
void genAgencyCountersAndBranches()
{
    // The agency's number counters, as the shell sets them up for an agency.
    {
        dao::Recordset c = gdbCommon.openRecordset("SELECT Count(*) FROM LAN_CTRL WHERE Agnt_Agrp = ?",
                                                   dao::RecordsetType::Snapshot, dao::opt::None, {gnDataAgntSno});
        const bool none = c.field(0).value().toLong() == 0;
        c.close();
        if (none) data::modDWLanCtrl::InitGroupLanRows(gnDataAgntSno, gdbCommon);
    }

    // Branches after the first, which the agency was made with.
    {
        dao::Recordset c = gdbCommon.openRecordset("SELECT Count(*) FROM BranchMaster", dao::RecordsetType::Snapshot);
        const std::int64_t have = c.field(0).value().toLong();
        c.close();
        masters::clsNBrnUpdt branches;
        branches.init(gdbCommon);
        for (std::int64_t b = have + 1; b <= kBranches; ++b) {
            masters::clsNBrnData d;
            d.init();
            d.sBrncName = "Branch " + std::to_string(b);
            d.bNSC = d.bPPF = d.bKVP = d.bRD = true;
            branches.Update(d, 1);
        }
    }
}

std::vector<std::int32_t> genAgencyClients(const GenCounts& plan, dao::Workspace& ws, std::mt19937& rng,
                                           const std::function<void(const std::string&)>& say)
{
    auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    std::vector<std::int32_t> clients;
    clients.reserve(static_cast<std::size_t>(plan.clients));
    // Three to a family, each family stored by clsFmlyUpdt before its first
    // member (a save counts the family's members, so one family of everyone
    // would make each save read all the clients).
    masters::clsFmlyUpdt fam;
    fam.init(gdbAgent);
    masters::clsIndvUpdt upd;
    upd.init(gdbAgent);
    std::int32_t family = 0;
    std::string familyName;
    // A few hundred clients to a transaction: a commit each would be most of the time.
    constexpr std::int64_t kClientBatch = 300;
    for (std::int64_t start = 0; start < plan.clients; start += kClientBatch) {
        dao::inTransaction(ws, [&] {
            for (std::int64_t i = start; i < std::min(plan.clients, start + kClientBatch); ++i) {
                if (i % 3 == 0) {
                    masters::clsFmlyData f;
                    familyName = kFamilyNames[pick(16)];
                    f.sFmlyName = familyName + " Family " + std::to_string(i / 3 + 1);
                    f.sFmlyAdd1 = std::to_string(1 + pick(400)) + ", Ward " + std::to_string(1 + pick(30));
                    f.sFmlyAdd2 = "Mall Road";
                    f.nFmlySno = 1;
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
                // Titles of the shipped list: Mr. or Shri, Mrs. or Smt. (code 1 is its new-entry line).
                d.nIndvTtle = static_cast<std::int16_t>(g % 2 == 0 ? (g % 4 == 0 ? 5 : 7) : (g % 4 == 1 ? 6 : 8));
                d.sIndvAdd1 = std::to_string(1 + pick(400)) + ", Ward " + std::to_string(1 + pick(30));
                d.sIndvAdd2 = "Mall Road";
                d.sIndvMobil = "98" + std::to_string(10000000 + pick(89999999));
                d.dIndvDob = dao::Date::fromYmd(1945 + pick(55), 1 + pick(12), 1 + pick(28));
                // One date of birth, as the client form stores it: certificate and actual alike.
                d.dIndvDobAc = d.dIndvDob;
                upd.Update(d, 1);
                if (d.nIndvSno == 0) throw std::runtime_error("client " + std::to_string(i + 1) + " was not stored");
                clients.push_back(d.nIndvSno);
                if ((i + 1) % 2000 == 0) say("clients " + std::to_string(i + 1));
            }
        });
    }
    return clients;
}

}  // namespace

GeneratedAgency CreateGeneratedAgency(const std::string& root, dao::Date asOf)
{
    namespace fs = std::filesystem;
    GeneratedAgency made;
    made.programFolder = root + "/prog";
    made.dataFolder = root + "/data";
    fs::create_directories(made.programFolder);
    fs::create_directories(made.dataFolder);
    dao::Workspace ws = dao::Engine::instance().defaultWorkspace();
    genAgencyFiles(made, ws);

    dao::ClockScope clock(asOf);
    // The group and the agency as the agency form stores them.
    masters::GroupRecord group;
    group.name = "Mall Road Group";
    group.finYearB = masters::finYearBegin(asOf);
    {
        // A program wired to its holiday check says once that the new scheme
        // file has no holidays yet (they are written below): answered here.
        widgets::ScriptedAnswers notices;
        notices.ok();
        made.groupSno = masters::StoreGroup(group, gdbCommon);
        for (const widgets::Message& m : notices.messages())
            if (m.text.find("Holidays") == std::string::npos) throw std::runtime_error("the group's creation said: " + m.text);
    }
    gsAgntNo = data::AgntServ::GetAgencyNoText(made.groupSno);
    made.agentFile = gsDataFolder + "/AGENT" + gsAgntNo + ".QDW";
    made.posFile = gsDataFolder + "/POS" + gsAgntNo + ".QDW";
    if (!(gdbAgent && gdbAgent.isOpen())) gdbAgent = ws.openDatabase(made.agentFile);
    if (!(gdbPos && gdbPos.isOpen())) gdbPos = ws.openDatabase(made.posFile);

    genAgencyRecordAndBranch(made, asOf);
    genAgencyHolidays(asOf);
    // Every user of the agency can sign in: no first-password questions.
    gdbAgent.execute("UPDATE SYS_ADMN SET User_Pswd = ? WHERE User_Code IN (1, 2, 3)", dao::opt::FailOnError,
                     {data::hashPassword(kAdminPassword)});

    gbGroupMode = true;
    gnAgntSno = gnSelAgntSno = made.agencySno;
    gnDataAgntSno = made.groupSno;
    // The rates open as the start-up opens them: interest and closings read them.
    OpenAgencyRates();
    return made;
}

GenCounts PopulateAgency(const GenOptions& opt)
{
    const GenCounts plan = PlannedCounts(opt);
    GenCounts done;
    done.perScheme = plan.perScheme;
    std::mt19937 rng(opt.seed);
    auto say = [&](const std::string& s) {
        if (opt.progress) opt.progress(s);
    };
    dao::Workspace ws = gdbPos.workspace();
    // The writers read the date of today: it is asOf for the whole agency.
    dao::ClockScope clock(opt.asOf);
    // The certificates' maturities and the deposits' interest are the rates file's.
    OpenAgencyRates();

    genAgencyCountersAndBranches();
    // Clients: names are unique (a serial in the surname) so the duplicate
    // notice never stops a save.
    const std::vector<std::int32_t> clients = genAgencyClients(plan, ws, rng, say);
    done.clients = static_cast<std::int64_t>(clients.size());

    GenContext ctx(opt, plan, clients, done, rng);
    GenRD(ctx);
    GenSB(ctx);
    GenSIS(ctx);
    GenMIS(ctx);
    GenSCSS(ctx);
    GenPPF(ctx);
    GenDailyRD(ctx);
    GenNSCKVP(ctx);
    GenTD(ctx);

    say("done");
    return done;
}

}  // namespace kd::gen
