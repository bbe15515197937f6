#include "painter_window_parts.h"

#include <QAction>
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QToolBar>

namespace kd::designer {

QAction* PainterToolButton(QToolBar* bar, const char* key, const QString& tip, bool check)
{
    QAction* a = bar->addAction(QString::fromLatin1(key).mid(3));
    a->setObjectName(QString::fromLatin1(key));
    a->setToolTip(tip);
    a->setCheckable(check);
    return a;
}

void ExecMaximised(QDialog& dialog, QWidget* parent)
{
    if (QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        dialog.setGeometry(screen->availableGeometry());
    dialog.setWindowState(Qt::WindowMaximized);
    dialog.exec();
}

}  // namespace kd::designer
