#pragma once
// The workstation's printers as the engine sees them: the list of installed
// printers and the current printer's settings (the platform printer object
// the print run reads and sets). The real one (RptSystemPrinter, see
// rpt_platform.h) lists the platform's printers and always a PDF printer;
// tests install their own.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace quillon {

// Name of the printer that always exists and writes PDF files.
inline constexpr const char* kRptPdfPrinterName = "PDF";

// A paper the printer driver offers (sizes in tenths of a millimetre).
struct RptPrinterPaper {
    std::int16_t code = 0;
    std::string name;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

class RptPlatformPrinter {
public:
    virtual ~RptPlatformPrinter() = default;

    // Installed printers, in the platform's order.
    virtual std::vector<std::string> InstalledPrinters() const = 0;

    // The current printer.
    virtual std::string DeviceName() const = 0;
    virtual void SetDeviceName(const std::string& name) = 0;
    virtual std::string Port() const = 0;
    // The driver's papers (the paper query of the print run).
    virtual std::vector<RptPrinterPaper> Papers() const = 0;

    // Settings: orientation 1 portrait, 2 landscape; paper number; page size
    // and drawing area in twips. Changing paper or orientation resets the
    // drawing area to the page.
    virtual int Orientation() const { return orientation_; }
    virtual void SetOrientation(int o);
    virtual int PaperSize() const { return paperSize_; }
    virtual void SetPaperSize(int code);
    virtual float Width() const;
    virtual float Height() const;
    virtual float ScaleWidth() const { return scaleWidth_ > 0 ? scaleWidth_ : Width(); }
    virtual float ScaleHeight() const { return scaleHeight_ > 0 ? scaleHeight_ : Height(); }
    virtual void SetScaleWidth(float v) { scaleWidth_ = v; }
    virtual void SetScaleHeight(float v) { scaleHeight_ = v; }

protected:
    int orientation_ = 1;
    int paperSize_ = 9;  // A4
    float scaleWidth_ = 0;
    float scaleHeight_ = 0;
};

// A printer set up by hand (tests, and a workstation without CUPS).
class RptFixedPrinter : public RptPlatformPrinter {
public:
    std::vector<std::string> printers;
    std::string current;
    std::string port;
    std::vector<RptPrinterPaper> papers;
    // Page size override in twips (0: from the paper table).
    float width = 0;
    float height = 0;

    std::vector<std::string> InstalledPrinters() const override { return printers; }
    std::string DeviceName() const override { return current; }
    void SetDeviceName(const std::string& name) override { current = name; }
    std::string Port() const override { return port; }
    std::vector<RptPrinterPaper> Papers() const override { return papers; }
    float Width() const override;
    float Height() const override;
};

// The process's current printer (the platform's Printer object). Created as
// an RptSystemPrinter of the installed platform on first use; a test or the
// program may install another.
RptPlatformPrinter& rptPrinter();
void setRptPrinter(std::shared_ptr<RptPlatformPrinter> printer);

// True when the current printer's list holds no printer but the PDF one: the
// user is offered no "Print to Printer" and no printer setup.
bool rptNoPrinterInstalled();

}  // namespace quillon
