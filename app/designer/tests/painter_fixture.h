#pragma once
// What the painter tests share: a loose report item, a fixed text measure,
// a watcher that acts on a modal window once it is up, and a fixture with
// the designer installed over a test definitions file.

#include <designer/designer.h>
#include <designer/report_header.h>

#include "agency_rpt_main.h"
#include "rpt_db_fixture.h"

#include <quillon/rpt_main.h>
#include <quillon/rpt_model.h>

#include <widgets/messages.h>

#include <QApplication>
#include <QDialog>
#include <QAction>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QString>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kd::designer_test {

// What a toolbar's buttons show the user that no user can read: a caption
// or a tip that is a program name ("LetMeModify"), a button without a
// picture, a picture alone with no tip naming it.
inline std::vector<std::string> toolbarFaceFaults(const QToolBar& bar) {
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z]*[a-z][A-Z][A-Za-z]*$"));
    std::vector<std::string> faults;
    for (QAction* a : bar.actions()) {
        const auto* button = qobject_cast<const QToolButton*>(bar.widgetForAction(a));
        if (a->isSeparator() || !button) continue;
        const std::string key = a->objectName().toStdString();
        const bool words = button->toolButtonStyle() != Qt::ToolButtonIconOnly || button->icon().isNull();
        const QString shown = words ? button->text() : QString();
        if (words && shown.trimmed().isEmpty()) faults.push_back(key + ": no caption");
        if (!words && a->toolTip().trimmed().isEmpty()) faults.push_back(key + ": a picture without a tip");
        // the drop-downs (Alignment, Spacing) are captioned in words alone
        if (button->icon().isNull() && !qobject_cast<QWidgetAction*>(a)) faults.push_back(key + ": no picture");
        for (const QString& t : {shown, a->toolTip()})
            if (identifier.match(t).hasMatch())
                faults.push_back(key + ": shows \"" + t.toStdString() + "\"");
    }
    return faults;
}

// An item of the given type and rectangle in twips, Arial 10, not in any section.
inline quillon::RptFieldPtr makeItem(int type, float x, float y, float w, float h,
                                     const std::string& name = {}) {
    auto f = std::make_shared<quillon::clsRptField>();
    f->iFldType = static_cast<std::int16_t>(type);
    f->iFldXPos = x;
    f->iFldYPos = y;
    f->iFldXLen = w;
    f->iFldYLen = h;
    f->sFontName = "Arial";
    f->iFontSize = 10;
    f->sFldName = name;
    return f;
}

// 120 twips a character, so widths do not hang on the machine's fonts.
inline double fixedTextWidth(const quillon::clsRptField&, const QString& t) {
    return 120.0 * t.size();
}

// Acts on the modal window of type T once it is up; with rejectAfter, closes
// it if the act left it open, so a test that fails inside does not hang.
template <class T>
struct WhenModal {
    QTimer poll;
    int polls = 0;
    bool seen = false;
    explicit WhenModal(std::function<void(T&)> act, bool rejectAfter = false) {
        QObject::connect(&poll, &QTimer::timeout, [this, act, rejectAfter] {
            auto* w = dynamic_cast<T*>(QApplication::activeModalWidget());
            if (!w) {
                if (++polls > 300) poll.stop();
                return;
            }
            poll.stop();
            seen = true;
            act(*w);
            // through QDialog, where reject() is public
            QDialog* dialog = w;
            if (rejectAfter && dialog->isVisible()) dialog->reject();
        });
        poll.start(10);
    }
};

// The designer installed over the test definitions, its windows put back after.
struct DesignerFixture : quillon_test::RptDbFixture {
    kd::widgets::ScriptedAnswers answers;
    kd::designer::DesignerWindows savedWindows;
    // A definition's header dialog kept open for the test's length.
    std::unique_ptr<kd::designer::frmRptReport> held;

    void SetUp() override {
        RptDbFixture::SetUp();
        installDesigner();
    }
    void TearDown() override {
        removeDesigner();
        RptDbFixture::TearDown();
    }
    void installDesigner() {
        savedWindows = kd::designer::designerWindows();
        kd::designer::testing::useRptMain([this] { return main; });
        kd::designer::installDesigner();
    }
    void removeDesigner() {
        held.reset();
        kd::designer::designerWindows() = savedWindows;
        kd::designer::agencyRptMain().clear();
    }
    // The header dialog on a definition, shown.
    std::unique_ptr<kd::designer::frmRptReport> header(std::int16_t id, bool draft = false) {
        auto f = std::make_unique<kd::designer::frmRptReport>();
        EXPECT_TRUE(f->Load(main, id, 0, 1, nullptr, draft));
        f->show();
        return f;
    }
    // A definition in memory, as the header dialog holds it.
    quillon::clsRptReport* definition(std::int16_t id) {
        held = header(id);
        return held->Report();
    }
};

// A drag on a painter's field-list panel itself (where its caption and tree
// leave it bare), in the panel's pixels; the first move, with no button,
// finds the edge. The pointer shown before the press comes back.
inline Qt::CursorShape panelEdgeDrag(QWidget* panel, QPoint from, QPoint to)
{
    auto send = [panel](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent e(type, QPointF(at), panel->mapToGlobal(QPointF(at)), button, held, {});
        QApplication::sendEvent(panel, &e);
    };
    send(QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton);
    const Qt::CursorShape shown = panel->cursor().shape();
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    return shown;
}

}  // namespace kd::designer_test
