#pragma once
// Nilsweep's one window: the product and its password, the "Validate Date"
// option, then the data folder and Start, which runs the null-removal pass
// with its progress on the window.

#include <nilsweep/sweep.h>

#include <ui/formdesc.h>

#include <QDialog>

class QListWidget;
class QProgressBar;

namespace kd::nilsweep::ui {

const kd::ui::FormDesc& nilsweepDesc();

class frmNilsweep : public QDialog {
    Q_OBJECT
public:
    explicit frmNilsweep(QWidget* parent = nullptr);

    // The run's state, kept from one run to the next.
    std::string gsProduct;
    std::string gsPassword;
    std::string gsFileFilter;
    std::string gsFileExt = ".QDW";
    std::string gsRunPath;
    std::string gsProgPath;

    void optAppClick();
    void cmdAppOkClick();
    void cmdOpenClick();
    bool txtPathValidate();  // false: the path holds no data file (focus stays)
    void cmdStartClick();

    const kd::ui::FormFields& fields() const { return fields_; }
    const SweepResult& lastRun() const { return lastRun_; }

private:
    void showChoice();
    void fillTableList(const std::vector<std::string>& tables);

    kd::ui::FormFields fields_;
    QProgressBar* PBarDB = nullptr;
    QProgressBar* PBarTab = nullptr;
    QListWidget* List1 = nullptr;
    SweepResult lastRun_;
};

}  // namespace kd::nilsweep::ui
