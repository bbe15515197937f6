#pragma once
// The item grid of one section (frmRptSectionEdit): every item of the
// section is a row (type, position, size, name, alignment and font) edited
// in place, in inches, centimetres or millimetres. An accepted row goes into
// its item at once, a row typed on the last line becomes a new item, a
// deleted row leaves the section; Cancel (or the close box) puts the section
// back exactly as it came. Items are read and written through the engine's
// item property table, so a position the user did not edit keeps its stored
// twips exactly.

// moc cannot read the C++20 library headers these pull in; it needs only the names.
#ifndef Q_MOC_RUN
#include <designer/designer.h>
#endif

#include <ui/formdesc.h>

#include <QDialog>
#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QPushButton;

namespace quillon {
class clsRptField;
class clsRptSection;
}  // namespace quillon

namespace kd::ui {
class EntryGrid;
class OptionGroup;
}  // namespace kd::ui

namespace kd::designer {

// The item types the grid's type list offers, in its order.
struct SectionGridType {
    std::int16_t code;
    const char* name;
};
const std::vector<SectionGridType>& sectionGridTypes();

class frmRptSectionEdit : public QDialog {
    Q_OBJECT
public:
    explicit frmRptSectionEdit(QWidget* parent = nullptr);
    ~frmRptSectionEdit() override;

    // Loads the section and shows the window modally; the outcome is 1 and
    // modified after Ok, 2 and not modified otherwise (the section then
    // exactly as it came). Mode 4 is view only.
    DesignerOutcome PopUp(std::uint8_t vnAddorEdit, std::int16_t vnRptID, std::int32_t vnRptSubID,
                          std::int16_t vnRptUserID, quillon::clsRptSection& voRptSection, const QString& vsSectionName);
    // PopUp's loading, without showing the window.
    void Load(std::uint8_t vnAddorEdit, std::int16_t vnRptID, std::int32_t vnRptSubID, std::int16_t vnRptUserID,
              quillon::clsRptSection& voRptSection, const QString& vsSectionName);
    DesignerOutcome outcome() const { return {nAction_, bSaved_}; }

    // The unit of positions and sizes: 0 inches, 1 centimetres, 2 millimetres.
    int unit() const { return unit_; }
    // As a click on that unit's option button; false when the row in
    // editing was refused (the unit then stays).
    bool chooseUnit(int index);

    ui::EntryGrid* grid() const { return grid_; }
    const ui::FormFields& fields() const { return fields_; }

    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdDeleteRow_Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    struct Kept {
        std::shared_ptr<quillon::clsRptField> item;
        std::shared_ptr<quillon::clsRptField> values;  // the item as it came
        std::string key;
    };
    void fillRows();
    dao::RowValues rowOf(int row, const quillon::clsRptField& item) const;
    ui::RowVerdict checkRow(const dao::RowValues& values) const;
    void storeRow(int row, const dao::RowValues& values);
    void writeItem(int row, quillon::clsRptField& item, const dao::RowValues& values) const;
    void putBack();
    // Asks before leaving with changes; false: stay.
    bool mayClose();
    void finish(int action);

    ui::FormFields fields_;
    ui::EntryGrid* grid_ = nullptr;
    ui::OptionGroup* units_ = nullptr;
    QPushButton* cmdOK_ = nullptr;

    quillon::clsRptSection* section_ = nullptr;
    std::vector<Kept> kept_;
    // The item of each row (the grid's rows but the last, blank one).
    std::vector<std::shared_ptr<quillon::clsRptField>> rowItems_;
    std::vector<QString> fonts_;
    int unit_ = 0;
    std::int16_t nAction_ = 2;
    bool bSaved_ = false;
    bool bChanged_ = false;
    bool closing_ = false;
};

}  // namespace kd::designer
