/*
 * Extends the widget library's preview and progress windows so that their messages and the cancel
 * question appear in the program's own message boxes. Both overrides let the base class build the
 * window first and then attach a handler to it.
 */
#include "engine_windows.h"

#include <quillon/device_progress.h>
#include <quillon/device_screen.h>
#include <quillon/preview_window.h>

#include <widgets/messages.h>

#include <QApplication>
#include <QVariant>

namespace kd {

namespace {

namespace msgbox = widgets::msgbox;

// Marks a progress window whose question has been routed already.
constexpr const char* kRoutedProperty = "kdConfirmRouted";

}  // namespace

std::shared_ptr<quillon::OutputDevice> ProgramRptPlatform::CreatePreview(
    QWidget* host, std::function<void()> onAbort, std::unique_ptr<quillon::RptProgressDisplay>& progress)
{
    auto device = RptWidgetPlatform::CreatePreview(host, std::move(onAbort), progress);
    // A device of another kind, or a screen without a preview form, is returned as the base made
    // it.
    if (auto* screen = dynamic_cast<quillon::clsRptScreen*>(device.get()))
        if (quillon::frmRptPreview* window = screen->PreviewForm())
            window->SetMessageHandler([](const QString& text, const QString& title) {
                widgets::MsgBox(text.toStdString(), msgbox::OKOnly | msgbox::Critical, title.toStdString());
            });
    return device;
}

std::unique_ptr<quillon::RptProgressDisplay> ProgramRptPlatform::CreateProgressWindow(QWidget* host,
                                                                                     std::function<void()> onAbort)
{
    auto display = RptWidgetPlatform::CreateProgressWindow(host, std::move(onAbort));
    // The display does not hand out its window; the new one is the progress
    // window that has no routed question yet.
    for (QWidget* w : QApplication::allWidgets()) {
        // The search covers every widget of the application, so windows from earlier prints can
        // turn up too; the property keeps them from being set up again.
        auto* window = qobject_cast<quillon::frmRptProgress*>(w);
        if (!window || window->property(kRoutedProperty).toBool()) continue;
        window->setProperty(kRoutedProperty, true);
        // Only Yes cancels. No is the default button, so a stray Enter lets the printing go on.
        window->SetConfirm([] {
            return widgets::MsgBox("Do you want to cancel printing?",
                                   msgbox::YesNo | msgbox::Question | msgbox::DefaultButton2, "Printing")
                   == msgbox::Yes;
        });
    }
    return display;
}

}  // namespace kd
