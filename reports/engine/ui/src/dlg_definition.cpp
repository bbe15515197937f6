// The definition chooser: which stored layout of a report a print uses, and
// the default layout per printer and paper.
#include <quillon/rpt_defaults.h>
#include <quillon/rpt_dialogs.h>
#include <quillon/rpt_iprint.h>
#include <quillon/rpt_main.h>
#include <quillon/rpt_message.h>
#include <quillon/rpt_printers.h>

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace quillon {

namespace {

enum Col { ColName = 0, ColShort, ColPrinter, ColPaper, ColSubId, ColUserId, ColLanguage, ColDraft, ColCount };
const char* const kColumns[] = {"Report Definition", "Short Name", "Printer Name", "PaperSize",
                                "RptSubId",          "UserID",     "Language",     "Draft"};
const int kWidths[] = {6085, 3307, 3598, 2725, 3200, 3200, 1931, 1720};  // twips

frmRptDefinition::Designer& designer()
{
    static frmRptDefinition::Designer d;
    return d;
}

std::string text(const dao::Variant& v) { return (v.isNull() || v.isEmpty()) ? std::string() : v.toString(); }
long nz(const dao::Variant& v) { return (v.isNull() || v.isEmpty()) ? 0 : v.toLong(); }

}  // namespace

void frmRptDefinition::SetDesigner(Designer d) { designer() = std::move(d); }
bool frmRptDefinition::HasDesigner() { return designer().maintenance && designer().modify; }

// Where the system has no queue the PDF printer is the default: reports are
// made and copied for it as for any printer.
bool frmRptDefinition::printerInstalled() { return !rptPrinter().InstalledPrinters().empty(); }

frmRptDefinition::frmRptDefinition(std::shared_ptr<clsRptMain> goRptMain, QWidget* parent)
    : QDialog(parent), main_(std::move(goRptMain)), defaults_(std::make_unique<clsRptDefaults>(main_))
{
    setWindowTitle("Report Definition");
    setModal(true);

    SsDRptUserID = new QTableWidget(0, ColCount, this);
    QStringList headers;
    for (const char* c : kColumns)
        headers << c;
    SsDRptUserID->setHorizontalHeaderLabels(headers);
    for (int c = 0; c < ColCount; ++c)
        SsDRptUserID->setColumnWidth(c, kWidths[c] / 15);  // twips to pixels at 96 dpi
    SsDRptUserID->setColumnHidden(ColSubId, true);
    SsDRptUserID->setColumnHidden(ColUserId, true);
    SsDRptUserID->setSelectionBehavior(QAbstractItemView::SelectRows);
    SsDRptUserID->setSelectionMode(QAbstractItemView::SingleSelection);
    SsDRptUserID->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SsDRptUserID->verticalHeader()->setVisible(false);

    txtPrinterName = new QLineEdit(this);
    txtPapersize = new QLineEdit(this);
    // The two boxes only show the current printer and paper.
    txtPrinterName->setReadOnly(true);
    txtPapersize->setReadOnly(true);
    SsRptDefault = new QCheckBox("Set &As Default (For Selected Printer && Paper Size)", this);

    cmdNew = new QPushButton("&New", this);
    cmdCopy = new QPushButton("C&opy", this);
    cmdRepoDefault = new QPushButton("Replace with Org. Report", this);
    cmdRepoDefault->setToolTip("Replace Selected Report with orginal report of package");
    cmdModify = new QPushButton("&Modify", this);
    cmdPrinterSetup = new QPushButton("&PrinterSetup", this);
    cmdCustomize = new QPushButton("Customize Printing of &Unique Attribute", this);
    cmdCustomize->setVisible(false);
    CmdOK = new QPushButton("O&k", this);
    CmdOK->setDefault(true);
    CmdCancel = new QPushButton("&Cancel", this);

    auto* top = new QVBoxLayout(this);
    auto* chooserCaption = new QLabel("&Select the Report Definition :", this);
    chooserCaption->setBuddy(SsDRptUserID);
    top->addWidget(chooserCaption);
    top->addWidget(SsDRptUserID);
    auto* boxes = new QGridLayout;
    boxes->addWidget(new QLabel("Printer Name", this), 0, 0);
    boxes->addWidget(txtPrinterName, 0, 1);
    boxes->addWidget(new QLabel("Paper Size", this), 1, 0);
    boxes->addWidget(txtPapersize, 1, 1);
    top->addLayout(boxes);
    top->addWidget(SsRptDefault);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdNew, cmdCopy, cmdRepoDefault, cmdModify, cmdPrinterSetup, cmdCustomize, CmdOK, CmdCancel})
        buttons->addWidget(b);
    top->addLayout(buttons);

    connect(SsDRptUserID, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
        if (!filling_)
            SelectRow(row);
    });
    connect(SsRptDefault, &QCheckBox::toggled, this, [this](bool on) { SsRptDefault_Changed(on); });
    connect(cmdPrinterSetup, &QPushButton::clicked, this, [this] { cmdPrinterSetup_Click(); });
    connect(cmdNew, &QPushButton::clicked, this, [this] { cmdNew_Click(); });
    connect(cmdCopy, &QPushButton::clicked, this, [this] { cmdCopy_Click(); });
    connect(cmdRepoDefault, &QPushButton::clicked, this, [this] { cmdRepoDefault_Click(); });
    connect(cmdModify, &QPushButton::clicked, this, [this] { cmdModify_Click(); });
    connect(CmdOK, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
    connect(CmdCancel, &QPushButton::clicked, this, [this] { CmdCancel_Click(); });
    resize(900, 420);
}

