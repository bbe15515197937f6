#include <quillon/rpt_message.h>

#include <cstdio>

namespace quillon {

namespace {
RptMessageHandler& handler()
{
    static RptMessageHandler h;
    return h;
}
}  // namespace

void setRptMessageHandler(RptMessageHandler h) { handler() = std::move(h); }
bool hasRptMessageHandler() { return static_cast<bool>(handler()); }

int rptMsgBox(const std::string& text, int style, const std::string& title)
{
    if (handler())
        return handler()(text, style, title);
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
    if ((style & 7) == msgstyle::YesNo)
        return msgresult::Yes;
    return msgresult::Ok;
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

}  // namespace quillon
