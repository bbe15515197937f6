/*
 * Lets the user pick an existing report definition and copies it to a new report, over another
 * layout, or from the shipped file over the agency's own. openReportMaintenance chooses among
 * these three modes and runs the dialog through Addn, Copy or ReportDefault. Load fills the grid
 * for the mode, SelectRow records the chosen source, and save validates and hands the work to the
 * report store. The source key is in fromId_, fromSub_ and fromUser_, the destination key in id_,
 * sub_ and user_. The result is in outcome_, which finish sets before closing.
 */
#include <designer/report_maint.h>

#include <designer/designer.h>

#include <quillon/rpt_dialogs.h>
#include <quillon/rpt_iprint.h>
#include <quillon/rpt_main.h>
#include <quillon/rpt_paint.h>
#include <quillon/rpt_printers.h>

#include <shell/agency_state.h>
#include <ui/entrygrid.h>
#include <widgets/uihelper.h>

#include <dao/dao.h>
#include <dao/error.h>
#include <dao/text.h>

#include <QApplication>
#include <QCursor>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace kd::designer {

namespace {

constexpr const char* kMaintCaption = "Report Maintenance";

// Null and empty database values become an empty text here and 0 in maintNumber, so the callers
// need no test of their own.
std::string maintText(const dao::Variant& v) { return (v.isNull() || v.isEmpty()) ? std::string() : v.toString(); }
long maintNumber(const dao::Variant& v) { return (v.isNull() || v.isEmpty()) ? 0 : v.toLong(); }

// The names are the keys under which the fill methods store values and SelectRow reads them. The
// last one is spelled Rpt_UserId here, although the recordsets are read with Rpt_UserID.
std::vector<ui::EntryColumn> maintColumns()
{
    auto col = [](const char* name, const char* caption, int width) {
        ui::EntryColumn c;
        c.name = name;
        c.caption = caption;
        c.width = width;
        c.readOnly = true;
        return c;
    };
    return {col("Rpt_Name", "Report Name", 30), col("Rpt_Short", "Short Name", 14),
            col("Printer_Name", "Printer Name", 20), col("PaperSize_Name", "Paper Size", 14),
            col("Rpt_ID", "Rpt_ID", 6), col("Rpt_SubId", "Rpt_SubId", 6), col("Rpt_UserId", "Rpt_UserId", 6)};
}

const ui::FormDesc& maintDesc()
{
    static const ui::FormDesc d = [] {
        ui::FormDesc f;
        // The three key columns are hidden from the user but remain in the grid's model, where
        // SelectRow finds the key of the chosen row.
        f.grid("SsDCopyFrom", maintColumns(), "&Copy From:", "lblCopyFrom")
            .hideColumns({"Rpt_ID", "Rpt_SubId", "Rpt_UserId"});
        // the sizes are those of the Reports columns
        f.section({}, 2)
            .field({}, "&Report Name:", "txtRptName").size(60).span(2)
            .field({}, "&Short Name:", "txtRptShort").size(20)
            .field({}, "Printer Name:", "txtPrinter").at(2)
            .field({}, "Paper Size:", "txtPaper");
        f.bar()
            .button("cmdCopy", "Create")
            .button("cmdCopyPaint", "Create && &Paint")
            .button("cmdPrinterSetup", "Printer &Setup")
            .button("cmdCancel", "Cancel").pushedRight()
            .button("cmdHelp", "&Help");
        return f;
    }();
    return d;
}

// The hourglass for the time of a save.
struct MaintBusy {
    MaintBusy() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~MaintBusy() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

frmRptMaint::frmRptMaint(std::shared_ptr<quillon::clsRptMain> goRptMain, QWidget* parent)
    : QDialog(parent), main_(std::move(goRptMain))
{
    setObjectName("frmRptMaint");
    setWindowTitle(kMaintCaption);
    setModal(true);
    fields_.build(this, maintDesc());
    SsDCopyFrom = fields_.grid("SsDCopyFrom");
    txtRptName = fields_.get<QLineEdit>("txtRptName");
    txtRptShort = fields_.get<QLineEdit>("txtRptShort");
    txtPrinter = fields_.get<QLineEdit>("txtPrinter");
    txtPaper = fields_.get<QLineEdit>("txtPaper");
    cmdCopy = fields_.get<QPushButton>("cmdCopy");
    cmdCopyPaint = fields_.get<QPushButton>("cmdCopyPaint");
    cmdPrinterSetup = fields_.get<QPushButton>("cmdPrinterSetup");
    cmdCancel = fields_.get<QPushButton>("cmdCancel");
    cmdHelp = fields_.get<QPushButton>("cmdHelp");
    widgets::goUiHelper().GridSetup(SsDCopyFrom);
    SsDCopyFrom->setSelectionMode(QAbstractItemView::SingleSelection);

    // The connection belongs to the selection model the grid has now; giving the grid another
    // model later would create a new one and leave this behind. filling_ keeps a refill from
    // choosing a source by itself.
    connect(SsDCopyFrom->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& now, const QModelIndex&) {
                if (!filling_ && now.isValid()) SelectRow(now.row());
            });
    // The printer box always names the current printer.
    connect(txtPrinter, &QLineEdit::textChanged, this, [this](const QString& t) {
        const QString current = QString::fromStdString(quillon::rptPrinter().DeviceName());
        if (t != current) txtPrinter->setText(current);
    });
    connect(cmdCopy, &QPushButton::clicked, this, [this] { cmdCopy_Click(); });
    connect(cmdCopyPaint, &QPushButton::clicked, this, [this] { cmdCopyPaint_Click(); });
    connect(cmdPrinterSetup, &QPushButton::clicked, this, [this] { cmdPrinterSetup_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    resize(760, 420);
}

frmRptMaint::~frmRptMaint() = default;

// The new report has no user ID yet, so -1 is passed; Load sets the same value for this mode. The
// unnamed bool is not used.
frmRptMaint::Outcome frmRptMaint::Addn(const std::shared_ptr<quillon::clsRptMain>& goRptMain, std::int16_t vnRptID,
                                       std::int32_t vnRptSubID, bool, quillon::clsRptIPrint* voRptIPrint,
                                       QWidget* parent)
{
    frmRptMaint dlg(goRptMain, parent);
    dlg.Load(Create, vnRptID, vnRptSubID, -1, voRptIPrint);
    dlg.exec();
    return dlg.outcome();
}

frmRptMaint::Outcome frmRptMaint::Copy(const std::shared_ptr<quillon::clsRptMain>& goRptMain, std::int16_t vnRptID,
                                       std::int32_t vnRptSubID, std::int16_t vnRptUserID, bool,
                                       quillon::clsRptIPrint* voRptIPrint, QWidget* parent)
{
    frmRptMaint dlg(goRptMain, parent);
    dlg.Load(CopyLayout, vnRptID, vnRptSubID, vnRptUserID, voRptIPrint);
    dlg.exec();
    return dlg.outcome();
}

// No report class is passed on, since this mode lists definitions by the exact report and sub ID.
frmRptMaint::Outcome frmRptMaint::ReportDefault(const std::shared_ptr<quillon::clsRptMain>& goRptMain,
                                                std::int16_t vnRptID, std::int32_t vnRptSubID,
                                                std::int16_t vnRptUserID, QWidget* parent)
{
    frmRptMaint dlg(goRptMain, parent);
    dlg.Load(Replace, vnRptID, vnRptSubID, vnRptUserID, nullptr);
    dlg.exec();
    return dlg.outcome();
}

// Prepares the dialog for one mode and must run before exec. No source is chosen at first, so both
// copy buttons are off until SelectRow turns them on.
void frmRptMaint::Load(Mode mode, std::int16_t vnRptID, std::int32_t vnRptSubID, std::int16_t vnRptUserID,
                       quillon::clsRptIPrint* voRptIPrint)
{
    mode_ = mode;
    id_ = vnRptID;
    sub_ = vnRptSubID;
    user_ = mode == Create ? std::int16_t(-1) : vnRptUserID;
    iprint_ = mode == Replace ? nullptr : voRptIPrint;
    fromId_.reset();
    // Set in advance so that closing by Escape, which does not go through finish, reports action 0
    // and no change.
    outcome_ = Outcome{0, user_, false};
    cmdCopy->setEnabled(false);
    cmdCopyPaint->setEnabled(false);

    try {
        if (mode_ == Replace)
            fillFromShipped();
        else
            FillSsDbGrid();
    } catch (const dao::Error& e) {
        // an unreadable file lists nothing: the form opens for Cancel
        filling_ = false;
        SsDCopyFrom->entryModel()->setRows({});
        info("The report definitions could not be listed.\n" + e.description());
    }
    if (mode_ == Create) {
        cmdCopy->setText("Create");
        cmdCopyPaint->setText("Create && &Paint");
        txtRptName->setEnabled(true);
        txtRptShort->setEnabled(true);
    } else {
        // The destination exists already and keeps its names, so they are shown for information
        // and locked. In Create mode the user types them.
        showDestination();
        cmdCopy->setText("&Copy");
        cmdCopyPaint->setText("&Copy && Paint");
        for (QLineEdit* box : {txtRptName, txtRptShort, txtPrinter, txtPaper})
            box->setEnabled(false);
    }
    // Copy mode shows the destination's paper; the others the current printer's.
    if (mode_ == CopyLayout)
        txtPrinter->setText(QString::fromStdString(quillon::rptPrinter().DeviceName()));
    else
        showPrinter();
}

// Shows the printer currently set and the name of its paper. A paper code without a name leaves
// the paper box blank.
void frmRptMaint::showPrinter()
{
    quillon::RptPlatformPrinter& p = quillon::rptPrinter();
    txtPrinter->setText(QString::fromStdString(p.DeviceName()));
    txtPaper->setText(QString::fromStdString(maintText(main_->GetPaperSizeName(std::to_string(p.PaperSize())))));
}

// Looks up the destination by its full key of three parts. If there is no such row, the boxes keep
// what they had.
void frmRptMaint::showDestination()
{
    dao::Recordset rs = main_->oReportDb().openRecordset(
        "SELECT Rpt_Name, Rpt_Short, PaperSize_Code FROM Reports WHERE Rpt_ID = ? AND Rpt_SubId = ? AND "
        "Rpt_UserID = ?",
        dao::RecordsetType::Snapshot, dao::opt::ReadOnly,
        {dao::Variant(id_), dao::Variant(sub_), dao::Variant(user_)});
    if (!rs.eof()) {
        txtRptName->setText(QString::fromStdString(maintText(rs.field(0).value())));
        txtRptShort->setText(QString::fromStdString(maintText(rs.field(1).value())));
        txtPaper->setText(QString::fromStdString(
            maintText(main_->GetPaperSizeName(std::to_string(maintNumber(rs.field(2).value()))))));
    }
    rs.close();
}

// Lists the definitions of the agency's own file that may serve as a source. With a report class,
// that class decides which ones fit; without one, rows with the same report ID are taken, whatever
// their sub or user ID.
void frmRptMaint::FillSsDbGrid()
{
    filling_ = true;
    std::vector<dao::RowValues> rows;
    {
        dao::Recordset rs = main_->tblReportsOpen(dao::opt::ReadOnly);
        for (; !rs.eof(); rs.moveNext()) {
            const std::int16_t id = static_cast<std::int16_t>(rs.value("Rpt_ID").toInt());
            std::int32_t sub = static_cast<std::int32_t>(rs.value("Rpt_SubId").toLong());
            std::int16_t user = static_cast<std::int16_t>(rs.value("Rpt_UserID").toInt());
            // sub and user are passed by address and may come back changed. The row's key is
            // therefore read from the recordset again further down, not taken from these
            // variables.
            if (iprint_ && !iprint_->IsCompatibleRptID(id, &sub, &user)) continue;
            if (!iprint_ && id != id_) continue;  // no report class: this report's own
            dao::RowValues row;
            row["Rpt_Name"] = maintText(rs.value("Rpt_Name"));
            row["Rpt_Short"] = maintText(rs.value("Rpt_Short"));
            row["Printer_Name"] = maintText(main_->GetPrinterName(std::to_string(maintNumber(rs.value("Printer_Code")))));
            row["PaperSize_Name"] =
                maintText(main_->GetPaperSizeName(std::to_string(maintNumber(rs.value("PaperSize_Code")))));
            row["Rpt_ID"] = dao::Variant(static_cast<long>(rs.value("Rpt_ID").toInt()));
            row["Rpt_SubId"] = dao::Variant(rs.value("Rpt_SubId").toLong());
            row["Rpt_UserId"] = dao::Variant(static_cast<long>(rs.value("Rpt_UserID").toInt()));
            rows.push_back(std::move(row));
        }
        rs.close();
    }
    SsDCopyFrom->entryModel()->setRows(std::move(rows));
    // No row is current after a fill, so a click on the first row is also a change of row and
    // reaches SelectRow.
    SsDCopyFrom->setCurrentIndex({});
    filling_ = false;
}

// Lists the definitions of this report in the shipped file, which is opened read-only next to the
// agency's database. The report and sub ID must match, while the user ID may be any, so several
// rows can appear.
void frmRptMaint::fillFromShipped()
{
    filling_ = true;
    std::vector<dao::RowValues> rows;
    dao::OpenOptions o;
    o.readOnly = true;
    o.password = quillon::clsRptMain::ReportDbPassword();
    dao::Database db = quillon::clsRptMain::Workspace().openDatabase(kd::gsDofrelFile, o);
    {
        dao::Recordset rs = db.openRecordset(
            "SELECT Rpt_Name, Rpt_Short, Printer_Code, PaperSize_Code, Rpt_ID, Rpt_SubId, Rpt_UserID FROM Reports "
            "WHERE Rpt_ID = ? AND Rpt_SubId = ? ORDER BY Rpt_UserID",
            dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {dao::Variant(id_), dao::Variant(sub_)});
        for (; !rs.eof(); rs.moveNext()) {
            dao::RowValues row;
            row["Rpt_Name"] = maintText(rs.field(0).value());
            row["Rpt_Short"] = maintText(rs.field(1).value());
            // the names as the agency's file knows the codes
            row["Printer_Name"] = maintText(main_->GetPrinterName(std::to_string(maintNumber(rs.field(2).value()))));
            row["PaperSize_Name"] = maintText(main_->GetPaperSizeName(std::to_string(maintNumber(rs.field(3).value()))));
            row["Rpt_ID"] = dao::Variant(maintNumber(rs.field(4).value()));
            row["Rpt_SubId"] = dao::Variant(maintNumber(rs.field(5).value()));
            row["Rpt_UserId"] = dao::Variant(maintNumber(rs.field(6).value()));
            rows.push_back(std::move(row));
        }
        rs.close();
    }
    db.close();
    SsDCopyFrom->entryModel()->setRows(std::move(rows));
    SsDCopyFrom->setCurrentIndex({});
    filling_ = false;
}

// Records the key of a row as the source and turns the copy buttons on. A row number outside the
// grid is ignored and the earlier choice stays.
void frmRptMaint::SelectRow(int row)
{
    ui::EntryGridModel* m = SsDCopyFrom->entryModel();
    if (row < 0 || row >= m->rowCount()) return;
    // Called for a row that is not current, this just moves the grid there. The signal then calls
    // again with the same row, now current, and that second call does the work.
    if (SsDCopyFrom->currentIndex().row() != row) {
        SsDCopyFrom->setCurrentIndex(m->index(row, 0));  // comes back here through the signal
        return;
    }
    fromId_ = static_cast<std::int16_t>(m->value(row, "Rpt_ID").toLong());
    fromSub_ = static_cast<std::int32_t>(m->value(row, "Rpt_SubId").toLong());
    fromUser_ = static_cast<std::int16_t>(m->value(row, "Rpt_UserId").toLong());
    cmdCopy->setEnabled(true);
    cmdCopyPaint->setEnabled(true);
}

void frmRptMaint::info(const std::string& text) const { widgets::goUiHelper().InfoBox(kMaintCaption, text); }

// Checks the input for the current mode and shows a message at the first fault found. The names
// are checked in Create mode only, as the other modes use those of the destination.
bool frmRptMaint::validate()
{
    if (mode_ == Create) {
        const std::string name = dao::trim(txtRptName->text().toStdString());
        const std::string shortName = dao::trim(txtRptShort->text().toStdString());
        // Compares trimmed and without regard to case, so Sales is refused if sales exists. Any
        // hit counts, because a report being created has no row of its own to leave out.
        auto taken = [this](const char* column, const std::string& value) {
            dao::Recordset rs = main_->oReportDb().openRecordset(
                std::string("SELECT Rpt_ID FROM Reports WHERE TRIM(") + column + ") = ? COLLATE NOCASE",
                dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {dao::Variant(value)});
            const bool any = !rs.eof();
            rs.close();
            return any;
        };
        if (name.empty()) {
            info("Report Name Can't be Blank!");
            return false;
        }
        if (taken("Rpt_Name", name)) {
            info("Report Name Can't be Duplicate!");
            return false;
        }
        if (shortName.empty()) {
            info("Report Short Name Can't be Blank!");
            return false;
        }
        if (taken("Rpt_Short", shortName)) {
            info("Report Short Name Can't be Duplicate!");
            return false;
        }
    }
    if (!fromId_) {
        info("Select the Report Definition to Copy From");
        return false;
    }
    // In Replace mode the source lies in the shipped file, so the same key there is a different
    // row and may be copied. In the other modes an equal key would be the destination itself.
    if (mode_ != Replace && *fromId_ == id_ && fromSub_ == sub_ && fromUser_ == user_) {
        info("Report Can't be Copied from it self!!");
        return false;
    }
    return true;
}

// Validates and stores the copy, returning true only if it was written. Printer and paper are read
// from the current printer at this moment, so a change made in the setup dialog counts. A printer
// without a code is stored as 0.
bool frmRptMaint::save()
{
    quillon::RptPlatformPrinter& printer = quillon::rptPrinter();
    const dao::Variant code = main_->GetPrinterCode(printer.DeviceName());
    const std::int16_t printerCode = code.isEmpty() || code.isNull() ? std::int16_t(0) : code.toInt();
    const std::int16_t paper = static_cast<std::int16_t>(printer.PaperSize());
    if (!validate()) return false;

    // The error text is collected and shown later, after the hourglass is gone and the window is
    // enabled again.
    std::string failure;
    // The window takes no input during the save, so a second click cannot start another copy.
    setEnabled(false);
    {
        MaintBusy busy;
        const std::string name = dao::trim(txtRptName->text().toStdString());
        const std::string shortName = dao::trim(txtRptShort->text().toStdString());
        // The store works with a local copy of the user ID. It is taken over into user_ after the
        // call succeeds, so a failed attempt leaves -1 in place and the next try starts from the
        // same value.
        std::int16_t user = user_;
        try {
            quillon::RptReportPtr report;
            quillon::RptPaintPtr store = main_->RptPaintOpen(report);
            // Replace names the shipped file as the source and passes no printer or paper, whereas
            // the other two modes pass those of the current printer.
            if (mode_ == Replace)
                store->CopyDefault(*fromId_, fromSub_, fromUser_, id_, sub_, user, name, shortName, kd::gsDofrelFile);
            else
                store->Copy(*fromId_, fromSub_, fromUser_, id_, sub_, user, name, shortName, printerCode, paper,
                            false, false);
            user_ = user;
        } catch (const dao::Error& e) {
            failure = e.description();
        } catch (const std::exception& e) {
            failure = e.what();
        }
    }
    setEnabled(true);
    if (!failure.empty()) {
        // the store wrote nothing: the user may pick another definition or cancel
        info("The report definition could not be saved.\n" + failure);
        return false;
    }
    return true;
}

// Must follow save, because user_ then holds the ID of the stored report. The last value is true
// only for a finished Create: a finished copy or replace gives action 1 with false.
void frmRptMaint::finish(int action)
{
    outcome_ = Outcome{action, user_, action == 1 && mode_ == Create};
    done(action == 1 ? QDialog::Accepted : QDialog::Rejected);
}

void frmRptMaint::cmdCopy_Click()
{
    if (save()) finish(1);
}

// The copy is already stored when the header window opens, so nothing done there takes it back,
// and the dialog ends with action 1 whatever happens in it.
void frmRptMaint::cmdCopyPaint_Click()
{
    if (!save()) return;
    if (const auto& header = designerWindows().header) {
        setEnabled(false);
        // user_ has been updated by save, so for a new report the window opens the definition just
        // written. With no header window registered, this step is left out.
        header(id_, sub_, user_, iprint_, false, this);
        setEnabled(true);
    }
    finish(1);
}

void frmRptMaint::cmdCancel_Click() { finish(2); }

// Refreshes both boxes afterwards, as the user may have changed the printer. In copy mode the
// paper box then shows the current printer's paper in place of the destination's, and that is the
// paper save will store.
void frmRptMaint::cmdPrinterSetup_Click()
{
    txtPrinter->setEnabled(true);
    txtPaper->setEnabled(true);
    quillon::rptPrinterSetup(this);
    showPrinter();
}

// Entry point for the three modes. Returns the user ID of the report if the outcome says it was
// modified. A cancel, an unknown mode and a missing agency all give nullopt, so the caller cannot
// tell them apart.
std::optional<std::int16_t> openReportMaintenance(int mode, std::int16_t nRptID, std::int32_t nRptSubID,
                                                  std::int16_t vnRptUserID, bool vbUseShort,
                                                  quillon::clsRptIPrint* voRptIPrint, QWidget* parent)
{
    std::shared_ptr<quillon::clsRptMain> main = currentRptMain();
    if (!main) {
        widgets::goUiHelper().InfoBox(kMaintCaption, "No agency is open.");
        return std::nullopt;
    }
    frmRptMaint::Outcome out;
    switch (mode) {
    case frmRptMaint::Create:
        out = frmRptMaint::Addn(main, nRptID, nRptSubID, vbUseShort, voRptIPrint, parent);
        break;
    case frmRptMaint::CopyLayout:
        out = frmRptMaint::Copy(main, nRptID, nRptSubID, vnRptUserID, vbUseShort, voRptIPrint, parent);
        break;
    case frmRptMaint::Replace:
        out = frmRptMaint::ReportDefault(main, nRptID, nRptSubID, vnRptUserID, parent);
        break;
    default:
        return std::nullopt;
    }
    if (out.bModified) return out.vnRptUserID;
    return std::nullopt;
}

}  // namespace kd::designer
