// The headless platform (no window system) and the platform's printers.
#include <quillon/device_pdf.h>
#include <quillon/rpt_paper.h>
#include <quillon/rpt_message.h>
#include <quillon/rpt_platform.h>

#include <algorithm>
#include <cstdio>

namespace quillon {

std::shared_ptr<OutputDevice> RptPlatform::CreatePrinterDevice(const QString&, const QString& pdfPath)
{
    return std::make_shared<PdfWriterDevice>(pdfPath);
}

std::shared_ptr<OutputDevice> RptPlatform::CreatePreview(QWidget*, std::function<void()>,
                                                         std::unique_ptr<RptProgressDisplay>&)
{
    return std::make_shared<PdfPreviewDevice>();
}

std::unique_ptr<RptProgressDisplay> RptPlatform::CreateProgressWindow(QWidget*, std::function<void()>)
{
    return nullptr;
}

int RptPlatform::ShowMessage(const std::string& text, int style, const std::string& title)
{
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
    return rptDefaultAnswer(style);
}

namespace {

std::shared_ptr<RptPlatform>& installed()
{
    static std::shared_ptr<RptPlatform> p = std::make_shared<RptPlatform>();
    return p;
}

}  // namespace

RptPlatform& rptPlatform() { return *installed(); }
std::shared_ptr<RptPlatform> rptPlatformPtr() { return installed(); }

void setRptPlatform(std::shared_ptr<RptPlatform> platform)
{
    installed() = platform ? std::move(platform) : std::make_shared<RptPlatform>();
}

// ---- RptSystemPrinter ----

RptSystemPrinter::RptSystemPrinter(std::shared_ptr<const RptPlatform> platform)
    : platform_(platform ? std::move(platform) : rptPlatformPtr())
{
    if (const int paper = platform_->DefaultPaper(DeviceName()); paper > 0)
        paperSize_ = paper;
}

std::vector<std::string> RptSystemPrinter::InstalledPrinters() const
{
    std::vector<std::string> names = platform_->PrinterNames();
    // a system printer that happens to be called PDF is not listed twice
    names.erase(std::remove(names.begin(), names.end(), std::string(kRptPdfPrinterName)), names.end());
    names.emplace_back(kRptPdfPrinterName);
    return names;
}

std::string RptSystemPrinter::DeviceName() const
{
    if (!chosen_.empty())
        return chosen_;
    // read now: a queue added or made the default since the last print counts
    std::string name = platform_->DefaultPrinter();
    if (name.empty())
        name = InstalledPrinters().front();  // the PDF printer when the system has none
    return name;
}

std::string RptSystemPrinter::Port() const
{
    const std::string name = DeviceName();
    return name == kRptPdfPrinterName ? std::string("FILE:") : name;
}

std::vector<RptPrinterPaper> RptSystemPrinter::Papers() const
{
    std::vector<RptPrinterPaper> out;
    if (const std::string name = DeviceName(); name != kRptPdfPrinterName)
        out = platform_->PrinterPapers(name);
    if (out.empty()) {
        // a PDF page can have any size
        for (const auto& p : rptPaperSizes())
            out.push_back({p.code, p.name, p.widthTenthMm(), p.heightTenthMm()});
    }
    return out;
}

}  // namespace quillon
