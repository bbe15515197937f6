#pragma once
// The report header dialog: the designer's main window on one stored
// definition. It edits the definition's header, lists its parts in a tree
// and opens the other designer windows on them; all of them work on one
// report object in memory, which only Ok writes back (in one transaction).

#include <designer/designer.h>
#include <designer/units.h>

#include <ui/formdesc.h>

#include <quillon/rpt_model.h>
#include <quillon/rpt_paint.h>

#include <QDialog>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace quillon {
class clsRptIPrint;
class clsRptMain;
}  // namespace quillon

namespace kd::designer {

class frmRptReport : public QDialog {
public:
    explicit frmRptReport(QWidget* parent = nullptr);
    ~frmRptReport() override;

    // Opens the dialog modally on a stored definition of the open agency's
    // report file (edit mode); returns how it ended when it has closed.
    static DesignerOutcome Altr(std::int16_t vnRptID, std::int32_t vnRptSubID, std::int16_t vnRptUserID,
                                quillon::clsRptIPrint* voRptIPrint, bool& vbDraftType, QWidget* parent = nullptr);

    // The opening, for Altr and the tests: loads the definition and fills the
    // window; false (the reason shown) when it cannot be loaded.
    bool Load(const std::shared_ptr<quillon::clsRptMain>& goRptMain, std::int16_t nRptID, std::int32_t nRptSubID,
              std::int16_t nRptUserId, quillon::clsRptIPrint* voRptIPrint, bool vbDraftType);
    // ProcessOver's values: nAction 1 after a successful Ok, else 2;
    // bModified when the definition was saved.
    DesignerOutcome Outcome() const { return {nAction_, saved_}; }
    std::int16_t ReportId() const { return key_.nRptID; }
    bool Unsaved() const { return unsaved_; }

    // What the user does (public so a test can act as the user).
    // The printer check of leaving the printer box: false when refused.
    bool cboPrinter_LostFocus();
    void cmdOk_Click();
    void cmdCancel_Click();
    void cmdPreview_Click();
    void cmdFields_Click();
    void cmdCompleteReport_Click();
    void ReportInfo_NodeClick(QTreeWidgetItem* node);

    // The tree: a node by its key, a node's key, and the section id of every
    // node in the order the nodes were added.
    QTreeWidgetItem* Node(const QString& key) const;
    static QString NodeKey(const QTreeWidgetItem* node);
    const std::vector<std::int32_t>& NodeSections() const { return nodeSections_; }
    // The report object the dialog and its windows work on.
    quillon::clsRptReport* Report() const { return report_.get(); }

    QLineEdit* txtRptName = nullptr;
    QLineEdit* txtRptShort = nullptr;
    QComboBox* cboPrinter = nullptr;
    QLineEdit* txtPaperSize = nullptr;
    QCheckBox* chkSqueese = nullptr;
    QCheckBox* chkBGPrinting = nullptr;
    QCheckBox* chkCustomSizedPaper = nullptr;
    QLineEdit* txtCustomPaperWidth = nullptr;
    QLineEdit* txtCustomPaperHeight = nullptr;
    QTreeWidget* ReportInfo = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;
    QPushButton* cmdPreview = nullptr;
    QPushButton* cmdFields = nullptr;
    QPushButton* cmdCompleteReport = nullptr;

    void done(int r) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A size box: what it showed and the twips it stood for.
    struct SizeBox {
        TwipValue shown;
        std::int32_t stored = 0;
        // The twips to keep: the stored ones while the text is unchanged.
        std::optional<std::int32_t> take(const QString& now) const;
    };

    void fillControls();
    void buildTree();
    QTreeWidgetItem* addNode(QTreeWidgetItem* parent, const QString& key, const QString& text,
                             std::int32_t secId);
    // The selected part's section and caption; nullptr (the message shown) when none.
    quillon::clsRptSection* selectedSection(QTreeWidgetItem* node, QString& caption);
    bool validateName(bool shortName);
    // The code of the printer named in cboPrinter (an installed printer
    // missing from Printers is entered there first); 0 when it has none.
    std::int16_t printerCode();
    void copyControls(std::int16_t printerCode);
    void markUnsaved();
    void childClosed(const DesignerOutcome& o);

    ui::FormFields fields_;
    std::shared_ptr<quillon::clsRptMain> main_;
    quillon::RptReportPtr report_;
    quillon::RptPaintPtr paint_;
    quillon::RptDefinitionKey key_;
    std::optional<quillon::RptDefinitionKey> outerDefinition_;  // of a header dialog this one was opened over
    bool registered_ = false;
    quillon::clsRptIPrint* iprint_ = nullptr;
    bool draft_ = false;
    std::string loadedPrinter_;
    std::vector<std::int32_t> nodeSections_;
    SizeBox width_, height_;
    std::string caption_;
    bool filling_ = false;
    bool unsaved_ = false;
    bool saved_ = false;
    int nAction_ = 2;
};

}  // namespace kd::designer
