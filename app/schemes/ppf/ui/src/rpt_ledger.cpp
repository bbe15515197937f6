/*
 * Prints the ledger of one subscriber's PPF accounts by way of a work table. At the start of a run
 * the postings are selected and written out one row each, with the holder's heading and the
 * account's figures repeated on every row. The report's tokens then read those rows back by column
 * name, so printing needs no further look at the accounts. Closing figures are held apart in the
 * report object and refreshed as the rows advance, because they can be asked for after the source
 * has left the account. The form below fills the object's fields, which must be set before
 * printing begins.
 */
#include <ppf/rpt_ledger.h>

#include <ppf/ledger_print.h>

#include <dao/rowmap.h>
#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <kd/data/genehelp.h>
#include <kd/data/getname.h>
#include <kd/data/row_reads.h>
#include <kd/data/rules_codes.h>
#include <ui/rpt_class_tokens.h>
#include <ui/rptselect.h>
#include <shell/agency_state.h>
#include <shell/forms.h>
#include <ui/report_record.h>
#include <ui/rpttokens.h>
#include <widgets/messages.h>

#include <QPushButton>

namespace kd::schemes::ppf {

namespace {

constexpr const char* kLdgDate = "dd/mm/yyyy";
// The ampersand is part of the value as well as the label's shortcut mark: the form's checks and
// startPPFLedger compare the whole text, so use these constants and not the bare words.
constexpr const char* kLdgOld = "&Old Reports";
constexpr const char* kLdgNew = "&New Reports";

// A zero date means no date. It is stored as Null so that the reading side can tell it from a real
// day; ldgPPFOpening turns the Null back into an empty date.
dao::Variant ldgPPFDate(dao::Date d) { return d.isZero() ? dao::Variant(dao::Null) : dao::Variant(d); }

// " - " stands for nothing in an amount column.
quillon::RptDescToken ldgPPFAmountOrDash(std::string token, std::string column)
{
    // The column name is captured by value because the callback outlives this function and runs
    // for each row printed.
    return quillon::rptCallback(std::move(token), [column](quillon::clsRptDescribed& r) -> dao::Variant {
        const dao::Variant v = r.Value(column);
        // The test is for exactly zero, so a negative amount still prints as a figure.
        return data::curOf(v) == dao::Currency() ? std::string(" - ") : ui::rptAmountText(data::curOf(v));
    });
}

// Null and empty are tested before the conversion, so a missing date gives blank text and the
// label in front of it still prints.
std::string ldgPPFDmy(const dao::Variant& v) { return v.isNull() || v.isEmpty() ? std::string() : v.toDate().toDmy(); }

// The account's opening balance with its day, as its rows carry them.
std::string ldgPPFOpening(const quillon::clsRptDescribed& r) {
    const dao::Variant from = r.Value("Win_From");
    return PPFLedgerBalanceText(from.isNull() ? dao::Date() : from.toDate(),
                                data::curOf(r.Value("Open_Bal")));
}

// A dishonoured row's cheque detail with its label; nothing on every other row.
quillon::RptDescToken ldgPPFCheque(std::string token, std::string label, std::string column, bool date)
{
    return quillon::rptCallback(std::move(token), [=](quillon::clsRptDescribed& r) -> dao::Variant {
        const dao::Variant flag = r.Value("IsDisHonoured");
        // ldgPPFColumns writes Null into this flag on lines that are not cheques, so Null has to
        // be ruled out before the value is read as a boolean.
        if (flag.isNull() || !flag.toBool()) return std::string();
        const dao::Variant v = r.Value(column);
        // On a dishonoured row the label prints even when the detail is missing: a Null number
        // gives just "Cheque No : ".
        return label + (date ? ldgPPFDmy(v) : (v.isNull() ? std::string() : v.toString()));
    });
}

// What every line of an account repeats, looked up once an account.
struct PPFLedgerHeading {
    std::string name, nmPst, add1, add2, add3, add4;
    std::string acntType, brncName;
};

PPFLedgerHeading ldgPPFHeading(dao::Database& db, std::int32_t indv, const PPFAccount& a)
{
    using H = PPFLedgerHeading;
    static const dao::RowMap<H> holder = dao::RowMap<H>()
                                             .add("Indv_Name", &H::name)
                                             .add("Indv_NmPst", &H::nmPst)
                                             .add("Indv_Add1", &H::add1)
                                             .add("Indv_Add2", &H::add2)
                                             .add("Indv_Add3", &H::add3)
                                             .add("Indv_Add4", &H::add4);
    // The printed name as stored (name and post name) with the address: no client record reads that column back.
    H h = data::readFirstRow(db,
                             "SELECT Indv_Name, Indv_NmPst, Indv_Add1, Indv_Add2, Indv_Add3, Indv_Add4 FROM INDIVIDUAL "
                             "WHERE Indv_Sno = ?",
                             {indv}, holder)
              .value_or(H{});
    // These two come from the account and not from the person, so they are filled even when no
    // INDIVIDUAL row was found and the name and address stay blank.
    h.acntType = data::GetName::GetAcntTypeDesc(static_cast<std::int16_t>(a.acntType));
    h.brncName = data::GetName::GetBranchName(static_cast<std::int16_t>(a.brncSno));
    return h;
}

// One printed line: a posting of an account under the account's heading.
struct PPFLedgerPrintLine {
    // The three pointers own nothing. They point into the selection and the headings list of
    // startRun, which must both stay alive and unmoved until the work table is filled.
    const PPFLedgerAccount* a;
    const PPFLedgerHeading* h;
    const PPFLedgerLine* l;
    // A cheque's details print only on a cheque's line.
    bool cheque() const { return l->tran.depoBy == 3; }
};

// The run's work table: the account's heading, the posting and the account's figures.
ui::RptWorkColumns<PPFLedgerPrintLine> ldgPPFColumns()
{
    using dao::Fld;
    using dao::Text;
    using T = dao::DataType;
    using R = PPFLedgerPrintLine;
    using V = dao::Variant;
    // These column names are the contract with the rest of the class: the tokens in describe(),
    // the helpers above and figuresMap() read the rows back by them, so a rename has to be made in
    // all of those places. Values from r.a and r.h repeat on each row of an account, while those
    // from r.l belong to the single posting.
    return ui::RptWorkColumns<R>()
        .add(Fld("Seq", T::Long))
        .add(Fld("PPF_Idno", T::Long), [](const R& r) { return V(r.a->account.ppfId); })
        .add(Text("Indv_Name", 30), [](const R& r) { return V(r.h->name); })
        .add(Text("Indv_NmPst", 50), [](const R& r) { return V(r.h->nmPst); })
        .add(Text("Indv_Add1", 40), [](const R& r) { return V(r.h->add1); })
        .add(Text("Indv_Add2", 40), [](const R& r) { return V(r.h->add2); })
        .add(Text("Indv_Add3", 40), [](const R& r) { return V(r.h->add3); })
        .add(Text("Indv_Add4", 40), [](const R& r) { return V(r.h->add4); })
        .add(Text("Acnt_No", 12), [](const R& r) { return V(r.a->account.acntNo); })
        .add(Fld("Pass_Date", T::Date), [](const R& r) { return ldgPPFDate(r.a->account.passDate); })
        .add(Text("Acnt_Type", 20), [](const R& r) { return V(r.h->acntType); })
        .add(Text("Brnc_Name", 45), [](const R& r) { return V(r.h->brncName); })
        .add(Fld("Tran_Date", T::Date), [](const R& r) { return ldgPPFDate(r.l->tran.tranDate); })
        .add(Text("Depo_By", 20),
             [](const R& r) {
                 // Codes 0 and 1 print as blank; from 2 upwards the description is looked up, so a
                 // cheque line, code 3, shows its name.
                 const std::int32_t by = r.l->tran.depoBy;
                 return V(by > 1 ? data::GetName::GetDepoByDesc(static_cast<std::int16_t>(by)) : std::string());
             })
        .add(Text("Tran_Type", 20),
             [](const R& r) {
                 const V name = data::rules::GetPPFTranTypeName(static_cast<std::int16_t>(r.l->tran.tranType));
                 return name.isEmpty() ? V(std::string()) : V(name.toString());
             })
        .add(Fld("Credit", T::Currency), [](const R& r) { return V(r.l->credit); })
        .add(Fld("Debit", T::Currency), [](const R& r) { return V(r.l->debit); })
        .add(Fld("Penalty", T::Currency), [](const R& r) { return V(r.l->penalty); })
        .add(Fld("IrRegular", T::Currency), [](const R& r) { return V(r.l->irregular); })
        .add(Fld("Tran_Amt", T::Currency), [](const R& r) { return V(r.l->total); })
        .add(Fld("Other", T::Currency), [](const R& r) { return V(r.l->other); })
        .add(Fld("Balance", T::Currency), [](const R& r) { return V(r.l->balance); })
        .add(Fld("Bal_Amt", T::Currency), [](const R& r) { return V(r.a->balance); })
        .add(Text("Chk_No", 12),
             [](const R& r) { return r.cheque() && r.l->tran.chkNo ? V(*r.l->tran.chkNo) : V(dao::Null); })
        .add(Fld("Chk_Date", T::Date),
             [](const R& r) { return r.cheque() ? ldgPPFDate(r.l->tran.chkDate) : V(dao::Null); })
        .add(Fld("IsDisHonoured", T::Boolean),
             [](const R& r) { return r.cheque() ? V(r.l->tran.isDisHonoured) : V(dao::Null); })
        .add(Fld("DisHonouredDate", T::Date),
             [](const R& r) { return r.cheque() ? ldgPPFDate(r.l->tran.disHonouredDate) : V(dao::Null); })
        .add(Fld("Win_From", T::Date), [](const R& r) { return ldgPPFDate(r.a->from); })
        .add(Fld("Win_Upto", T::Date), [](const R& r) { return ldgPPFDate(r.a->upto); })
        .add(Fld("Open_Bal", T::Currency), [](const R& r) { return V(r.a->opening); })
        .add(Fld("Close_Bal", T::Currency), [](const R& r) { return V(r.a->closing); })
        .add(Fld("Tot_Cr", T::Currency), [](const R& r) { return V(r.a->totalCredit); })
        .add(Fld("Tot_Dr", T::Currency), [](const R& r) { return V(r.a->totalDebit); });
}

}  // namespace

// describe() runs before the base and figures_ exist, so it must not touch the object. Its
// callbacks capture nothing of it and are handed the report when a token is printed.
clsPrPPFLedger::clsPrPPFLedger() : ui::clsSchemeRpt(describe(), gdbPos)
{
    // The selection keeps to the agency itself: the work table has no agency column.
    setAgencyColumn("");
}

quillon::RptDescription clsPrPPFLedger::describe()
{
    using quillon::rptCallback;
    using quillon::rptColumn;
    using quillon::rptTextColumn;
    quillon::RptDescription d;
    d.reportId = kRptPPFLedger;
    d.captions = {"PPF Ledger Print", "", ""};
    d.rows = ui::workTableRows("", "Seq", "PPF_Main");
    // Each account prints apart: its own opening, balance and totals.
    d.groups = {{.id = kAccountGroup, .column = "PPF_Idno"}};
    auto& t = d.tokens;
    t.push_back(ldgPPFCheque("CHK_NO", "Cheque No : ", "Chk_No", false));
    t.push_back(ldgPPFCheque("CHK_DATE", "Cheque Date : ", "Chk_Date", true));
    t.push_back(ldgPPFCheque("DISHONOUREDON", "DisHonouredOn : ", "DisHonouredDate", true));
    t.push_back(rptTextColumn("SUBSCRIBERNAME", "Indv_NmPst"));
    t.push_back(rptTextColumn("INDVNAME", "Indv_Name"));
    t.push_back(rptTextColumn("ACCOUNTNO", "Acnt_No"));
    t.push_back(rptColumn("ISSUEDATE", "Pass_Date", kLdgDate));
    t.push_back(rptTextColumn("ACCOUNTTYPE", "Acnt_Type"));
    for (int i = 1; i <= 4; ++i)
        t.push_back(rptTextColumn("INDVADDRESS" + std::to_string(i), "Indv_Add" + std::to_string(i)));
    t.push_back(rptTextColumn("ACCOUNTOFFICENAME", "Brnc_Name"));
    t.push_back(rptColumn("DATEFROM", "Win_From", kLdgDate));
    t.push_back(rptColumn("DATEUPTO", "Win_Upto", kLdgDate));
    // With no dates in the row this gives the two labels with nothing after them, not an error.
    t.push_back(rptCallback("PERIOD", [](quillon::clsRptDescribed& r) -> dao::Variant {
        return "Period From : " + ldgPPFDmy(r.Value("Win_From")) + " Upto : " + ldgPPFDmy(r.Value("Win_Upto"));
    }));
    t.push_back(rptColumn("TRNDATE", "Tran_Date", kLdgDate));
    t.push_back(ldgPPFAmountOrDash("PENALTY", "Penalty"));
    t.push_back(ldgPPFAmountOrDash("DR", "Debit"));
    t.push_back(ldgPPFAmountOrDash("TOTAL", "Tran_Amt"));
    t.push_back(ldgPPFAmountOrDash("CR", "Credit"));
    t.push_back(ldgPPFAmountOrDash("IRREG", "IrRegular"));
    t.push_back(ldgPPFAmountOrDash("OTHER", "Other"));
    t.push_back(rptTextColumn("DETAIL", "Tran_Type"));
    t.push_back(rptTextColumn("MODE", "Depo_By"));
    // The account's opening text as the "New Reports" layout heads it, and with its label.
    t.push_back(
        rptCallback("SOB", [](quillon::clsRptDescribed& r) -> dao::Variant { return ldgPPFOpening(r); }));
    t.push_back(rptCallback("OBSTR", [](quillon::clsRptDescribed& r) -> dao::Variant {
        return "Opening Balance On " + ldgPPFOpening(r);
    }));
    // The account's figures, worked out with its rows, so every copy prints the same.
    using Self = clsPrPPFLedger;
    // The closing tokens read figures_ and not the current row. Totals printed after the source
    // has moved to the next account, or past the last row, therefore still belong to the account
    // that is ending.
    t.push_back(ui::rpttok::of<Self>("CBSTR", [](Self& s) {
        return "Closing Balance On " + PPFLedgerBalanceText(s.figures_.upto, s.figures_.closing);
    }));
    t.push_back(ui::rpttok::amountOf<Self>("TOTCR", [](Self& s) { return s.figures_.totalCredit; }));
    t.push_back(ui::rpttok::amountOf<Self>("TOTDR", [](Self& s) { return s.figures_.totalDebit; }));
    t.push_back(ui::rpttok::amountOf<Self>("ACNTBAL", [](Self& s) { return s.figures_.balance; }));
    // The balance after the row, however often a layout asks for it.
    t.push_back(rptCallback("BAL", [](quillon::clsRptDescribed& r) -> dao::Variant {
        return ui::rptAmountText(data::curOf(r.Value("Balance")));
    }));
    return d;
}

void clsPrPPFLedger::startRun()
{
    PPFLedgerInput in;
    in.indvSno = GetIndv;
    in.from = GetStartDate;
    in.upto = GetEndDate;
    in.afterFrozen = bAfterFrozen;
    // Outside group mode 0 is passed, whatever agent serial is currently set.
    in.agntSno = gbGroupMode ? gnAgntSno : 0;
    in.agencyFinYearB = gdFinYearB;
    in.currentYearEnd = gdFinYearC;
    dao::Database db = Database();
    const PPFLedgerSelection sel = PPFLedgerSelect(in, db);
    // Cleared here because takeAccountFigures leaves the old figures alone when there are no rows,
    // and a repeated run could otherwise show those of the run before.
    figures_ = {};
    // The report stays quiet where this method gives its own message: no account at all, or an
    // empty run on the "New Reports" road. An account without entries on the "Old Reports" road is
    // left to the base's handling of an empty report.
    setQuietWhenEmpty(!sel.hasAccount || bNewReports);
    std::vector<PPFLedgerHeading> headings;
    // The reserve is needed for correctness, not just speed. Each line keeps the address of its
    // heading, and a vector that grew midway would move the headings and leave earlier lines
    // pointing at freed memory. One heading is added per account, so the reserved size is never
    // exceeded.
    headings.reserve(sel.accounts.size());
    std::vector<PPFLedgerPrintLine> lines;
    for (const PPFLedgerAccount& a : sel.accounts) {
        headings.push_back(ldgPPFHeading(db, GetIndv, a.account));
        // Lines are added account by account, which keeps the rows of one PPF_Idno together for
        // the group in describe(). An account without postings adds no line and so does not print.
        for (const PPFLedgerLine& l : a.lines) lines.push_back({&a, &headings.back(), &l});
    }
    // The table is made even when nothing is found: it goes with the run all the same.
    fillRunTable(ldgPPFColumns(), lines);
    // Returning here keeps a "New Reports" run from showing "No Entry Found" as a second message.
    if (!sel.hasAccount) {
        widgets::MsgBox("Individual Not have PPF A/c", widgets::msgbox::OKOnly);
        return;
    }
    if (lines.empty() && bNewReports)
        widgets::MsgBox("No Entry Found", widgets::msgbox::Critical | widgets::msgbox::OKOnly, "PPF Ledger Print");
}

// The base call has to come first, as the figures are read from the row it moves to. This gives a
// heading printed ahead of the first detail the right figures.
void clsPrPPFLedger::MoveFirst(std::int32_t& iSerialNumber)
{
    clsSchemeRpt::MoveFirst(iSerialNumber);
    takeAccountFigures();
}

// Until this point figures_ still holds the account before, so its closing lines print correctly;
// from here on the new account's figures apply.
void clsPrPPFLedger::BeforeGroup(std::int16_t nGrpID)
{
    // The base lets the held first row of the new account count first.
    clsSchemeRpt::BeforeGroup(nGrpID);
    takeAccountFigures();
}

void clsPrPPFLedger::OnDetail()
{
    takeAccountFigures();
}

// The account's figures as the work table's rows of the account carry them.
const dao::RowMap<clsPrPPFLedger::AccountFigures>& clsPrPPFLedger::figuresMap() {
    using F = AccountFigures;
    // Built once and shared, which is possible because it holds column names and member pointers
    // and no values of a run.
    static const dao::RowMap<F> map = dao::RowMap<F>()
                                          .add("Win_Upto", &F::upto)
                                          .add("Close_Bal", &F::closing)
                                          .add("Tot_Cr", &F::totalCredit)
                                          .add("Tot_Dr", &F::totalDebit)
                                          .add("Bal_Amt", &F::balance);
    return map;
}

void clsPrPPFLedger::takeAccountFigures()
{
    const quillon::RptSourcePtr s = tblSource();
    // At the end of the rows the last figures are kept on purpose of the closing lines: with
    // accounts A and B, the source is exhausted when B's totals print, and they still come from
    // B's last row.
    if (!s || s->Eof()) return;
    figures_ = ui::reportRecord(*this, figuresMap());
}

ui::RptFormDesc ppfLedgerFormDesc()
{
    ui::RptFormDesc d = ui::selectionForm("frmPrPPFLedger", "PPF Ledger Print", kRptPPFLedger);
    ui::holderPicker(d, "qdbSubscriber", "Subscriber", "PPF_Main", "Indv_Idno");
    d.dateRange("mhdFrom", "mhdUpto", "Date From :", "Date Upto :");
    // last() is the field just added, so these settings must directly follow dateRange. Both dates
    // start blank and may be left so.
    d.last().from = dao::Date();
    d.last().upto = dao::Date();
    d.last().allowBlank = true;
    d.choice("optReports", "Continue With :", {kLdgOld, kLdgNew});
    d.last().start = std::string(kLdgNew);
    d.check("ChkAfterFrozen", "After Last Forced CB", true);
    // "New Reports" has its own layout of the report, whatever was chosen for the other road.
    d.userIdOf = [](const ui::RptParamValues& v) -> std::int16_t {
        return v.text("optReports") == kLdgNew ? kRptPPFLedgerNewLayout : 0;
    };
    d.validate = [](const ui::RptParamValues& v) -> std::string {
        // A subscriber code below 2 is refused on the "Old Reports" road, while "New Reports" lets
        // it through. Code 1 is therefore stopped on the first and accepted on the second; an
        // empty text means no objection.
        if (v.text("optReports") == kLdgOld && v.code("qdbSubscriber") < 2) return "Please Select Subscriber First";
        return {};
    };
    // "Define Rpt." is offered on the "Old Reports" road alone.
    d.changed = [](ui::frmRptParams& f, const std::string& name) {
        // An empty name is handled like a change of the option, so the button can be set without
        // the user touching it. Changes to other fields leave it as it is.
        if (name.empty() || name == "optReports") f.cmdDefine->setVisible(f.values().text("optReports") != kLdgNew);
    };
    return ui::forgetValues(d);
}

void startPPFLedger(ui::RptRequest& request)
{
    auto report = std::make_shared<clsPrPPFLedger>();
    report->GetIndv = request.values.code("qdbSubscriber", 0);
    report->GetStartDate = request.values.date("mhdFrom");
    report->GetEndDate = request.values.date("mhdUpto");
    report->bAfterFrozen = request.values.checked("ChkAfterFrozen");
    report->bNewReports = request.values.text("optReports") == kLdgNew;
    // startRun reads the fields set above, so the report is handed over after the last of them is
    // filled.
    request.print(report);
}

void openPPFLedgerForm() { ui::OpenRptParams(ppfLedgerFormDesc(), startPPFLedger, shell::mainWindowWidget()); }

}  // namespace kd::schemes::ppf
