#pragma once
// The rewriting window: File > Rewriting, shown modally. Ok asks everything
// first (what the run will remove, whether PPF interest is worked again),
// then runs the repair of the open agency (upkeep/rewrite.h); its list only
// shows how far the run has come.

#include <upkeep/rewrite.h>

#include <QDialog>

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace kd::upkeep {

class frmRewiting : public QDialog, private RewriteProgress {
    Q_OBJECT
public:
    explicit frmRewiting(QWidget* parent = nullptr);

    void ShowStatus(const std::string& text);
    // The run, as Ok starts it; false when it was refused or did not finish.
    bool RunRewriting();

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void reject() override;

private:
    void stepBegins(int step, const std::string& status, int item) override;
    void stepEnds(int step, int overall) override;
    void accountProgress(int done, int total, const std::string& caption) override;
    void cmdOk_Click();
    void repaintNow();

    QLabel* lblStatus_ = nullptr;
    QListWidget* lstTables_ = nullptr;
    QProgressBar* pb2_ = nullptr;
    QProgressBar* pb1_ = nullptr;
    QPushButton* cmdOk_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    bool running_ = false;
    bool fitted_ = false;
};

// Shows the window modally over the main window.
void openRewiting();

}  // namespace kd::upkeep
