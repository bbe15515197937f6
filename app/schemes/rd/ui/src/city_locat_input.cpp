#include <rd/city_locat_input.h>

#include <kd/data/databases.h>
#include <shell/forms.h>
#include <ui/fitform.h>
#include <ui/libmisc.h>
#include <ui/lookups.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kd::rd {

namespace {

std::int32_t cityLocatCode(const widgets::QDBCombo* combo)
{
    const dao::Variant v = combo->Value();
    return v.isNull() || v.isEmpty() ? -1 : v.toLong();
}

}  // namespace

frmCityLocatInput::frmCityLocatInput(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmCityLocatInput");
    setWindowTitle("RD Locality Wise");
    auto* frame1 = new QGroupBox(this);
    frame1->setObjectName("Frame1");
    auto* g1 = new QGridLayout(frame1);
    city_ = new widgets::QDBCombo(frame1);
    city_->setObjectName("qdbCity");
    locality_ = new widgets::QDBCombo(frame1);
    locality_->setObjectName("qdbLocality");
    auto* lblCity = new QLabel("City", frame1);
    lblCity->setObjectName("lblCity");
    auto* lblLocality = new QLabel("Locality", frame1);
    lblLocality->setObjectName("lblLocality");
    g1->addWidget(lblCity, 0, 0);
    g1->addWidget(city_, 0, 1);
    g1->addWidget(lblLocality, 1, 0);
    g1->addWidget(locality_, 1, 1);

    auto* frmeDate = new QGroupBox("Date Range", this);
    frmeDate->setObjectName("frmeDate");
    auto* g2 = new QGridLayout(frmeDate);
    from_ = new widgets::DateBox(frmeDate);
    from_->setObjectName("mhdStartDate");
    upto_ = new widgets::DateBox(frmeDate);
    upto_->setObjectName("mhdEndDate");
    auto* lblFrom = new QLabel("From:", frmeDate);
    lblFrom->setObjectName("lblFrom");
    auto* lblUpto = new QLabel("Upto:", frmeDate);
    lblUpto->setObjectName("lblUpto");
    g2->addWidget(lblFrom, 0, 0);
    g2->addWidget(from_, 0, 1);
    g2->addWidget(lblUpto, 0, 2);
    g2->addWidget(upto_, 0, 3);

    ok_ = new QPushButton("&Ok", this);
    ok_->setObjectName("cmdOk");
    ok_->setAutoDefault(false);
    close_ = new QPushButton("&Cancel", this);
    close_->setObjectName("cmdClose");
    close_->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(close_);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(frame1);
    lay->addWidget(frmeDate);
    lay->addLayout(buttons);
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
    for (dao::Recordset* r : {&cities_, &localities_})
        if (*r && r->isOpen()) r->close();
    ui::setGctlLastFocus(nullptr);
}

void frmCityLocatInput::onOk()
{
    // A box without a date keeps what an earlier Ok took.
    if (auto d = from_->date()) keptFrom_ = *d;
    if (auto d = upto_->date()) keptUpto_ = *d;
    keptCity_ = cityLocatCode(city_);
    keptLocality_ = cityLocatCode(locality_);
    if (keptCity_ == -1 && keptLocality_ == -1) {
        keptStatus_ = false;
        widgets::MsgBox("Please, Enter City or Locality. ", widgets::msgbox::OKOnly, widgets::kProgramTitle);
        return;
    }
    keptStatus_ = true;
    accept();
}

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

bool AskCityLocality(std::int32_t& city, std::int32_t& locality, dao::Date& from, dao::Date& upto)
{
    bool status = false;
    frmCityLocatInput dialog(QApplication::activeWindow());
    dialog.Menu(city, locality, from, upto, status);
    return status;
}

}  // namespace kd::rd
