#pragma once
// "Section Properties": a section's height, width, spacing (inches, two
// decimals), attribute, back colour and three switches. The painter passes
// plain values in twips and gets them back only after OK; a size the user
// did not edit comes back exactly as it went in.

#include <designer/units.h>

#include <QDialog>

#include <cstdint>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kd::ui {
class FormFields;
}

namespace kd::designer {

class frmRptSectionProp : public QDialog {
    Q_OBJECT
public:
    explicit frmRptSectionProp(QWidget* parent = nullptr);
    ~frmRptSectionProp() override;

    // Modal; true after OK, and only then are the arguments written. The
    // width is the painter's drawing area, not a stored column.
    bool PopUp(double& inSectionLen, std::int16_t& inSectionWidth, std::int16_t& inSectionSpace,
               std::int32_t& ilSecAttribute, bool& ibBottomAlign, std::int32_t& ilSectionBackColor,
               bool& ibSectionSqueese, bool& ibSecOnSamePg);

    const ui::FormFields& fields() const { return *fields_; }
    void cmdOk();

private:
    bool validateSectionSize();
    void showBackColour(bool on);

    std::unique_ptr<ui::FormFields> fields_;
    QLineEdit* height_ = nullptr;
    QLineEdit* width_ = nullptr;
    QLineEdit* space_ = nullptr;
    QLineEdit* attrib_ = nullptr;
    QCheckBox* chkBackColor_ = nullptr;
    QLabel* swatch_ = nullptr;
    QLabel* colourCode_ = nullptr;
    QPushButton* cmdBackColor_ = nullptr;
    TwipValue heightValue_, widthValue_, spaceValue_;
    std::int32_t swatchColour_ = 0xFFFFFF;

    // What OK took.
    double len_ = 0, width_twips_ = 0, space_twips_ = 0;
    std::int32_t attribValue_ = 0;
};

}  // namespace kd::designer
