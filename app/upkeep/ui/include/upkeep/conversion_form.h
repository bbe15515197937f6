#pragma once
// frmConversion: File > Conversion. The other program's .MDB file is
// chosen, checked and read in a dry run whose counts and notes the window
// lists; only when the user agrees is a copy of the agency's files taken
// and the import run for real, whole or not at all.

#include <upkeep/import.h>
#include <upkeep/import_run.h>

#include <ui/formdesc.h>

#include <jet/source.h>

#include <QWidget>

#include <functional>
#include <memory>
#include <string>

class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace kd::upkeep {

class frmConversion : public QWidget {
public:
    explicit frmConversion(QWidget* parent = nullptr);

    // How a path becomes a source (the Jet reader; tests give tables in memory).
    using SourceOpener = std::function<std::unique_ptr<jet::Source>(const std::string& path)>;
    void setSourceOpener(SourceOpener opener) { opener_ = std::move(opener); }

    // The Start Conversion button's work.
    void StartConversion();

    QLineEdit* TxtDataPath = nullptr;
    QPushButton* CmdSelectDataPath = nullptr;
    QPushButton* cmdStartConversion = nullptr;
    QPushButton* cmdClose = nullptr;
    QProgressBar* pbAll = nullptr;
    QLabel* Label1 = nullptr;
    QListWidget* lstSummary = nullptr;  // the dry run's counts and notes, then the run's

private:
    void selectPath();
    void progress(int stepsDone, const std::string& status);
    void showSummary(const ImportRunResult& result, bool dryRun);
    void setBusy(bool busy);

    ui::FormFields fields_;
    SourceOpener opener_;
    bool busy_ = false;
};

}  // namespace kd::upkeep
