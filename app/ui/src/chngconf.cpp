/*
 * Asks whether an address or branch edit is a real change, with an effective date, or only a
 * correction. The answer travels through two globals: the caller sets gbAddrChange and
 * gdAddrChangeDate beforehand, the constructor shows them, and okClicked writes them back once
 * IsValidEntry agrees. Show and Menu run the same dialog modally with different wording and return
 * the exec result. After a cancel both globals are as they were, so a caller must look at the
 * result before acting on them.
 */
#include <ui/chngconf.h>

#include <ui/fitform.h>
#include <ui/libmisc.h>

#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/uihelper.h>

#include <QApplication>
#include <QGroupBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kd::ui {

bool gbAddrChange = false;
dao::Date gdAddrChangeDate;

frmChngConf::frmChngConf(QWidget* parent, bool branchChange) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmChngConf"));
    setWindowTitle(branchChange ? QStringLiteral("Branch Change") : QStringLiteral("Change Address"));
    auto* frame = new QGroupBox(this);
    optnChange = new QRadioButton(branchChange ? QStringLiteral("Branch Transfer") : QStringLiteral("Change in Address"), frame);
    optnNoChange = new QRadioButton(QStringLiteral("Only Correction"), frame);
    auto* fl = new QVBoxLayout(frame);
    fl->addWidget(optnChange);
    fl->addWidget(optnNoChange);
    txtEffDate = new widgets::DateBox(this);
    lblTodayDate2 = new QLabel(this);
    cmdOk = new QPushButton(QStringLiteral("&Ok"), this);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);

    auto* g = new QGridLayout(this);
    g->addWidget(frame, 0, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Effective From"), this), 1, 0);
    g->addWidget(txtEffDate, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Today Date"), this), 2, 0);
    g->addWidget(lblTodayDate2, 2, 1);
    g->addWidget(cmdOk, 3, 0);
    g->addWidget(cmdCancel, 3, 1);

    if (QWidget* main = parent ? parent->window() : nullptr) {
        float factor = 1;
        FitForm(this, main, true, true, factor);
        // Near the top of the main window (1000 twips), not in its middle.
        move(x(), main->mapToGlobal(main->contentsRect().topLeft()).y() + 1000 / 15);
    }

    // The buttons are set before toggled is connected, so the date box has to be enabled or
    // disabled by hand a few lines below.
    optnChange->setChecked(gbAddrChange);
    optnNoChange->setChecked(!gbAddrChange);
    txtEffDate->setDate(gdAddrChangeDate);
    lblTodayDate2->setText(QString::fromStdString(dao::Date::today().toDmy()));
    txtEffDate->setEnabled(optnChange->isChecked());

    connect(optnChange, &QRadioButton::toggled, this, [this](bool on) { txtEffDate->setEnabled(on); });
    // Leaving the date box tells at once when a change has no date.
    connect(txtEffDate, &widgets::DateBox::Validate, this, [this] { IsValidEntry(); });
    connect(cmdOk, &QPushButton::clicked, this, [this] { okClicked(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    installFormBehaviour(this);
}

// Only a change needs a valid date; a correction passes with any content in the date box.
bool frmChngConf::IsValidEntry()
{
    if (optnChange->isChecked() && !txtEffDate->isValidDate()) {
        widgets::goUiHelper().InfoBox(widgets::kProgramTitleCaps, "Blank Date not Allowed");
        return false;
    }
    return true;
}

void frmChngConf::okClicked()
{
    if (!IsValidEntry())
        return;
    // Reached only with a valid entry, so a refused Ok leaves both globals untouched and the
    // dialog open.
    gbAddrChange = optnChange->isChecked();
    // A correction with the date box emptied keeps the caller's date.
    if (const auto d = txtEffDate->date())
        gdAddrChangeDate = *d;
    accept();
}

void frmChngConf::keyPressEvent(QKeyEvent* e)
{
    // Ctrl+Enter, on either Enter key, does the same as the Ok button, validation included; other
    // keys go on to QDialog.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && (e->modifiers() & Qt::ControlModifier)) {
        e->accept();
        okClicked();
        return;
    }
    QDialog::keyPressEvent(e);
}

int frmChngConf::Show(QWidget* parent)
{
    frmChngConf dlg(parent, false);
    return dlg.exec();
}

int frmChngConf::Menu(QWidget* parent)
{
    frmChngConf dlg(parent, true);
    return dlg.exec();
}

}  // namespace kd::ui
