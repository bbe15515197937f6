/*
 * Prints daily collection transactions in one of two modes: deposits received, or dues still
 * unpaid. printDlyRDDepo() passes the user's choices to a report object, and startRun() then picks
 * the row query for the mode. Both queries return the same columns, so one description of tokens,
 * grouping and totals serves both. Due mode also lists dues not posted yet, which it first copies
 * into a work table so that SQL can join them like stored ones.
 */
#include <dailyrd/rpt_deposit.h>

#include <dailyrd/rpt_frame.h>
#include <dailyrd/rpt_withdrawal.h>
#include <dailyrd/rules.h>
#include <ui/rptselect.h>
#include <kd/data/databases.h>

#include <dao/clock.h>

#include <memory>
#include <string>
#include <vector>

namespace kd::schemes::dailyrd {

clsPrDlyRDTran::clsPrDlyRDTran() : clsDlyRDRpt(describe(), gdbPos) {}

namespace {

// Both modes give the same columns: Row_Date and Row_Amt are what a line
// prints, Due_Date orders an account's lines.
std::string drdDpSelect(const std::string& date, const std::string& amount, const std::string& from)
{
    // The arguments go into the SQL as they stand, so a table name that needs brackets must arrive
    // with them. The inner joins drop a line whose account or client row is missing.
    return "SELECT m.DlyRD_IdNo AS DlyRD_IdNo, m.Indv_Sno AS Indv_Sno, m.UserDef_AccNo AS UserDef_AccNo, "
           "m.Depo_Dur AS Depo_Dur, m.Agnt_Sno AS Agnt_Sno, t.Due_Date AS Due_Date, " + date + " AS Row_Date, " +
           amount + " AS Row_Amt, c.Indv_Name AS Indv_Name, c.Indv_NmPst AS Indv_NmPst FROM DlyRD_Main AS m "
           "INNER JOIN " + from + " AS t ON t.DlyRD_IdNo = m.DlyRD_IdNo "
           "INNER JOIN " + dao::bracketName(gdbAgent.name()) + ".INDIVIDUAL AS c ON c.Indv_Sno = m.Indv_Sno";
}

dao::QueryDesc drdDpRows(std::string sql)
{
    dao::QueryDesc q;
    q.sql = std::move(sql);
    q.columns = {{.name = "Row_Amt", .caption = "Amount", .kind = dao::ColumnKind::Money}};
    // An ad-hoc deposit has no due day, so it sorts first in its account.
    q.defaultOrder = "Indv_NmPst, Indv_Sno, DlyRD_IdNo, Due_Date, Row_Date";
    return q;
}

dao::QueryDesc drdDpDepositRows()
{
    return drdDpRows(drdDpSelect("t.Tran_Date", "t.Tran_Amt", "DlyRD_Tran") +
                     " WHERE t.Tran_Type = 1 AND t.Tran_Amt > 0");
}

// The unpaid dues stored, and those of `pending` (a work table of
// DlyRD_IdNo, Due_Date, Due_Amt) not posted yet.
dao::QueryDesc drdDpDueRows(const std::string& pending)
{
    // UNION ALL removes no duplicates: a due both stored and in the work table would print and be
    // totalled twice, so `pending` must hold only dues without a stored row.
    return drdDpRows(drdDpSelect("t.Due_Date", "t.Due_Amt", "DlyRD_Tran") +
                     " WHERE t.Tran_Type = 1 AND t.Tran_Amt = 0 UNION ALL " +
                     drdDpSelect("t.Due_Date", "t.Due_Amt", dao::bracketName(pending)));
}

dao::TableDesc drdDpPendingTable()
{
    using dao::Fld;
    using T = dao::DataType;
    // The name is left empty here; the insert and the query use the one runWorkTable() returns.
    // The columns must match those drdDpDueRows() reads.
    return {"", {Fld("DlyRD_IdNo", T::Long), Fld("Due_Date", T::Date), Fld("Due_Amt", T::Currency)}, {}, ""};
}

}  // namespace

quillon::RptDescription clsPrDlyRDTran::describe()
{
    using namespace quillon;
    RptDescription d;
    d.reportId = kRptDlyRDDepo;
    d.captions = {"Daily RD Transaction", "", ""};
    d.rows = drdDpDepositRows();
    d.groups = {{.id = 1, .column = "DlyRD_IdNo", .anyOther = true}};
    // The mode is read from the running report because describe() has no object to ask. The cast
    // throws if these tokens are ever used with another report class.
    const auto mode = [](clsRptDescribed& r) { return dynamic_cast<clsPrDlyRDTran&>(r).due_; };
    d.tokens = {
        rptTextColumn("SUBNAME", "Indv_Name"),
        rptTextColumn("USERDEFID", "UserDef_AccNo"),
        rptColumn("ACNT_NO", "DlyRD_IdNo", "000000"),
        dlyRDFreqToken(),
        rptRunTime("DUEDEPODATE",
                   [mode](clsRptDescribed& r) {
                       return dao::Variant(std::string(mode(r) ? "Due Date" : "Deposit Date"));
                   }),
        rptRunTime("DUEDEPOAMT",
                   [mode](clsRptDescribed& r) {
                       return dao::Variant(std::string(mode(r) ? "Due Amount" : "Deposit Amount"));
                   }),
        rptColumn("TRANDATE", "Row_Date"),
        rptColumn("TRANAMT", "Row_Amt"),
        rptGroupTotal("GRPTOTAL", 1, "Row_Amt"),
    };
    for (RptDescToken& t : rangeTokens()) d.tokens.push_back(std::move(t));
    return d;
}

void clsPrDlyRDTran::startRun()
{
    if (!due_) {
        SetRows(drdDpDepositRows());
        return;
    }
    std::vector<DlyRDDue> pending;
    // Without both dates no unposted dues are worked out, but the work table is still made, since
    // the due query always names it.
    if (!dFrom_.isZero() && !dUpto_.isZero()) pending = DlyRDDuesNotPosted(gdbPos, dUpto_);
    const std::string& table = runWorkTable(drdDpPendingTable());
    dao::Database db = Database();
    // One transaction for all the inserts: a failure part way leaves no half-filled list of dues.
    dao::inTransaction(db.workspace(), [&] {
        for (const DlyRDDue& p : pending)
            db.execute("INSERT INTO " + dao::bracketName(table) + " (DlyRD_IdNo, Due_Date, Due_Amt) VALUES (?, ?, ?)",
                       dao::opt::FailOnError, {p.idNo, p.dueDate, p.dueAmt});
    });
    SetRows(drdDpDueRows(table));
}

// Row_Date follows the mode. A deposit due on 3 March and received on 5 March is matched by the
// 5th, while an unpaid due is matched by its due day.
void clsPrDlyRDTran::addConditions(ui::RptFilter& f) { addFrameConditions(f, "Row_Date"); }

ui::RptFormDesc dlyRDDepoForm()
{
    const dao::Date today = dao::Date::today();
    ui::RptFormDesc d = dlyRDReportForm("frmPrDlyRDTran", "Daily RD Transaction", kRptDlyRDDepo, today, today);
    d.choice(drdrpt::DueDeposit, "", {drdrpt::Deposited, drdrpt::Due});
    d.last().optionCaptions = {{drdrpt::Deposited, "Deposited"}, {drdrpt::Due, "Due Deposit"}};
    d.last().start = std::string(drdrpt::Due);
    // Dues first at every opening, whatever the last run listed.
    return ui::forgetValues(d);
}

void printDlyRDDepo(ui::RptRequest& request)
{
    const ui::RptParamValues& v = request.values;
    auto r = std::make_shared<clsPrDlyRDTran>();
    r->takeFrame(v);
    // Any value other than Due gives the deposits list. The mode has to be set before print(), as
    // startRun() chooses its rows by it.
    r->IsDueDeposit(v.text(drdrpt::DueDeposit) == drdrpt::Due);
    request.print(r);
}

}  // namespace kd::schemes::dailyrd
