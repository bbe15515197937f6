#include "painter_window_parts.h"

#include <QAction>
#include <QComboBox>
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

void AddPainterFontBoxes(QToolBar* bar, QComboBox*& font, QComboBox*& size)
{
    font = new QComboBox(bar);
    font->setObjectName("cboFont");
    font->setMinimumWidth(160);
    bar->addWidget(font);
    size = new QComboBox(bar);
    size->setObjectName("cboFontSize");
    size->setEditable(true);
    bar->addWidget(size);
}

void ExecMaximised(QDialog& dialog, QWidget* parent)
{
    if (QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        dialog.setGeometry(screen->availableGeometry());
    dialog.setWindowState(Qt::WindowMaximized);
    dialog.exec();
}

}  // namespace kd::designer
