#pragma once
// frmCityLocatInput: asks for a city and/or a locality, and a period, before
// the RD account view opens in locality mode.

// moc cannot read the C++20 library headers these pull in.
#ifndef Q_MOC_RUN
#include <dao/dao.h>
#include <masters/view_launchers.h>
#endif

#include <QDialog>

#include <cstdint>

class QPushButton;

namespace kd::widgets {
class DateBox;
class QDBCombo;
}  // namespace kd::widgets

namespace kd::schemes::rd {

class frmCityLocatInput : public QDialog {
    Q_OBJECT
public:
    explicit frmCityLocatInput(QWidget* parent = nullptr);
    ~frmCityLocatInput() override;

    // Shows the dialog modally, then hands back what it kept (-1: no city or
    // locality; zero dates: none taken). The caller acts only when `status`.
    void Menu(std::int32_t& city, std::int32_t& locality, dao::Date& from, dao::Date& upto, bool& status);

    widgets::QDBCombo* qdbCity() const { return city_; }
    widgets::QDBCombo* qdbLocality() const { return locality_; }
    widgets::DateBox* mhdStartDate() const { return from_; }
    widgets::DateBox* mhdEndDate() const { return upto_; }
    QPushButton* cmdOk() const { return ok_; }
    QPushButton* cmdClose() const { return close_; }

private:
    void onOk();

    dao::Recordset cities_, localities_;
    widgets::QDBCombo* city_;
    widgets::QDBCombo* locality_;
    widgets::DateBox* from_;
    widgets::DateBox* upto_;
    QPushButton* ok_;
    QPushButton* close_;
    std::int32_t keptCity_ = -1;
    std::int32_t keptLocality_ = -1;
    dao::Date keptFrom_;
    dao::Date keptUpto_;
    bool keptStatus_ = false;
};

// The dialog as the Views menu's locality launcher asks for it.
class CityLocalityDialog final : public masters::CityLocalityInput {
public:
    bool menu(std::int32_t& city, std::int32_t& locality, dao::Date& from, dao::Date& upto) override;
};

}  // namespace kd::schemes::rd
