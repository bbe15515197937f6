#include <ppf/rpt_ledger.h>

#include <ppf/ledger_print.h>
#include <ppf/rpt_subscriber.h>

#include <dao/rowmap.h>
#include <kd/data/amount_words.h>
#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <kd/data/genehelp.h>
#include <kd/data/getname.h>
#include <kd/data/rules_codes.h>
#include <shell/agency_state.h>
#include <shell/forms.h>
#include <ui/report_record.h>
#include <widgets/messages.h>

#include <QAbstractButton>
#include <QPushButton>

namespace kd::schemes::ppf {

namespace {

constexpr const char* kLdgDate = "dd/mm/yyyy";
constexpr const char* kLdgOld = "&Old Reports";
constexpr const char* kLdgNew = "&New Reports";

clsPrPPFLedger& ldgPPFSelf(quillon::clsRptDescribed& r) { return static_cast<clsPrPPFLedger&>(r); }

dao::TableDesc ldgPPFTable()
{
    using dao::Fld;
    using dao::Text;
    using T = dao::DataType;
    return {"",
            {Fld("Seq", T::Long), Fld("PPF_Idno", T::Long), Text("Indv_Name", 30), Text("Indv_NmPst", 50),
             Text("Indv_Add1", 40), Text("Indv_Add2", 40), Text("Indv_Add3", 40), Text("Indv_Add4", 40),
             Text("Acnt_No", 12), Fld("Pass_Date", T::Date), Text("Acnt_Type", 20), Text("Brnc_Name", 45),
             Fld("Tran_Date", T::Date), Text("Depo_By", 20), Text("Tran_Type", 20), Fld("Credit", T::Currency),
             Fld("Debit", T::Currency), Fld("Penalty", T::Currency), Fld("IrRegular", T::Currency),
             Fld("Tran_Amt", T::Currency), Fld("Other", T::Currency), Fld("Balance", T::Currency),
             Fld("Bal_Amt", T::Currency), Text("Chk_No", 12), Fld("Chk_Date", T::Date),
             Fld("IsDisHonoured", T::Boolean), Fld("DisHonouredDate", T::Date), Fld("Win_From", T::Date),
             Fld("Win_Upto", T::Date), Fld("Open_Bal", T::Currency), Fld("Close_Bal", T::Currency),
             Fld("Tot_Cr", T::Currency), Fld("Tot_Dr", T::Currency)},
            {},
            ""};
}

dao::QueryDesc ldgPPFRows(const std::string& table)
{
    return ui::workTableRows(table, "Seq", "PPF_Main");
}

dao::Variant ldgPPFDate(dao::Date d) { return d.isZero() ? dao::Variant(dao::Null) : dao::Variant(d); }

// " - " stands for nothing in an amount column.
quillon::RptDescToken ldgPPFAmountOrDash(std::string token, std::string column)
{
    return quillon::rptCallback(std::move(token), [column](quillon::clsRptDescribed& r) -> dao::Variant {
        const dao::Variant v = r.Value(column);
        return data::curOf(v) == dao::Currency() ? std::string(" - ") : PPFReportAmount(data::curOf(v));
    });
}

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
        if (flag.isNull() || !flag.toBool()) return std::string();
        const dao::Variant v = r.Value(column);
        return label + (date ? ldgPPFDmy(v) : (v.isNull() ? std::string() : v.toString()));
    });
}

// One printed line of the ledger's work table: the account's heading, the
// posting and the account's figures, as ldgPPFTable() holds them.
struct PPFLedgerWorkRow {
    std::int32_t seq = 0, ppfId = 0;
    std::string indvName, nmPst, add1, add2, add3, add4, acntNo, acntType, brncName, depoBy, tranType;
    dao::Variant passDate, tranDate, chkNo, chkDate, isDisHonoured, disHonouredDate, winFrom, winUpto;
    dao::Currency credit, debit, penalty, irregular, tranAmt, other, balance, balAmt, openBal, closeBal, totCr, totDr;
};

const dao::RowMap<PPFLedgerWorkRow>& ldgPPFWorkMap()
{
    using R = PPFLedgerWorkRow;
    static const dao::RowMap<R> map = dao::RowMap<R>()
                                          .add("Seq", &R::seq)
                                          .add("PPF_Idno", &R::ppfId)
                                          .add("Indv_Name", &R::indvName)
                                          .add("Indv_NmPst", &R::nmPst)
                                          .add("Indv_Add1", &R::add1)
                                          .add("Indv_Add2", &R::add2)
                                          .add("Indv_Add3", &R::add3)
                                          .add("Indv_Add4", &R::add4)
                                          .add("Acnt_No", &R::acntNo)
                                          .add("Pass_Date", &R::passDate)
                                          .add("Acnt_Type", &R::acntType)
                                          .add("Brnc_Name", &R::brncName)
                                          .add("Tran_Date", &R::tranDate)
                                          .add("Depo_By", &R::depoBy)
                                          .add("Tran_Type", &R::tranType)
                                          .add("Credit", &R::credit)
                                          .add("Debit", &R::debit)
                                          .add("Penalty", &R::penalty)
                                          .add("IrRegular", &R::irregular)
                                          .add("Tran_Amt", &R::tranAmt)
                                          .add("Other", &R::other)
                                          .add("Balance", &R::balance)
                                          .add("Bal_Amt", &R::balAmt)
                                          .add("Chk_No", &R::chkNo)
                                          .add("Chk_Date", &R::chkDate)
                                          .add("IsDisHonoured", &R::isDisHonoured)
                                          .add("DisHonouredDate", &R::disHonouredDate)
                                          .add("Win_From", &R::winFrom)
                                          .add("Win_Upto", &R::winUpto)
                                          .add("Open_Bal", &R::openBal)
                                          .add("Close_Bal", &R::closeBal)
                                          .add("Tot_Cr", &R::totCr)
                                          .add("Tot_Dr", &R::totDr);
    return map;
}

