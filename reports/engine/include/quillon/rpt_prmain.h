#pragma once
// The controller of one print run (engine-internal): it chooses the output
// device, counts the pages and decides which of them reach the device, keeps
// the vertical space left on the page, holds the abort state and drives the
// progress display. A run and its sub-reports share one controller.

#include <quillon/device.h>
#include <quillon/rpt_ids.h>
#include <quillon/rpt_run_env.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>

namespace quillon {

class clsRptMain;
class clsRptOutput;
class clsRptPrBuffer;
class clsRptPrint;
class clsRptFields;

class clsRptPrMain : public std::enable_shared_from_this<clsRptPrMain> {
public:
    clsRptPrMain(std::shared_ptr<clsRptMain> main, RptRunEnvPtr env);
    ~clsRptPrMain();
    clsRptPrMain(const clsRptPrMain&) = delete;
    clsRptPrMain& operator=(const clsRptPrMain&) = delete;

    std::shared_ptr<clsRptOutput> oRptOutput;      // the page recorder of the run
    std::shared_ptr<OutputDevice> oOutputDevice;   // where the engine draws
    bool bPrintContinue = true;
    bool bPrintOver = false;
    // Wide enough for any report: its length is not bounded by a page box.
    std::int32_t iPgNum = 0;
    std::int32_t iPageNumber = 0;
    float iSpaceLeft = 0;
    // The layout's data items that no report class of the run answered
    // (they print blank): the check that joins layouts to their classes.
    std::set<std::string> unansweredTokens;

    clsRptPrBuffer* oRptPrBuffer() const { return buffer_.get(); }
    const std::shared_ptr<clsRptMain>& oRptMain() const { return main_; }
    const RptRunEnvPtr& Env() const { return env_; }
    // The preview's screen device (none unless a preview run).
    const std::shared_ptr<OutputDevice>& oRptScreen() const { return screen_; }

    bool bRptFooterOnFreshPage() const { return params_.bRptFooterOnFreshPage; }
    std::int32_t iCopies() const { return params_.iCopies; }
    std::int16_t iPageFrom() const { return params_.iPageFrom; }
    std::int32_t iPageUpto() const { return params_.iPageUpto; }
    bool bPrintDraft() const { return params_.bPrintDraft; }
    bool bPrintToExcel() const { return params_.bPrintToExcel; }
    bool bPrintToFile() const { return params_.bPrintToFile; }
    bool bPrintToScreen() const { return params_.bPrintToScreen; }

    bool IsPageInRange() const;
    void bShowAbortBox(bool v) { showAbortBox_ = v; }

    // Start of a copy (the device is chosen on the first call only). The
    // parameters are the report class's: a run without any printer turns
    // into a preview and says so in them.
    void InitOutputDevice(clsRptPrintParams& params);
    void StartNewPage();
    // The page just begun is page 1 of a part that numbers its own pages (a
    // letter of its own); its pages count on from there, the ones before the
    // first page sent too, so each shows its place in its part.
    void RestartPageNumbers();
    // The vertical space of an empty page of the current device.
    float PageSpace() const;
    void BufferSection(const clsRptFields& colFields, std::int16_t nSecID, bool bBottomAlign,
                       float iSecLen, std::int16_t iSecSpaces, clsRptPrint& oRptPrint);

    float ProgressPercent() const;
    void SetProgressPercent(float v);
    std::string sLine(int n) const;
    void SetLine(int n, const std::string& text);
    void SetPageNumber(int n);

    // The user stopped the run (progress window or preview).
    void Abort()
    {
        bPrintContinue = false;
        userAborted_ = true;
    }
    bool UserAborted() const { return userAborted_; }
    // The run's progress window goes; the run itself goes on.
    void CloseProgress();
    void EndRun();

private:
    std::shared_ptr<clsRptMain> main_;
    RptRunEnvPtr env_;
    clsRptPrintParams params_;
    std::shared_ptr<OutputDevice> screen_;
    std::unique_ptr<RptProgressDisplay> progress_;
    std::unique_ptr<clsRptPrBuffer> buffer_;
    bool showAbortBox_ = true;
    bool unfedPage_ = false;
    bool userAborted_ = false;  // the device's page holds the range's last page
    bool countEveryPage_ = false;  // the numbers were restarted in this copy
};
using RptPrMainPtr = std::shared_ptr<clsRptPrMain>;

}  // namespace quillon
