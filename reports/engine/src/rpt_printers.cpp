#include <quillon/rpt_paper.h>
#include <quillon/rpt_printers.h>

#include <QPrinterInfo>

#include <cmath>

namespace quillon {

namespace {

// Page size of a paper number in the given orientation, twips.
void paperTwips(int code, int orientation, float& w, float& h)
{
    const RptPaperSize* p = rptPaperByCode(code);
    if (!p)
        p = rptPaperByCode(9);
    w = static_cast<float>(p->widthTwips());
    h = static_cast<float>(p->heightTwips());
    if (orientation == 2)
        std::swap(w, h);
}

}  // namespace

void RptPlatformPrinter::SetOrientation(int o)
{
    orientation_ = o == 2 ? 2 : 1;
    scaleWidth_ = scaleHeight_ = 0;
}

void RptPlatformPrinter::SetPaperSize(int code)
{
    paperSize_ = code;
    scaleWidth_ = scaleHeight_ = 0;
}

float RptPlatformPrinter::Width() const
{
    float w, h;
    paperTwips(paperSize_, orientation_, w, h);
    return w;
}

float RptPlatformPrinter::Height() const
{
    float w, h;
    paperTwips(paperSize_, orientation_, w, h);
    return h;
}

float RptFixedPrinter::Width() const
{
    if (width > 0)
        return orientation_ == 2 ? height : width;
    return RptPlatformPrinter::Width();
}

float RptFixedPrinter::Height() const
{
    if (height > 0)
        return orientation_ == 2 ? width : height;
    return RptPlatformPrinter::Height();
}

RptQtPrinter::RptQtPrinter()
{
    QPrinterInfo def = QPrinterInfo::defaultPrinter();
    name_ = def.isNull() ? std::string(kRptPdfPrinterName) : def.printerName().toStdString();
    if (!def.isNull()) {
        if (const RptPaperSize* p = rptPaperByPageSize(def.defaultPageSize().id()))
            paperSize_ = p->code;
    }
}

std::vector<std::string> RptQtPrinter::InstalledPrinters() const
{
    std::vector<std::string> names;
    for (const QString& n : QPrinterInfo::availablePrinterNames())
        names.push_back(n.toStdString());
    names.emplace_back(kRptPdfPrinterName);
    return names;
}

void RptQtPrinter::SetDeviceName(const std::string& name) { name_ = name; }

std::string RptQtPrinter::Port() const
{
    return name_ == kRptPdfPrinterName ? std::string("FILE:") : name_;
}

std::vector<RptPrinterPaper> RptQtPrinter::Papers() const
{
    std::vector<RptPrinterPaper> out;
    auto add = [&](const RptPaperSize& p) {
        out.push_back({p.code, p.name, p.widthTenthMm(), p.heightTenthMm()});
    };
    QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(name_));
    if (name_ == kRptPdfPrinterName || info.isNull()) {
        // a PDF page can have any size
        for (const auto& p : rptPaperSizes())
            add(p);
        return out;
    }
    for (const QPageSize& ps : info.supportedPageSizes()) {
        if (const RptPaperSize* p = rptPaperByPageSize(ps.id())) {
            add(*p);
        } else {
            QSizeF mm = ps.size(QPageSize::Millimeter);
            out.push_back({static_cast<std::int16_t>(ps.windowsId()), ps.name().toStdString(),
                           static_cast<std::int32_t>(std::lround(mm.width() * 10)),
                           static_cast<std::int32_t>(std::lround(mm.height() * 10))});
        }
    }
    return out;
}

namespace {
std::shared_ptr<RptPlatformPrinter>& current()
{
    static std::shared_ptr<RptPlatformPrinter> p;
    return p;
}
}  // namespace

RptPlatformPrinter& rptPrinter()
{
    if (!current())
        current() = std::make_shared<RptQtPrinter>();
    return *current();
}

void setRptPrinter(std::shared_ptr<RptPlatformPrinter> printer) { current() = std::move(printer); }

}  // namespace quillon
