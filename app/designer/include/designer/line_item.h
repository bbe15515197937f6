#pragma once
// frmRptLine: the property dialog of line, box and picture items, of a
// table to be drawn as lines, and of several items at once. One instance
// serves one opening: each opening method builds its mode's description,
// shows the dialog modally and writes back only after Ok (returning true).
// Cancel or closing the window leaves every argument as it came.

#include <designer/item_dialogs.h>
#include <designer/table_lines.h>
#include <designer/item_flags.h>
#include <designer/units.h>

#include <quillon/rpt_model.h>

#include <QColor>
#include <QDialog>
#include <QImage>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;

namespace quillon {
class clsRptMain;
}

namespace kd::ui {
class FormFields;
}

namespace kd::designer {

class frmRptLine : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Line, Shape, Image, Table, Multi };

    explicit frmRptLine(QWidget* parent = nullptr);
    ~frmRptLine() override;

    // A line item: from (iFldXPos, iFldYPos) by (iFldXLen, iFldYLen), its
    // style (BorderStyle 0..3) and print flags; `lineWidth` is the drawn
    // width (the painter's, not stored in the item), in and out.
    bool PopUp(quillon::clsRptField& line, std::int16_t& lineWidth);
    // A box item: position, size, border colour (lForeColor), fill
    // (lBackColor, -1 none) and print flags.
    bool PopUpShape(quillon::clsRptField& box);
    // A picture item: its picture (sFldText the image code, sFldName the
    // image name, objPicture), position, size and print flags. Pictures
    // added in the dialog are stored only by Ok, all in one transaction.
    // niAddorEditMode 1 (new item) and 2 (edit) behave alike.
    bool PopUpImageEx(std::int32_t niAddorEditMode, quillon::clsRptField& picture);
    bool PopUpTable(DrawTableValues& table);
    bool PopUpMultiSelect(std::int32_t vbFldSetMask, MultiItemValues& values);

    // The report engine the picture mode reads and stores pictures through
    // (default: the open agency's).
    void setRptMain(std::shared_ptr<quillon::clsRptMain> main) { main_ = std::move(main); }

    Mode mode() const { return mode_; }
    const ui::FormFields& fields() const;

private:
    struct Swatch {
        QFrame* frame = nullptr;
        QLabel* code = nullptr;
        QColor colour = Qt::white;
        bool solid = false;
    };
    struct Picture {
        QString key;   // "c" + code; "n" + number for a picture not stored yet
        QString name;  // its tag
        QImage image;
        QString file;  // a picture not stored yet: the file it comes from
    };

    bool build(Mode mode);
    bool run();
    QLineEdit* edit(const char* name) const;
    QCheckBox* tick(const char* name) const;
    QComboBox* list(const char* name) const;
    void makeSwatch(Swatch& s, const char* holder, const char* frameName, const char* codeName);
    void paintSwatch(Swatch& s, bool showCode);
    // A shown position or size; false (with its message) when it is no number
    // or out of the 16-bit twips range.
    void showTwips(const char* box, double twips);
    bool takeTwips(const char* box, const char* label, double& out);

    void lineOk();
    void shapeOk();
    void imageOk();
    void tableOk();
    void multiOk();
    void pickBorderColour();
    void backColourTicked();
    void pickBackColour();
    void multiColourTicked(bool fore);
    void pickMultiColour(bool fore);
    void pickMultiFont();
    bool loadImageList();
    void imageChosen();
    void addImage();
    void openPictureFile();
    void pictureNameEntered();
    bool pictureFileFits(const QString& file);
    bool preview(const QString& file);
    bool storeAddedPictures();

    Mode mode_ = Mode::Line;
    std::unique_ptr<ui::FormFields> fields_;
    std::shared_ptr<quillon::clsRptMain> main_;
    bool result_ = false;

    // Working values of the opening.
    quillon::clsRptField item_;
    std::int16_t lineWidth_ = 1;
    ItemFlags flags_;
    std::vector<std::pair<std::string, TwipValue>> shown_;  // by box name
    QColor border_;
    Swatch fill_;
    Swatch fore_;
    Swatch back_;
    std::vector<Picture> pictures_;
    int nextAdded_ = 0;
    QString imageCode_;
    QString imageName_;
    QImage picture_;
    DrawTableValues table_;
    MultiItemValues multi_;
    std::int32_t multiMask_ = 0;
};

}  // namespace kd::designer
