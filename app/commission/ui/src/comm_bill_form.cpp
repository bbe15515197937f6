/*
 * Prepares an agent's commission bill for one scheme twice over: as a form that lists a period's
 * deposits with their totals, and as the printed report. The form's grid and the report both take
 * their deposits from CommBillRows, so the screen and the paper rest on the same query. On OK,
 * startCommBill copies the form's choices and tax rates into a clsPrCommBill; its startRun writes
 * the deposits to a work table, and the tokens read that table row by row. Totals build up while
 * rows are walked, so startCopy has to clear them before accumulateRow adds the first row. The
 * callbacks of one opened form share a single BillState.
 */
#include <commission/comm_bill_form.h>

#include <kd/data/amount_words.h>
#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <kd/data/getname.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_listcodes.h>
#include <kd/data/rules_rates.h>
#include <kd/data/tds_years.h>
#include <kd/data/scheme_table.h>
#include <shell/agency_state.h>
#include <shell/forms.h>
#include <widgets/messages.h>

#include <dao/format.h>

#include <QComboBox>
#include <QLineEdit>

#include <memory>
#include <optional>
#include <vector>

namespace kd::commission {

namespace {

namespace code = data::rules::SchemeCode;
using quillon::clsRptDescribed;
using quillon::rptCallback;

// A leading zero before the point: a rate of half a percent reads 0.50 on the bill.
constexpr const char* kBillPattern = "#####0.00";
// Prefix of the raw group sums, RATE_GRP_DEPO and RATE_GRP_COMM. addCommBillTotalTokens both
// registers and looks them up through this constant, so the two sides cannot drift apart.
constexpr const char* kRateGroupTotal = "RATE_GRP_";

// Decides just the caption of the grid's account column: a registration number for these two
// schemes, an account number for the others.
bool certificates(std::uint8_t scheme) { return scheme == code::NSC || scheme == code::KVP; }

// The cast is unchecked. It holds because these tokens are put only into the description that
// clsPrCommBill::describe builds; adding them to another report's description would make it
// undefined behaviour.
clsPrCommBill& billOf(clsRptDescribed& r) { return static_cast<clsPrCommBill&>(r); }

dao::Variant indian(dao::Currency c) { return data::modLibMisc::FormatIndian(dao::Variant(c), kBillPattern); }

// The field names here are a contract with two other places: startRun sets each field by name, and
// the line tokens read them back by name. A renamed field has to change in all of them. The scheme
// alters the table's name but not its fields.
data::TableDesc billWorkTable(std::uint8_t scheme)
{
    using data::Fld;
    using data::Text;
    using T = dao::DataType;
    // The SCSS design reads its fields under the names it always had.
    return {scheme == code::SCSS ? "TempSCSSCommission" : "TempCommBill",
            {Fld("Seq_No", T::Long), Fld("Rate_From", T::Date), Fld("Comm_Rate", T::Currency), Text("Indv_Name", 30),
             Text("Indv_NmPst", 36), Text("Acnt_No", 12), Text("NewOld", 4), Text("Bank_name", 50),
             Fld("Tran_Date", T::Date), Fld("Pass_Date", T::Date), Fld("Tran_Amt", T::Currency),
             Fld("Comm_Amt", T::Currency), Text("BookNo", 20), Text("RcptNo", 20), Text("PageNo", 20),
             Text("Chk_No", 20), Fld("Chk_Date", T::Date), Text("Chk_Bank", 50)},
            {},
            ""};
}

// Rate_From comes first in the order so that rows of one rate period stand together, which the
// group on that column relies on. Seq_No then keeps the order in which CommBillRows returned the
// deposits within each period.
dao::QueryDesc billRows(const std::string& table)
{
    // Before any run the designer still sees the columns of the deposits.
    return ui::workTableRows(table, "Rate_From, Seq_No", "FD_Main");
}

quillon::RptDescToken money(std::string token, std::string column)
{
    // The column name is captured by value because the callback runs long after this function has
    // returned. The amount is read from whichever row the report stands on at that moment.
    return rptCallback(std::move(token),
                       [column](clsRptDescribed& r) { return indian(data::curOf(r.Value(column))); });
}

quillon::RptDescToken text(std::string token, std::string column) { return quillon::rptTextColumn(std::move(token), std::move(column)); }

quillon::RptDescToken date(std::string token, std::string column)
{
    // A zero date prints as blank. startRun stores missing dates as null, so a deposit that has
    // not been passed leaves its start date empty on the bill.
    return rptCallback(std::move(token), [column](clsRptDescribed& r) -> dao::Variant {
        const dao::Date d = data::dateOf(r.Value(column));
        return d.isZero() ? std::string() : d.toDmy();
    });
}

quillon::RptDescToken agency(std::string token, const std::string* value)
{
    // Holds a pointer, not a copy, so the text is read when the bill prints and follows a change
    // of agency made after the description was built. The pointed-to string must therefore outlive
    // the report, as the agency globals passed here do.
    return rptCallback(std::move(token), [value](clsRptDescribed&) -> dao::Variant { return *value; });
}

// The rate in its own plain form, without the bill's pattern. Tokens come in pairs for this
// reason: COMMRATE and TDSRATE are patterned through indian(), COMM_RATE and TDS_RATE go through
// here.
std::string rateText(dao::Currency rate) { return rate.toString(); }

using BillTokens = std::vector<quillon::RptDescToken>;

// The heading: scheme, month, branch and the agent who bills.
void addCommBillHeadTokens(BillTokens& t)
{
    t.push_back(rptCallback("SCHMNAME", [](clsRptDescribed& r) -> dao::Variant {
        std::string n = SchemeFullName(billOf(r).iSchmType);
        // The cast to unsigned char is needed because toupper is undefined for negative values,
        // which a plain char can hold for letters outside ASCII.
        for (char& c : n) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return n;
    }));
    t.push_back(rptCallback("MONTH", [](clsRptDescribed& r) -> dao::Variant { return CommBillMonthText(billOf(r).dBillDate); }));
    t.push_back(rptCallback("BILLDATE", [](clsRptDescribed& r) -> dao::Variant {
        return billOf(r).dBillDate.isZero() ? std::string() : billOf(r).dBillDate.toDmy();
    }));
    t.push_back(rptCallback("BRANCH", [](clsRptDescribed& r) -> dao::Variant { return billOf(r).sBranch; }));
    t.push_back(rptCallback("TO_NAME", [](clsRptDescribed& r) -> dao::Variant { return billOf(r).sBranch; }));
    // Reads the period from the report's query, so the query has to be set before printing even
    // though startRun overrides its scheme and mode.
    t.push_back(rptCallback("FOR_MNTH", [](clsRptDescribed& r) -> dao::Variant {
        return CommBillPeriodText(billOf(r).query.from, billOf(r).query.upto);
    }));
    t.push_back(agency("AGNT_NAME", &gsAgntName));
    t.push_back(agency("AGNTSIGN", &gsAgntName));
    t.push_back(agency("AGNT_CODE", &gsAgntCode));
    t.push_back(agency("AGNT_ADD1", &gsAgntAdd1));
    t.push_back(agency("AGNT_ADD2", &gsAgntAdd2));
    t.push_back(agency("AGNT_ADD3", &gsAgntAdd3));
    t.push_back(agency("AGNT_ADD4", &gsAgntAdd4));
    // Without a licence end date the whole phrase is dropped, so the bill does not show "Valid
    // Upto : " with nothing after it.
    t.push_back(rptCallback("VALID_DATE", [](clsRptDescribed&) -> dao::Variant {
        return gdAgntLicEd.isZero() ? std::string() : "Valid Upto : " + gdAgntLicEd.toDmy();
    }));
    // The agency's own authority: SCSS has no appointment of its own in the agency columns.
    t.push_back(rptCallback("EXPIRY_DATE", [](clsRptDescribed&) -> dao::Variant {
        return gdAgntLicEd.isZero() ? std::string() : gdAgntLicEd.toDmy();
    }));
}

// A deposit's line and the commission on it.
void addCommBillLineTokens(BillTokens& t)
{
    // Counted from the rows walked, from 1 in every copy.
    t.push_back(rptCallback("SRNO", [](clsRptDescribed& r) -> dao::Variant { return billOf(r).recNo(); }));
    // Several columns answer to more than one token name, as Acnt_No does here. A design addresses
    // a token by its name, so each alias has to stay even though it repeats another.
    t.push_back(text("ACNTNO", "Acnt_No"));
    t.push_back(text("ACNT_NO", "Acnt_No"));
    t.push_back(text("INDVNAME", "Indv_NmPst"));
    t.push_back(text("DEPO_NAME", "Indv_NmPst"));
    t.push_back(text("INDV_NAME", "Indv_Name"));
    t.push_back(text("NEWOLD", "NewOld"));
    t.push_back(text("BANK_NAME", "Bank_name"));
    t.push_back(date("STARTDATE", "Pass_Date"));
    t.push_back(date("TRANDATE", "Tran_Date"));
    t.push_back(date("TRAN_DATE", "Tran_Date"));
    // The certificate number travels in the PageNo field. The form's grid does the same, filling
    // its CertificateNo column from pageNo.
    t.push_back(text("CERTNO", "PageNo"));
    t.push_back(text("BOOKNO", "BookNo"));
    t.push_back(text("RCPTNO", "RcptNo"));
    t.push_back(text("CHKNO", "Chk_No"));
    t.push_back(date("CHKDATE", "Chk_Date"));
    t.push_back(text("BANKNAME", "Chk_Bank"));
    t.push_back(money("DEPO", "Tran_Amt"));
    t.push_back(money("DEPOAMT", "Tran_Amt"));
    t.push_back(money("TRAN_AMT", "Tran_Amt"));
    // The rate of the row's own date (a group's heading shows its rows' rate).
    t.push_back(rptCallback("COMMRATE", [](clsRptDescribed& r) -> dao::Variant {
        return indian(data::curOf(r.Value("Comm_Rate")));
    }));
    t.push_back(rptCallback("COMM_RATE", [](clsRptDescribed& r) -> dao::Variant {
        return rateText(data::curOf(r.Value("Comm_Rate")));
    }));
    t.push_back(money("COMMAMT", "Comm_Amt"));
    // What is left of the deposit after the agent keeps the commission: a deposit of 10000 with a
    // commission of 50 prints 9950. Tax is not part of this figure.
    t.push_back(rptCallback("NETDEPO", [](clsRptDescribed& r) -> dao::Variant {
        return indian(data::curOf(r.Value("Tran_Amt")) - data::curOf(r.Value("Comm_Amt")));
    }));
}

// Each rate's sums, the bill's totals and what is deducted from them.
void addCommBillTotalTokens(BillTokens& t)
{
    // Each rate's part: its own rows' sums.
    t.push_back(quillon::rptGroupTotal(std::string(kRateGroupTotal) + "DEPO", 1, "Tran_Amt"));
    t.push_back(quillon::rptGroupTotal(std::string(kRateGroupTotal) + "COMM", 1, "Comm_Amt"));
    // The group sums are raw values, so the printed tokens fetch them by name through Token() and
    // only add the formatting.
    t.push_back(rptCallback("GRPDEPO", [](clsRptDescribed& r) -> dao::Variant {
        return indian(data::curOf(r.Token(std::string(kRateGroupTotal) + "DEPO")));
    }));
    t.push_back(rptCallback("GRPCOMM", [](clsRptDescribed& r) -> dao::Variant {
        return indian(data::curOf(r.Token(std::string(kRateGroupTotal) + "COMM")));
    }));
    t.push_back(rptCallback("GRPNETDEPO", [](clsRptDescribed& r) -> dao::Variant {
        return indian(data::curOf(r.Token(std::string(kRateGroupTotal) + "DEPO")) -
                      data::curOf(r.Token(std::string(kRateGroupTotal) + "COMM")));
    }));
    t.push_back(rptCallback("TOTDEPO", [](clsRptDescribed& r) -> dao::Variant { return indian(billOf(r).cTotDepo); }));
    for (const char* tot : {"TOTCOMMAMT", "TOTCOMMAMT1"})
        t.push_back(rptCallback(tot, [](clsRptDescribed& r) -> dao::Variant {
            // Rounds to whole rupees with halves going to the even rupee: 12.50 becomes 12 and
            // 13.50 becomes 14. Only the printed text is rounded; cTotComm keeps its paise for the
            // net deposit, tax and cess tokens.
            return indian(billOf(r).cTotComm.roundedBankers(0));
        }));
    t.push_back(rptCallback("TOTNETDEPO", [](clsRptDescribed& r) -> dao::Variant {
        return indian(billOf(r).cTotDepo - billOf(r).cTotComm);
    }));
    t.push_back(rptCallback("TDSRATE", [](clsRptDescribed& r) -> dao::Variant { return indian(billOf(r).cTDSRate); }));
    t.push_back(rptCallback("TDS_RATE", [](clsRptDescribed& r) -> dao::Variant { return rateText(billOf(r).cTDSRate); }));
    // Tax, cess and net commission are worked out afresh from the running total and the two rates
    // instead of being stored. They are therefore right only once the last row has been
    // accumulated, which places them at the end of the bill.
    t.push_back(rptCallback("TDSAMT", [](clsRptDescribed& r) -> dao::Variant {
        return indian(BillTDS(billOf(r).cTotComm, billOf(r).cTDSRate));
    }));
    t.push_back(rptCallback("ECRATE", [](clsRptDescribed& r) -> dao::Variant { return indian(billOf(r).cECRate); }));
    t.push_back(rptCallback("ECAMT", [](clsRptDescribed& r) -> dao::Variant {
        return indian(BillEC(billOf(r).cTotComm, billOf(r).cTDSRate, billOf(r).cECRate));
    }));
    t.push_back(rptCallback("GTOT", [](clsRptDescribed& r) -> dao::Variant {
        return indian(BillNetCommission(billOf(r).cTotComm, billOf(r).cTDSRate, billOf(r).cECRate));
    }));
    // Takes the same call with the same three inputs as GTOT, so the amount in words agrees with
    // the amount in figures. A change to one must be made to the other.
    t.push_back(rptCallback("SNETCOMM", [](clsRptDescribed& r) -> dao::Variant {
        return "(" +
               data::modLibMisc::AmountInWords(
                   BillNetCommission(billOf(r).cTotComm, billOf(r).cTDSRate, billOf(r).cECRate)) +
               ")";
    }));
}

}  // namespace

// describe() is called before the base class has been constructed, so it must not depend on any
// member of the report.
clsPrCommBill::clsPrCommBill() : clsSchemeRpt(describe(), gdbPos)
{
    // The rows keep to the agency themselves (CommBillQuery::agency).
    setAgencyColumn("");
}

quillon::RptDescription clsPrCommBill::describe()
{
    // The rows named here serve until a run begins; startRun replaces them with the filled work
    // table. Scheme, dates and rates are not known yet, which is why the tokens are callbacks that
    // look at the report when printing.
    quillon::RptDescription d;
    d.captions = {"Commission Bill", "", ""};
    d.rows = billRows("");
    // One group a rate: a bill spanning a change of rate shows each part.
    d.groups = {{.id = 1, .column = "Rate_From", .anyOther = true}};
    addCommBillHeadTokens(d.tokens);
    addCommBillLineTokens(d.tokens);
    addCommBillTotalTokens(d.tokens);
    return d;
}

// Fetches the deposits, writes them to a fresh work table and then points the report at it.
// SetRows comes last, after the transaction has ended and the recordset is closed, so the report
// opens a table that is already complete.
void clsPrCommBill::startRun()
{
    // Works on a copy of the query. Scheme and mode are taken from the report's own fields, so
    // those win over whatever the caller left in the query.
    CommBillQuery q = query;
    q.scheme = iSchmType;
    q.cheque = bCheque;
    const std::vector<CommBillRow> rows = CommBillRows(Database(), q);
    // Made for an empty bill too: the run's table always goes with the run.
    workTable_ = runWorkTable(billWorkTable(iSchmType));
    dao::Database db = Database();
    // All rows go in under one transaction, so the run does not commit a half-written bill if a
    // row fails partway.
    dao::inTransaction(db.workspace(), [&] {
        dao::Recordset w = db.openRecordset(workTable_, dao::RecordsetType::Table);
        std::int32_t seq = 0;
        for (const CommBillRow& r : rows) {
            w.addNew();
            // Counts from 1 and serves for sorting only. The printed serial number comes from
            // recNo(), because sorting by Rate_From first can place rows in another order than
            // this one.
            w.setValue("Seq_No", ++seq);
            // A zero date is stored as null, here and for the three other dates that may be
            // missing. Deposits without a rate date thus share the null value in the group column.
            w.setValue("Rate_From", r.rateFrom.isZero() ? dao::Variant(dao::Null) : dao::Variant(r.rateFrom));
            w.setValue("Comm_Rate", r.rate);
            w.setValue("Indv_Name", r.name);
            w.setValue("Indv_NmPst", r.name);
            w.setValue("Acnt_No", r.acntNo);
            // A deposit counts as "New" when its row is marked as passed and as "Old" otherwise.
            w.setValue("NewOld", std::string(r.passed ? "New" : "Old"));
            w.setValue("Bank_name", data::GetName::GetBranchName(static_cast<std::int16_t>(r.brncSno)));
            w.setValue("Tran_Date", r.tranDate.isZero() ? dao::Variant(dao::Null) : dao::Variant(r.tranDate));
            w.setValue("Pass_Date", r.passDate.isZero() ? dao::Variant(dao::Null) : dao::Variant(r.passDate));
            w.setValue("Tran_Amt", r.amount);
            w.setValue("Comm_Amt", r.commission);
            w.setValue("BookNo", r.bookNo);
            w.setValue("RcptNo", r.rcptNo);
            w.setValue("PageNo", r.pageNo);
            w.setValue("Chk_No", r.chkNo);
            w.setValue("Chk_Date", r.chkDate.isZero() ? dao::Variant(dao::Null) : dao::Variant(r.chkDate));
            w.setValue("Chk_Bank", r.bankName);
            w.update();
        }
        w.close();
    });
    SetRows(billRows(workTable_));
}

// Each copy walks the rows again from the top. Without this reset a second copy of a bill over
// 50000 would show a total of 100000, with tax worked out on doubled commission.
void clsPrCommBill::startCopy() { cTotComm = cTotDepo = dao::Currency(); }

// Adds the current row to the totals that the TOT, TDS, EC and GTOT tokens read. It sums the
// commission stored for each row, so a bill spanning two rates adds up correctly without a single
// overall rate.
void clsPrCommBill::accumulateRow()
{
    cTotDepo += data::curOf(Value("Tran_Amt"));
    cTotComm += data::curOf(Value("Comm_Amt"));
}

// ---- the form ---------------------------------------------------------------

namespace {

// What one opening of the form holds between its controls.
struct BillState {
    // Fixed when the form is described, and read by the grid each time it fetches its rows.
    std::uint8_t scheme = 0;
    // Refilled whenever the grid computes its rows. showFigures sums this list, so a change of
    // rate updates the figures without another query.
    std::vector<CommBillRow> rows;
    // The rates last taken, put back when a typed one is refused.
    std::string tdsRate = "0", ecRate = "0";
    // A value set from the hook tells the hook again.
    bool busy = false;
};

const char* rateRefusal(const std::string& name)
{
    return name == commbill::TDSRate ? kTdsRateRefusal
                                     : "Enter the Education Cess rate as a number from 0 to 100, such as 2.00.";
}

// Turns the form's values into the query used by both the grid and the printed bill, which keeps
// the two listings alike. With no branch chosen the code is 0. The agency is given only in group
// mode and is 0 otherwise.
CommBillQuery queryOf(std::uint8_t scheme, const ui::RptParamValues& v)
{
    CommBillQuery q;
    q.scheme = scheme;
    q.from = v.date(commbill::From);
    q.upto = v.date(commbill::Upto);
    q.cheque = v.text(commbill::Mode) == commbill::Cheque;
    q.branch = v.code(commbill::Branch, 0);
    q.agency = gbGroupMode ? gnAgntSno : 0;
    return q;
}

// The totals grouped as the grid's amounts above them and the printed bill's.
std::string shown(dao::Currency c) { return data::IndianAmount(c.roundedBankers(2)); }

// Sums the rows already held and writes every figure box. A rate that cannot be read counts as
// zero here, so the boxes can still be filled while a rate is unusable; the refusal itself is made
// in takeTypedRate and in validate.
void showFigures(ui::frmRptParams& form, const BillState& s)
{
    const ui::RptParamValues v = form.values();
    dao::Currency depo, comm;
    for (const CommBillRow& r : s.rows) {
        depo += r.amount;
        comm += r.commission;
    }
    const dao::Currency tdsRate = BillRateOf(v.text(commbill::TDSRate)).value_or(dao::Currency());
    const dao::Currency ecRate = BillRateOf(v.text(commbill::ECRate)).value_or(dao::Currency());
    const CommBillSummary f = CommBillFigures(depo, comm, tdsRate, ecRate);
    form.setParamValue(commbill::TotDepo, shown(f.deposit));
    form.setParamValue(commbill::TotComm, shown(f.commission));
    form.setParamValue(commbill::NetDepo, shown(f.net));
    form.setParamValue(commbill::TDS, shown(f.tds));
    form.setParamValue(commbill::EC, shown(f.ec));
    form.setParamValue(commbill::GrandTotal, shown(f.grand));
}

// The TDS and cess the post office deducts on the bill date: none in a year under the threshold.
void takeTDSOf(ui::frmRptParams& form, BillState& s)
{
    // Both rates are remembered before they are written to the form, so a later refused entry
    // falls back to the rates of this bill date. A rate typed earlier is replaced when the bill
    // date changes.
    const data::rules::TdsTerms t = data::rules::TdsTermsOwedOn(form.values().date(commbill::BillDate));
    s.tdsRate = t.rate.toString();
    s.ecRate = t.cessRate.toString();
    form.setParamValue(commbill::TDSRate, s.tdsRate);
    form.setParamValue(commbill::ECRate, s.ecRate);
}

// A rate box left: a sign, a letter or more than 100 would deduct a tax the
// post office never does, so it is refused and the rate before it put back.
void takeTypedRate(ui::frmRptParams& form, BillState& s, const std::string& name)
{
    // The conditional yields a reference to the remembered string itself, so an accepted rate is
    // stored back into the state and becomes the next fallback.
    TakeTypedBillRate(form, name, name == commbill::TDSRate ? s.tdsRate : s.ecRate, rateRefusal(name));
}

// The deposits of the period, a row each, with the figures they add up to.
void commBillGrid(ui::RptFormDesc& d, const std::shared_ptr<BillState>& state, std::uint8_t scheme)
{
    using namespace commbill;
    dao::QueryDesc grid;
    const char* amount = "#########0.00";
    grid.columns = {
        {.name = "Row_No", .caption = "#", .kind = dao::ColumnKind::Integer, .width = 4},
        {.name = "Tran_Date", .caption = "Tran. Date", .kind = dao::ColumnKind::Date, .width = 10},
        {.name = "BookNo", .caption = "Book No", .width = 8},
        {.name = "RcptNo", .caption = "Receipt No", .width = 8},
        {.name = "AccountNo", .caption = certificates(scheme) ? "Regn No" : "A/c No", .width = 12},
        {.name = "Indv_NmPst", .caption = "Individual", .width = 24},
        {.name = "Pass_Date", .caption = "Start Date", .kind = dao::ColumnKind::Date, .width = 10},
        {.name = "Tran_Amt", .caption = "Deposit Amt.", .kind = dao::ColumnKind::Money, .format = amount, .width = 12},
        {.name = "Comm_Rate", .caption = "Comm. Rate", .width = 6},
        {.name = "Comm_Amt", .caption = "Comm Amt.", .kind = dao::ColumnKind::Money, .format = amount, .width = 10},
        {.name = "Net_Depo", .caption = "Net Deposit", .kind = dao::ColumnKind::Money, .format = amount, .width = 12},
        {.name = "CertificateNo", .caption = "Certi. No", .width = 8}};
    // Rows are keyed by their running number because an account number need not be unique: one
    // account may have several deposits in the period.
    d.accounts(Grid, grid, "Row_No");
    ui::RptParam& g = d.last();
    // These are the values queryOf reads from the form, and they must stay in step with it. The
    // bill date and the tax rates are absent because they change the figures, not the list of
    // deposits.
    g.rowsUse = {From, Upto, Branch, Mode};
    g.computedRows = [state](const ui::RptParamValues& v) {
        // The rows are kept in the shared state as well as returned, because the filled hook below
        // sums them from there.
        state->rows = CommBillRows(gdbPos, queryOf(state->scheme, v));
        std::vector<dao::RowValues> rows;
        std::int32_t n = 0;
        for (const CommBillRow& r : state->rows)
            rows.push_back({{"Row_No", ++n},
                            {"Tran_Date", r.tranDate},
                            {"BookNo", r.bookNo},
                            {"RcptNo", r.rcptNo},
                            {"AccountNo", r.acntNo},
                            {"Indv_NmPst", r.name},
                            {"Pass_Date", r.passDate.isZero() ? dao::Variant(dao::Null) : dao::Variant(r.passDate)},
                            {"Tran_Amt", r.amount},
                            // The rate the row was priced at, of its own date.
                            {"Comm_Rate", r.rate.toString()},
                            {"Comm_Amt", r.commission},
                            {"Net_Depo", r.amount - r.commission},
                            {"CertificateNo", r.pageNo}});
        return rows;
    };
    g.filled = [state](ui::frmRptParams& form) { showFigures(form, *state); };
    g.currentRowOnly = true;
    // A period without deposits is answered by startCommBill with its own message, so the grid
    // does not insist on a row.
    g.atLeastOne = false;
    g.remember = false;
}

// The totals, the tax and cess on the commission and the grand total: shown, never typed.
void commBillFigures(ui::RptFormDesc& d)
{
    using namespace commbill;
    // Declares a box that showFigures writes and the user cannot edit. Nothing is remembered
    // between openings, since each value follows from the current rows and rates.
    const auto shownOnly = [&d](const char* name, const char* caption) {
        d.text(name, caption);
        d.last().readOnly = true;
        d.last().remember = false;
    };
    shownOnly(TotDepo, "Total : Deposit Amt.");
    shownOnly(TotComm, "Comm Amt.");
    shownOnly(NetDepo, "Net Deposit");
    d.text(TDSRate, "T. D. S. on Commission @");
    d.last().remember = false;
    d.last().hint = "To change TDS Rate, Enter the value in this field.>>>>";
    shownOnly(TDS, "T. D. S.");
    d.text(ECRate, "Education Cess on T. D. S. @");
    d.last().remember = false;
    shownOnly(EC, "Education Cess");
    shownOnly(GrandTotal, "Grand Total : ");
}

}  // namespace

// Accepts or refuses the rate in one box and reports which. An accepted rate is rewritten in its
// normal form both in held and in the box. A refused one leaves held untouched and puts it back in
// the box, then selects the text so the next keystroke replaces it.
bool TakeTypedBillRate(ui::frmRptParams& form, const std::string& name, std::string& held, const char* refusal)
{
    const auto rate = BillRateOf(form.values().text(name));
    // Tests whether a rate could be read at all, not whether it is zero, so a parsed rate of 0
    // goes on to be accepted.
    if (!rate) {
        widgets::MsgBox(refusal, widgets::msgbox::OKOnly | widgets::msgbox::Exclamation);
        form.setParamValue(name, held);
        // The cast gives null if the control is missing or is not a line edit; the value is still
        // restored, and only the focus step is skipped.
        if (auto* box = qobject_cast<QLineEdit*>(form.control(name))) {
            box->setFocus();
            box->selectAll();
        }
        return false;
    }
    held = rate->toString();
    form.setParamValue(name, held);
    return true;
}

ui::RptFormDesc commBillFormDesc(std::uint8_t scheme)
{
    using namespace commbill;
    // A new state for each call, so two open forms do not share rows or rates. The callbacks hold
    // it through the shared pointer, which keeps it alive after this function returns.
    auto state = std::make_shared<BillState>();
    state->scheme = scheme;
    const auto [qFrom, qUpto] = CommBillQuarter(dao::Date::today());

    ui::RptFormDesc d;
    d.formName = "frmPrCommBill";
    d.caption = "Commission Bill";
    // Starts with the report for cash deposits; reportIdOf below chooses again from the mode
    // selected on the form.
    d.reportId = CommBillReportId(scheme, false);
    d.keepOpen = true;
    d.forcePreview = true;
    d.printSetup = false;
    d.defineRpt = scheme != code::SCSS;
    d.date(BillDate, "Bill Date");
    d.last().from = dao::Date::today();
    d.last().remember = false;
    d.dateRange(From, Upto, "From", "Upto");
    d.last().frame = "Date Range";
    d.last().from = qFrom;
    d.last().upto = qUpto;
    d.last().remember = false;
    // A reversed period lists nothing, and OK then says so.
    d.last().lenientDates = true;
    d.branch(Branch, "Branch");
    d.last().useBranchMaster = true;
    d.last().remember = false;
    d.choice(Mode, "Deposit Mode :", {Cash, Cheque});
    d.last().start = std::string(Cash);
    d.last().remember = false;

    commBillGrid(d, state, scheme);
    commBillFigures(d);

    d.changed = [state](ui::frmRptParams& form, const std::string& name) {
        // takeTDSOf, takeTypedRate and showFigures set values on the form, and each such change
        // calls this hook again. The flag makes those nested calls return at once, which prevents
        // endless recursion.
        if (state->busy) return;
        state->busy = true;
        // Clears the flag on every way out, including an exception. Left set, it would silence the
        // hook for the rest of the form's life.
        struct Done {
            BillState& s;
            ~Done() { s.busy = false; }
        } done{*state};
        // An empty name is treated like a new bill date: the rates are taken afresh and the
        // figures redrawn. The rates must be settled before showFigures, which reads them back
        // from the form.
        if (name.empty() || name == BillDate) takeTDSOf(form, *state);
        if (name == TDSRate || name == ECRate) takeTypedRate(form, *state, name);
        if (name.empty() || name == BillDate || name == TDSRate || name == ECRate) showFigures(form, *state);
    };
    d.reportIdOf = [scheme](const ui::RptParamValues& v) {
        return CommBillReportId(scheme, v.text(Mode) == Cheque);
    };
    d.validateStyle = widgets::msgbox::OKOnly | widgets::msgbox::Information;
    // A rate typed and not yet left is checked here.
    d.validate = [](const ui::RptParamValues& v) -> std::string {
        // The first failure found is the one reported, and an empty string means the form may go
        // on. The branch comes first because the bill cannot be drawn up without one.
        if (v.code(Branch, 0) <= 0) return "Please select the Branch First.";
        if (v.date(BillDate).isZero()) return "Enter the Bill Date (dd/mm/yyyy).";
        for (const char* rate : {TDSRate, ECRate})
            if (!BillRateOf(v.text(rate))) return rateRefusal(rate);
        return {};
    };
    return d;
}

namespace {

void startCommBill(std::uint8_t scheme, ui::RptRequest& request)
{
    const ui::RptParamValues& v = request.values;
    const CommBillQuery q = queryOf(scheme, v);
    // Asks for the deposits before building the report, so an empty period ends with a message and
    // no print job. The rows are not passed on: startRun queries again, and the printed bill shows
    // the deposits as they stand at that moment.
    if (CommBillRows(gdbPos, q).empty()) {
        widgets::MsgBox("No Record Found", widgets::msgbox::OKOnly);
        return;
    }
    auto report = std::make_shared<clsPrCommBill>();
    report->iSchmType = scheme;
    report->dBillDate = v.date(commbill::BillDate);
    // The rates come from the form and are not looked up again by bill date, so a rate the user
    // typed is the one deducted on paper.
    report->cTDSRate = BillRateOf(v.text(commbill::TDSRate)).value_or(dao::Currency());
    report->cECRate = BillRateOf(v.text(commbill::ECRate)).value_or(dao::Currency());
    report->bCheque = q.cheque;
    report->sBranch = data::GetName::GetBranchName(static_cast<std::int16_t>(q.branch));
    report->query = q;
    request.print(report);
}

}  // namespace

// Returns null for a scheme that has no commission bill here, so a caller must check the result
// before using the form. The scheme is captured by value because the print callback runs after
// this function has returned.
ui::frmRptParams* openCommBill(std::uint8_t scheme)
{
    if (scheme != code::NSC && scheme != code::KVP && scheme != code::FD && scheme != code::MIS &&
        scheme != code::SCSS)
        return nullptr;
    return ui::OpenRptParams(commBillFormDesc(scheme),
                             [scheme](ui::RptRequest& request) { startCommBill(scheme, request); },
                             shell::mainWindowWidget());
}

}  // namespace kd::commission
