#pragma once
// "Default Reports": every definition of every report in one grid with a
// Default tick; the ticks say which definition a report prints with on the
// definition's own printer and paper. Save rewrites those RptDefaults rows
// in one transaction.

#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QPushButton;
class QRadioButton;

namespace quillon {
class clsRptMain;
}

namespace kd::ui {
class EntryGrid;
class FormFields;
}  // namespace kd::ui

namespace kd::designer {

// One grid row as the bulk colour rule sees it; `separator` for the empty
// row between two reports.
struct DefaultSelectRow {
    bool separator = false;
    std::int16_t rptId = 0;
    std::int32_t subId = 0;
    bool colour = false;
};

// The Default cells the colour options give: in every report the first
// definition (in grid order) whose colour is the wanted kind is ticked,
// every other one unticked, whatever its printer and paper. A separator
// gets false.
std::vector<bool> bulkColourDefaults(const std::vector<DefaultSelectRow>& rows, bool wantColour);

class frmRptDefaultSelect : public QWidget {
    Q_OBJECT
public:
    explicit frmRptDefaultSelect(std::shared_ptr<quillon::clsRptMain> main, QWidget* parent = nullptr);
    ~frmRptDefaultSelect() override;

    // Fills the grid from the report file and shows the form (not modal).
    // False, with the reason shown, when there is nothing to list or the
    // file cannot be read; the form is not shown then.
    bool PopUp(const std::string& vsRepoFileName);

    ui::EntryGrid* grid() const;
    // The colour options: 0 black and white, 1 colour.
    QRadioButton* option(int index) const;
    QPushButton* saveButton() const { return cmdSave_; }
    QPushButton* cancelButton() const { return cmdCancel_; }

    // Writes the ticks; true when written (the form closes then).
    bool SaveDefaults();

private:
    bool fillReportGrid();
    void setByColour(bool wantColour);
    void cmdSave();
    bool isDefaultTaken(int row) const;

    std::shared_ptr<quillon::clsRptMain> main_;
    std::string fileName_;
    std::unique_ptr<ui::FormFields> fields_;
    QPushButton* cmdSave_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
};

// Opens the form on the open agency's report file (a message when no agency is open).
void openDefaultReports();

}  // namespace kd::designer
