#include <ui/smallwindows.h>

#include <ui/fitform.h>

#include <dao/value.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QDate>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QSysInfo>
#include <QVBoxLayout>

namespace kd::ui {

// ---- frmSplash -------------------------------------------------------------------

frmSplash::frmSplash(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    auto* l = new QVBoxLayout(this);
    for (auto*& label : lblProductName) {
        label = new QLabel(QStringLiteral("Kalvo Dunet"), this);
        l->addWidget(label);
    }
    lblVersion = new QLabel(QStringLiteral("Loading Kalvo Dunet ") + versionText(), this);
    lblPlatform = new QLabel(QStringLiteral("on ") + platformName(), this);
    auto* warning = new QLabel(QStringLiteral("Warning: this program is protected by copyright law.\n"
                                              "Unauthorised copying or distribution of it, or of any part of it,\n"
                                              "may result in civil and criminal penalties."),
                               this);
    auto* rights = new QLabel(QStringLiteral("All rights reserved by the makers of Kalvo Dunet."), this);
    l->addWidget(lblVersion);
    l->addWidget(lblPlatform);
    l->addWidget(warning);
    l->addWidget(rights);
    setFocusPolicy(Qt::StrongFocus);
}

QString frmSplash::versionText()
{
    QString v = QCoreApplication::applicationVersion();
    if (v.isEmpty())
        v = QStringLiteral("0.1.0");
    QStringList parts = v.split(QLatin1Char('.'));
    while (parts.size() < 3)
        parts << QStringLiteral("0");
    return parts.mid(0, 3).join(QLatin1Char('.'));
}

QString frmSplash::platformName()
{
#if defined(Q_OS_WIN)
    return QStringLiteral("Windows");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("macOS");
#elif defined(Q_OS_LINUX)
    return QStringLiteral("Linux");
#elif defined(Q_OS_FREEBSD)
    return QStringLiteral("FreeBSD");
#else
    const QString kernel = QSysInfo::kernelType();
    return kernel.isEmpty() ? kernel : kernel.left(1).toUpper() + kernel.mid(1);
#endif
}

void frmSplash::Menu()
{
    show();
    raise();
}

void frmSplash::CloseSplash() { close(); }

void frmSplash::keyPressEvent(QKeyEvent* e)
{
    e->accept();
    close();
}

// ---- frmCalendar -----------------------------------------------------------------

frmCalendar::frmCalendar(QWidget* mainWindow) : QDialog(mainWindow)
{
    setObjectName(QStringLiteral("frmCalendar"));
    setWindowTitle(QStringLiteral("Calendar"));
    Mh3dCalendar1 = new QCalendarWidget(this);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(Mh3dCalendar1);
    resize(4185 / 15, 3600 / 15);
    const dao::Date t = dao::Date::today();
    const QDate today(t.year(), t.month(), t.day());
    Mh3dCalendar1->setSelectedDate(today);
    Mh3dCalendar1->setCurrentPage(today.year(), today.month());
    if (mainWindow) {
        float factor = 1;
        FitForm(this, mainWindow, true, true, factor);
        move(x(), mainWindow->mapToGlobal(mainWindow->contentsRect().topLeft()).y() + 100 / 15);
    }
    setModal(false);
}

// ---- frmCrystalViewer ---------------------------------------------------------------

frmCrystalViewer::frmCrystalViewer(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCrystalViewer"));
    setWindowTitle(QStringLiteral("Report Viewer"));
}

void frmCrystalViewer::load(std::shared_ptr<ReportSource> report, const QString& caption)
{
    report_ = std::move(report);
    setWindowTitle(caption);
    delete CRViewer1;
    CRViewer1 = report_ ? report_->createView(this) : nullptr;
    if (!CRViewer1)
        CRViewer1 = new QWidget(this);  // an empty report
    CRViewer1->setGeometry(rect());
    CRViewer1->show();
}

int frmCrystalViewer::ShowReport(std::shared_ptr<ReportSource> report, const QString& caption, QWidget* parent)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    frmCrystalViewer viewer(parent);
    viewer.load(std::move(report), caption);
    QApplication::restoreOverrideCursor();
    return viewer.exec();
}

void frmCrystalViewer::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    if (CRViewer1)
        CRViewer1->setGeometry(0, 0, width(), height());
}

}  // namespace kd::ui
