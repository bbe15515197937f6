/*
 * Asks for a family or subscriber, an e-mail address, and whether the address goes into the
 * address book or serves one message. The constructor fills the combo from people_ row for row, so
 * the combo's index is also the index into people_. okay() checks the input, writes to the address
 * book if asked, and then leaves the result in address and stored for whoever opened the dialog.
 */
#include <letters/frm_mail_new_entry.h>

#include <letters/frm_mail_properties.h>

#include <widgets/messages.h>

#include <kd/data/databases.h>

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kd::letters {

frmMailNewEntry::frmMailNewEntry(MailContactKind kind, QWidget* parent) : QDialog(parent), kind_(kind)
{
    setObjectName(QStringLiteral("FrameNew"));
    setWindowTitle(QStringLiteral("New"));
    const bool families = kind == MailContactKind::Families;
    auto* g = new QGridLayout(this);
    g->addWidget(new QLabel(families ? QStringLiteral("Select the Family:") : QStringLiteral("Select the Subscriber:"),
                            this),
                 0, 0);
    cmbSubscriber = new QComboBox(this);
    g->addWidget(cmbSubscriber, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("E-mail Address:"), this), 1, 0);
    txtEmail = new QLineEdit(this);
    g->addWidget(txtEmail, 1, 1);
    auto* put = new QGroupBox(QStringLiteral("Put this entry"), this);
    auto* pl = new QVBoxLayout(put);
    optMessageOnly = new QRadioButton(QStringLiteral("In this message only"), put);
    optContacts = new QRadioButton(QStringLiteral("In the Contacts"), put);
    pl->addWidget(optMessageOnly);
    pl->addWidget(optContacts);
    optContacts->setChecked(true);
    g->addWidget(put, 2, 0, 1, 2);
    cmdOk = new QPushButton(QStringLiteral("&Ok"), this);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(cmdOk);
    row->addWidget(cmdCancel);
    g->addLayout(row, 3, 0, 1, 2);
    // Cancel takes Enter until a name is picked; the index handler below then hands the default to
    // Ok.
    cmdCancel->setDefault(true);

    try {
        // A failed read leaves people_ empty. The dialog still opens, but with no name to pick
        // okay() stops at its first check.
        people_ = mailContacts(gdbAgent, kind_, false);
    } catch (const std::exception& ex) {
        widgets::MsgBox(std::string("The address book could not be read: ") + ex.what(), widgets::msgbox::Exclamation,
                        "Address Book");
    }
    for (const MailContact& c : people_) cmbSubscriber->addItem(QString::fromStdString(c.name), c.serial);
    // Qt selects the first row added to an empty combo, so the choice is cleared to make the user
    // pick. The handlers are connected after this and do not see the reset.
    cmbSubscriber->setCurrentIndex(-1);
    connect(cmbSubscriber, &QComboBox::currentIndexChanged, this, [this](int i) { cmdOk->setDefault(i >= 0); });
    connect(cmdOk, &QPushButton::clicked, this, [this] { okay(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmMailNewEntry::okay()
{
    const int picked = cmbSubscriber->currentIndex();
    if (picked < 0) {
        widgets::MsgBox(kind_ == MailContactKind::Families ? "Select the Name of Family."
                                                           : "Select the Name of subscriber.",
                        widgets::msgbox::Information);
        cmbSubscriber->setFocus();
        return;
    }
    const std::string typed = txtEmail->text().trimmed().toStdString();
    if (typed.empty()) {
        widgets::MsgBox("Please enter the e-mail address", widgets::msgbox::Information);
        txtEmail->setFocus();
        return;
    }
    // For this message only, None is passed and the field's length limit does not apply.
    if (!mailAddressStorable(typed, optContacts->isChecked() ? kind_ : MailContactKind::None)) {
        txtEmail->setFocus();
        return;
    }
    if (optContacts->isChecked()) {
        const MailContact& who = people_[static_cast<std::size_t>(picked)];
        // The helper has already told the user why it failed; the dialog stays open with the typed
        // text.
        if (!storeMailAddressTelling(kind_, who, typed)) return;
        // Filled after a successful write, so it is not set for an address that was refused.
        stored = MailContact{who.serial, who.name, typed};
    }
    address = typed;
    accept();
}

}  // namespace kd::letters