frmRptDefinition::~frmRptDefinition() = default;

bool frmRptDefinition::PopUp(const std::shared_ptr<clsRptMain>& goRptMain, clsRptID& voRptID, bool vbGetDefault,
                             bool vbUseShort, clsRptIPrint* voRptIPrint, bool vbNewModifyCopy, QWidget* parent)
{
    frmRptDefinition dlg(goRptMain, parent);
    dlg.Load(voRptID, vbGetDefault, vbUseShort, voRptIPrint, vbNewModifyCopy);
    dlg.exec();
    if (dlg.Result())
        voRptID.nRptUserId = dlg.SelectedUserId();
    return dlg.Result();
}

void frmRptDefinition::Load(const clsRptID& id, bool vbGetDefault, bool vbUseShort, clsRptIPrint* voRptIPrint,
                            bool vbNewModifyCopy)
{
    id_ = id.nRptID;
    sub_ = id.nRptSubID;
    user_ = id.nRptUserId;
    useShort_ = vbUseShort;
    iprint_ = voRptIPrint;
    draft_ = false;
    if (voRptIPrint && voRptIPrint->oRptPrintParams())
        draft_ = voRptIPrint->oRptPrintParams()->bPrintDraft;
    result_ = false;
    keepRow_ = false;

    if (!vbGetDefault) {
        if (!defaults_->GetDefault(id_, sub_, user_, draft_))
            rptMsgBox("Given Printer and PaperSize Report Definition does not exist", msgstyle::OkOnly);
    }
    if (printerInstalled()) {
        showPrinter();
    } else {
        rptNoPrinterMessage();
        for (QWidget* w : std::initializer_list<QWidget*>{SsRptDefault, cmdNew, cmdCopy, cmdPrinterSetup})
            w->setEnabled(false);
    }
    FillSsDbGrid();
    for (QPushButton* b : {cmdNew, cmdModify, cmdCopy})
        b->setVisible(vbNewModifyCopy);
}

bool frmRptDefinition::landscapeChosen() const
{
    dao::Recordset rs = main_->tblReportsOpen(dao::opt::ReadOnly);
    rs.seek("=", {dao::Variant(id_), dao::Variant(sub_), dao::Variant(user_)});
    const bool landscape = !rs.noMatch() && nz(rs.value("Rpt_LandScape")) != 0;
    rs.close();
    return landscape;
}

void frmRptDefinition::showPrinter()
{
    RptPlatformPrinter& p = rptPrinter();
    paperName_ = QString::fromStdString(text(main_->GetPaperSizeName(std::to_string(p.PaperSize()))));
    txtPapersize->setText(paperName_);
    txtPrinterName->setText(QString::fromStdString(p.DeviceName()));
}

void frmRptDefinition::FillSsDbGrid()
{
    filling_ = true;
    SsDRptUserID->setUpdatesEnabled(false);
    SsDRptUserID->setRowCount(0);
    {
        dao::Recordset rs = main_->tblReportsOpen(dao::opt::ReadOnly);
        rs.seek(">=", {dao::Variant(id_), dao::Variant(sub_)});
        for (; !rs.noMatch() && !rs.eof() && rs.value("Rpt_ID").toInt() == id_
               && rs.value("Rpt_SubId").toLong() == sub_;
             rs.moveNext()) {
            const int row = SsDRptUserID->rowCount();
            SsDRptUserID->insertRow(row);
            const std::string cells[ColCount] = {
                text(rs.value("Rpt_Name")),
                text(rs.value("Rpt_Short")),
                text(main_->GetPrinterName(std::to_string(nz(rs.value("Printer_Code"))))),
                text(main_->GetPaperSizeName(std::to_string(nz(rs.value("PaperSize_Code"))))),
                std::to_string(rs.value("Rpt_SubId").toLong()),
                std::to_string(rs.value("Rpt_UserID").toInt()),
                text(rs.value("RPT_LANGUAGE")),
                nz(rs.value("Rpt_Draft")) != 0 ? "True" : "False",
            };
            for (int c = 0; c < ColCount; ++c)
                SsDRptUserID->setItem(row, c, new QTableWidgetItem(QString::fromStdString(cells[c])));
        }
        rs.close();
    }
    SsDRptUserID->setUpdatesEnabled(true);
    const int rows = SsDRptUserID->rowCount();
    if (rows > 0) {
        int pick = -1;
        if (keepRow_ && savedRow_ >= 0 && savedRow_ < rows) {
            pick = savedRow_;
        } else {
            for (int r = 0; r < rows && pick < 0; ++r)
                if (SsDRptUserID->item(r, ColUserId)->text().toInt() == user_)
                    pick = r;
        }
        if (pick < 0)
            pick = 0;
        SsDRptUserID->setCurrentCell(pick, ColName);
        user_ = static_cast<std::int16_t>(SsDRptUserID->item(pick, ColUserId)->text().toInt());
    }
    filling_ = false;
}

