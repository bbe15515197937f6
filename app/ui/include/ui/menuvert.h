#pragma once
// frmMenuVert ("Menu Option"): a small modal dialog offering up to eight
// choices as a column of option buttons. The opener fills the captions, the
// title and the preselected choice, calls Menu, and afterwards reads
// gnMenuVertChoice and gbDialogOk.

#include <QDialog>

#include <array>
#include <cstdint>
#include <string>

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace kd::ui {

// Indexes 1 to 8 (0 unused); an empty caption is no choice.
extern std::array<std::string, 9> gsMenuVertCaptions;
extern std::string gsMenuVertTitle;
extern std::uint8_t gnMenuVertChoice;

class frmMenuVert : public QDialog {
    Q_OBJECT
public:
    explicit frmMenuVert(QWidget* parent = nullptr);

    // Hides the choices whose numbers the exclusion text contains ("12"
    // hides 1 and 2), then shows the dialog modally.
    void Menu(const std::string& exclusion);

    QRadioButton* option(int i) const { return options_[static_cast<std::size_t>(i)]; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillCaptions();
    void load();
    void cmdOk_Click();

    std::string exclusion_;
    std::uint8_t choice_ = 0;
    QGroupBox* frame_;
    std::array<QRadioButton*, 9> options_{};
    QPushButton* ok_;
    QPushButton* cancel_;
};

}  // namespace kd::ui