struct PPFLedgerHolder {
    std::string name, nmPst, add[4];
};

PPFLedgerHolder ldgPPFHolder(dao::Database& db, std::int32_t indv)
{
    PPFLedgerHolder h;
    // The printed name as stored (name and post name) with the address: no client record reads that column back.
    dao::Recordset r = db.openRecordset(
        "SELECT Indv_Name, Indv_NmPst, Indv_Add1, Indv_Add2, Indv_Add3, Indv_Add4 FROM INDIVIDUAL WHERE Indv_Sno = ?",
        dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {indv});
    if (!r.eof()) {
        auto text = [&](const char* c) {
            const dao::Variant v = r.value(c);
            return v.isNull() ? std::string() : v.toString();
        };
        h.name = text("Indv_Name");
        h.nmPst = text("Indv_NmPst");
        h.add[0] = text("Indv_Add1");
        h.add[1] = text("Indv_Add2");
        h.add[2] = text("Indv_Add3");
        h.add[3] = text("Indv_Add4");
    }
    r.close();
    return h;
}

// The heading and figures every line of account `a` repeats.
PPFLedgerWorkRow ldgPPFAccountRow(const PPFLedgerAccount& a, const PPFLedgerHolder& h)
{
    PPFLedgerWorkRow row;
    row.ppfId = a.account.ppfId;
    row.indvName = h.name;
    row.nmPst = h.nmPst;
    row.add1 = h.add[0];
    row.add2 = h.add[1];
    row.add3 = h.add[2];
    row.add4 = h.add[3];
    row.acntNo = a.account.acntNo;
    row.passDate = ldgPPFDate(a.account.passDate);
    row.acntType = data::GetName::GetAcntTypeDesc(static_cast<std::int16_t>(a.account.acntType));
    row.brncName = data::GetName::GetBranchName(static_cast<std::int16_t>(a.account.brncSno));
    row.balAmt = a.balance;
    row.winFrom = ldgPPFDate(a.from);
    row.winUpto = ldgPPFDate(a.upto);
    row.openBal = a.opening;
    row.closeBal = a.closing;
    row.totCr = a.totalCredit;
    row.totDr = a.totalDebit;
    return row;
}

