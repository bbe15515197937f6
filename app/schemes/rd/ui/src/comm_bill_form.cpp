/*
 * Builds the RD commission bill form and hands its filled-in values to the report. The grid hook
 * reads the bill's lines into a state shared by the form's hooks, and the hook run after filling
 * totals those lines and shows the figures. A change of bill date or tax rate then reworks only
 * the tax and grand total from the kept totals, without reading the lines again. Validation
 * settles dates, rate and an empty bill before the report object takes its values from the same
 * parameters.
 */
#include <rd/comm_bill_form.h>

#include <rd/lot_book.h>
#include <rd/rpt_comm_bill.h>

#include <commission/comm_bill_form.h>

#include <kd/data/amount_words.h>
#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <shell/agency_state.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <dao/format.h>

#include <QScopeGuard>

#include <memory>

namespace kd::schemes::rd {

namespace {

namespace cb = commbill;

// The grid's cells, as the form shows them.
constexpr const char* kKey = "Line";
// These names key the cells in gridRows and name the columns in commBillFormDesc, so a cell shows
// only while both use the same constant.
constexpr const char* kGroup = "Group Number";
constexpr const char* kDate = "Aslass FormDate";
constexpr const char* kCount = "Pass Book Count";
constexpr const char* kDeposit = "Deposit Amount";
constexpr const char* kRate = "Commission Rate";
constexpr const char* kCommission = "Commission Amount";
constexpr const char* kNet = "Net Deposit Amount.";
constexpr const char* kPenalty = "Penalty Amount";
constexpr const char* kRebate = "Rebate Amount";

// What one opening of the form last listed.
struct BillState {
    // Filled by gridRows and read by showTotals, so the rows must be worked out before the totals.
    std::vector<CommBillLine> lines;
    // Kept between events so that a new rate can be applied without going back to the lines.
    CommBillTotals totals;
    // The rate last taken, put back when a typed one is refused.
    std::string tdsRate;
    // A rate set from the hook tells the hook again.
    bool busy = false;
};

// The number is the place in the list given here, counted from 1: cash is 2 and cheque 3.
// Reordering the list means renumbering the cases; anything else falls to all modes.
CommBillMode modeOf(const ui::RptParamValues& v)
{
    switch (v.optionNo(cb::DepositMode, {cb::ModeAll, cb::ModeCash, cb::ModeCheque})) {
    case 2: return CommBillMode::Cash;
    case 3: return CommBillMode::Cheque;
    default: return CommBillMode::All;
    }
}

// The agent goes into the filter only in group mode; otherwise it is 0. The branch is likewise 0
// when no code is chosen.
CommBillFilter filterOf(const ui::RptParamValues& v)
{
    return {.from = v.date(cb::From),
            .upto = v.date(cb::Upto),
            .branch = v.code(cb::Branch, 0),
            .mode = modeOf(v),
            .agent = gbGroupMode ? gnAgntSno : 0};
}

// The rate typed, as every commission bill takes one.
std::optional<dao::Currency> typedRate(const ui::RptParamValues& v)
{
    // Empty when the text is refused as a rate; checkBill relies on that, while the figures on the
    // form fall back to 0.
    return commission::BillRateOf(v.text(cb::TDSRate));
}

// Amounts grouped as every amount the form shows beside them.
std::string billAmountText(dao::Currency c) { return data::IndianAmount(c); }
// An amount of the grid; nothing shows for 0.
std::string cellAmount(dao::Currency c) { return c == dao::Currency() ? std::string(" ") : billAmountText(c); }

// A schedule number, when there is one, follows the lot's label in brackets: label "X" with
// schedule "12" gives "X(12)".
std::string lineLabel(const CommBillLine& l)
{
    std::string s = LotBook::lotLabel(l.formGrp, l.depoDate, gbAslassMonthWise);
    if (!l.scheduleNo.empty()) s += "(" + l.scheduleNo + ")";
    return s;
}

// Besides returning the cells it replaces the state's lines, which showTotals adds up afterwards.
// With no open database both come out empty, so totals of an earlier listing can't linger.
std::vector<dao::RowValues> gridRows(BillState& s, const ui::RptParamValues& v)
{
    s.lines = gdbPos && gdbPos.isOpen() ? commBillLines(gdbPos, filterOf(v)) : std::vector<CommBillLine>{};
    std::vector<dao::RowValues> rows;
    int n = 0;
    for (const CommBillLine& l : s.lines) {
        dao::RowValues r;
        // Keys are just 1, 2, 3 in listing order; they tell rows apart within one listing and
        // don't identify a lot across two.
        r[kKey] = ++n;
        r[kGroup] = lineLabel(l);
        r[kDate] = l.depoDate;
        r[kCount] = l.acCnt;
        r[kDeposit] = cellAmount(l.depoAmt);
        r[kRate] = l.commRate.toString();
        r[kCommission] = cellAmount(l.commission);
        r[kNet] = cellAmount(l.netDeposit());
        r[kPenalty] = cellAmount(l.pnltAmt);
        r[kRebate] = cellAmount(l.rebateAmt);
        rows.push_back(std::move(r));
    }
    return rows;
}

// Only these two figures depend on the rate, so the change hook calls this alone and leaves the
// other totals standing.
void showTax(ui::frmRptParams& f, const CommBillTotals& t)
{
    f.setParamValue(cb::TDS, billAmountText(t.tds));
    f.setParamValue(cb::GrandTotal, billAmountText(t.grandTotal));
}

void showTotals(ui::frmRptParams& f, BillState& s)
{
    // A rate that can't be read counts as 0 here, so the totals still show; checkBill is what
    // stops the bill.
    s.totals = commBillTotals(s.lines, typedRate(f.values()).value_or(dao::Currency()));
    const CommBillTotals& t = s.totals;
    f.setParamValue(cb::TotPassBook, std::to_string(t.passBooks));
    f.setParamValue(cb::TotDepoAmt, billAmountText(t.deposit));
    f.setParamValue(cb::TotComm, billAmountText(t.commission));
    f.setParamValue(cb::NetDepoAmt, billAmountText(t.netDeposit));
    f.setParamValue(cb::Panelty, billAmountText(t.penalty));
    f.setParamValue(cb::Rebate, billAmountText(t.rebate));
    showTax(f, t);
}

std::string checkDate(const ui::RptParamValues& v, const char* name, const char* caption)
{
    if (v.date(name).year() < 1950) return std::string("The year of the ") + caption + " must be 1950 or later.";
    return {};
}

// Returns the first complaint found, or an empty string when the bill may go ahead. Dates come
// before the rate, and the rate before the empty grid.
std::string checkBill(const ui::RptParamValues& v)
{
    for (const auto& [name, caption] : {std::pair{cb::BillDate, "Bill Date"}, std::pair{cb::From, "From date"},
                                        std::pair{cb::Upto, "Upto date"}})
        if (std::string m = checkDate(v, name, caption); !m.empty()) return m;
    if (!typedRate(v)) return commission::kTdsRateRefusal;
    // Deposits posted without a collection list are in no lot, so a bill
    // can be empty while deposits were made: say where its lines come from.
    if (v.ticked(cb::Grid).empty())
        return "No Record Found\n\nThe RD Commission Bill is made from the ASLAAS collection lists "
               "(File > RD > Deposits With Aslass); none falls between " +
               v.date(cb::From).toDmy() + " and " + v.date(cb::Upto).toDmy() + ".";
    return {};
}

void startBill(ui::RptRequest& request)
{
    const ui::RptParamValues& v = request.values;
    auto b = std::make_shared<clsPrRdCommBill>(gdbPos);
    // The values carry only the branch's code, so its name is read from the box on the form.
    // Without such a form or box the report's branch name is left untouched.
    if (auto* form = qobject_cast<ui::frmRptParams*>(request.form))
        if (auto* combo = qobject_cast<widgets::QDBCombo*>(form->control(cb::Branch)))
            b->sBranch = combo->text().trimmed().toStdString();
    b->dtBillDate = v.date(cb::BillDate);
    b->dtFrom = v.date(cb::From);
    b->dtUpto = v.date(cb::Upto);
    b->cTDS = typedRate(v).value_or(dao::Currency());
    b->nBranch = v.code(cb::Branch, 0);
    b->bytDepositMode = modeOf(v);
    request.print(b);
}

}  // namespace

ui::RptFormDesc commBillFormDesc()
{
    // Each description gets its own state, held jointly by the three hooks below, so it lives as
    // long as any of them does.
    auto state = std::make_shared<BillState>();
    const dao::Date today = dao::Date::today();
    const auto quarter = commBillQuarter(today);

    ui::RptFormDesc d;
    d.formName = "frmPrRdCommBill";
    d.caption = "RD Commission Bill";
    d.reportId = clsPrRdCommBill::kReportId;
    d.printSetup = false;
    d.forcePreview = true;
    d.keepOpen = true;
    d.date(cb::BillDate, "Bill Date");
    // last() is the parameter added just before, so each of these settings must stay directly
    // under the one it belongs to.
    d.last().from = today;
    d.last().badDateMessage = "Enter a valid Bill Date (dd/mm/yyyy).";
    d.dateRange(cb::From, cb::Upto, "From", "Upto");
    d.last().from = quarter.first;
    d.last().upto = quarter.second;
    d.last().frame = "Commission Aslass Date";
    d.last().badDateMessage = "Enter valid Aslass dates (dd/mm/yyyy).";
    d.branch(cb::Branch, "Branch");
    d.last().useBranchMaster = true;
    d.choice(cb::DepositMode, "Deposit Mode", {cb::ModeAll, cb::ModeCash, cb::ModeCheque});
    d.last().start = std::string(cb::ModeAll);

    dao::QueryDesc grid;
    // Headings on two lines, so that the nine columns fit the form side by side.
    auto col = [](const char* name, const char* caption, int width, dao::ColumnKind kind = dao::ColumnKind::Text) {
        // Amounts arrive as grouped text, which has to be pushed right by hand; the other kinds
        // keep their automatic alignment. The group number is text too, but is described without
        // this helper and so isn't pushed right.
        return dao::QueryColumn{.name = name, .caption = caption, .kind = kind, .width = width,
                                .align = kind == dao::ColumnKind::Text ? dao::ColumnAlign::Right
                                                                       : dao::ColumnAlign::Auto};
    };
    grid.columns = {{.name = kGroup, .caption = "Group\nNumber", .width = 18},
                    {.name = kDate, .caption = "Aslass\nFormDate", .kind = dao::ColumnKind::Date, .width = 10},
                    col(kCount, "Pass Book\nCount", 10, dao::ColumnKind::Integer),
                    col(kDeposit, "Deposit\nAmount", 11),
                    col(kRate, "Commission\nRate", 11),
                    col(kCommission, "Commission\nAmount", 11),
                    col(kNet, "Net Deposit\nAmount.", 12),
                    col(kPenalty, "Penalty\nAmount", 9),
                    col(kRebate, "Rebate\nAmount", 9)};
    d.accounts(cb::Grid, grid, kKey);
    d.last().currentRowOnly = true;
    // An empty grid is let through to checkBill, whose message explains where the lines come from.
    d.last().atLeastOne = false;
    // The lines depend on these four values. Bill date and tax rate are left out because they
    // change only the tax, which the change hook handles.
    d.last().rowsUse = {cb::From, cb::Upto, cb::Branch, cb::DepositMode};
    d.last().computedRows = [state](const ui::RptParamValues& v) { return gridRows(*state, v); };
    d.last().filled = [state](ui::frmRptParams& f) { showTotals(f, *state); };

    for (const auto& [name, caption] :
         {std::pair{cb::TotPassBook, "Total Pass Books"}, std::pair{cb::TotDepoAmt, "Total Deposit"},
          std::pair{cb::TotComm, "Total Commission"}, std::pair{cb::NetDepoAmt, "Net Deposit"},
          std::pair{cb::Panelty, "Penalty"}, std::pair{cb::Rebate, "Rebate"}}) {
        d.text(name, caption, "0");
        d.last().readOnly = true;
    }
    // The state and the box start from the same rate, so there is already one to put back if the
    // first typed rate is refused.
    state->tdsRate = commBillTdsRate(today).toString();
    d.text(cb::TDSRate, "Add : T. D. S. on Commission @", state->tdsRate);
    d.text(cb::TDS, "T. D. S.", "0");
    d.last().readOnly = true;
    d.text(cb::GrandTotal, "G. Total", "0");
    d.last().readOnly = true;
    // Runs after the last parameter is added; one added below this loop would not be covered.
    for (auto& p : d.params) p.remember = false;

    d.changed = [state](ui::frmRptParams& f, const std::string& name) {
        // Setting the rate box below raises this hook again; busy turns that inner call away. The
        // guard clears the flag on every way out, early returns included.
        if (state->busy || (name != cb::BillDate && name != cb::TDSRate)) return;
        state->busy = true;
        const auto done = qScopeGuard([state] { state->busy = false; });
        if (name == cb::BillDate) {
            // A bill bears the tax in force on its own date.
            const dao::Date bill = f.values().date(cb::BillDate);
            // Such a year leaves rate and tax as they were; checkBill refuses the date when the
            // bill is asked for.
            if (bill.year() < 1950) return;
            state->tdsRate = commBillTdsRate(bill).toString();
            // A new bill date replaces a rate typed by hand.
            f.setParamValue(cb::TDSRate, state->tdsRate);
        } else if (!commission::TakeTypedBillRate(f, cb::TDSRate, state->tdsRate, commission::kTdsRateRefusal)) {
            // Refused as the box is left; the rate before it stays, and so do the figures.
            return;
        }
        // By now the box holds either the looked-up rate or an accepted typed one, so the kept
        // totals can be taxed afresh.
        commBillRetax(state->totals, typedRate(f.values()).value_or(dao::Currency()));
        showTax(f, state->totals);
    };
    d.validate = checkBill;
    d.validateStyle = widgets::msgbox::OKOnly;
    return d;
}

void startCommBill(ui::RptRequest& request) { startBill(request); }

}  // namespace kd::schemes::rd
