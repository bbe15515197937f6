#pragma once
// A generated agency opened through the program's real start-up in a test:
// the agency list is answered with the agency by name and the sign-in with
// the generator's administrator, as each shows; every form shown is noted.

#include <agency_generator.h>

#include <kd/data/lanctrl.h>
#include <shell/mainwindow.h>
#include <shell/selectdialog.h>
#include <shell/startup.h>
#include <shell/sysadmn.h>

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QStringList>
#include <QTableWidget>
#include <QTimer>

#include <memory>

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

// Starts the program on a generated agency's files as a user would, the
// agency picked by name from the list; `answers` notes what showed. The
// caller has wired the program and set the clock.
inline std::unique_ptr<frmAppMain> StartGeneratedProgram(const gen::GeneratedAgency& made, const QString& agency,
                                                         GenStartAnswers& answers)
{
    answers.agency = agency;
    qApp->installEventFilter(&answers);
    data::modDWLanCtrl::ForgetRebuiltOwners();
    std::unique_ptr<frmAppMain> main(
        Startup({"kalvodunet", QString::fromStdString(made.dataFolder)}, QString::fromStdString(made.programFolder)));
    qApp->removeEventFilter(&answers);
    return main;
}

}  // namespace kd