// The posting's own columns; a cheque's details only on a cheque's line.
void ldgPPFTakeLine(PPFLedgerWorkRow& row, const PPFLedgerLine& l)
{
    const bool cheque = l.tran.depoBy == 3;
    const dao::Variant typeName = data::rules::GetPPFTranTypeName(static_cast<std::int16_t>(l.tran.tranType));
    row.tranDate = ldgPPFDate(l.tran.tranDate);
    row.depoBy = l.tran.depoBy > 1 ? data::GetName::GetDepoByDesc(static_cast<std::int16_t>(l.tran.depoBy)) : std::string();
    row.tranType = typeName.isEmpty() ? std::string() : typeName.toString();
    row.credit = l.credit;
    row.debit = l.debit;
    row.penalty = l.penalty;
    row.irregular = l.irregular;
    row.tranAmt = l.total;
    row.other = l.other;
    row.balance = l.balance;
    row.chkNo = cheque && l.tran.chkNo ? dao::Variant(*l.tran.chkNo) : dao::Variant(dao::Null);
    row.chkDate = cheque ? ldgPPFDate(l.tran.chkDate) : dao::Variant(dao::Null);
    row.isDisHonoured = cheque ? dao::Variant(l.tran.isDisHonoured) : dao::Variant(dao::Null);
    row.disHonouredDate = cheque ? ldgPPFDate(l.tran.disHonouredDate) : dao::Variant(dao::Null);
}

}  // namespace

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
    d.rows = ldgPPFRows("");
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
    t.push_back(rptCallback("CBSTR", [](quillon::clsRptDescribed& r) -> dao::Variant {
        const auto& f = ldgPPFSelf(r).figures_;
        return "Closing Balance On " + PPFLedgerBalanceText(f.upto, f.closing);
    }));
    t.push_back(rptCallback("TOTCR", [](quillon::clsRptDescribed& r) -> dao::Variant {
        return PPFReportAmount(ldgPPFSelf(r).figures_.totalCredit);
    }));
    t.push_back(rptCallback("TOTDR", [](quillon::clsRptDescribed& r) -> dao::Variant {
        return PPFReportAmount(ldgPPFSelf(r).figures_.totalDebit);
    }));
    t.push_back(rptCallback("ACNTBAL", [](quillon::clsRptDescribed& r) -> dao::Variant {
        return PPFReportAmount(ldgPPFSelf(r).figures_.balance);
    }));
    // The balance after the row, however often a layout asks for it.
    t.push_back(rptCallback("BAL", [](quillon::clsRptDescribed& r) -> dao::Variant {
        return PPFReportAmount(data::curOf(r.Value("Balance")));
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
    in.agntSno = gbGroupMode ? gnAgntSno : 0;
    in.agencyFinYearB = gdFinYearB;
    in.currentYearEnd = gdFinYearC;
    dao::Database db = Database();
    const PPFLedgerSelection sel = PPFLedgerSelect(in, db);
    // The table is made even when nothing is found: it goes with the run all the same.
    workTable_ = runWorkTable(ldgPPFTable());
    SetRows(ldgPPFRows(workTable_));
    figures_ = {};
    setQuietWhenEmpty(!sel.hasAccount || bNewReports);
    if (!sel.hasAccount) {
        widgets::MsgBox("Individual Not have PPF A/c", widgets::msgbox::OKOnly);
        return;
    }
    const PPFLedgerHolder h = ldgPPFHolder(db, GetIndv);
    std::int32_t seq = 0;
    dao::inTransaction(db.workspace(), [&] {
        dao::Recordset w = db.openRecordset(workTable_, dao::RecordsetType::Table);
        for (const PPFLedgerAccount& a : sel.accounts) {
            PPFLedgerWorkRow row = ldgPPFAccountRow(a, h);
            for (const PPFLedgerLine& l : a.lines) {
                row.seq = ++seq;
                ldgPPFTakeLine(row, l);
                w.addNew();
                ldgPPFWorkMap().write(row, w);
                w.update();
            }
        }
        w.close();
    });
    if (seq == 0 && bNewReports)
        widgets::MsgBox("No Entry Found", widgets::msgbox::Critical | widgets::msgbox::OKOnly, "PPF Ledger Print");
}

void clsPrPPFLedger::MoveFirst(std::int32_t& iSerialNumber)
{
    clsSchemeRpt::MoveFirst(iSerialNumber);
    takeAccountFigures();
}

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
    if (!s || s->Eof()) return;
    figures_ = ui::reportRecord(*this, figuresMap());
}

ui::RptFormDesc ppfLedgerFormDesc()
{
    ui::RptFormDesc d;
    d.formName = "frmPrPPFLedger";
    d.caption = "PPF Ledger Print";
    d.reportId = kRptPPFLedger;
    d.printSetup = false;
    d.forcePreview = true;
    d.keepOpen = true;
    addPPFSubscriberPicker(d, "qdbSubscriber", "Subscriber");
    d.last().remember = false;
    d.dateRange("mhdFrom", "mhdUpto", "Date From :", "Date Upto :");
    d.last().from = dao::Date();
    d.last().upto = dao::Date();
    d.last().allowBlank = true;
    d.last().remember = false;
    d.choice("optReports", "Continue With :", {kLdgOld, kLdgNew});
    d.last().start = std::string(kLdgNew);
    d.last().remember = false;
    d.check("ChkAfterFrozen", "After Last Forced CB", true);
    d.last().remember = false;
    // "New Reports" has its own layout of the report, whatever was chosen for the other road.
    d.userIdOf = [](const ui::RptParamValues& v) -> std::int16_t {
        return v.text("optReports") == kLdgNew ? kRptPPFLedgerNewLayout : 0;
    };
    d.validate = [](const ui::RptParamValues& v) -> std::string {
        if (v.text("optReports") == kLdgOld && v.code("qdbSubscriber") < 2) return "Please Select Subscriber First";
        return {};
    };
    return d;
}

void startPPFLedger(ui::RptRequest& request)
{
    auto report = std::make_shared<clsPrPPFLedger>();
    report->GetIndv = request.values.code("qdbSubscriber", 0);
    report->GetStartDate = request.values.date("mhdFrom");
    report->GetEndDate = request.values.date("mhdUpto");
    report->bAfterFrozen = request.values.checked("ChkAfterFrozen");
    report->bNewReports = request.values.text("optReports") == kLdgNew;
    request.print(report);
}

void wirePPFLedgerForm(ui::frmRptParams& form)
{
    QAbstractButton* newRoad = form.option("optReports", kLdgNew);
    if (!newRoad) return;
    form.cmdDefine->setVisible(!newRoad->isChecked());
    QObject::connect(newRoad, &QAbstractButton::toggled, form.cmdDefine, [&form](bool on) { form.cmdDefine->setVisible(!on); });
}

void openPPFLedgerForm()
{
    if (ui::frmRptParams* f = ui::OpenRptParams(ppfLedgerFormDesc(), startPPFLedger, shell::mainWindowWidget()))
        wirePPFLedgerForm(*f);
}

}  // namespace kd::schemes::ppf
