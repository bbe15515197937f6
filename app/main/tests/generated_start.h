#pragma once
// A generated agency opened through the program's real start-up in a test:
// the agency list is answered with the agency by name and the sign-in with
// the generator's administrator, as each shows; every form shown is noted.

#include <agency_generator.h>

#include <shell/selectdialog.h>
#include <shell/sysadmn.h>

#include <QEvent>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QStringList>
#include <QTableWidget>
#include <QTimer>

namespace kd {

struct GenStartAnswers : QObject {
    QString agency;
    QStringList shown;
    int signIns = 0;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::Show || !o->isWidgetType()) return false;
        shown << o->objectName();
        if (o->objectName() == "frmAgntSele") {
            auto* d = static_cast<frmAgntSele*>(o);
            QTimer::singleShot(0, d, [this, d] {
                for (int r = 0; r < d->grid()->rowCount(); ++r)
                    if (d->grid()->item(r, 0)->text() == agency) d->setHighlightedRow(r);
                d->cmdSelect()->click();
            });
        } else if (o->objectName() == "frmLoginSetup") {
            auto* d = static_cast<frmLoginSetup*>(o);
            QTimer::singleShot(0, d, [this, d] {
                ++signIns;
                d->txtPassword(0)->setText(QStringLiteral("root"));
                d->txtPassword(1)->setText(QString::fromLatin1(gen::kAdminPassword));
                d->cmdOk()->click();
            });
        }
        return false;
    }
};

}  // namespace kd
