/*
 * Keeps the one printer the engine works with and computes page sizes from a paper number and an
 * orientation. Sizes are looked up on each call, so a new paper or orientation shows at once. The
 * current printer is shared by all callers through one static holder: it is made on demand for the
 * installed platform, or put there by setRptPrinter.
 */
#include <quillon/rpt_paper.h>
#include <quillon/rpt_platform.h>
#include <quillon/rpt_printers.h>

namespace quillon {

namespace {

// Page size of a paper number in the given orientation, twips.
void paperTwips(int code, int orientation, float& w, float& h)
{
    const RptPaperSize* p = rptPaperByCode(code);
    // An unknown number falls back to paper 9, which must stay in the table because the result is
    // dereferenced next.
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
    // Anything but 2 is stored as 1.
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
    // With width 100 and height 200, orientation 2 reports a width of 200; set both sizes
    // together.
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

namespace {

struct Current {
    std::shared_ptr<RptPlatformPrinter> printer;
    // The platform a printer the engine made itself belongs to (null when the
    // printer was installed from outside).
    const RptPlatform* madeFor = nullptr;
};

Current& current()
{
    static Current c;
    return c;
}

}  // namespace

RptPlatformPrinter& rptPrinter()
{
    Current& c = current();
    RptPlatform& platform = rptPlatform();
    // A printer made here is replaced once the platform changes; an installed one is kept.
    if (!c.printer || (c.madeFor && c.madeFor != &platform)) {
        c.printer = std::make_shared<RptSystemPrinter>(rptPlatformPtr());
        c.madeFor = &platform;
    }
    return *c.printer;
}

void setRptPrinter(std::shared_ptr<RptPlatformPrinter> printer)
{
    current().printer = std::move(printer);
    // Installing null makes the next rptPrinter() call build one.
    current().madeFor = nullptr;
}

bool rptNoPrinterInstalled()
{
    // An empty list also gives true.
    for (const std::string& name : rptPrinter().InstalledPrinters())
        if (name != kRptPdfPrinterName)
            return false;
    return true;
}

}  // namespace quillon
