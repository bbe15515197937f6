#include <ui/fitform.h>

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QHeaderView>
#include <QSettings>
#include <QTableView>
#include <QWidget>

namespace kd::ui {

bool gbAdjustToReso = false;

static QString resoFile(const QString& folder) { return QDir(folder).filePath(QStringLiteral("AdjustToReso.ini")); }

bool LoadAdjustToReso(const QString& folder)
{
    QSettings s(resoFile(folder), QSettings::IniFormat);
    gbAdjustToReso = s.value(QStringLiteral("Screen/AdjustToReso"), QStringLiteral("N")).toString() == QStringLiteral("Y");
    return gbAdjustToReso;
}

bool SaveAdjustToReso(const QString& folder, bool on)
{
    QSettings s(resoFile(folder), QSettings::IniFormat);
    s.setValue(QStringLiteral("Screen/AdjustToReso"), on ? QStringLiteral("Y") : QStringLiteral("N"));
    s.sync();
    return s.status() == QSettings::NoError;
}

static QSize& screenOverride()
{
    static QSize s;
    return s;
}

void setScreenSizeOverride(const QSize& size) { screenOverride() = size; }

float ScaleFormToScreen(QWidget* form, float& factor)
{
    if (!gbAdjustToReso || !form) {
        factor = 1.0f;
        return 1.0f;
    }
    QSize size = screenOverride();
    if (size.isEmpty()) {
        const QScreen* screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
        if (!screen) {
            factor = 1.0f;
            return 1.0f;
        }
        size = screen->size();
    }
    const float sy = static_cast<float>(size.height()) / kDesignHeight;
    const float sx = static_cast<float>(size.width()) / kDesignWidth;
    factor = sx;
    // The layouts stretch the controls with the form; grid columns have
    // widths of their own, so they are widened by the same ratio.
    form->resize(qRound(form->width() * sx), qRound(form->height() * sy));
    for (QTableView* grid : form->findChildren<QTableView*>()) {
        QHeaderView* h = grid->horizontalHeader();
        for (int c = 0; c < h->count(); ++c)
            h->resizeSection(c, qRound(h->sectionSize(c) * sx));
    }
    return sy;
}

float FitForm(QWidget* form, QWidget* container, bool centre, bool scale, float& factor)
{
    float result = 1.0f;
    if (scale)
        result = ScaleFormToScreen(form, factor);
    if (!form)
        return result;
    QPoint at(0, 0);
    if (centre && container) {
        const QRect client = container->contentsRect();
        at = QPoint(client.x() + (client.width() - form->width()) / 2, client.y() + (client.height() - form->height()) / 2);
    }
    // A form inside the container is placed in its coordinates; a window of
    // its own in the screen's.
    if (container && !form->isWindow() && form->parentWidget())
        form->move(form->parentWidget()->mapFrom(container, at));
    else if (container)
        form->move(container->mapToGlobal(at));
    else
        form->move(at);
    return result;
}

}  // namespace kd::ui
