#pragma once
// The certificate rate tables of the rates file, read only: the premature
// payouts by month band ("Prematurity Table View") or the interest and
// commission rates ("Interest/Commission Table View"), of NSC or of KVP
// (IVP reads the KVP tables). The list is read when the Upto box is left;
// once either date has been edited every reading keeps to the two dates.
// The individual index is a subscriber picker's empty shell.

#include <ui/browseview.h>

#include <QWidget>

#include <cstdint>
#include <memory>

namespace kd::widgets {
class QDBCombo;
}

namespace kd::schemes::nsckvp {

// Mode 7: interest and commission rates; any other: premature payouts.
inline constexpr std::uint8_t kNkRateTablesMode = 7;

struct NkRateTablesState;

class frmViewNKIPreMatTable : public ui::BrowseWindow {
    Q_OBJECT
public:
    explicit frmViewNKIPreMatTable(std::uint8_t mode, QWidget* parent = nullptr);
    ~frmViewNKIPreMatTable() override;

    std::uint8_t mode() const { return mode_; }
    // The certificate list and the two date boxes.
    widgets::QDBCombo* certificates() const;
    QWidget* fromBox() const { return filterControl(1, 0); }
    QWidget* uptoBox() const { return filterControl(1, 1); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    frmViewNKIPreMatTable(std::uint8_t mode, std::shared_ptr<NkRateTablesState> state, QWidget* parent);
    std::uint8_t mode_;
    std::shared_ptr<NkRateTablesState> state_;
};

// A new view as a window of the main window (Menu with the mode).
frmViewNKIPreMatTable* showRateTablesView(std::uint8_t mode);

class frmNKIIndIndex : public QWidget {
    Q_OBJECT
public:
    explicit frmNKIIndIndex(QWidget* parent = nullptr);
    // Keeps the mode; shows nothing.
    void Menu(std::uint8_t& inViewVal) { inViewVal_ = inViewVal; }
    std::uint8_t viewValue() const { return inViewVal_; }

private:
    std::uint8_t inViewVal_ = 0;
};

}  // namespace kd::schemes::nsckvp
