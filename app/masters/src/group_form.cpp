#include <masters/agency_forms.h>
#include <masters/services.h>
#include <shell/agency_state.h>

#include "form_helpers.h"

#include <kd/data/common_tables.h>
#include <kd/data/databases.h>
#include <ui/binder.h>
#include <ui/libmisc.h>
#include <ui/uiglobals.h>
#include <widgets/inputboxes.h>
#include <widgets/uihelper.h>

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kd::masters {

using namespace detail;

frmAgntAgrp::frmAgntAgrp(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmAgntAgrp");
    auto mk = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        return e;
    };
    txtGroupName_ = mk("txtGroupName");
    txtFinYearB_ = new widgets::DateBox(this);
    txtFinYearB_->setObjectName("txtFinYearB");
    for (int i = 0; i < 4; ++i) txtAgntAdd_[i] = mk(("txtAgntAdd" + std::to_string(i + 1)).c_str());
    txtAgntPhnO_ = mk("txtAgntPhnO");
    txtAgntPhnR_ = mk("txtAgntPhnR");
    txtAgntPinCd_ = mk("txtAgntPinCd");
    txtAgntMobil_ = mk("txtAgntMobil");
    txtAgntPagNo_ = mk("txtAgntPagNo");
    txtAgntEMail_ = mk("txtAgntEMail");
    txtAgntFaxNo_ = mk("txtAgntFaxNo");

    // The group is an AGENT row: the controls are bound to its columns.
    binder_ = new ui::Binder(this);
    binder_->setTable(data::tblAGENT());
    binder_->bind("Agnt_Name", txtGroupName_);
    binder_->bind("Fin_YearB", txtFinYearB_);
    for (int i = 0; i < 4; ++i) binder_->bind("Agnt_Add" + std::to_string(i + 1), txtAgntAdd_[i]);
    binder_->bind("Agnt_PhnO", txtAgntPhnO_);
    binder_->bind("Agnt_PhnR", txtAgntPhnR_);
    binder_->bind("Agnt_PinCd", txtAgntPinCd_);
    binder_->bind("Agnt_Mobil", txtAgntMobil_);
    binder_->bind("Agnt_PagNo", txtAgntPagNo_);
    binder_->bind("Agnt_EMail", txtAgntEMail_);
    binder_->bind("Agnt_FaxNo", txtAgntFaxNo_);

    auto* head = new QFormLayout;
    head->addRow("Agency Group", txtGroupName_);
    head->addRow("Financial Year Begining", txtFinYearB_);
    SSTab1_ = new QTabWidget(this);
    auto* address = new QWidget;
    auto* al = new QFormLayout(address);
    for (auto* e : txtAgntAdd_) al->addRow("", e);
    al->addRow("Phone (Off)", txtAgntPhnO_);
    al->addRow("(Resi)", txtAgntPhnR_);
    al->addRow("Pin code", txtAgntPinCd_);
    auto* mobile = new QWidget;
    auto* ml = new QFormLayout(mobile);
    ml->addRow("Mobile No", txtAgntMobil_);
    ml->addRow("Pager No", txtAgntPagNo_);
    ml->addRow("E-Mail", txtAgntEMail_);
    ml->addRow("Fax No", txtAgntFaxNo_);
    SSTab1_->addTab(address, "Address");
    SSTab1_->addTab(mobile, "Mobile-EMail");

    auto* ok = new QPushButton("&Ok", this);
    ok->setObjectName("cmdOk");
    ok->setAutoDefault(false);
    auto* cancel = new QPushButton("&Cancel", this);
    cancel->setObjectName("cmdCancel");
    cancel->setAutoDefault(false);
    auto* password = new QPushButton("&Password", this);
    password->setObjectName("cmdPassword");
    password->setAutoDefault(false);
    auto* del = new QPushButton("&Delete", this);
    del->setObjectName("cmdDelete");
    del->setEnabled(false);
    del->hide();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(password);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* top = new QVBoxLayout(this);
    top->addLayout(head);
    top->addWidget(SSTab1_);
    top->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &frmAgntAgrp::cmdOk);
    connect(cancel, &QPushButton::clicked, this, &frmAgntAgrp::cmdCancel);
    connect(password, &QPushButton::clicked, this, &frmAgntAgrp::cmdPassword);
    connect(txtAgntAdd_[0], &QLineEdit::textChanged, this, &frmAgntAgrp::groupCtrls);
    connect(txtAgntAdd_[1], &QLineEdit::textChanged, this, &frmAgntAgrp::groupCtrls);
    connect(txtAgntAdd_[2], &QLineEdit::textChanged, this, &frmAgntAgrp::groupCtrls);
    connect(txtAgntAdd_[0], &QLineEdit::editingFinished, this, [this] {
        if (txtAgntAdd_[0]->text().isEmpty())
            for (int i = 1; i < 4; ++i) txtAgntAdd_[i]->clear();
    });
    connect(txtAgntAdd_[1], &QLineEdit::editingFinished, this, [this] {
        if (txtAgntAdd_[1]->text().isEmpty())
            for (int i = 2; i < 4; ++i) txtAgntAdd_[i]->clear();
    });
    connect(txtAgntPinCd_, &QLineEdit::editingFinished, this, [this] {
        SSTab1_->setCurrentIndex(1);
        txtAgntMobil_->setFocus();
    });

    // Opening for a new group resets the language settings of the agency in hand.
    kd::gbMultiLang = false;
    kd::gbPrHindiName = false;
    binder_->load(dao::RowValues{{"Fin_YearB", finYearBegin(runDate())}});
    setWindowTitle(modeCaption("Group Information", 1));
    groupCtrls();
    if (services().setAgencyMenu) services().setAgencyMenu();
    binder_->setChanged(false);
    SSTab1_->setCurrentIndex(0);
    ui::installFormBehaviour(this);
}

