/*
 * Shows one contact's name and address, lets the address be changed, and holds the two helpers
 * that check and store an address and explain a failure themselves. edit() swaps the label for the
 * text box; okay() then passes the text through mailAddressStorable() and
 * storeMailAddressTelling() before closing. The new-entry dialog calls the same helpers, so both
 * dialogs show the same messages.
 */
#include <letters/frm_mail_properties.h>

#include <letters/mail_address.h>

#include <widgets/messages.h>

#include <kd/data/databases.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kd::letters {

bool mailAddressStorable(const std::string& address, MailContactKind kind)
{
    if (!mailAddressIsValid(address)) {
        widgets::MsgBox("E-mail address you specify must be wrong.", widgets::msgbox::Exclamation, "E-mail Address");
        return false;
    }
    if (kind == MailContactKind::None) return true;
    // 0 means the limit is unknown. A failure to read it skips the length test and leaves a
    // refusal to the write itself.
    int size = 0;
    try {
        size = mailAddressFieldSize(gdbAgent, kind);
    } catch (const std::exception&) {
        size = 0;
    }
    // QString counts UTF-16 units, while the std::string holds UTF-8 bytes: an é is one here but
    // two there.
    if (size > 0 && static_cast<int>(QString::fromStdString(address).size()) > size) {
        widgets::MsgBox("The address book keeps addresses of at most " + std::to_string(size) +
                            " characters: this one cannot be stored.",
                        widgets::msgbox::Exclamation, "E-mail Address");
        return false;
    }
    return true;
}

frmMailProperties::frmMailProperties(MailContactKind kind, const MailContact& p, QWidget* parent)
    : QDialog(parent), person(p), kind_(kind)
{
    setObjectName(QStringLiteral("FrameProperties"));
    setWindowTitle(QStringLiteral("Properties"));
    auto* g = new QGridLayout(this);
    g->addWidget(new QLabel(kind == MailContactKind::Families ? QStringLiteral("Family name:")
                                                              : QStringLiteral("Subscriber name:"),
                            this),
                 0, 0);
    txtProName = new QLineEdit(QString::fromStdString(person.name), this);
    txtProName->setReadOnly(true);
    g->addWidget(txtProName, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("E-Mail:"), this), 1, 0);
    lblEmail = new QLabel(QString::fromStdString(person.email), this);
    txtProEmail = new QLineEdit(QString::fromStdString(person.email), this);
    txtProEmail->hide();
    g->addWidget(lblEmail, 1, 1);
    g->addWidget(txtProEmail, 2, 1);
    cmdEdit = new QPushButton(QStringLiteral("&Edit"), this);
    cmdOk = new QPushButton(QStringLiteral("&Ok"), this);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    auto* row = new QHBoxLayout;
    row->addWidget(cmdEdit);
    row->addStretch(1);
    row->addWidget(cmdOk);
    row->addWidget(cmdCancel);
    g->addLayout(row, 3, 0, 1, 2);
    cmdCancel->setDefault(true);
    connect(cmdEdit, &QPushButton::clicked, this, [this] { edit(); });
    connect(cmdOk, &QPushButton::clicked, this, [this] { okay(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmMailProperties::edit()
{
    lblEmail->hide();
    txtProEmail->show();
    txtProEmail->setFocus();
    cmdOk->setDefault(true);
    // The disabled button doubles as the flag by which okay() knows that editing began.
    cmdEdit->setEnabled(false);
}

void frmMailProperties::okay()
{
    const std::string typed = txtProEmail->text().trimmed().toStdString();
    // Without an edit and a real change nothing is written, and Ok simply closes.
    if (!cmdEdit->isEnabled() && typed != person.email) {
        // An empty box skips the check, so clearing the text stores an empty address.
        if (!typed.empty() && !mailAddressStorable(typed, kind_)) return;
        if (!storeMailAddressTelling(kind_, person, typed)) return;
        // Updated after the write, so person keeps the old address when storing fails.
        person.email = typed;
    }
    accept();
}

// Returns true for a row written. A false from the store means the contact is gone, an exception
// that the write failed; each gets its own message, so callers simply stop.
bool storeMailAddressTelling(MailContactKind kind, const MailContact& who, const std::string& address)
{
    try {
        if (storeMailAddress(gdbAgent, kind, who.serial, address)) return true;
        widgets::MsgBox(who.name + " is no longer in the agency's data: the address was not stored.",
                        widgets::msgbox::Exclamation, "Address Book");
    } catch (const std::exception& ex) {
        widgets::MsgBox(std::string("The e-mail address could not be stored: ") + ex.what(), widgets::msgbox::Critical,
                        "Address Book");
    }
    return false;
}

}  // namespace kd::letters
