#pragma once
// The deletion of report definitions users made (copies and new layouts).
// It runs with the agency closed: the form holds the agency's report file
// exclusively while it is open and opens the agency again as it closes.
// Each deletion asks first and is one transaction over the definition's
// tables and its default rows; a sub-report still used by a report that is
// not deleted goes only together with it, when the user agrees.

#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QLabel;
class QPushButton;

namespace quillon {
class clsRptMain;
struct RptDefinitionKey;
}  // namespace quillon

namespace kd::ui {
class EntryGrid;
class FormFields;
}  // namespace kd::ui

namespace kd::designer {

class frmRepoDetete : public QWidget {
    Q_OBJECT
public:
    // `reopenAgency` opens the agency again (data-file number, agency number).
    explicit frmRepoDetete(std::function<void(int dataNo, int agencyNo)> reopenAgency, QWidget* parent = nullptr);
    ~frmRepoDetete() override;

    // Opens the report file of the agency numbered `agencyNoText` (its
    // data-file number text) exclusively, fills the list and shows the form.
    // False when the file cannot be opened: the reason is shown and the
    // agency opened again; the form is not shown.
    bool Menu(const std::string& agencyNoText, int agencyNo);

    ui::EntryGrid* grdSView() const;
    QLabel* lblTotalReport() const { return lblTotal_; }
    QPushButton* cmdDelete() const { return cmdDelete_; }
    QPushButton* cmdCancel2() const { return cmdCancel_; }

    // The form's hold on the report file (none before Menu, after closing).
    const std::shared_ptr<quillon::clsRptMain>& reportEngine() const { return main_; }

    void fillList();
    void cmdDelete_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::string definitionName(const quillon::RptDefinitionKey& key) const;

    std::function<void(int, int)> reopen_;
    ui::FormFields* fields_ = nullptr;
    QLabel* lblTotal_ = nullptr;
    QPushButton* cmdDelete_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    std::shared_ptr<quillon::clsRptMain> main_;
    int dataNo_ = 0;
    int agencyNo_ = 0;
    bool reopened_ = false;
};

}  // namespace kd::designer
