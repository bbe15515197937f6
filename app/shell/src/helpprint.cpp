#include <shell/helpprint.h>

#include <kd/data/databases.h>
#include <kd/data/paths.h>
#include <widgets/messages.h>

#include <quillon/device_settings.h>
#include <quillon/rpt_run_env.h>

#include <QDir>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSettings>
#include <QStandardPaths>

#include <cmath>

namespace kd {

namespace {

QString gPrintFile;
std::vector<CanvasOp> gLastOps;

const QColor kDarkBlue(0, 0, 128);
const QColor kGrey(128, 128, 128);
const QString TNR = "Times New Roman";

// Rounds to the nearest whole twip, an exact half to the even neighbour.
long roundTwips(double v) { return std::lrint(v); }
// Rounded, then halved with the remainder dropped.
long centred(double scaleWidth, double textWidth) { return roundTwips(scaleWidth - textWidth) / 2; }

QString spaces(int n) { return QString(n, ' '); }

// Prints `text` on the row just printed (the label has moved the position
// down one line): back up one line and go to the column.
void sameRow(PrintCanvas& c, double x, const QString& text)
{
    c.CurrentY -= c.TextHeight("W");
    c.CurrentX = x;
    c.Print(text);
}

void blank(PrintCanvas& c, int n)
{
    for (int i = 0; i < n; ++i) c.Print();
}

// A label in italics and its colon upright, at the colon column.
void colon(PrintCanvas& c, double x)
{
    c.setItalic(false);
    sameRow(c, x, ":");
    c.setItalic(true);
}

}  // namespace

SupplierTexts supplierTexts()
{
    QSettings s(QString::fromStdString(data::programFolder()) + "/Supplier.ini", QSettings::IniFormat);
    s.beginGroup("Supplier");
    SupplierTexts t;
    t.headStreet = s.value("HeadOfficeStreet").toString();
    t.headCity = s.value("HeadOfficeCity").toString();
    t.email = s.value("Email").toString();
    t.marketStreet = s.value("MarketingStreet").toString();
    t.marketCity = s.value("MarketingCity").toString();
    t.marketPhone = s.value("MarketingPhone").toString();
    return t;
}

// ---- canvas ----------------------------------------------------------------

PrintCanvas::PrintCanvas(QPainter* painter, QPaintDevice* device) : painter_(painter), device_(device)
{
    setFont(TNR, 12, true, true);
}

void PrintCanvas::setFont(const QString& name, double size, bool bold, bool italic, bool underline)
{
    font_ = QFont(name);
    font_.setPointSizeF(size);
    font_.setBold(bold);
    font_.setItalic(italic);
    font_.setUnderline(underline);
}
void PrintCanvas::setBold(bool on) { font_.setBold(on); }
void PrintCanvas::setItalic(bool on) { font_.setItalic(on); }
void PrintCanvas::setUnderline(bool on) { font_.setUnderline(on); }
void PrintCanvas::setSize(double size) { font_.setPointSizeF(size); }

double PrintCanvas::toDevice(double twips) const { return twips * device_->logicalDpiX() / 1440.0; }

double PrintCanvas::ScaleWidth() const { return device_->width() * 1440.0 / device_->logicalDpiX(); }

double PrintCanvas::TextWidth(const QString& text) const
{
    return QFontMetricsF(font_, device_).horizontalAdvance(text) * 1440.0 / device_->logicalDpiX();
}

double PrintCanvas::TextHeight(const QString&) const
{
    return QFontMetricsF(font_, device_).height() * 1440.0 / device_->logicalDpiY();
}

void PrintCanvas::Print(const QString& text)
{
    if (!text.isEmpty()) {
        ops_.push_back({CanvasOp::Text, text, CurrentX, CurrentY, 0, 0, font_, ForeColor});
        if (painter_) {
            painter_->setFont(font_);
            painter_->setPen(ForeColor);
            const QFontMetricsF fm(font_, device_);
            painter_->drawText(QPointF(toDevice(CurrentX), CurrentY * device_->logicalDpiY() / 1440.0 + fm.ascent()),
                               text);
        }
    }
    CurrentX = 0;
    CurrentY += TextHeight(text.isEmpty() ? QStringLiteral("W") : text);
}

void PrintCanvas::Line(double x1, double y1, double x2, double y2, bool box)
{
    ops_.push_back({box ? CanvasOp::Box : CanvasOp::Line, {}, x1, y1, x2, y2, font_, ForeColor});
    if (painter_) {
        painter_->setPen(QPen(ForeColor, 0));
        const double sy = device_->logicalDpiY() / 1440.0;
        const QPointF a(toDevice(x1), y1 * sy), b(toDevice(x2), y2 * sy);
        if (box) painter_->drawRect(QRectF(a, b));
        else painter_->drawLine(a, b);
    }
    CurrentX = x2;
    CurrentY = y2;
}

// ---- installation report -------------------------------------------------------

namespace {

// The supplier's name and addresses over the report's title.
void installHeading(PrintCanvas& c)
{
    const SupplierTexts s = supplierTexts();
    c.CurrentY = 0;
    c.setFont(TNR, 20, true, true);
    blank(c, 2);
    c.ForeColor = kDarkBlue;
    c.CurrentX = 1000;
    c.Print("QUORVEL SOFTWARES PVT. LTD.");
    c.setFont("Arial", 9, false, true);
    c.ForeColor = kGrey;
    for (const QString& line : {s.headStreet, s.headCity, "Email:  " + s.email}) {
        c.CurrentX = 1000;
        c.Print(line);
    }
    c.setFont(TNR, 14, true, true);
    blank(c, 2);
    c.setFont(TNR, 14, true, true, true);
    c.ForeColor = Qt::black;
    const QString title = "SOFTWARES INSTALLATION REPORT";
    c.CurrentX = centred(c.ScaleWidth(), c.TextWidth(title));
    c.Print(title);
    blank(c, 2);
    c.setUnderline(false);
}

// Package, installation date and warranty, each with its colon to fill in.
void installPackageBlock(PrintCanvas& c)
{
    c.setFont(TNR, 12, true, true);
    const QString idate = "Installation Date :";
    const double A = 1000 + roundTwips(c.TextWidth(idate));
    const double B = 1000 + roundTwips(c.TextWidth(idate + spaces(43)));
    const double C = 1000 + roundTwips(c.TextWidth(idate + spaces(43) + "Installed By:"));
    const double D = 1000 + roundTwips(c.TextWidth("Package Name" + spaces(5) + ":" + spaces(44) + "Sr.No." +
                                                   spaces(6) + ":" + spaces(27)));
    c.CurrentX = 1000;
    c.Print("Package Name");
    colon(c, A);
    sameRow(c, B, "Sr.No.");
    colon(c, C);
    sameRow(c, D, "Media :");
    blank(c, 2);
    c.CurrentX = 1000;
    c.Print("Installation Date");
    colon(c, A);
    sameRow(c, B, "Installed By");
    colon(c, C);
    blank(c, 2);
    c.CurrentX = 1000;
    c.Print("Warranty due on");
    colon(c, A);
    blank(c, 2);
}

// The installation details in a box.
void installDetailsBox(PrintCanvas& c)
{
    c.CurrentX = 4500;
    c.Print("Installation Details");
    blank(c, 1);
    const double T = roundTwips(c.CurrentY);
    blank(c, 2);
    c.setSize(10);
    const double E = 1000 + roundTwips(c.TextWidth("Configuration of the machine used :"));
    const QString fPrefix = "Email Address" + spaces(34) + ":" + spaces(56);
    const double F = 1000 + roundTwips(c.TextWidth(fPrefix));
    const double G = 1000 + roundTwips(c.TextWidth(fPrefix + "Mobile Phone No.:"));
    struct Row {
        const char* label;
        const char* second;
        int blanks;
    };
    const Row rows[] = {{"Name of the Organisation", nullptr, 1}, {"Contact Person", nullptr, 1},
                        {"Address(Mail)", nullptr, 2},           {"Tel.No.(s)", "Fax No.", 1},
                        {"Email Address", "Mobile Phone No.", 1}, {"Configuration of the machine used", nullptr, 2}};
    for (const Row& r : rows) {
        c.CurrentX = 1000;
        c.Print(r.label);
        colon(c, E);
        if (r.second) {
            sameRow(c, F, r.second);
            colon(c, G);
        }
        blank(c, r.blanks);
    }
    c.Line(850, T, 10500, c.CurrentY, true);
    blank(c, 2);
}

// The remarks and signatures under the box.
void installRemarks(PrintCanvas& c)
{
    c.setFont(TNR, 12, true, true);
    const double H = 1000 + roundTwips(c.TextWidth("Any Other Information :"));
    const struct {
        const char* text;
        double x;
        bool withColon;
        int blanks;
    } remarks[] = {{"Executive Remarks", 1000, true, 2},
                   {"Executive Signature", 7500, false, 2},
                   {"Client Remarks", 1000, true, 2},
                   {"Authorised ", 7500, false, 2},
                   {"Any Other Information", 1000, true, 0}};
    for (const auto& r : remarks) {
        c.CurrentX = r.x;
        c.Print(r.text);
        if (r.withColon) colon(c, H);
        blank(c, r.blanks);
    }
}

}  // namespace

void DrawInstallationReport(PrintCanvas& c)
{
    installHeading(c);
    installPackageBlock(c);
    installDetailsBox(c);
    installRemarks(c);
}

// ---- order letter ------------------------------------------------------------------

namespace {

// Reference, date and the supplier's marketing office the letter goes to.
void orderAddressee(PrintCanvas& c, const SupplierTexts& s, bool letterHead)
{
    c.CurrentY = 0;
    c.ForeColor = Qt::black;
    c.setFont(TNR, 12, true, true);
    blank(c, letterHead ? 1 : 2);
    c.CurrentX = 1000;
    c.Print("Ref. :" + spaces(108) + "Dated:");
    blank(c, 1);
    c.CurrentX = 1000;
    c.Print("To,");
    c.setFont(TNR, 12, false, true);
    c.CurrentX = 1000;
    c.Print("The Manager (Marketing)");
    c.setFont(TNR, 14, true, true);
    c.CurrentX = 1000;
    c.Print("QUORVEL SOFTWARES PVT. LTD.");
    c.setFont(TNR, 10, false, true);
    c.CurrentX = 1000;
    c.Print(s.marketStreet);
    c.CurrentX = 1000;
    c.Print(s.marketCity);
    if (letterHead) {
        const double x = 1000 + c.TextWidth(" " + s.marketCity);
        c.CurrentY -= c.TextHeight("W");
        c.setFont(TNR, 8, false, true);
        c.CurrentX = x;
        c.Print(s.marketPhone);
        blank(c, 1);
    } else {
        c.CurrentX = 1000;
        c.Print(s.marketPhone);
        blank(c, 1);
    }
}

// The subject line and the request above the item table.
void orderSubject(PrintCanvas& c, bool letterHead)
{
    c.setFont(TNR, 10, false, true);
    const double x0 = centred(c.ScaleWidth(), c.TextWidth("Subject : Order Form"));
    const double subjectWidth = roundTwips(c.TextWidth("Subject :"));
    c.CurrentX = x0;
    c.Print("Subject :");
    c.setFont(TNR, 10, true, true, true);
    sameRow(c, x0 + subjectWidth, "Order Form");
    if (!letterHead) blank(c, 1);

    c.setFont(TNR, 10, false, true);
    c.CurrentX = 1000;
    c.Print("Dear Sir,");
    blank(c, 1);
    c.CurrentX = 1000;
    c.Print("We are pleased to place a confirmed order for the following and request you to please send us the "
            "following");
    c.CurrentX = 1000;
    c.Print("items at the earliest possible date.");
    blank(c, 1);
}

// The boxed table of packages ordered, with its Total row.
void orderItemTable(PrintCanvas& c, bool letterHead)
{
    const int n = letterHead ? 10 : 11;
    const double h = letterHead ? 10 : 12;
    const double Y0 = roundTwips(c.CurrentY);
    const double LH = c.TextHeight("W");
    c.Line(1000, Y0, 10000, Y0 + n * LH, true);
    c.Line(1000, Y0 + (n - 2) * LH, 10000, Y0 + (n - 2) * LH);
    c.setBold(true);
    c.CurrentX = 2700;
    c.CurrentY = Y0 + (n - 1) * LH;
    c.Print("Total");
    const double headerY = Y0 + c.TextWidth("W");
    const double mediaX = letterHead ? 7000 : 7500;
    const double hintX = 7000 + c.TextWidth("Media");
    const double LHb = c.TextHeight("W");
    c.setFont(TNR, h, true, true);
    const double LHh = c.TextHeight("W");
    const struct {
        const char* text;
        double x;
    } heads[] = {{"S.No.", 1100}, {"Package Name", 2200}, {"Qty.", 4550}, {"Amount", 5350}, {"Media", mediaX}};
    for (const auto& hd : heads) {
        c.CurrentY = headerY;
        c.CurrentX = hd.x;
        c.Print(hd.text);
    }
    c.setFont(TNR, 10, true, true);
    const QString hint = "(5 1/4'', 3 1/2'', CD/...)";
    if (letterHead) {
        c.CurrentY = headerY;
        c.CurrentX = hintX;
    } else {
        c.CurrentX = 7500;
    }
    c.Print(hint);
    c.Line(1000, Y0 + 3 * LHh, 10000, Y0 + 3 * LHh);
    c.Line(1850, Y0, 1850, Y0 + (n - 2) * LHb);
    for (double x : {4500.0, 5000.0, 6500.0}) c.Line(x, Y0, x, Y0 + n * LHb);
}

// The payment enclosed and the request to send the material.
void orderPayment(PrintCanvas& c)
{
    c.setFont(TNR, 10, true, true);
    blank(c, 1);
    c.setFont(TNR, 10, false, true);
    c.CurrentX = 1000;
    c.Print("We are enclosing herewith a Cheque/ DD No.____________________ dated ____/___/________ drawn on ");
    blank(c, 1);
    c.CurrentX = 1000;
    c.Print(" ________________________ for Rs. ________________ as advance/full payment towards the above order.");
    blank(c, 1);
    c.CurrentX = 1000;
    c.Print("Please send the material at the address given below :");
}

// Where and to whom the material goes, each with its colon to fill in.
void orderDispatchBlock(PrintCanvas& c)
{
    c.setFont(TNR, 10, false, true);
    const double fourW = roundTwips(4 * c.TextWidth("w"));
    const double L = 1000 + fourW;
    const double K = 1000 + roundTwips(c.TextWidth("Acceptable Date & Time of Installation & Training")) + fourW;
    const struct {
        const char* label;
        int blanks;
    } dispatch[] = {{"Name of the Organisation ", 1},
                    {"Contact Person ", 0},
                    {"Designation ", 1},
                    {"Address(Mail) ", 1},
                    {"Tel/Fax/Mobile No.(s)", 0},
                    {"Email Address", 1},
                    {"Configuration of the machine used ", 1},
                    {"Preferred courier service ", 1},
                    {"Acceptable Date & Time of Installation & Training", 1}};
    for (const auto& d : dispatch) {
        c.CurrentX = L;
        c.Print(d.label);
        colon(c, K);
        blank(c, d.blanks);
    }
}

// Any other information, the signature and the head office.
void orderFooter(PrintCanvas& c, const SupplierTexts& s, bool letterHead)
{
    c.setFont(TNR, 10, true, true, true);
    c.CurrentX = 1000;
    c.Print("Any other Information");
    c.setUnderline(false);
    blank(c, 1);
    const double y = c.CurrentY;
    c.Line(1000, y, 10000, y + (letterHead ? 5 : 6) * c.TextHeight("W"), true);
    blank(c, 2);
    c.CurrentX = 7400;
    c.Print("Authorised Signatory");
    blank(c, 1);

    c.setFont(TNR, 8, false, true);
    c.ForeColor = kGrey;
    if (letterHead) {
        c.CurrentX = 800;
        c.Print("Head Office: " + s.headStreet + s.headCity);
    } else {
        c.CurrentX = 1000;
        c.Print("Head Office: " + s.headStreet);
        c.CurrentX = 1000;
        c.Print(s.headCity);
        c.CurrentX = 1000;
        c.Print("Email: " + s.email);
    }
    c.ForeColor = Qt::black;
}

}  // namespace

void DrawOrderLetter(PrintCanvas& c, bool letterHead)
{
    const SupplierTexts s = supplierTexts();
    orderAddressee(c, s, letterHead);
    orderSubject(c, letterHead);
    orderItemTable(c, letterHead);
    orderPayment(c);
    orderDispatchBlock(c);
    orderFooter(c, s, letterHead);
}

// ---- output ------------------------------------------------------------------------

namespace {

// The default printer; without one a PDF file the user names, asked as
// every report's is. `title` names the document and the print job.
template <class Draw>
void printOut(const QString& name, const QString& title, Draw draw)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    QString pdf = gPrintFile;
    const bool asked = pdf.isEmpty() && QPrinterInfo::defaultPrinter().isNull();
    if (asked) {
        try {
            pdf = quillon::rptAskOutputFile(quillon::deviceSettings().pdfFolder, name, QStringLiteral(".pdf"),
                                            "PDF files (*.pdf)");
        } catch (const quillon::RptRunCancelled&) {
            return;
        }
    }
    if (!pdf.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        widgets::MsgBox("The printer could not be started.", widgets::msgbox::Critical, "KALVO DUNET");
        return;
    }
    PrintCanvas canvas(&painter, &printer);
    draw(canvas);
    painter.end();  // EndDoc
    gLastOps = canvas.ops();
    if (asked)
        widgets::MsgBox("The report has been saved in " + QDir::toNativeSeparators(pdf).toStdString() + ".",
                        widgets::msgbox::Information, "Print to file");
}

}  // namespace

