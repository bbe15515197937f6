// Page control: page range, numbering, copies and output of one print.
#include <quillon/rpt_dialogs.h>
#include <quillon/rpt_message.h>
#include <quillon/rpt_paper.h>
#include <quillon/rpt_printers.h>

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillon {

namespace {

constexpr int kMaxPage = rptMAX_PAGE_NO;
constexpr int kMaxCopies = 9999;
const char* const kPrintTo[] = {"Print to Printer", "Print to Screen", "Print to file", "Draft Printing"};

QLineEdit* wholeNumberBox(QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setValidator(new QIntValidator(0, 99999, e));
    return e;
}

bool blank(const QLineEdit* e) { return e->text().trimmed().isEmpty(); }
int number(const QLineEdit* e) { return e->text().trimmed().toInt(); }

}  // namespace

void rptNoPrinterMessage()
{
    rptMsgBox("There is no default printer.\nReports are saved as PDF files. To print on paper, add a printer "
              "in this system's printer settings and make it the default.",
              msgstyle::Information, "Printing Error");
}

frmRptPageControl::frmRptPageControl(QWidget* parent) : QDialog(parent)
{
    setWindowTitle("Page Control");
    setModal(true);
    txtBeginPage = wholeNumberBox(this);
    txtEndPage = wholeNumberBox(this);
    txtStartPage = wholeNumberBox(this);
    mhCopies = wholeNumberBox(this);
    cboPrint = new QComboBox(this);
    cboPrint->setEditable(false);

    auto* form = new QFormLayout;
    form->addRow("&Begin to Print From :", txtBeginPage);
    form->addRow("Stop Printing &After :", txtEndPage);
    form->addRow("&Starting Page No. :", txtStartPage);
    form->addRow("&No. of Copies", mhCopies);
    form->addRow("Print &To", cboPrint);

    auto* ok = new QPushButton("&Ok", this);
    ok->setDefault(true);
    auto* cancel = new QPushButton("&Cancel", this);
    auto* setup = new QPushButton("&Printer Setup", this);
    auto* help = new QPushButton("&Help", this);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {ok, cancel, setup, help})
        buttons->addWidget(b);
    buttons->addStretch();
    auto* top = new QHBoxLayout(this);
    top->addLayout(form);
    top->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(cancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(setup, &QPushButton::clicked, this, [this] { cmdPrintSetup_Click(); });
    connect(help, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
    for (QLineEdit* e : {txtStartPage, txtBeginPage, txtEndPage})
        e->installEventFilter(this);
}

frmRptPageControl::~frmRptPageControl() = default;

bool frmRptPageControl::PageControl(clsRptPrintParams& oRptPrintParams, QWidget* parent, int reportOrientation)
{
    frmRptPageControl dlg(parent);
    dlg.Load(oRptPrintParams, reportOrientation);
    dlg.exec();
    if (dlg.Result())
        dlg.WriteBack(oRptPrintParams);
    return dlg.Result();
}

void frmRptPageControl::Load(const clsRptPrintParams& p, int reportOrientation)
{
    values_ = p;
    result_ = false;
    reportOrientation_ = reportOrientation;
    mhCopies->setText(QString::number(p.iCopies));
    txtStartPage->setText(QString::number(p.iPageStart));
    txtBeginPage->setText(QString::number(p.iPageFrom));
    // A blank box is the end of the report; any page held, 9999 too, is shown as it is.
    txtEndPage->setText(p.iPageUpto == rptPAGE_TO_END ? QString() : QString::number(p.iPageUpto));
    endLower_ = p.iPageFrom;
    beginAtFocus_ = txtBeginPage->text();

    cboPrint->clear();
    for (const char* t : kPrintTo)
        cboPrint->addItem(t);
    cboPrint->setCurrentIndex(0);
    if (p.bPrintToScreen)
        cboPrint->setCurrentIndex(1);
    else if (p.bPrintToFile)
        cboPrint->setCurrentIndex(2);
    else if (p.bPrintDraft)
        cboPrint->setCurrentIndex(3);
    if (rptNoPrinterInstalled()) {
        if (cboPrint->currentIndex() == 0)
            cboPrint->setCurrentIndex(1);
        cboPrint->removeItem(0);
    }
}

bool frmRptPageControl::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && watched == txtBeginPage)
        beginAtFocus_ = txtBeginPage->text();
    if (event->type() == QEvent::FocusOut) {
        if (watched == txtStartPage)
            StartLeft();
        else if (watched == txtBeginPage)
            BeginLeft();
        else if (watched == txtEndPage)
            EndLeft();
    }
    return QDialog::eventFilter(watched, event);
}

