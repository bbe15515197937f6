#include <ui/fitform.h>

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QFile>
#include <QSaveFile>
#include <QTableView>
#include <QWidget>

namespace kd::ui {

bool gbAdjustToReso = false;

static QString resoFile(const QString& folder) { return QDir(folder).filePath(QStringLiteral("AdjustToReso.ini")); }

bool LoadAdjustToReso(const QString& folder)
{
    // One line of text; only TRUE in capitals means yes, anything else
    // (another word, an empty or missing file) no.
    QFile f(resoFile(folder));
    QString line;
    if (f.open(QIODevice::ReadOnly))
        line = QString::fromLatin1(f.readLine()).trimmed();
    gbAdjustToReso = line == QLatin1String("TRUE");
    return gbAdjustToReso;
}

bool SaveAdjustToReso(const QString& folder, bool on)
{
    QSaveFile f(resoFile(folder));
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(on ? "TRUE\n" : "FALSE\n");
    return f.commit();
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

static QWidget* programMainWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(w) && w->isVisible())
            return w;
    return nullptr;
}

float FitFormAtLoad(QWidget* form)
{
    if (!form)
        return 1.0f;
    QWidget* target = form;
    QWidget* container = nullptr;
    if (auto* frame = qobject_cast<QMdiSubWindow*>(form->parentWidget())) {
        target = frame;
        if (QMdiArea* area = frame->mdiArea())
            container = area->viewport();
    } else {
        if (auto* dialog = qobject_cast<QDialog*>(form->window()); dialog && form->parentWidget() == dialog)
            target = dialog;
        if (!target->isWindow())
            return 1.0f;  // a part of another form: that form is fitted
        QWidget* owner = target->parentWidget() ? target->parentWidget()->window() : nullptr;
        container = owner ? owner : programMainWindow();
    }
    float factor = 1.0f;
    return FitForm(target, container, true, true, factor);
}

}  // namespace kd::ui
