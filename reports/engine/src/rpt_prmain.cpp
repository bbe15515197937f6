/*
 * Runs the page side of a print: it picks the output device, counts pages and tracks the space
 * left on the current one. InitOutputDevice starts each copy, StartNewPage moves on from page to
 * page, and EndRun releases everything, so that the next InitOutputDevice chooses a device afresh.
 * Two counters run side by side: iPgNum is compared with the requested range, while iPageNumber is
 * the number that can be printed.
 */
#include <quillon/rpt_prmain.h>

#include "rpt_buffer.h"

#include <quillon/device_pagestore.h>
#include <quillon/rpt_print.h>

#include <dao/error.h>

#include <cmath>
#include <limits>

namespace quillon {

clsRptPrMain::clsRptPrMain(std::shared_ptr<clsRptMain> main, RptRunEnvPtr env)
    : main_(std::move(main)), env_(std::move(env))
{
}

clsRptPrMain::~clsRptPrMain()
{
    // An exception leaving a destructor would end the program, so failures while closing are
    // dropped here.
    try {
        EndRun();
    } catch (...) {
    }
}

bool clsRptPrMain::IsPageInRange() const
{
    return iPgNum >= params_.iPageFrom && iPgNum <= params_.iPageUpto;
}

float clsRptPrMain::PageSpace() const
{
    const OutputDevice& d = *oOutputDevice;
    int h = d.Height();
    float sh = d.ScaleHeight();
    if (static_cast<float>(h) != sh)
        return sh;  // a printer: its scale is the printable height
    return static_cast<float>(h) - rptBottomReserve(d);
}

// The device is created only when there is none; further copies keep it and reset just the page
// state. params is written back when a missing printer turns the run into a preview, so the caller
// sees the change.
void clsRptPrMain::InitOutputDevice(clsRptPrintParams& params)
{
    params_ = params;
    iPgNum = 1;
    if (!oOutputDevice) {
        oRptOutput = std::make_shared<clsRptOutput>();
        oOutputDevice = oRptOutput;
        // The callback holds a weak pointer, so a window that outlives the run does not keep this
        // object alive, and a late abort does nothing.
        std::weak_ptr<clsRptPrMain> self = weak_from_this();
        auto onAbort = [self] {
            if (auto p = self.lock())
                p->Abort();
        };
        bool preview = params_.bPrintToScreen;
        if (!preview) {
            if (params_.bPrintToFile) {
                oOutputDevice = env_->CreateRichTextFile(params_);
            } else if (params_.bPrintDraft) {
                oOutputDevice = env_->CreateDraft();
            } else if (!params_.bPrintToExcel) {
                if (env_->InstalledPrinterCount() > 0) {
                    oOutputDevice = env_->PlatformPrinter();
                } else {
                    // Nowhere to print: show it instead.
                    params.bPrintToScreen = true;
                    params_.bPrintToScreen = true;
                    preview = true;
                }
            }
        }
        if (preview) {
            // progress_ is passed by reference, which lets the preview supply the progress display
            // itself.
            screen_ = env_->CreateScreen(onAbort, progress_);
            oRptOutput->SetTarget(screen_, 2);
            env_->AttachPreviewPages(*screen_, oRptOutput->Pages());
        } else if (showAbortBox_ && !progress_) {
            progress_ = env_->CreateProgressWindow(onAbort);
        }
    }
    if (unfedPage_ && IsPageInRange()) {
        oOutputDevice->NewPage();
        unfedPage_ = false;
    }
    oOutputDevice->SetCurrentY(0);
    iSpaceLeft = PageSpace();
    bPrintContinue = true;
    buffer_ = std::make_unique<clsRptPrBuffer>();
    buffer_->Init(this);
    iPageNumber = params_.iPageStart;
    countEveryPage_ = false;
}

void clsRptPrMain::StartNewPage()
{
    if (iPgNum == std::numeric_limits<std::int32_t>::max())
        throw dao::Error(dao::err::Overflow, "clsRptPrMain", "Overflow");
    // The last page of the range gets no feed after it (a blank page would
    // come out at the end); a later copy that reaches its range again feeds
    // first, so it never prints over that page.
    if (IsPageInRange()) {
        // With range 2 to 3, leaving page 1 feeds nothing, leaving page 2 feeds, and leaving page
        // 3 only sets unfedPage_. The next copy feeds when it reaches page 2.
        if (iPgNum < params_.iPageUpto)
            oOutputDevice->NewPage();
        else
            unfedPage_ = true;
    }
    oOutputDevice->SetCurrentX(0);
    oOutputDevice->SetCurrentY(0);
    // Pages skipped before the range do not count: from page 3 with iPageStart 1, page 3 prints as
    // 1. After RestartPageNumbers they do count.
    if (iPgNum >= params_.iPageFrom || countEveryPage_)
        ++iPageNumber;
    ++iPgNum;
    if (unfedPage_ && iPgNum <= params_.iPageUpto && IsPageInRange()) {
        oOutputDevice->NewPage();
        unfedPage_ = false;
    }
    SetPageNumber(iPgNum);
    if (iPgNum > params_.iPageUpto) {
        bPrintOver = true;
        bPrintContinue = false;
    }
    iSpaceLeft = PageSpace();
}

void clsRptPrMain::RestartPageNumbers()
{
    iPageNumber = 1;
    countEveryPage_ = true;
}

void clsRptPrMain::BufferSection(const clsRptFields& colFields, std::int16_t nSecID,
                                 bool bBottomAlign, float iSecLen, std::int16_t iSecSpaces,
                                 clsRptPrint& oRptPrint)
{
    buffer_->BufferSection(colFields, nSecID, bBottomAlign, iSecLen, iSecSpaces, oRptPrint);
}

float clsRptPrMain::ProgressPercent() const
{
    return progress_ ? progress_->Percent() : 0.0f;
}

void clsRptPrMain::SetProgressPercent(float v)
{
    if (progress_)
        progress_->SetPercent(v);
}

std::string clsRptPrMain::sLine(int n) const
{
    return progress_ ? progress_->Line(n).toStdString() : std::string();
}

void clsRptPrMain::SetLine(int n, const std::string& text)
{
    if (progress_)
        progress_->SetLine(n, QString::fromStdString(text));
}

void clsRptPrMain::SetPageNumber(int n)
{
    if (progress_)
        progress_->SetPageNumber(n);
}

void clsRptPrMain::CloseProgress()
{
    if (progress_)
        progress_->Close();
    progress_.reset();
}

void clsRptPrMain::EndRun()
{
    CloseProgress();
    oRptOutput.reset();
    screen_.reset();
    buffer_.reset();
    oOutputDevice.reset();
    unfedPage_ = false;
    userAborted_ = false;
}

}  // namespace quillon
