#pragma once
// The "Select Date" dialog between the Views menus and the account views of
// NSC/KVP, RD, PPF, TD, MIS and SCSS: an optional range of dates, then the
// view the caller named opens with the caller's individual or family filter
// and that range, and the dialog goes.

// moc cannot read the C++20 library headers these pull in.
#ifndef Q_MOC_RUN
#include <dao/value.h>
#include <masters/view_launchers.h>
#endif

#include <QDialog>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class QGroupBox;
class QPushButton;

namespace kd::widgets {
class DateBox;
}

namespace kd::kit {
struct FormCall;
}
namespace kd::shell {
using kit::FormCall;
}

namespace kd::schemes::nsckvp {

// The view a code of the dialog opens, by its name in the form table, with
// its Menu arguments; nullopt for a code without a view. Without a range
// `dated` is false and the dates are the zero date.
struct DatedViewCall {
    std::string form;
    std::vector<dao::Variant> args;
};
std::optional<DatedViewCall> datedViewCall(std::uint8_t viewCode, std::int32_t client, bool clientChosen,
                                           std::uint8_t viewType, bool dated, dao::Date from, dao::Date upto);

class frmViewNKIDate : public QDialog {
    Q_OBJECT
public:
    explicit frmViewNKIDate(QWidget* parent = nullptr);
    ~frmViewNKIDate() override;

    // Keeps the caller's view code, individual or family and view type and
    // shows the dialog without waiting.
    void Menu(std::uint8_t viewCode, std::int32_t client, bool clientChosen, std::uint8_t viewType);

    QGroupBox* frmeDate() const { return frame_; }
    widgets::DateBox* txtStartDate() const { return from_; }
    widgets::DateBox* txtEndDate() const { return upto_; }
    QPushButton* cmdShow() const { return show_; }
    QPushButton* cmdCancel() const { return all_; }
    QPushButton* cmdClose() const { return close_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void dateWise();
    void showAll();
    void OpenView(bool dated, dao::Date from, dao::Date upto);

    bool fitted_ = false;
    std::uint8_t viewCode_ = 0;
    std::int32_t client_ = 0;
    bool clientChosen_ = false;
    std::uint8_t viewType_ = 3;
    QGroupBox* frame_;
    widgets::DateBox* from_;
    widgets::DateBox* upto_;
    QPushButton* show_;
    QPushButton* all_;
    QPushButton* close_;
};

// A new dialog for each call, over the main window.
frmViewNKIDate* askViewDates(std::uint8_t viewCode, std::int32_t client, bool clientChosen, std::uint8_t viewType);
// That dialog as the Individual and Family Wise launchers ask for it.
class ViewDatesDialog final : public masters::DateDialog {
public:
    void menu(std::uint8_t viewCode, std::int32_t client, bool clientChosen, std::uint8_t viewType) override
    {
        askViewDates(viewCode, client, clientChosen, viewType);
    }
};
// The form table's launcher: Menu(view code, individual or family, chosen, view type).
void openDateDialogCall(const shell::FormCall& call);

}  // namespace kd::schemes::nsckvp
