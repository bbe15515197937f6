#pragma once
// Three small windows the rest of the program opens: the start-up splash,
// the calendar tool and the report viewer. The viewer shows whatever view
// the report engine makes of a prepared report; until the engine provides
// one, a report is anything implementing ReportSource.

#include <QDialog>
#include <QWidget>

#include <memory>

class QCalendarWidget;
class QLabel;

namespace kd::ui {

class frmSplash : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* parent = nullptr);

    // Shows the window without waiting.
    void Menu();
    void CloseSplash();

    // The program's version as major.minor.revision (default: the
    // application's version, or "0.1.0").
    static QString versionText();
    // The platform the program runs on, as the window names it ("Linux").
    static QString platformName();

    QLabel* lblProductName[2];
    QLabel* lblVersion;
    QLabel* lblPlatform;

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

// The calendar tool: today's month with today selected, centred across the
// main window near its top. Shown without waiting.
class frmCalendar : public QDialog {
    Q_OBJECT
public:
    explicit frmCalendar(QWidget* mainWindow = nullptr);
    QCalendarWidget* Mh3dCalendar1;
};

// A prepared report as the viewer shows it (the report engine's preview).
class ReportSource {
public:
    virtual ~ReportSource() = default;
    // Makes the view of the report inside `parent`.
    virtual QWidget* createView(QWidget* parent) = 0;
};

class frmCrystalViewer : public QDialog {
    Q_OBJECT
public:
    explicit frmCrystalViewer(QWidget* parent = nullptr);

    // Shows the report modally under `caption` (the wait cursor is on until
    // the window has loaded). A null report shows an empty view.
    static int ShowReport(std::shared_ptr<ReportSource> report, const QString& caption, QWidget* parent = nullptr);
    // The loading step of ShowReport, without waiting (for the callers that
    // need the window open, and for tests).
    void load(std::shared_ptr<ReportSource> report, const QString& caption);

    QWidget* CRViewer1 = nullptr;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    std::shared_ptr<ReportSource> report_;
};

}  // namespace kd::ui