void frmRptDefinition::SelectRow(int row)
{
    if (row < 0 || row >= SsDRptUserID->rowCount())
        return;
    if (SsDRptUserID->currentRow() != row) {
        SsDRptUserID->setCurrentCell(row, ColName);  // comes back here through the signal
        return;
    }
    user_ = static_cast<std::int16_t>(SsDRptUserID->item(row, ColUserId)->text().toInt());
}

void frmRptDefinition::SsRptDefault_Changed(bool checked)
{
    if (!printerInstalled() || !checked)
        return;
    RptPlatformPrinter& p = rptPrinter();
    dao::Variant code = main_->GetPrinterCode(p.DeviceName());
    if (code.isEmpty()) {
        // a printer not yet registered gets its code first
        defaults_->CheckPrinter();
        code = main_->GetPrinterCode(p.DeviceName());
    }
    const std::int16_t printerCode = code.isEmpty() ? std::int16_t(0) : code.toInt();
    defaults_->DefaultMaster(id_, sub_, user_, printerCode, static_cast<std::int16_t>(p.PaperSize()));
}

void frmRptDefinition::cmdPrinterSetup_Click()
{
    if (!printerInstalled()) {
        rptNoPrinterMessage();
        return;
    }
    rptPrinterSetup(this, landscapeChosen() ? orientation::Landscape : orientation::Portrait);
    showPrinter();
}

void frmRptDefinition::cmdNew_Click()
{
    if (!designer().maintenance)
        return;
    setEnabled(false);
    auto picked = designer().maintenance(MaintNew, id_, sub_, -1, useShort_, iprint_);
    oFrmRptMaint_ProcessOver(picked);
}

void frmRptDefinition::cmdCopy_Click()
{
    if (id_ == 0) {
        rptMsgBox("No Report Selected to Copy!!!", msgstyle::Critical);
        result_ = false;
        reject();
        return;
    }
    if (!designer().maintenance)
        return;
    setEnabled(false);
    auto picked = designer().maintenance(MaintCopy, id_, sub_, user_, useShort_, iprint_);
    oFrmRptMaint_ProcessOver(picked);
}

void frmRptDefinition::cmdRepoDefault_Click()
{
    if (id_ == 0) {
        rptMsgBox("No Report Selected!!!", msgstyle::Critical);
        result_ = false;
        return;
    }
    if (!designer().maintenance)
        return;
    setEnabled(false);
    auto picked = designer().maintenance(MaintReportDefault, id_, sub_, user_, useShort_, iprint_);
    oFrmRptMaint_ProcessOver(picked);
}

void frmRptDefinition::cmdModify_Click()
{
    if (id_ == 0) {
        rptMsgBox("No Report Selected!!!", msgstyle::Critical);
        result_ = false;
        reject();
        return;
    }
    if (!designer().modify)
        return;
    const int row = SsDRptUserID->currentRow();
    const bool draft = row >= 0 && SsDRptUserID->item(row, ColDraft)->text().toUpper() == "TRUE";
    setEnabled(false);
    designer().modify(id_, sub_, user_, iprint_, draft);
    ofrmRptReport_ProcessOver();
}

void frmRptDefinition::oFrmRptMaint_ProcessOver(std::optional<std::int16_t> vnRptUserID)
{
    setEnabled(true);
    if (vnRptUserID)
        user_ = *vnRptUserID;
    keepRow_ = false;
    FillSsDbGrid();
}

void frmRptDefinition::ofrmRptReport_ProcessOver()
{
    setEnabled(true);
    keepRow_ = true;
    savedRow_ = SsDRptUserID->currentRow();
    FillSsDbGrid();
}

void frmRptDefinition::CmdOK_Click()
{
    result_ = true;
    accept();
}

void frmRptDefinition::CmdCancel_Click()
{
    result_ = false;
    reject();
}

}  // namespace quillon
