#pragma once
// The properties of one text item of a layout: its text, alignment, font,
// colours, border, position and print flags. The painters open it on the
// item when a text is inserted (add) or its properties are asked for (edit);
// only OK changes the item.

#include <designer/item_dialogs.h>
#include <designer/item_flags.h>
#include <designer/units.h>
#include <ui/formdesc.h>

#include <QDialog>
#include <QString>

#include <cstdint>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace quillon {
class clsRptField;
}

namespace kd::designer {

// The longest text an item takes, and the message that names it.
inline constexpr int kTextItemMaxChars = 254;

class frmRptTextFld : public QDialog {
public:
    enum Mode : std::uint8_t { Add = 1, Edit = 2 };

    explicit frmRptTextFld(QWidget* parent = nullptr);
    ~frmRptTextFld() override;

    // Opens the dialog modally on the item; true after OK, which alone
    // writes the text, alignment, font, colours, border, position and
    // print flags into it (the field-set mask is never changed).
    static bool PopUp(std::uint8_t inAddorEdit, quillon::clsRptField& item, QWidget* parent = nullptr);

    // The steps of an opening (PopUp and tests).
    void Load(std::uint8_t inAddorEdit, const quillon::clsRptField& item);
    bool Result() const { return result_; }
    void WriteBack(quillon::clsRptField& item) const;

    // What the user does.
    void cmdFont_Click();
    void cmdBackColor_Click();
    void cmdOk_Click();
    void cmdCancel_Click();

    QPlainTextEdit* txtTextField = nullptr;
    QComboBox* cboAlign = nullptr;
    QLabel* lblSampleField = nullptr;
    QLabel* lblControlColor = nullptr;
    QCheckBox* chkPrintable = nullptr;
    QCheckBox* chkBackColor = nullptr;
    QCheckBox* chkBorder = nullptr;
    QLineEdit* mhXPos = nullptr;
    QLineEdit* mhYpos = nullptr;
    QPushButton* cmdBackColor = nullptr;
    QPushButton* cmdFont = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;
    const ui::FormFields& fields() const { return fields_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showSample();
    void backColorToggled(bool on);

    ui::FormFields fields_;
    std::uint8_t mode_ = Add;
    std::int32_t mask_ = 0;
    ItemFont font_;
    std::int32_t backColour_ = 0xFFFFFF;
    TwipValue left_, top_;
    // What OK gives the item.
    QString text_;
    int align_ = 0;
    bool hasBack_ = false;
    bool border_ = false;
    float leftTwips_ = 0, topTwips_ = 0;
    ItemFlags flags_;
    bool result_ = false;
};

}  // namespace kd::designer
