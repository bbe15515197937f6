#pragma once
// The field item dialog: which field of the report's field list an item of
// a section prints, and its width, format, alignment, position, font,
// colours, border and print flags. It edits a plain item: the item (and the
// width in characters) is written only after Ok, when the opening method
// returns true; Cancel or the close box leave them exactly as they were.

#include <designer/item_dialogs.h>
#include <designer/units.h>

#include <ui/formdesc.h>

#include <quillon/rpt_model.h>

#include <QDialog>

#include <cstdint>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;

namespace quillon {
class clsRptIPrint;
}

namespace kd::designer {

// One entry of a section's field list.
struct FieldListEntry {
    std::int32_t fieldId = 0;
    std::string name;
    std::string text;
    std::int16_t type = 0;
    std::int16_t subReportId = 0;
    std::int32_t setMask = 0;
    bool confirm = false;
};

// The entries the shipped definition of report `rptId` offers in section
// `sectionId`, read from the report-definition file `file` (read-only):
// data rows with their own type, a run-time row replaced by the report
// class's run-time fields (user-defined, field id 0), sorted by name in
// character order. A file whose list has no names gives its texts as names.
std::vector<FieldListEntry> readFieldDefineList(const std::string& file, std::int16_t rptId,
                                                std::int16_t sectionId, quillon::clsRptIPrint* report);
// The entries sorted by name, character codes compared (upper case first).
void sortFieldDefineList(std::vector<FieldListEntry>& entries);

class frmRptFldDefine : public QDialog {
    Q_OBJECT
public:
    explicit frmRptFldDefine(QWidget* parent = nullptr);

    // A new item of the section: font and position come from `item`, the
    // rest starts empty. True after Ok, `item` and `widthChars` written then.
    static bool PopUpAdd(std::int16_t nRptID, std::int32_t nRptSubID, std::int16_t nRptUserID,
                         quillon::clsRptIPrint* report, std::int16_t nSectionID, quillon::clsRptField& item,
                         int& widthChars, QWidget* parent = nullptr);
    // An existing item, shown as it is (`widthChars`: its width in characters).
    static bool PopUpEdit(std::int16_t nRptID, std::int32_t nRptSubID, std::int16_t nRptUserID,
                          quillon::clsRptIPrint* report, std::int16_t nSectionID, quillon::clsRptField& item,
                          int& widthChars, QWidget* parent = nullptr);

    // The opening both methods run: the field list read (from the open
    // agency's report file) and the controls filled. `mode` 1 adds, any
    // other value edits. The dialog is not shown.
    void prepare(std::uint8_t mode, std::int16_t nRptID, std::int16_t nSectionID, quillon::clsRptIPrint* report,
                 const quillon::clsRptField& item, int widthChars);
    // As prepare, with the field list given.
    void prepare(std::uint8_t mode, std::vector<FieldListEntry> list, const quillon::clsRptField& item,
                 int widthChars);

    // True after a successful Ok; then the edited item and width.
    bool accepted() const { return accepted_; }
    const quillon::clsRptField& result() const { return result_; }
    int resultWidth() const { return resultWidth_; }
    const std::vector<FieldListEntry>& fieldList() const { return list_; }

    const ui::FormFields& fields() const { return fields_; }
    QComboBox* nameBox() const;
    QLabel* swatch() const { return swatch_; }

    // The handlers, as the controls call them.
    void cmdOk_Click();
    void cmdCancel_Click();
    void cmdFont_Click();
    void cmdBackColor_Click();
    void chkBackColor_Click();
    void chkBorder_Click();
    void ssdbFieldName_CloseUp(int index);
    void ssdbFieldName_Validate();
    void mhXPos_LostFocus();
    void mhYpos_LostFocus();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    static bool popUp(std::uint8_t mode, std::int16_t nRptID, std::int16_t nSectionID, quillon::clsRptIPrint* report,
                      quillon::clsRptField& item, int& widthChars, QWidget* parent);
    void choose(int index);
    void refreshPrintable();
    void showSwatch();
    void checkPosition(QLineEdit* box);
    bool isValidEntry(double& left, double& top, int& width);
    QLineEdit* line(const char* name) const;

    ui::FormFields fields_;
    QLabel* swatch_ = nullptr;
    std::vector<FieldListEntry> list_;
    quillon::clsRptField item_;  // as it came in
    ItemFont font_;
    bool swatchOpaque_ = false;
    std::int32_t swatchColour_ = kItemWindowColour;
    bool swatchBorder_ = false;
    TwipValue left_;
    TwipValue top_;
    int chosen_ = -1;  // index of the entry chosen in this dialog
    QString settledName_;  // the name box's text when it was last settled
    bool accepted_ = false;
    quillon::clsRptField result_;
    int resultWidth_ = 0;
};

}  // namespace kd::designer
