/*
 * Asks for a city, a locality or both, with a date range, and hands the choice to the caller. Ok
 * copies the boxes into the kept values and closes only when a city or locality is chosen; Menu
 * runs the dialog and copies those values out. CityLocalityDialog::menu wraps this in a single
 * call whose result says whether the choice counts.
 */
#include <rd/city_locat_input.h>

#include <kd/data/databases.h>
#include <shell/forms.h>
#include <ui/fitform.h>
#include <ui/libmisc.h>
#include <ui/lookups.h>
#include <ui/pickrange.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <QApplication>
#include <QGroupBox>
#include <QPushButton>

namespace kd::schemes::rd {

frmCityLocatInput::frmCityLocatInput(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmCityLocatInput");
    setWindowTitle("RD Locality Wise");
    // The callback puts the two pick rows into the frame; the date boxes and buttons come back in
    // parts and are owned by the dialog's builder, so only pointers are kept.
    const ui::PickRangeParts parts = ui::buildPickRangeDialog(
        this,
        [this](QGroupBox* frame1) {
            city_ = new widgets::QDBCombo(frame1);
            city_->setObjectName("qdbCity");
            locality_ = new widgets::QDBCombo(frame1);
            locality_->setObjectName("qdbLocality");
            ui::addPickRow(frame1, 0, "lblCity", "City", city_);
            ui::addPickRow(frame1, 1, "lblLocality", "Locality", locality_);
        },
        "&Ok", "&Cancel");
    from_ = parts.from;
    upto_ = parts.upto;
    ok_ = parts.ok;
    close_ = parts.close;
    connect(ok_, &QPushButton::clicked, this, &frmCityLocatInput::onOk);
    connect(close_, &QPushButton::clicked, this, [this] {
        keptStatus_ = false;
        reject();
    });

    float factor = 1;
    ui::FitForm(this, shell::mainWindowWidget(), true, true, factor);
    // Codes 0 and 1 of either list are never offered.
    cities_ = ui::fillCombo(city_, ui::codeList(11));
    localities_ = ui::fillCombo(locality_, ui::codeList(12));
    ui::installFormBehaviour(this);
}

frmCityLocatInput::~frmCityLocatInput()
{
    // The lists stay open as long as the dialog does; one that was never opened or is already
    // closed is passed over.
    for (dao::Recordset* r : {&cities_, &localities_})
        if (*r && r->isOpen()) r->close();
    // The remembered focus control may be one of this dialog's boxes, which are about to go.
    ui::setGctlLastFocus(nullptr);
}

void frmCityLocatInput::onOk()
{
    if (!ui::pickRangeDatesReadable({from_, upto_}, this)) return;
    // What the boxes show: one emptied since an earlier Ok gives no date.
    keptFrom_ = from_->date().value_or(dao::Date());
    keptUpto_ = upto_->date().value_or(dao::Date());
    keptCity_ = city_->LongValue();
    keptLocality_ = locality_->LongValue();
    // -1 means nothing chosen. City 5 with locality -1 passes; only both at -1 keep the dialog
    // open.
    if (keptCity_ == -1 && keptLocality_ == -1) {
        keptStatus_ = false;
        widgets::MsgBox("Please, Enter City or Locality. ", widgets::msgbox::OKOnly, widgets::kProgramTitle);
        return;
    }
    keptStatus_ = true;
    accept();
}

// The values are copied out after a cancel too, so the caller must look at status before using
// them.
void frmCityLocatInput::Menu(std::int32_t& city, std::int32_t& locality, dao::Date& from, dao::Date& upto,
                             bool& status)
{
    exec();
    from = keptFrom_;
    upto = keptUpto_;
    city = keptCity_;
    locality = keptLocality_;
    status = keptStatus_;
}

bool CityLocalityDialog::menu(std::int32_t& city, std::int32_t& locality, dao::Date& from, dao::Date& upto)
{
    bool status = false;
    frmCityLocatInput dialog(QApplication::activeWindow());
    dialog.Menu(city, locality, from, upto, status);
    return status;
}

}  // namespace kd::schemes::rd
