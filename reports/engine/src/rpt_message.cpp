/*
 * Passes messages, help requests, printer setup and file-name questions to whatever the host
 * application has plugged in. Each route is a process-wide slot that a setter fills and that is
 * looked up again at each use, so a new handler takes effect at once. With an empty slot, messages
 * go to the platform's own box, help does nothing and a file question returns the suggested name.
 */
#include <quillon/device_settings.h>
#include <quillon/rpt_message.h>
#include <quillon/rpt_platform.h>

#include <dao/dao.h>

#include <QDebug>

namespace quillon {

namespace {
RptMessageHandler& rptMessageHandler()
{
    // A static inside the function is built on first use, so a handler can be set even while other
    // global objects are still being constructed.
    static RptMessageHandler h;
    return h;
}
}  // namespace

void setRptMessageHandler(RptMessageHandler h) { rptMessageHandler() = std::move(h); }
bool hasRptMessageHandler() { return static_cast<bool>(rptMessageHandler()); }

// The low three bits of a style carry the button set, so other bits are masked off first: YesNo
// plus 32 still counts as YesNo and answers Yes.
int rptDefaultAnswer(int style) { return (style & 7) == msgstyle::YesNo ? msgresult::Yes : msgresult::Ok; }

namespace {
// Returns a reference to the stored pointer, so the exported function at the end can assign
// through it.
void (*&rptTransactionReport())(const char*)
{
    static void (*report)(const char*) = nullptr;
    return report;
}
}  // namespace

int rptMsgBox(const std::string& text, int style, const std::string& title)
{
    // A box while a transaction is open holds every other workstation's
    // writes: logged, and a failure in the test programs.
    if (dao::anyTransactionOpen()) {
        qCritical().noquote() << "A report message was asked while a transaction is open:"
                              << QString::fromStdString(text);
        // Called before the box is shown, because the box may wait for the user.
        if (rptTransactionReport())
            rptTransactionReport()(text.c_str());
    }
    if (rptMessageHandler())
        return rptMessageHandler()(text, style, title);
    return rptPlatform().ShowMessage(text, style, title);
}

namespace {
std::function<void(int)>& helpHandler()
{
    static std::function<void(int)> h;
    return h;
}
}  // namespace

void setRptHelpHandler(std::function<void(int topic)> h) { helpHandler() = std::move(h); }
bool hasRptHelpHandler() { return static_cast<bool>(helpHandler()); }

void rptShowHelp(int topic)
{
    if (helpHandler())
        helpHandler()(topic);
}

namespace {
RptPrinterSetupHook& printerSetupSlot()
{
    static RptPrinterSetupHook h;
    return h;
}
}  // namespace

void setRptPrinterSetupHook(RptPrinterSetupHook hook) { printerSetupSlot() = std::move(hook); }
const RptPrinterSetupHook& rptPrinterSetupHook() { return printerSetupSlot(); }

namespace {
RptSaveFileHook& saveFileSlot()
{
    static RptSaveFileHook h;
    return h;
}
}  // namespace

void setRptSaveFileHook(RptSaveFileHook hook) { saveFileSlot() = std::move(hook); }
bool hasRptSaveFileHook() { return static_cast<bool>(saveFileSlot()); }

std::string rptAskSaveFile(const std::string& caption, const std::string& suggested, const std::string& filter)
{
    if (saveFileSlot())
        return saveFileSlot()(caption, suggested, filter);
    return suggested;
}

// All four slots are replaced together. A member left empty in ui clears its slot and brings the
// fallback back.
void setRptUserInterface(RptUserInterface ui)
{
    setRptSaveFileHook(std::move(ui.saveFile));
    setRptMessageHandler(std::move(ui.message));
    setRptHelpHandler(std::move(ui.help));
    setRptPrinterSetupHook(std::move(ui.printerSetup));
    // device messages take the engine's route from now on
    setDeviceMessageHandler({});
}

}  // namespace quillon

// Found by name by the test programs' environment, as the message
// component's watcher is.
extern "C" void kdReportsWatchTransactions(void (*report)(const char* text)) { quillon::rptTransactionReport() = report; }
