#pragma once
// The report maintenance form: a definition made out of another one. New
// makes a definition of the chooser's report under a new user number, Copy
// gives the selected definition another one's layout, Replace with Org.
// Report gives it the shipped layout back. The saving is the store's (Copy,
// CopyDefault); the form only checks and asks.

#include <ui/formdesc.h>

#include <QDialog>

#include <cstdint>
#include <memory>
#include <optional>

class QLineEdit;
class QPushButton;

namespace quillon {
class clsRptIPrint;
class clsRptMain;
}  // namespace quillon

namespace kd::ui {
class EntryGrid;
}

namespace kd::designer {

class frmRptMaint : public QDialog {
public:
    enum Mode { Create = 1, CopyLayout = 2, Replace = 3 };

    // What the form reports as it closes.
    struct Outcome {
        int nAction = 0;                // 1 saved, 2 cancelled, 0 closed otherwise
        std::int16_t vnRptUserID = -1;  // the destination's user number (the new one once created)
        bool bModified = false;         // a new definition the chooser is to select
    };

    explicit frmRptMaint(std::shared_ptr<quillon::clsRptMain> goRptMain, QWidget* parent = nullptr);
    ~frmRptMaint() override;

    // The openings, each modal.
    static Outcome Addn(const std::shared_ptr<quillon::clsRptMain>& goRptMain, std::int16_t vnRptID,
                        std::int32_t vnRptSubID, bool vbUseShort, quillon::clsRptIPrint* voRptIPrint,
                        QWidget* parent = nullptr);
    static Outcome Copy(const std::shared_ptr<quillon::clsRptMain>& goRptMain, std::int16_t vnRptID,
                        std::int32_t vnRptSubID, std::int16_t vnRptUserID, bool vbUseShort,
                        quillon::clsRptIPrint* voRptIPrint, QWidget* parent = nullptr);
    static Outcome ReportDefault(const std::shared_ptr<quillon::clsRptMain>& goRptMain, std::int16_t vnRptID,
                                 std::int32_t vnRptSubID, std::int16_t vnRptUserID, QWidget* parent = nullptr);

    // The step of an opening before the form shows (the openings and tests).
    void Load(Mode mode, std::int16_t vnRptID, std::int32_t vnRptSubID, std::int16_t vnRptUserID,
              quillon::clsRptIPrint* voRptIPrint);
    const Outcome& outcome() const { return outcome_; }

    void FillSsDbGrid();
    // What the user does (public so a test can act as the user).
    void SelectRow(int row);
    void cmdCopy_Click();
    void cmdCopyPaint_Click();
    void cmdCancel_Click();
    void cmdPrinterSetup_Click();

    ui::EntryGrid* SsDCopyFrom = nullptr;
    QLineEdit* txtRptName = nullptr;
    QLineEdit* txtRptShort = nullptr;
    QLineEdit* txtPrinter = nullptr;
    QLineEdit* txtPaper = nullptr;
    QPushButton* cmdCopy = nullptr;
    QPushButton* cmdCopyPaint = nullptr;
    QPushButton* cmdPrinterSetup = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;

private:
    void fillFromShipped();
    void showDestination();
    void showPrinter();
    void info(const std::string& text) const;
    bool validate();
    bool save();
    void finish(int action);

    std::shared_ptr<quillon::clsRptMain> main_;
    ui::FormFields fields_;
    Mode mode_ = Create;
    std::int16_t id_ = 0;
    std::int32_t sub_ = 0;
    std::int16_t user_ = -1;
    quillon::clsRptIPrint* iprint_ = nullptr;
    std::optional<std::int16_t> fromId_;
    std::int32_t fromSub_ = 0;
    std::int16_t fromUser_ = 0;
    Outcome outcome_;
    bool filling_ = false;
};

// The chooser's New (1), Copy (2) and Replace with Org. Report (3) on the
// open agency's engine: the user number the chooser is to select, when a
// new definition was made.
std::optional<std::int16_t> openReportMaintenance(int mode, std::int16_t nRptID, std::int32_t nRptSubID,
                                                  std::int16_t vnRptUserID, bool vbUseShort,
                                                  quillon::clsRptIPrint* voRptIPrint, QWidget* parent = nullptr);

}  // namespace kd::designer
