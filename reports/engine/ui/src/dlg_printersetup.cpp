// Printer setup: which printer, paper and orientation the next print uses.
#include <quillon/rpt_dialogs.h>
#include <quillon/rpt_paper.h>
#include <quillon/rpt_platform.h>
#include <quillon/rpt_printers.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace quillon {

void rptPrinterSetup(QWidget* parent, int reportOrientation)
{
    if (const RptPrinterSetupHook& hook = rptPrinterSetupHook()) {
        hook(parent);
        return;
    }
    frmRptPrinterSetup dlg(parent);
    dlg.Load(reportOrientation);
    dlg.exec();  // cancelling changes nothing and is no error
}

frmRptPrinterSetup::frmRptPrinterSetup(QWidget* parent) : QDialog(parent)
{
    setWindowTitle("Printer Setup");
    setModal(true);
    cboPrinter = new QComboBox(this);
    cboPaper = new QComboBox(this);
    optPortrait = new QRadioButton("P&ortrait", this);
    optLandscape = new QRadioButton("&Landscape", this);
    auto* orientation = new QHBoxLayout;
    orientation->addWidget(optPortrait);
    orientation->addWidget(optLandscape);
    auto* form = new QFormLayout;
    form->addRow("&Printer :", cboPrinter);
    form->addRow("Pape&r :", cboPaper);
    form->addRow("Orientation :", orientation);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* top = new QVBoxLayout(this);
    top->addLayout(form);
    top->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { cmdOk_Click(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(cboPrinter, &QComboBox::currentIndexChanged, this,
            [this] { fillPapers(cboPaper->currentData().toInt()); });
}

void frmRptPrinterSetup::Load(int reportOrientation)
{
    result_ = false;
    const RptPlatformPrinter& current = rptPrinter();
    const QSignalBlocker quiet(cboPrinter);
    cboPrinter->clear();
    // read now, so a printer installed while the program runs is offered
    for (const std::string& name : current.InstalledPrinters())
        if (name != kRptPdfPrinterName)
            cboPrinter->addItem(QString::fromStdString(name));
    cboPrinter->addItem(QString::fromLatin1(kRptPdfPrinterName));
    const int at = cboPrinter->findText(QString::fromStdString(current.DeviceName()));
    cboPrinter->setCurrentIndex(at >= 0 ? at : 0);
    fillPapers(current.PaperSize());
    // A landscape report prints landscape whatever the printer's own setting.
    shown_ = reportOrientation == orientation::Landscape ? orientation::Landscape : current.Orientation();
    (shown_ == orientation::Landscape ? optLandscape : optPortrait)->setChecked(true);
}

void frmRptPrinterSetup::fillPapers(int keepCode)
{
    const std::string name = cboPrinter->currentText().toStdString();
    std::vector<RptPrinterPaper> papers;
    if (name == rptPrinter().DeviceName())
        papers = rptPrinter().Papers();
    else if (name != kRptPdfPrinterName)
        papers = rptPlatform().PrinterPapers(name);
    if (papers.empty()) {
        // a PDF page, or a printer whose driver tells nothing, takes any paper
        for (const RptPaperSize& p : rptPaperSizes())
            papers.push_back({p.code, p.name, p.widthTenthMm(), p.heightTenthMm()});
    }
    cboPaper->clear();
    for (const RptPrinterPaper& p : papers)
        cboPaper->addItem(QString::fromStdString(p.name), int(p.code));
    const int at = cboPaper->findData(keepCode);
    cboPaper->setCurrentIndex(at >= 0 ? at : 0);
}

void frmRptPrinterSetup::cmdOk_Click()
{
    RptPlatformPrinter& current = rptPrinter();
    current.SetDeviceName(cboPrinter->currentText().toStdString());
    if (cboPaper->currentIndex() >= 0)
        current.SetPaperSize(cboPaper->currentData().toInt());
    // Only a change the user made is the printer's: the landscape a report
    // shows is its own, not the printer's for every report.
    const int chosen = optLandscape->isChecked() ? orientation::Landscape : orientation::Portrait;
    if (chosen != shown_)
        current.SetOrientation(chosen);
    result_ = true;
    accept();
}

}  // namespace quillon
