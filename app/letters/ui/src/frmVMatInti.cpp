/*
 * Lists the running accounts of one scheme with their maturity dates and values, for a chosen
 * range of dates. A table of views holds what differs between schemes; matIntiViewDesc combines it
 * with the general scheme description into one query whose column aliases are the same for each
 * scheme. Filters, per-row calculations and the grid then work on those aliases and need not know
 * the underlying tables. The window is built from that description, and openMatIntiCall opens it
 * for the scheme code it is passed.
 */
#include <letters/frmVMatInti.h>

#include <letters/maturity_values.h>

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <kd/data/genehelp.h>
#include <kd/data/rules_codes.h>
#include <kd/data/scheme_table.h>
#include <kit/forms.h>
#include <shell/forms.h>
#include <ui/browse_look.h>
#include <ui/fitform.h>
#include <ui/lookups.h>
#include <ui/person_filters.h>

#include <array>
#include <set>
#include <stdexcept>
#include <utility>

namespace kd::letters {

namespace {

namespace miCode = data::rules::SchemeCode;

// What the view shows of a scheme beyond its description: the caption,
// the dates and amounts it lists where they differ from the description's,
// and the grid's captions and widths (twips, as the grid was laid out).
struct MiView {
    // The scheme's code is the key by which both miViewOf and openMatIntiCall find a view.
    std::uint8_t code;
    const char* caption;
    const char* opening;   // "" : the description's opening date
    const char* amount;    // "" : the description's deposit
    const char* maturity;  // "" : the description's maturity date
    const char* column1;
    const char* column2;   // "" : column 2 not shown
    const char* column2Sql;
    const char* column4;
    const char* column6;
    std::array<int, 7> widths;
};

// The common widths, used as they stand by RD, MIS and SCSS; the other views write out their own.
constexpr std::array<int, 7> kMiWidths{3440, 2170, 3200, 2143, 2328, 1984, 2672};

// This table decides which schemes the window serves. A new scheme needs a row here and, if its
// column 6 is not stored, a case in both miValueColumns and miComputedMaturity; without them the
// column stays NULL. The array is built at the first call and lives until the program ends, so
// references into it may be kept.
const std::array<MiView, 6>& miViews()
{
    static const std::array<MiView, 6> views{{
        {miCode::NSC, "NSC KVP Maturity Intimation", "", "", "", "Reg. No.", "Cert. Type", "a.NK_Type", "Amount",
         "Maturity Amount", {3440, 2170, 900, 2143, 2328, 1984, 1300}},
        // RD's column 1 keeps its caption though it shows the account number.
        {miCode::RD, "RD Maturity Intimation", "Pass_Date", "", "", "Reg. No.", "", "", "Denomination",
         "Maturity Amount", kMiWidths},
        {miCode::PPF, "PPF Maturity Intimation", "Pass_Date", "Tot_Amt", "", "Reg. No.", "", "", "Current Bal.",
         "Interest Calculated Upto", {3440, 2170, 3200, 2143, 2328, 1984, 2000}},
        // A running TD keeps its maturity date in Wdrl_Date until it is closed.
        {miCode::FD, "FD Maturity Intimation", "Pass_Date", "", "Wdrl_Date", "Account No.", "Duration", "a.FD_Code",
         "Amount", "Maturity Amount", {3440, 2170, 900, 2143, 2328, 1984, 1300}},
        {miCode::MIS, "MIS Maturity Intimation", "Pass_Date", "", "", "Account No.", "", "", "Amount",
         "Maturity Amount", kMiWidths},
        {miCode::SCSS, "Senior Citizen Maturity Intimation", "Pass_Date", "", "", "Account No.", "", "", "Amount",
         "Maturity Amount", kMiWidths},
    }};
    return views;
}

const MiView& miViewOf(std::uint8_t scheme)
{
    for (const MiView& v : miViews())
        if (v.code == scheme) return v;
    // Reached only for a code without a row in the table; callers can therefore use the returned
    // reference without a test.
    throw std::invalid_argument("The maturity intimation view serves no scheme " + std::to_string(scheme) + ".");
}

// Picks the view's own column name unless it is empty. For the maturity date FD gives "Wdrl_Date",
// which wins, while RD gives "" and so takes the column of the scheme description.
std::string miOr(const char* own, const char* described) { return *own ? own : described; }

// What column 6 is worked out from, by scheme, among the query's columns.
std::string miValueColumns(std::uint8_t scheme)
{
    // Each text starts with a comma because it is appended to a finished column list, and the
    // empty default leaves that list valid. The aliases must match the names miComputedMaturity
    // reads. PPF needs nothing extra, since its calculation uses only Mi_Id.
    switch (scheme) {
    case miCode::FD:
        return ", a.FD_Code AS Mi_Term, a.Int_Bal AS Mi_IntBal, a.IntDate_Upto AS Mi_IntUpto";
    case miCode::MIS:
        return ", a.Mat_Amt AS Mi_MatAmt, a.Int_Bal AS Mi_IntBal, a.IntDate_Upto AS Mi_IntUpto";
    case miCode::SCSS:
        return ", a.Int_Bal AS Mi_IntBal, a.IntDate_Upto AS Mi_IntUpto, a.LstExtn_From AS Mi_ExtFrom";
    default:
        return {};
    }
}

dao::Variant miMoney(dao::Currency c) { return dao::Variant(c); }

}  // namespace

namespace {

// Column 6 worked out per row where the scheme does not keep it.
void miComputedMaturity(ui::BrowseDesc& d, std::uint8_t scheme)
{
    // Each function is stored under Mi_MatValue, the alias of column 6, and reads the other values
    // of the same row by alias. NSC and RD fall to the default, so the amount selected by the
    // query stands.
    switch (scheme) {
    case miCode::FD:
        // Mi_Term is selected for FD alone, so this function cannot serve another scheme's query.
        d.computed["Mi_MatValue"] = [](dao::Recordset& rs) {
            return miMoney(tdMaturityValue({.pass = data::dateOf(rs.value("Mi_Pass")),
                                            .term = static_cast<std::uint8_t>(data::longOf(rs.value("Mi_Term"))),
                                            .deposit = data::curOf(rs.value("Mi_Deposit")),
                                            .interestBal = data::curOf(rs.value("Mi_IntBal")),
                                            .maturity = data::dateOf(rs.value("Mi_MatDate")),
                                            .intUpto = data::dateOf(rs.value("Mi_IntUpto"))}));
        };
        break;
    case miCode::MIS:
        d.computed["Mi_MatValue"] = [](dao::Recordset& rs) {
            return miMoney(misMaturityValue({.pass = data::dateOf(rs.value("Mi_Pass")),
                                             .deposit = data::curOf(rs.value("Mi_Deposit")),
                                             .maturityAmount = data::curOf(rs.value("Mi_MatAmt")),
                                             .interestBal = data::curOf(rs.value("Mi_IntBal")),
                                             .maturity = data::dateOf(rs.value("Mi_MatDate")),
                                             .intUpto = data::dateOf(rs.value("Mi_IntUpto"))}));
        };
        break;
    case miCode::SCSS:
        // Needs Mi_ExtFrom, the start of the last extension, which only the SCSS query selects.
        d.computed["Mi_MatValue"] = [](dao::Recordset& rs) {
            return miMoney(scssMaturityValue({.pass = data::dateOf(rs.value("Mi_Pass")),
                                              .deposit = data::curOf(rs.value("Mi_Deposit")),
                                              .interestBal = data::curOf(rs.value("Mi_IntBal")),
                                              .maturity = data::dateOf(rs.value("Mi_MatDate")),
                                              .intUpto = data::dateOf(rs.value("Mi_IntUpto")),
                                              .extendedFrom = data::dateOf(rs.value("Mi_ExtFrom"))}));
        };
        break;
    case miCode::PPF:
        // For PPF the column holds a year as text, not an amount, which is why matIntiViewDesc
        // gives it another kind and alignment. The year is looked up by account id for each row
        // worked out.
        d.computed["Mi_MatValue"] = [](dao::Recordset& rs) {
            return dao::Variant(frmVMatInti::PPFGetFaYr(data::longOf(rs.value("Mi_Id"))));
        };
        break;
    default:
        break;
    }
}

// Account, subscriber and family, branch, city, locality, and the maturity dates.
void miFilters(ui::BrowseDesc& d, const std::string& holders)
{
    // The account number compared whole after trimming; an NSC or KVP
    // purchase has none of its own and is found by its registration number.
    ui::BrowseFilter account =
        ui::BrowseFilter::text("Account No", "Mi_AcntNo", "MiAcntNo", ui::BrowseFilter::Match::Equal);
    account.name = "txtAcntNo";
    account.panelRow = 0;
    account.panelColumn = 0;
    d.filters.push_back(account);
    // A subscriber chosen within a family: both hold.
    for (ui::BrowseFilter& f : ui::personFilters({.column = "Indv_Sno",
                                                  .clients = holders,
                                                  .paramPrefix = "Mi",
                                                  .subscriberWithinFamily = true,
                                                  .subscriberAmongFamily = true})) {
        // The person filters share row 1, below account number and branch and above city and
        // locality.
        f.panelRow = 1;
        if (f.name == "qdbSubscriber") f.name = "QDBSubscriber";
        d.filters.push_back(std::move(f));
    }
    ui::BrowseFilter branch = ui::BrowseFilter::combo("Branch ", ui::everyRow(ui::lookup(ui::look::BranchMaster)),
                                                      "Brnc_Sno", "MiBranch");
    branch.name = "qdbBrnch";
    branch.panelRow = 0;
    branch.panelColumn = 1;
    d.filters.push_back(branch);
    ui::BrowseFilter city = ui::BrowseFilter::combo("City", ui::codeList(11), "Indv_City", "MiCity");
    city.name = "qdbCity";
    city.panelRow = 2;
    city.panelColumn = 0;
    d.filters.push_back(city);
    ui::BrowseFilter locality = ui::BrowseFilter::combo("Locality", ui::codeList(12), "City_Locat", "MiLocality");
    locality.name = "qdbLocality";
    locality.panelRow = 2;
    locality.panelColumn = 1;
    d.filters.push_back(locality);

    // The current month by the program's clock; a blank box puts no bound on its side.
    const dao::Date today = dao::Date::today();
    // Going to the first of the next month and one day back finds the month's end without a table
    // of lengths. On 17 February 2024 the range starts on 1 February; a month later is 1 March,
    // and the day before that is 29 February.
    const dao::Date first = dao::Date::fromYmd(today.year(), today.month(), 1);
    ui::BrowseFilter dates = ui::BrowseFilter::dateRange("Maturity Date Range", "Mi_MatDate", "MiFrom", "MiUpto");
    dates.openEnded = true;
    dates.initial = first;
    dates.initial2 = data::rules::AddMonths(first, 1).addDays(-1);
    // The same two days as the initial values, as one text with "|" between them; change both
    // together.
    dates.remembered = first.toDmy() + "|" + dates.initial2.toDate().toDmy();
    dates.name = "mhdStartDate";
    dates.name2 = "mhdEndDate";
    dates.panelRow = 3;
    d.filters.push_back(dates);
}

}  // namespace

// Builds the whole description of the list: query, columns, calculated values, agency condition
// and filters. The scheme must be one of those in miViews().
ui::BrowseDesc matIntiViewDesc(std::uint8_t scheme)
{
    using K = dao::ColumnKind;
    using A = dao::ColumnAlign;
    // Comes first because it throws for a scheme not served, before the result of findScheme is
    // dereferenced. Each code in miViews() must be known to findScheme too.
    const MiView& v = miViewOf(scheme);
    const data::SchemeInfo& s = *data::findScheme(scheme);
    const std::string opening = miOr(v.opening, s.columns.opening);
    const std::string amount = miOr(v.amount, s.columns.amount);
    const std::string maturity = miOr(v.maturity, s.columns.maturity);
    // The same holders' table goes into the join and to the person filters, so both speak of the
    // same clients.
    const std::string holders = data::agencyClientsTable();

    ui::BrowseDesc d;
    d.caption = v.caption;
    d.database = &gdbPos;
    // Column 6 as stored where the scheme keeps it; worked out per row otherwise.
    const std::string stored6 = scheme == miCode::NSC ? "a.NK_MaturityAmount" : scheme == miCode::RD ? "a.Mat_Amt" : "NULL";
    // The aliases hide the schemes' different column names: for PPF, Pass_Date becomes Mi_Open and
    // Tot_Amt becomes Mi_Amount. Opening date and deposit are selected twice, once for display and
    // once as Mi_Pass and Mi_Deposit for the calculations. The inner join leaves out accounts
    // whose subscriber is not in the holders' table, and the status test keeps only normal
    // accounts.
    d.query.sql = "SELECT c.Indv_NmPst AS Indv_NmPst, a." + std::string(s.acntNoColumn) + " AS Mi_AcntNo, " +
                  (*v.column2Sql ? std::string(v.column2Sql) : std::string("NULL")) + " AS Mi_Col2, a." + opening +
                  " AS Mi_Open, a." + amount + " AS Mi_Amount, a." + maturity + " AS Mi_MatDate, " + stored6 +
                  " AS Mi_MatValue, a." + s.idColumn + " AS Mi_Id, a." + s.columns.subscriber +
                  " AS Indv_Sno, a." + s.columns.branch +
                  " AS Brnc_Sno, c.Indv_City AS Indv_City, c.City_Locat AS City_Locat, a.Agnt_Sno AS Agnt_Sno, "
                  "c.Indv_Name AS Indv_Name, a." + opening + " AS Mi_Pass, a." + amount + " AS Mi_Deposit" +
                  miValueColumns(scheme) + " FROM " + s.mainTable + " AS a INNER JOIN " + holders +
                  " AS c ON c.Indv_Sno = a." + s.columns.subscriber + " WHERE a." + s.columns.status + " = " +
                  std::to_string(data::rules::AcntStatus::Normal);
    const bool ppf = scheme == miCode::PPF;
    // The order matters: SetupGrid sets widths and hides column 2 by position, and the widths in
    // MiView follow this order. The subscriber column shows Indv_NmPst but sorts by Indv_Name.
    d.query.columns = {
        {.name = "Indv_NmPst", .caption = "Subscriber", .width = 28, .sortKey = "Indv_Name", .align = A::Left},
        {.name = "Mi_AcntNo", .caption = v.column1, .width = 18, .align = A::Left},
        {.name = "Mi_Col2", .caption = *v.column2 ? v.column2 : "Cert. Type", .width = 8, .align = A::Centre},
        {.name = "Mi_Open", .caption = "Open Date", .kind = K::Date, .width = 11, .align = A::Left},
        {.name = "Mi_Amount", .caption = v.column4, .kind = K::Money, .width = 14, .align = A::Right},
        {.name = "Mi_MatDate", .caption = "Maturity Date", .kind = K::Date, .width = 11, .align = A::Left},
        {.name = "Mi_MatValue",
         .caption = v.column6,
         .kind = ppf ? K::Text : K::Money,
         .width = 14,
         .align = ppf ? A::Centre : A::Right},
    };
    d.query.defaultOrder = "Indv_Name";
    d.keyColumn = "Mi_Id";
    d.totalsLine = false;
    // The column is hidden rather than left out, so the columns after it keep their positions in
    // every view. The choice depends on the scheme alone, hence the unused filter values.
    if (!*v.column2) d.hiddenColumns = [](const std::vector<ui::BrowseFilterValue>&) { return std::set<std::string>{"Mi_Col2"}; };
    // NK_Type is stored as a number; the grid shows the scheme description that belongs to it.
    if (scheme == miCode::NSC)
        d.lookedUp["Mi_Col2"] = [](const dao::Variant& type) {
            return dao::Variant(data::GetName::GetSchemeDesc(static_cast<std::int16_t>(data::longOf(type))));
        };

    miComputedMaturity(d, scheme);

    // Agencies of a group share the scheme file: each sees its own accounts.
    if (gbGroupMode) {
        // The condition uses the alias Agnt_Sno from the query, and its parameter has to be set
        // along with it.
        d.where = "Agnt_Sno = :MiAgent";
        d.params["MiAgent"] = static_cast<std::int32_t>(gnAgntSno);
    }

    miFilters(d, holders);
    d.refillOnLeave = true;
    return d;
}

// The description is made before the base window is, so for a scheme not served the exception
// leaves no half-built window behind.
frmVMatInti::frmVMatInti(std::uint8_t scheme, QWidget* parent)
    : ui::BrowseWindow(matIntiViewDesc(scheme), parent), scheme_(scheme)
{
    // A look at what falls due: the panel reads the list again itself, and nothing zooms.
    ui::dressBrowse(this, {.window = "frmVMatInti",
                           .grid = "SSDBGMatInfo",
                           .panel = "fraSpecify",
                           .closeName = "CmdClose",
                           .closeText = "      &Close",
                           .zoomShown = false,
                           .refreshShown = false});
    SetupGrid();
    // An empty list leaves the grid disabled until rows come back.
    const auto follow = [this] { grid()->setEnabled(model()->rowCount() > 0); };
    connect(model(), &ui::BrowseModel::reloaded, this, follow);
    // The signal reports later reloads only; this call sets the state for the rows the model holds
    // now.
    follow();
}

frmVMatInti::~frmVMatInti() = default;

void frmVMatInti::Menu() { shell::addChild(this); }

// Integer division turns twips into characters: 3440 / 110 gives 31 for the subscriber and 900 /
// 110 gives 8 for a narrow column 2.
void frmVMatInti::SetupGrid()
{
    const MiView& v = miViewOf(scheme_);
    // About 110 twips to a character of the grid's font.
    for (int c = 0; c < 7; ++c) ui::setColumnChars(grid(), c, v.widths[static_cast<std::size_t>(c)] / 110);
    grid()->setColumnHidden(2, !*v.column2);
}

// Static, so the calculation in the description can call it without a window at hand.
std::string frmVMatInti::PPFGetFaYr(std::int32_t ppfId) { return ppfLastInterestYear(ppfId, gdbPos); }

// The first argument is the scheme code. A missing or null one counts as 0, which no view has, and
// an unknown code opens nothing, so the exception in miViewOf is not met on this way in.
void openMatIntiCall(const kit::FormCall& call)
{
    const long code = call.args.empty() || call.args[0].isNull() ? 0 : call.args[0].toLong();
    // Compared as long, before any narrowing: 261 cut to a byte would be 5 and pass for another
    // scheme.
    for (const auto& v : miViews())
        if (v.code == code) {
            auto* w = new frmVMatInti(v.code);
            w->Menu();
            return;
        }
}

}  // namespace kd::letters
