#include <shell/rights.h>

#include <shell/agency_state.h>
#include <shell/sysadmn.h>

#include <quillon/rpt_main.h>

#include <kd/data/scheme_table.h>

#include <dao/dao.h>

#include <widgets/messages.h>
#include <widgets/uihelper.h>

#include <filesystem>

namespace kd::shell {

namespace {

// Whether the agency asks for a login password is the administrator's,
// like modifying the agency; this command alone says why it was refused.
const char* const kAgencyRefusal = "You have no right to change the Ask Login Password setting";
// Rates and holidays are shared by every agency of the installation.
const char* const kRatesRefusal = "You have no right to change the rates";
const char* const kHolidayRefusal = "You have no right to change the post office holidays";
// Deleting closes the agency first: refused before anything is closed.
const char* const kReportsRefusal = "You have no right to delete the user created reports";
// Without a word the appointment view would close and leave the user
// looking at nothing.
const char* const kApptRefusal = "You have no right to make or change appointments";
// Runs that rewrite or add to the agency's data in bulk, and the records of
// commission received, are the administrator's, like modifying the agency.
const char* const kRewritingRefusal = "You have no right to rewrite the agency's data";
const char* const kConversionRefusal = "You have no right to import data into the agency";
const char* const kCommissionRefusal = "You have no right to change the commission received";
// The layouts shipped with the program print every agency's forms; a user's
// own copies are anyone's to change.
const char* const kShippedReportRefusal = "You have no right to change the reports shipped with the program";
// Windows that write: a new agency and the re-index are the
// administrator's, the bank names and cash limits the masters' (the
// branch master's right), the commission worked out and its TDS the
// commission right's.
const char* const kCreateAgencyRefusal = "You have no right to create a new agency";
const char* const kReIndexRefusal = "You have no right to re-index the agency's files";
const char* const kBankRefusal = "You have no right to change the bank names";
const char* const kCashLimitRefusal = "You have no right to change the deposit cash limits";
const char* const kTdsRefusal = "You have no right to work out the TDS on the commission";
const char* const kShippedChartRefusal = "You have no right to change the charts shipped with the program";

// The rate lists show the rates to anyone; their entry dialogs change them.
// Each scheme's row names its dialogs (schemes sharing their lists name the
// same ones); the TDS rates are no scheme's.
void addRateDialogs(std::vector<GuardedCommand>& table)
{
    auto add = [&table](const char* dialog) {
        if (!*dialog) return;
        for (const GuardedCommand& g : table)
            if (g.name == dialog) return;
        table.push_back({dialog, 4, 64, GuardPoint::Opening, kRatesRefusal});
    };
    for (const data::SchemeInfo& s : data::schemeTable()) {
        add(s.rateDialogs.interest);
        add(s.rateDialogs.commission);
        add(s.rateDialogs.premature);
    }
    add("frmTDSRatesAddition");
}

std::vector<GuardedCommand> makeGuardTable()
{
    using P = GuardPoint;
    std::vector<GuardedCommand> table{
        // Editing rights: the masters of families and clients, and the
        // appointment pad; the branch master needs none. The menu routines
        // that open the family and client masters need the same right as the
        // forms. A form that is not allowed simply does not open; its opener
        // is told through the form's own close report where it has one.
        {"frmFamily", 1, 2, P::Opening, ""},
        {"modComnNscL.OpenFamilyMaster", 1, 2, P::Opening, ""},
        {"frmIndividual", 1, 4, P::Opening, ""},
        {"modComnNscL.OpenIndividualForm", 1, 4, P::Opening, ""},
        {"frmAppoint", 1, 128, P::Opening, kApptRefusal},
        // Administration rights.
        {"frmAgency.cmdPassword", 4, 16, P::Control, ""},
        // Modify Agency closes the agency without a word, as it always has.
        {"@ModifyAgency", 4, 64, P::AfterSignIn, ""},
        {"@AskLoginPassword", 4, 64, P::Opening, kAgencyRefusal},
        {"@DeleteUserReports", 4, 64, P::Opening, kReportsRefusal},
    };
    addRateDialogs(table);
    table.insert(table.end(), {
        {"frmHolidayPO", 4, 64, P::Opening, kHolidayRefusal},
        {"frmRewiting", 4, 64, P::Opening, kRewritingRefusal},
        {"frmConversion", 4, 64, P::Opening, kConversionRefusal},
        // Before anyone has signed in (the installation's first start) a
        // first agency must still be made.
        {"@CreateAgency", 4, 64, P::Opening, kCreateAgencyRefusal, true},
        {"@ReIndex", 4, 64, P::Opening, kReIndexRefusal},
        {"frmBankMaster", 1, 1, P::Opening, kBankRefusal},
        {"frmCashLimit", 1, 1, P::Opening, kCashLimitRefusal},
        {"frmTDS", 4, 64, P::Opening, kTdsRefusal},
        {"frmCommSmry.Calculate", 4, 64, P::Control, ""},
        // Anyone may look at what is due and print it; recording receipts is
        // the administrator's (the receipt columns and their buttons stay
        // closed without it). The irregular receipts' window exists only to
        // record them.
        {"frmCommSmry.Receipts", 4, 64, P::Control, ""},
        {"frmExtraCommRecv", 4, 64, P::Opening, kCommissionRefusal},
        {"frmIncvSmry.Receipts", 4, 64, P::Control, ""},
        // The painters and the header dialog save a definition the chooser
        // opened; only a shipped one needs the right (the saves ask).
        {"frmRptPaintReport.Save", 4, 64, P::Saving, kShippedReportRefusal},
        {"frmRptSectionPaint.Save", 4, 64, P::Saving, kShippedReportRefusal},
        {"frmRptReport.Save", 4, 64, P::Saving, kShippedReportRefusal},
        // The chart viewer saves what its property sheet changed.
        {"frmVuChart.Save", 4, 64, P::Saving, kShippedChartRefusal},
    });
    return table;
}

bool holds(const GuardedCommand& g)
{
    if (g.openBeforeSignIn && gsLoginName.empty()) return true;
    return SysAdmn::HasRight(g.group, g.bit);
}

}  // namespace

const std::vector<GuardedCommand>& guardedCommands()
{
    static const std::vector<GuardedCommand> table = makeGuardTable();
    return table;
}

const GuardedCommand* findGuard(const std::string& name)
{
    for (const GuardedCommand& g : guardedCommands())
        if (g.name == name) return &g;
    return nullptr;
}

bool rightHeld(const std::string& name)
{
    const GuardedCommand* g = findGuard(name);
    return !g || holds(*g);
}

bool checkRight(const std::string& name, GuardPoint point)
{
    const GuardedCommand* g = findGuard(name);
    if (!g || g->point != point || holds(*g)) return true;
    if (!g->refusal.empty()) widgets::goUiHelper().InfoBox(widgets::kProgramTitleCaps, g->refusal);
    return false;
}

bool shippedFileHolds(const std::string& table, const std::vector<std::pair<std::string, dao::Variant>>& key)
{
    if (gsDofrelFile.empty() || !std::filesystem::exists(gsDofrelFile)) return false;
    dao::OpenOptions o;
    o.readOnly = true;
    o.password = quillon::clsRptMain::ReportDbPassword();
    dao::Database db = quillon::clsRptMain::Workspace().openDatabase(gsDofrelFile, o);
    bool held = false;
    if (db.hasTable(table)) {
        std::string where;
        std::vector<dao::Variant> args;
        for (const auto& [column, value] : key) {
            where += (where.empty() ? " WHERE " : " AND ") + dao::bracketName(column) + " = ?";
            args.push_back(value);
        }
        dao::Recordset rs = db.openRecordset("SELECT 1 FROM " + dao::bracketName(table) + where,
                                             dao::RecordsetType::Snapshot, dao::opt::ReadOnly, args);
        held = !rs.eof();
        rs.close();
    }
    db.close();
    return held;
}

}  // namespace kd::shell