void frmAgntAgrp::groupCtrls()
{
    const bool l1 = !txtAgntAdd_[0]->text().isEmpty();
    const bool l2 = !txtAgntAdd_[1]->text().isEmpty();
    const bool l3 = !txtAgntAdd_[2]->text().isEmpty();
    txtAgntAdd_[1]->setEnabled(l1);
    txtAgntAdd_[2]->setEnabled(l1 && l2);
    txtAgntAdd_[3]->setEnabled(l1 && l2 && l3);
}

GroupRecord frmAgntAgrp::collect() const
{
    const dao::RowValues row = binder_->values();
    auto text = [&](const char* column) { return row.at(column).toString(); };
    GroupRecord g;
    g.name = text("Agnt_Name");
    g.add1 = text("Agnt_Add1");
    g.add2 = text("Agnt_Add2");
    g.add3 = text("Agnt_Add3");
    g.add4 = text("Agnt_Add4");
    g.pinCd = text("Agnt_PinCd");
    g.phnO = text("Agnt_PhnO");
    g.phnR = text("Agnt_PhnR");
    g.mobil = text("Agnt_Mobil");
    g.pagNo = text("Agnt_PagNo");
    g.eMail = text("Agnt_EMail");
    g.faxNo = text("Agnt_FaxNo");
    const dao::Variant fy = row.at("Fin_YearB");
    g.finYearB = fy.isDate() ? fy.toDate() : finYearBegin(runDate());
    return g;
}

bool frmAgntAgrp::changed() const { return binder_->changed(); }

void frmAgntAgrp::cmdOk()
{
    if (!changed()) return;
    if (!txtFinYearB_->date()) {
        infoBox("Financial Year Begining...Invalid Date !");
        txtFinYearB_->setFocus();
        return;
    }
    // The name is checked before the open agency is closed, so a refused
    // name leaves the agency open.
    if (const std::string msg = CheckGroupName(str(txtGroupName_->text()), kd::gdbCommon); !msg.empty()) {
        infoBox(msg);
        return;
    }
    setCursor(Qt::WaitCursor);
    if (services().closeAgency) services().closeAgency();
    // Another workstation may have stored the name meanwhile.
    if (const std::string msg = CheckGroupName(str(txtGroupName_->text()), kd::gdbCommon); !msg.empty()) {
        unsetCursor();
        infoBox(msg);
        accept();
        return;
    }
    try {
        ui::glNewMastCode = StoreGroup(collect(), kd::gdbCommon);
    } catch (const std::exception& e) {
        unsetCursor();
        infoBox("The agency group could not be created; nothing was stored.\n" + describe(e));
        return;
    }
    unsetCursor();
    accept();
}

void frmAgntAgrp::cmdCancel()
{
    if (changed() && !quitConfirm(str(windowTitle()))) return;
    reject();
}

void frmAgntAgrp::cmdPassword()
{
    binder_->setChanged(true);
    askNewPassword();
}

void frmAgntAgrp::done(int result)
{
    ui::setGctlLastFocus(nullptr);
    QDialog::done(result);
    if (services().setAgencyMenu) services().setAgencyMenu();
}

void frmAgntAgrp::keyPressEvent(QKeyEvent* e)
{
    if (okCancelKey(e, [this] { cmdOk(); }, [this] { cmdCancel(); })) return;
    QDialog::keyPressEvent(e);
}

}  // namespace kd::masters
