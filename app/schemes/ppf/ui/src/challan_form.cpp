/*
 * Lists one day's PPF deposits, loan repayments and loan interest payments as challan lines, takes
 * a challan number and date for each, and prints the ticked ones. shownDate_ decides which
 * transactions fillList reads, and a new date replaces the lines. Edits stay in the grid until
 * Save or Ok sends them through the row store set in gridRules, which writes them back to the
 * transactions. Ok saves first, then settles a report layout, prints and closes the window.
 */
#include <ppf/challan_form.h>

#include <ppf/records.h>
#include <ppf/rpt_challan.h>

#include <kd/data/db_helpers.h>
#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/datevalid.h>
#include <kd/data/row_reads.h>
#include <kd/data/rules_codes.h>
#include <shell/forms.h>
#include <ui/entrygrid.h>
#include <ui/grid_links.h>
#include <ui/formdesc.h>
#include <ui/libmisc.h>
#include <ui/rptparams.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>

#include <dao/clock.h>
#include <dao/query_where.h>
#include <dao/text.h>

#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>

namespace kd::schemes::ppf {

namespace {

using ui::EntryColumn;
using ui::EntryKind;

// Grid columns.
constexpr const char* kChlnSNo = "SNo";
constexpr const char* kChlnAcnt = "Acnt_No";
constexpr const char* kChlnName = "Indv_Name";
constexpr const char* kChlnDepo = "Deposit";
constexpr const char* kChlnLoanInt = "LoanIntRepay";
constexpr const char* kChlnLoanRepay = "LoanRepay";
constexpr const char* kChlnPenalty = "Pnlt_Amt";
constexpr const char* kChlnIrregular = "NonIntBar_Amt";
constexpr const char* kChlnPrint = "Print";
constexpr const char* kChlnNo = "Chln_No";
constexpr const char* kChlnDate = "Chln_Date";
constexpr const char* kChlnDepoId = "Depo_Id";
constexpr const char* kChlnRepayId = "LoanRepay_Id";
constexpr const char* kChlnIntId = "LoanIntRepayId";
constexpr int kChlnNoWidth = 12;  // Chln_No's size

// The line's transaction: the one id column that holds one.
std::int32_t chlnFormTranId(const dao::RowValues& v)
{
    // Zero means the column does not apply. A loan repayment with id 57 has Depo_Id 0,
    // LoanRepay_Id 57 and LoanIntRepayId 0, so the loop passes the first column and returns 57; a
    // line with no id above zero gives 0.
    for (const char* c : {kChlnDepoId, kChlnRepayId, kChlnIntId}) {
        const auto it = v.find(c);
        if (it != v.end() && data::longOf(it->second) > 0) return data::longOf(it->second);
    }
    return 0;
}

// A column missing from a row counts as Null. Two Nulls are the same and a Null differs from any
// value, which is settled before the values themselves are compared.
bool chlnSameCell(const dao::RowValues& a, const dao::RowValues& b, const char* c)
{
    const auto x = a.find(c);
    const auto y = b.find(c);
    const dao::Variant vx = x == a.end() ? dao::Variant(dao::Null) : x->second;
    const dao::Variant vy = y == b.end() ? dao::Variant(dao::Null) : y->second;
    if (vx.isNull() || vy.isNull()) return vx.isNull() == vy.isNull();
    return vx == vy;
}

// The column holding the cursor stands out from the others.
const ui::EntryGridModel::CellColours kChlnCursorColumn{QColor(0, 0, 0), QColor(0xFF, 0x7F, 0x3F)};
const ui::EntryGridModel::CellColours kChlnOtherColumn{QColor(0xFF, 0xFF, 0xFF), QColor(0x00, 0x80, 0xC0)};

}  // namespace

frmPrPPFChlnB::frmPrPPFChlnB(QWidget* parent) : QWidget(parent)
{
    setObjectName("frmPrPPFChlnB");
    setWindowTitle("PPF Form - B (Deposit Challan)");
    // The window frees itself when closed, so whoever opens it keeps no pointer to delete.
    setAttribute(Qt::WA_DeleteOnClose);
    layout_.report = kRptPPFChallan;
    buildUi();
    // Set before fillList, whose query takes its day from shownDate_ and not from the date box.
    shownDate_ = dao::Date::today().dateOnly();
    mhdTranDate_->setDate(shownDate_);
    fillList();
}

frmPrPPFChlnB::~frmPrPPFChlnB() = default;

namespace {

// Only Print, Challan No and Challan Date can be edited. The names are also the keys under which
// fillList puts its values and the row store finds them, so both sides must use the same
// constants. The three id columns are hidden in chlnDesc but still travel with each line, since
// saving and printing find the transaction through them.
std::vector<EntryColumn> chlnColumns()
{
    return {
        {.name = kChlnSNo, .caption = "SNo.", .kind = EntryKind::Integer, .width = 4, .readOnly = true},
        {.name = kChlnAcnt, .caption = "A/c No.", .width = 10, .readOnly = true},
        {.name = kChlnName, .caption = "Name", .width = 22, .readOnly = true},
        {.name = kChlnDepo, .caption = "Deposit", .kind = EntryKind::Money, .width = 10, .readOnly = true},
        {.name = kChlnLoanInt, .caption = "Loan Int. Repay", .kind = EntryKind::Money, .width = 10, .readOnly = true},
        {.name = kChlnLoanRepay, .caption = "Loan Repay", .kind = EntryKind::Money, .width = 10, .readOnly = true},
        {.name = kChlnPenalty, .caption = "Penalty Amt.", .kind = EntryKind::Money, .width = 8, .readOnly = true},
        {.name = kChlnIrregular, .caption = "Irregular Amt.", .kind = EntryKind::Money, .width = 8, .readOnly = true},
        {.name = kChlnPrint, .caption = "Print", .kind = EntryKind::Tick, .width = 5},
        {.name = kChlnNo, .caption = "Challan No", .width = 12, .maxLength = kChlnNoWidth},
        {.name = kChlnDate, .caption = "Challan Date", .kind = EntryKind::Date, .width = 10},
        {.name = kChlnDepoId, .caption = "Depo_Id", .kind = EntryKind::Integer, .readOnly = true},
        {.name = kChlnRepayId, .caption = "LoanRepay_Id", .kind = EntryKind::Integer, .readOnly = true},
        {.name = kChlnIntId, .caption = "LoanIntRepayId", .kind = EntryKind::Integer, .readOnly = true},
    };
}

// The day and the count over the challan lines, the buttons under them.
const ui::FormDesc& chlnDesc()
{
    // Built once and shared by every window of this kind. The column groups name their first and
    // last column, so reordering chlnColumns changes what a heading covers.
    static const ui::FormDesc d = ui::FormDesc()
                                      .bar()
                                      .field({}, "Challan for Date :", "mhdTranDate", EntryKind::Date)
                                      .label("lblDate").pushedLeft()
                                      .note("0 A/cs.", "lblTotalAcs")
                                      .grid("SSDBGAccStatus", chlnColumns())
                                      .columnGroups({{"Account Detail", kChlnSNo, kChlnName},
                                                     {"Deposit Detail", kChlnDepo, kChlnPrint},
                                                     {"Challan Detail", kChlnNo, kChlnDate},
                                                     {"ID", kChlnDepoId, kChlnIntId}})
                                      .hideColumns({kChlnDepoId, kChlnRepayId, kChlnIntId})
                                      .button("cmdSelectAll", "       &Select All")
                                      .button("cmdDselect", "        &DeSelect All")
                                      .button("cmdSave", "      &Save")
                                      .button("cmdOk", "      &Ok")
                                      .button("cmdPrintSetup", "       &Print Setup")
                                      .button("cmdRptDef", "       &Define Rpt.")
                                      .button("cmdCancel", "       &Cancel");
    return d;
}

}  // namespace

void frmPrPPFChlnB::buildUi()
{
    // The widgets exist only after this call, so the lookups, connections and grid rules have to
    // follow it.
    fields_.build(this, chlnDesc());
    mhdTranDate_ = fields_.get<widgets::DateBox>("mhdTranDate");
    lblTotalAcs_ = fields_.get<QLabel>("lblTotalAcs");
    SSDBGAccStatus_ = fields_.grid("SSDBGAccStatus");
    connect(mhdTranDate_, &QLineEdit::editingFinished, this, &frmPrPPFChlnB::dateLeft);
    fields_.onPress("cmdSelectAll", this, [this] { markAll(true); });
    fields_.onPress("cmdDselect", this, [this] { markAll(false); });
    fields_.onPress("cmdSave", this, [this] { saveChallans(); });
    fields_.onPress("cmdOk", this, [this] { printChallans(); });
    fields_.onPress("cmdPrintSetup", this, [this] { printSetup(); });
    fields_.onPress("cmdRptDef", this, [this] { defineReport(); });
    fields_.onPress("cmdCancel", this, [this] { close(); });
    gridRules();
    // Focus colours, and Enter moving on like Tab.
    ui::installFormBehaviour(this);
}

void frmPrPPFChlnB::gridRules()
{
    // Only Save and Ok write; a line left in the grid is not stored yet.
    SSDBGAccStatus_->setStoreOnLeave(false);
    // Writes one line's challan number and date back to its transaction. The row is read afresh
    // from the file, so the other fields are taken as they stand now and not as they were when the
    // list was filled.
    SSDBGAccStatus_->setRowStore([this](int row, const dao::RowValues& v) {
        const dao::RowValues& was = SSDBGAccStatus_->entryModel()->storedValues(row);
        // A mark alone writes nothing: a number corrected elsewhere meanwhile stays.
        if (chlnSameCell(v, was, kChlnNo) && chlnSameCell(v, was, kChlnDate)) return;
        const std::int32_t tranId = chlnFormTranId(v);
        PPFTransaction before;
        if (tranId <= 0 || !PPFTransaction::find(gdbPos, tranId, before)) return;  // gone meanwhile
        // Starting from a copy leaves the number and date as the only fields that can differ
        // between after and before.
        PPFTransaction after = before;
        const std::string no = dao::trim(data::textOf(v.at(kChlnNo)));
        // Trimmed first, then cut, so leading blanks do not use up the width: two blanks followed
        // by 1234567890123 are stored as 123456789012.
        after.chlnNo = no.substr(0, kChlnNoWidth);
        const dao::Variant day = v.at(kChlnDate);
        // A blank or invalid day is stored as the default date, and a valid one loses its time of
        // day. fillList applies the same validity test when it reads the date back.
        after.chlnDate = data::ComnConvZenw::IsInvalidDate(day) ? dao::Date() : day.toDate().dateOnly();
        PPFTransaction::record().update(gdbPos, after, before);
    });

    SSDBGAccStatus_->entryModel()->setCellColours(
        [this](int, int column) -> std::optional<ui::EntryGridModel::CellColours> {
            // The colour depends on the column alone, so every row of the cursor's column is
            // highlighted.
            return column == SSDBGAccStatus_->currentIndex().column() ? kChlnCursorColumn : kChlnOtherColumn;
        });
    // Moving the cursor to another column recolours two whole columns, not just the two cells
    // involved, so the entire visible grid is repainted.
    connect(SSDBGAccStatus_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { SSDBGAccStatus_->viewport()->update(); });
}

namespace {

// A posting of the day with its account's number and its holder's name.
struct ChlnPosting {
    PPFTransaction tran;
    std::string acntNo, name;
};

// Fills the nested transaction from the PPF_Tran columns and adds the two joined ones. The names
// must match those fillList's query returns.
const dao::RowMap<ChlnPosting>& chlnPostingMap()
{
    static const dao::RowMap<ChlnPosting> map = [] {
        dao::RowMap<ChlnPosting> m = PPFTransaction::rowMap().inside(&ChlnPosting::tran);
        m.add("Acnt_No", &ChlnPosting::acntNo).add("Indv_Name", &ChlnPosting::name);
        return m;
    }();
    return map;
}

}  // namespace

void frmPrPPFChlnB::fillList()
{
    std::vector<dao::RowValues> rows;
    // The day's payments of every account with the account's number and the
    // holder's name (a holder gone still lists): one read for the whole challan.
    std::string sql =
        "SELECT PPF_Tran.*, PPF_Main.Acnt_No, INDIVIDUAL.Indv_Name "
        "FROM (PPF_Tran INNER JOIN PPF_Main ON PPF_Tran.PPF_Idno = PPF_Main.PPF_Idno) "
        "LEFT JOIN INDIVIDUAL ON PPF_Main.Indv_Idno = INDIVIDUAL.Indv_Sno "
        "WHERE PPF_Tran.Tran_Date >= ? AND PPF_Tran.Tran_Date < ? AND PPF_Tran.Tran_Type IN (?, ?, ?) "
        "AND (PPF_Tran.IsDisHonoured = 0 OR PPF_Tran.IsDisHonoured IS NULL)";
    // The day is a half-open range, so a posting that carries a time of day is still found: for 5
    // April it runs from the start of the 5th up to, but not including, the start of the 6th. The
    // values stand in the order of the question marks in the query.
    std::vector<dao::Variant> params = {shownDate_, shownDate_.addDays(1), data::rules::PPFTranType::Deposit,
                                        data::rules::PPFTranType::LoanRepay, data::rules::PPFTranType::LoanIntPay};
    // An agency group shares the scheme file: only this agency's accounts.
    if (gbGroupMode) dao::andBound(sql, params, "PPF_Main.Agnt_Sno = ?", {static_cast<std::int32_t>(gnAgntSno)});
    // Added last because the agency condition above extends the WHERE clause. Ordering by
    // transaction id also gives the lines a steady numbering.
    sql += " ORDER BY PPF_Tran.Tran_Idno";
    for (const ChlnPosting& p : data::readRows(gdbPos, sql, params, chlnPostingMap())) {
        const PPFTransaction& t = p.tran;
        // Each transaction has one type, so its amount and id land in one column of their set and
        // the others get zero. A loan repayment of 500 shows 500 under Loan Repay and zero under
        // Deposit and Loan Int. Repay.
        const auto of = [&](std::int32_t type) { return t.tranType == type ? t.tranAmt : dao::Currency(); };
        const auto idOf = [&](std::int32_t type) { return dao::Variant(t.tranType == type ? t.tranId : 0); };
        dao::RowValues v;
        // The size is taken before the line is added, so the first line is number 1.
        v[kChlnSNo] = static_cast<std::int32_t>(rows.size() + 1);
        v[kChlnAcnt] = p.acntNo;
        v[kChlnName] = p.name;
        v[kChlnDepo] = of(data::rules::PPFTranType::Deposit);
        v[kChlnLoanInt] = of(data::rules::PPFTranType::LoanIntPay);
        v[kChlnLoanRepay] = of(data::rules::PPFTranType::LoanRepay);
        // Penalty and irregular amounts are shown whatever the type of the transaction.
        v[kChlnPenalty] = t.pnltAmt;
        v[kChlnIrregular] = t.nonIntBarAmt;
        v[kChlnPrint] = false;
        v[kChlnNo] = t.chlnNo;
        v[kChlnDate] = data::ComnConvZenw::IsInvalidDate(dao::Variant(t.chlnDate)) ? dao::Variant(dao::Null)
                                                                                  : dao::Variant(t.chlnDate);
        v[kChlnDepoId] = idOf(data::rules::PPFTranType::Deposit);
        v[kChlnRepayId] = idOf(data::rules::PPFTranType::LoanRepay);
        v[kChlnIntId] = idOf(data::rules::PPFTranType::LoanIntPay);
        rows.push_back(std::move(v));
    }
    // The count is taken before the rows are moved into the model on the next line.
    lblTotalAcs_->setText(QString::number(static_cast<int>(rows.size())) + " A/cs.");
    SSDBGAccStatus_->entryModel()->setRows(std::move(rows));
}

void frmPrPPFChlnB::dateLeft()
{
    const std::optional<dao::Date> day = mhdTranDate_->date();
    // Leaving the box with no readable date, or with the day already shown, keeps the present
    // lines; reading them again would drop marks and numbers not yet saved.
    if (!day || *day == shownDate_) return;
    shownDate_ = *day;
    fillList();
}

void frmPrPPFChlnB::markAll(bool marked)
{
    SSDBGAccStatus_->tickAll(SSDBGAccStatus_->entryModel()->columnOf(kChlnPrint), marked);
}

// Runs the row store over the grid's lines; a false result stops printChallans before anything is
// printed.
bool frmPrPPFChlnB::saveChallans() { return SSDBGAccStatus_->save(); }

void frmPrPPFChlnB::printChallans()
{
    if (!saveChallans()) return;
    // All three id columns are passed because a ticked line has its id in just one of them,
    // depending on its type.
    const std::vector<std::int32_t> ids =
        ui::tickedIds(*SSDBGAccStatus_->entryModel(), kChlnPrint, {kChlnDepoId, kChlnRepayId, kChlnIntId});
    const std::shared_ptr<ui::RptEngine> engine = ui::providedRptEngine();
    if (!engine) {
        widgets::MsgBox("The report engine is not ready.", widgets::msgbox::OKOnly | widgets::msgbox::Critical);
        return;
    }
    quillon::clsRptID id;
    // No layout found or chosen: the numbers are stored, the window stays.
    if (!layout_.settle(*engine, id, this)) return;
    auto report = std::make_shared<clsPrPPFChalan>();
    // With no line ticked the report is still printed, marked as blank.
    report->bBlank = ids.empty();
    report->GetTranId = std::move(ids);
    report->GetTranDate = shownDate_;
    // A copy, so forcing output to the screen does not alter the settings kept from printSetup for
    // this window.
    quillon::clsRptPrintParams params = params_;
    params.bPrintToScreen = true;
    // Printed while the window still stands, then it goes.
    engine->print(report, id, params);
    close();
}

void frmPrPPFChlnB::defineReport()
{
    // Without a report engine this does nothing, and neither does printSetup; only printChallans
    // tells the user.
    if (const std::shared_ptr<ui::RptEngine> engine = ui::providedRptEngine()) layout_.define(*engine, this);
}

void frmPrPPFChlnB::printSetup()
{
    if (const std::shared_ptr<ui::RptEngine> engine = ui::providedRptEngine()) engine->pageControl(params_, this);
}

void openPPFChallanForm() { shell::addChild(new frmPrPPFChlnB); }

}  // namespace kd::schemes::ppf
