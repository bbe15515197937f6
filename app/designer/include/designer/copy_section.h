#pragma once
// The copy-section dialog: carries the items of the section being painted
// into sections of other stored definitions (copy: merge, with the user's
// choice of overwriting fonts and positions of items already there), or
// replaces one page part (report/page headers and footers) of chosen
// definitions with them. A tree of candidates on the left, the chosen
// targets on the right; Ok writes all targets in one transaction.
//
// The definition open in the report header dialog is never offered: its Ok
// would write its model back over the copied items.

#include <QDialog>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace quillon {
class clsRptIPrint;
class clsRptReport;
class clsRptSection;
}  // namespace quillon

namespace kd::ui {
class FormFields;
}

namespace kd::designer {

// The page part a replace works on: its Reports column and its name.
struct CopySectionPart {
    std::string column;
    std::string name;
};
// The part `sectionId` is of the report; none for a detail or group section.
std::optional<CopySectionPart> copySectionPartOf(const quillon::clsRptReport& report, std::int16_t sectionId);

class frmRptCopySection : public QDialog {
    Q_OBJECT
public:
    explicit frmRptCopySection(QWidget* parent = nullptr);
    ~frmRptCopySection() override;

    // Copy mode, modal. True when an Ok wrote to the file (the dialog stays
    // open after each Ok; Cancel closes it).
    bool PopUp(quillon::clsRptIPrint* voRptIPrint, quillon::clsRptSection& voRptSection, std::int16_t vRptId,
               std::int32_t vRptSubId, std::int16_t vRptUserID);
    // Replace mode, modal, for a report or page header or footer; any other
    // section is refused with a message and the dialog is not shown.
    bool PopupReplaceSection(quillon::clsRptIPrint* voRptIPrint, const quillon::clsRptReport& voRptReport,
                             quillon::clsRptSection& voRptSection, std::int16_t vRptId, std::int32_t vRptSubId,
                             std::int16_t vRptUserID, std::int16_t vRptSectionID);

    // The openings without the modal wait: set the mode and fill the tree
    // (false: refused, nothing shown). The modal methods run these.
    bool prepareCopy(quillon::clsRptIPrint* voRptIPrint, quillon::clsRptSection& voRptSection);
    bool prepareReplace(const quillon::clsRptReport& voRptReport, quillon::clsRptSection& voRptSection,
                        std::int16_t vRptSectionID);

    QTreeWidget* TV1() const { return tv1_; }
    QTreeWidget* LV1() const { return lv1_; }
    QCheckBox* chkFontOverwrite() const { return chkFont_; }
    QCheckBox* chkPositionOverwrite() const { return chkPosition_; }
    QPushButton* cmdOk() const { return cmdOk_; }
    QPushButton* cmdCancel() const { return cmdCancel_; }
    QPushButton* cmdAddAll() const { return cmdAddAll_; }
    QPushButton* cmdRemoveAll() const { return cmdRemoveAll_; }
    QGroupBox* Frame1() const;
    QWidget* fraButton() const { return fraButton_; }
    bool replaceMode() const { return replace_; }
    // An Ok of this opening wrote to the file.
    bool written() const { return written_; }
    // The list's keys ("report sub user section"), top to bottom.
    std::vector<std::string> targetKeys() const;

    // What a double-click on a tree node does: a node without children is
    // listed (once); any other adds nothing.
    void addTarget(QTreeWidgetItem* node);
    void removeTarget(QTreeWidgetItem* entry);
    void cmdAddAll_Click();
    void cmdRemoveAll_Click();
    void cmdOk_Click();
    void sortList(int column);

signals:
    void ProcessOver();

private:
    void fillCopyTargets(quillon::clsRptIPrint* print);
    void fillReplaceTargets();
    QTreeWidgetItem* addTreeNode(const QString& reportKey, const QString& caption, std::int16_t sectionId,
                                 const QString& sectionName);
    bool listed(const QString& key) const;
    void addListEntry(const QString& key, const QString& first, const QString& second);
    void nodeChecked(QTreeWidgetItem* node);

    ui::FormFields* fields_ = nullptr;
    QTreeWidget* tv1_ = nullptr;
    QTreeWidget* lv1_ = nullptr;
    QWidget* fraButton_ = nullptr;
    QCheckBox* chkFont_ = nullptr;
    QCheckBox* chkPosition_ = nullptr;
    QPushButton* cmdOk_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    QPushButton* cmdAddAll_ = nullptr;
    QPushButton* cmdRemoveAll_ = nullptr;

    bool replace_ = false;
    quillon::clsRptSection* section_ = nullptr;
    CopySectionPart part_;
    std::optional<Qt::SortOrder> listOrder_;
    bool written_ = false;
};

}  // namespace kd::designer
