/*
 * Shows the short date style in use with a live sample of today's date, and lets the user turn the
 * dialog off for later. The helper functions in modWinAPI answer questions about Windows folders
 * and ini settings from the environment and the program's own settings file. In the dialog, OK and
 * Esc both end in done(), which stops the timer and tells the owner once. The check box acts at
 * once through chkDontShowClick and does not wait for OK.
 */
#include <ui/dateformat.h>

#include <ui/libmisc.h>

#include <widgets/messages.h>
#include <widgets/uihelper.h>

#include <dao/text.h>
#include <dao/value.h>

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <QVBoxLayout>

namespace kd::ui {

namespace modWinAPI {

std::string GetWinDir()
{
    // Where WINDIR is not set, as on other platforms, the result is an empty string.
    return qEnvironmentVariable("WINDIR").toStdString();
}

std::string GetSysDir()
{
    const QString win = qEnvironmentVariable("WINDIR");
    // Without a Windows folder the result stays empty; otherwise a bare "/System32" would look
    // like a real path.
    return win.isEmpty() ? std::string() : (win + QStringLiteral("/System32")).toStdString();
}

std::string GetWinIniString(const std::string& section, const std::string& key)
{
    // The short date style comes from the program's helper and not from the ini file, so callers
    // see the same style the dialog shows.
    if (dao::iequals(section, "intl") && dao::iequals(key, "sShortDate"))
        return widgets::goUiHelper().ShortDateStyle();
    QSettings s(QString::fromStdString(widgets::goUiHelper().settingsFile()), QSettings::IniFormat);
    // QSettings addresses an ini entry as section/key. A missing entry and an empty one both come
    // back as "unknown".
    const QString v = s.value(QString::fromStdString(section + "/" + key)).toString();
    return v.isEmpty() ? std::string("unknown") : v.toStdString();
}

}  // namespace modWinAPI

frmDateFormat::frmDateFormat(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDateFormat"));
    setWindowTitle(QStringLiteral("Date Format Modification"));
    Frame1 = new QFrame(this);
    Frame1->setFrameShape(QFrame::Box);
    lblDateSty = new QLabel(QStringLiteral("Date Style"), Frame1);
    lblDateStyle = new QLabel(Frame1);
    Label2 = new QLabel(QStringLiteral("Date Sample"), Frame1);
    lblDateSample = new QLabel(Frame1);
    chkDontShow = new QCheckBox(QStringLiteral("Do not show this dialog box again."), Frame1);
    cmdSetting = new QPushButton(QStringLiteral("Change &Setting"), this);
    cmdOk = new QPushButton(QStringLiteral("&Ok"), this);
    Timer1 = new QTimer(this);

    auto* grid = new QGridLayout(Frame1);
    grid->addWidget(lblDateSty, 0, 0);
    grid->addWidget(lblDateStyle, 0, 1);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(lblDateSample, 1, 1);
    grid->addWidget(chkDontShow, 2, 0, 1, 2);
    auto* l = new QVBoxLayout(this);
    l->addWidget(Frame1);
    l->addWidget(cmdSetting);
    l->addWidget(cmdOk);

    lblDateStyle->setText(QString::fromStdString(widgets::goUiHelper().ShortDateStyle()));
    // The sample follows the clock (and the style) while the dialog is open.
    Timer1->setInterval(100);
    auto showSample = [this] { lblDateSample->setText(QString::fromStdString(dao::Date::today().toDmy())); };
    connect(Timer1, &QTimer::timeout, this, showSample);
    Timer1->start();
    // The first timeout comes after 100 ms; this call fills the label before the dialog appears.
    showSample();

    connect(chkDontShow, &QCheckBox::toggled, this, [this] { chkDontShowClick(); });
    // Dates never follow the platform's regional settings here, so there is
    // no applet to open: the button does nothing, as when none is found.
    connect(cmdSetting, &QPushButton::clicked, this, [] {});
    connect(cmdOk, &QPushButton::clicked, this, [this] { accept(); });
    installFormBehaviour(this);
}

void frmDateFormat::chkDontShowClick()
{
    cmdOk->setEnabled(true);
    // The box says "do not show" while the setting says "wanted", hence the negation: ticked
    // stores false.
    if (!widgets::goUiHelper().SetDateDialogWanted(kAppTitle, !chkDontShow->isChecked()))
        widgets::MsgBox("Cannot change setting", widgets::msgbox::Critical, "Date format");
}

void frmDateFormat::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        reject();
        return;
    }
    QDialog::keyPressEvent(e);
}

void frmDateFormat::done(int r)
{
    // done() can be reached more than once, for instance when a dialog already finished is closed
    // again. The flag keeps onClosed from being called a second time; the base class is still
    // called each time.
    if (!closedOnce_) {
        closedOnce_ = true;
        Timer1->stop();
        setGctlLastFocus(nullptr);
        if (onClosed)
            onClosed(!cmdOk->isEnabled());
    }
    QDialog::done(r);
}

}  // namespace kd::ui
