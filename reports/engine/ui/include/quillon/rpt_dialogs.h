#pragma once
// The two dialogs every print form opens: the definition chooser (which
// stored layout of a report to print, and the default per printer and
// paper) and the page control (page range, numbering, copies, output).
// Both are modal, write into the caller's objects only after OK, and show
// their messages through rptMsgBox.

#include <quillon/rpt_ids.h>
#include <quillon/rpt_message.h>

#include <QDialog>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace quillon {

class clsRptMain;
class clsRptIPrint;
class clsRptDefaults;

// The print-setup dialog on the current printer (rptPrinter()): the
// printer, paper and orientation chosen there become current. Tests and
// the program may replace it (setRptPrinterSetupHook, setRptUserInterface in
// quillon/rpt_message.h). Opened for a report of `reportOrientation`
// (orientation::Landscape), it shows the orientation that report prints in.
void rptPrinterSetup(QWidget* parent, int reportOrientation = 0);

// The print-setup dialog: the installed printers, read when it opens, with
// the PDF printer last; the papers of the printer chosen; the orientation.
// OK makes them the current printer's.
class frmRptPrinterSetup : public QDialog {
public:
    explicit frmRptPrinterSetup(QWidget* parent = nullptr);

    // `reportOrientation`: that of the report the dialog is opened for (0: none).
    void Load(int reportOrientation = 0);
    void cmdOk_Click();
    bool Result() const { return result_; }

    QComboBox* cboPrinter;
    QComboBox* cboPaper;
    QRadioButton* optPortrait;
    QRadioButton* optLandscape;

private:
    void fillPapers(int keepCode);

    bool result_ = false;
    int shown_ = 1;  // the orientation shown at opening
};
// The "Printing Error" box shown when no printer is installed.
void rptNoPrinterMessage();

class frmRptPageControl : public QDialog {
public:
    explicit frmRptPageControl(QWidget* parent = nullptr);
    ~frmRptPageControl() override;

    // Opens the dialog modally on the parameters; only after OK are they
    // written. `reportOrientation`: that of the definition the caller will
    // print (0: not known), which its Printer Setup shows.
    static bool PageControl(clsRptPrintParams& oRptPrintParams, QWidget* parent = nullptr,
                            int reportOrientation = 0);

    // The steps of an opening, for the program and the tests: load the
    // values, then (after the user's work) the result and write-back.
    void Load(const clsRptPrintParams& p, int reportOrientation = 0);
    bool Result() const { return result_; }
    void WriteBack(clsRptPrintParams& p) const;

    // What the user does (public so a test can act as the user).
    void StartLeft();
    void BeginLeft();
    void EndLeft();
    void cmdOk_Click();
    void cmdCancel_Click();
    void cmdPrintSetup_Click();
    void cmdHelp_Click();

    QLineEdit* txtStartPage;
    QLineEdit* txtBeginPage;
    QLineEdit* txtEndPage;
    QLineEdit* mhCopies;
    QComboBox* cboPrint;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    clsRptPrintParams values_;
    bool result_ = false;
    int reportOrientation_ = 0;
    int endLower_ = 1;
    QString beginAtFocus_;
};

class frmRptDefinition : public QDialog {
public:
    // What the designer forms opened from the chooser report back when they
    // close (their ProcessOver event): the user number to select, when the
    // chooser is to select another definition.
    struct Designer {
        // New (vnRptUserID is -1), Copy and Replace with Org. Report open the
        // maintenance form; the function returns when it has closed.
        std::function<std::optional<std::int16_t>(int mode, std::int16_t nRptID, std::int32_t nRptSubID,
                                                  std::int16_t vnRptUserID, bool vbUseShort,
                                                  clsRptIPrint* voRptIPrint)>
            maintenance;
        // Modify opens the report-header dialog.
        std::function<void(std::int16_t nRptID, std::int32_t nRptSubID, std::int16_t nRptUserId,
                           clsRptIPrint* voRptIPrint, bool bDraft)>
            modify;
    };
    enum MaintMode { MaintNew = 1, MaintCopy = 2, MaintReportDefault = 3 };
    // Installed by the designer; without it New, Copy, Replace and Modify do nothing.
    static void SetDesigner(Designer designer);
    static bool HasDesigner();

    frmRptDefinition(std::shared_ptr<clsRptMain> goRptMain, QWidget* parent = nullptr);
    ~frmRptDefinition() override;

    // Opens the chooser modally; on OK writes the chosen user number into
    // voRptID.nRptUserId and returns true.
    static bool PopUp(const std::shared_ptr<clsRptMain>& goRptMain, clsRptID& voRptID, bool vbGetDefault,
                      bool vbUseShort, clsRptIPrint* voRptIPrint, bool vbNewModifyCopy,
                      QWidget* parent = nullptr);

    // The steps of an opening.
    void Load(const clsRptID& id, bool vbGetDefault, bool vbUseShort, clsRptIPrint* voRptIPrint,
              bool vbNewModifyCopy);
    bool Result() const { return result_; }
    std::int16_t SelectedUserId() const { return user_; }

    void FillSsDbGrid();
    void SelectRow(int row);
    void SsRptDefault_Changed(bool checked);
    void cmdPrinterSetup_Click();
    void cmdNew_Click();
    void cmdCopy_Click();
    void cmdRepoDefault_Click();
    void cmdModify_Click();
    void CmdOK_Click();
    void CmdCancel_Click();
    void oFrmRptMaint_ProcessOver(std::optional<std::int16_t> vnRptUserID);
    void ofrmRptReport_ProcessOver();

    QTableWidget* SsDRptUserID;
    QLineEdit* txtPrinterName;
    QLineEdit* txtPapersize;
    QCheckBox* SsRptDefault;
    QPushButton* cmdNew;
    QPushButton* cmdCopy;
    QPushButton* cmdRepoDefault;
    QPushButton* cmdModify;
    QPushButton* cmdPrinterSetup;
    QPushButton* cmdCustomize;
    QPushButton* CmdOK;
    QPushButton* CmdCancel;

private:
    void showPrinter();
    // Whether the definition chosen prints landscape.
    bool landscapeChosen() const;
    static bool printerInstalled();

    std::shared_ptr<clsRptMain> main_;
    std::unique_ptr<clsRptDefaults> defaults_;
    std::int16_t id_ = 0;
    std::int32_t sub_ = 0;
    std::int16_t user_ = 0;
    bool draft_ = false;
    bool useShort_ = false;
    clsRptIPrint* iprint_ = nullptr;
    bool result_ = false;
    bool keepRow_ = false;
    int savedRow_ = -1;
    bool filling_ = false;
    QString paperName_;
};

}  // namespace quillon