void PrintInstallationReport()
{
    if (widgets::MsgBox("Do you want to Print Installation Report", widgets::msgbox::YesNo | widgets::msgbox::Question,
                        "KALVO DUNET") != widgets::msgbox::Yes)
        return;
    printOut("InstallationReport", QStringLiteral("Installation Report"), [](PrintCanvas& c) { DrawInstallationReport(c); });
}

void PrintOrderForm()
{
    const int answer = widgets::MsgBox("Do you want to print Order Form on letter head ",
                                       widgets::msgbox::YesNoCancel | widgets::msgbox::Question,
                                       "KALVO DUNET - Order Form");
    if (answer == widgets::msgbox::Yes) PrintOrderOnLetterHead();
    else if (answer == widgets::msgbox::No) PrintOrderLetter();
}

void PrintOrderOnLetterHead()
{
    printOut("OrderLetter", QStringLiteral("Order Letter"), [](PrintCanvas& c) { DrawOrderLetter(c, true); });
}

void PrintOrderLetter()
{
    printOut("OrderLetter", QStringLiteral("Order Letter"), [](PrintCanvas& c) { DrawOrderLetter(c, false); });
}

void setHelpPrintFile(const QString& pdfPath) { gPrintFile = pdfPath; }
const std::vector<CanvasOp>& lastHelpPrintout() { return gLastOps; }

}  // namespace kd