void frmRptPageControl::StartLeft()
{
    if (blank(txtStartPage))
        txtStartPage->setText("1");
}

void frmRptPageControl::BeginLeft()
{
    if (blank(txtBeginPage))
        txtBeginPage->setText(txtStartPage->text());
    else if (number(txtBeginPage) > kMaxPage)
        txtBeginPage->setText(QString::number(kMaxPage));
    const int begin = number(txtBeginPage);
    // An end before the new begin is no limit the user meant: print to the end.
    if (!blank(txtEndPage) && number(txtEndPage) < begin)
        txtEndPage->clear();
    if (txtBeginPage->text() != beginAtFocus_)
        txtStartPage->setText(txtBeginPage->text());
    beginAtFocus_ = txtBeginPage->text();
    endLower_ = begin;
}

void frmRptPageControl::EndLeft()
{
    if (blank(txtEndPage))
        return;
    const int end = number(txtEndPage);
    if (end < endLower_ || end > kMaxPage)
        txtEndPage->clear();
}

void frmRptPageControl::cmdOk_Click()
{
    const std::string title = windowTitle().toStdString();
    const std::string maxText = std::to_string(kMaxPage);
    if (blank(txtStartPage))
        txtStartPage->setText("1");
    const int start = number(txtStartPage);
    if (start < 1 || start > kMaxPage) {
        rptMsgBox("Starting Page No. Should be Between 1, " + maxText, msgstyle::Information, title);
        return;
    }
    if (blank(txtBeginPage))
        txtBeginPage->setText(txtStartPage->text());
    const int begin = number(txtBeginPage);
    if (begin < 1 || begin > kMaxPage) {
        rptMsgBox("Beginning Page No. Should be Between 1, " + maxText, msgstyle::Information, title);
        return;
    }
    // Blank: the end of the report, however many pages it makes.
    const int end = blank(txtEndPage) ? rptPAGE_TO_END : number(txtEndPage);
    if (end != rptPAGE_TO_END && (end < begin || end > kMaxPage)) {
        rptMsgBox("Ending Page No. Should be Between " + std::to_string(begin) + ", " + maxText,
                  msgstyle::Information, title);
        return;
    }
    // checked as typed: a cast first would wrap 40000 into a negative count
    const qlonglong copies = mhCopies->text().trimmed().toLongLong();
    if (copies < 1 || copies > kMaxCopies) {
        rptMsgBox("No. of Copies Should be Between 1, " + std::to_string(kMaxCopies), msgstyle::Information, title);
        mhCopies->setFocus();
        return;
    }
    values_.iPageStart = static_cast<std::int16_t>(start);
    values_.iPageFrom = static_cast<std::int16_t>(begin);
    values_.iPageUpto = end;
    values_.iCopies = static_cast<std::int32_t>(copies);
    values_.bPrintToScreen = values_.bPrintToFile = values_.bPrintDraft = values_.bPrintToExcel = false;
    const QString to = cboPrint->currentText();
    if (to == kPrintTo[1])
        values_.bPrintToScreen = true;
    else if (to == kPrintTo[2])
        values_.bPrintToFile = true;
    else if (to == kPrintTo[3])
        values_.bPrintDraft = true;
    result_ = true;
    accept();
}

void frmRptPageControl::cmdCancel_Click()
{
    result_ = false;
    reject();
}

void frmRptPageControl::cmdPrintSetup_Click()
{
    if (rptNoPrinterInstalled()) {
        rptNoPrinterMessage();
        return;
    }
    rptPrinterSetup(this, reportOrientation_);
}

void frmRptPageControl::cmdHelp_Click() { rptShowHelp(25); }

void frmRptPageControl::WriteBack(clsRptPrintParams& p) const
{
    p.iPageStart = values_.iPageStart;
    p.iPageFrom = values_.iPageFrom;
    p.iPageUpto = values_.iPageUpto;
    p.bPrintToFile = values_.bPrintToFile;
    p.sPrintFileName = values_.sPrintFileName;
    p.bPrintToScreen = values_.bPrintToScreen;
    p.bPrintDraft = values_.bPrintDraft;
    p.bPrintToExcel = values_.bPrintToExcel;
    p.iCopies = values_.iCopies;
}

}  // namespace quillon
