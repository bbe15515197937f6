#include <shell/about.h>

#include <shell/mainwindow.h>

#include <kd/data/databases.h>
#include <kd/data/paths.h>
#include <ui/libmisc.h>
#include <widgets/messages.h>

#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace kd {

frmAbout::frmAbout(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmAbout");
    setWindowTitle("About KALVO DUNET");
    title_ = new QLabel(widgets::kProgramTitle, this);
    title_->setObjectName("lblTitle");
    QFont f = title_->font();
    f.setPointSize(f.pointSize() + 6);
    f.setBold(true);
    title_->setFont(f);
    const data::ProgramVersion v = data::programVersion();
    version_ = new QLabel(QStringLiteral("Version %1.%2.%3").arg(v.major).arg(v.minor).arg(v.revision), this);
    version_->setObjectName("lblVersion");
    auto* ok = new QPushButton("&Ok", this);
    ok->setObjectName("cmdok");
    auto* info = new QPushButton("&System Info..", this);
    info->setObjectName("cmdSysInfo");
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(info, &QPushButton::clicked, this, &frmAbout::StartSysInfo);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(info);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(title_);
    lay->addWidget(version_);
    lay->addStretch();
    lay->addLayout(buttons);
    resize(360, 180);
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect r = s->geometry();
        move(r.width() / 2 - width() / 2, r.height() / 2 - height() / 2);
    }
}

void frmAbout::StartSysInfo()
{
    if (!StartTool("SysInfo"))
        widgets::MsgBox("System Information Is Unavailable At This Time", widgets::msgbox::OKOnly, "KALVO DUNET");
}

QString licenseText()
{
    QFile f(QString::fromStdString(data::programFolder()) + "/License.txt");
    if (f.open(QIODevice::ReadOnly | QIODevice::Text)) return QString::fromUtf8(f.readAll());
    return "The end-user licence agreement of this installation is not available.";
}

frmLicense::frmLicense(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmLicense");
    setWindowTitle("License Agreement");
    auto* text = new QTextBrowser(this);
    text->setObjectName("txtAgreement");
    text->setPlainText(licenseText());
    auto* ok = new QPushButton("Ok", this);
    ok->setObjectName("cmdOk");
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(text);
    lay->addWidget(ok, 0, Qt::AlignRight);
    move(45 / 15, 500 / 15);
    resize(9510 / 15, 6000 / 15);
    ui::installFormBehaviour(this);
}

}  // namespace kd
