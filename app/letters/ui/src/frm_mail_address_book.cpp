/*
 * Lets the user pick people from the address book as recipients for one of the composer's three
 * address lines, To, Cc or Bcc. The dialog keeps no lists of its own: it changes the composer's
 * names and recipients directly, and refill then rebuilds the list boxes from them. A picked
 * person moves from the names to the recipients, and moves back when removed. Only the line given
 * by the mode is enabled, and served() is its index throughout. The composer's text box itself
 * changes only when okay writes the addresses into it.
 */
#include <letters/frm_mail_address_book.h>

#include <letters/frm_mail_new_entry.h>
#include <letters/frm_mail_properties.h>
#include <letters/frm_rpt_compose.h>
#include <letters/mail_address.h>

#include <widgets/messages.h>

#include <kd/data/databases.h>

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

#include <algorithm>

namespace kd::letters {

namespace {

const char* const kAbookTitle = "Address Book";

}  // namespace

// The composer is held by reference and must outlive the dialog.
frmMailAddressBook::frmMailAddressBook(frmRptCompose& composer, std::uint8_t mode, QWidget* parent)
    : QDialog(parent), composer_(composer), mode_(mode)
{
    setObjectName(QStringLiteral("FrameTo"));
    setWindowTitle(QStringLiteral("Address Book"));
    auto* g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("Type Name or select from list:"), this), 0, 0);
    txtname = new QLineEdit(this);
    g->addWidget(txtname, 1, 0);
    LstName = new QListWidget(this);
    g->addWidget(LstName, 2, 0, 3, 1);
    const char* addCaptions[3] = {"T&o: ->", "&Cc: ->", "&Bcc: ->"};
    const char* listNames[3] = {"lstEMailTo", "lstEmailCc", "lstEMailBcc"};
    // Index 0 is To, 1 is Cc and 2 is Bcc, here and in the composer's recipients; captions, boxes
    // and vectors all depend on this order.
    for (int i = 0; i < 3; ++i) {
        addButtons[i] = new QPushButton(QString::fromLatin1(addCaptions[i]), this);
        lists[i] = new QListWidget(this);
        lists[i]->setObjectName(QString::fromLatin1(listNames[i]));
        removeButtons[i] = new QPushButton(QStringLiteral("<<--"), this);
        g->addWidget(addButtons[i], 2 + i, 1, Qt::AlignTop);
        g->addWidget(lists[i], 2 + i, 2);
        g->addWidget(removeButtons[i], 2 + i, 3, Qt::AlignTop);
        const bool on = i == served();
        addButtons[i]->setEnabled(on);
        lists[i]->setEnabled(on);
        removeButtons[i]->setEnabled(on);
        // The buttons of all three rows lead to the same methods, which act on the served list.
        // That works because the other two rows are disabled.
        connect(addButtons[i], &QPushButton::clicked, this, [this] { addSelected(); });
        connect(removeButtons[i], &QPushButton::clicked, this, [this] { removeSelected(); });
        connect(lists[i], &QListWidget::itemDoubleClicked, this, [this] { removeSelected(); });
    }
    cmdNew = new QPushButton(QStringLiteral("&New..."), this);
    cmdProperties = new QPushButton(QStringLiteral("P&roperties"), this);
    cmdSendMail = new QPushButton(QStringLiteral("Send &Mail"), this);
    cmdOkFr = new QPushButton(QStringLiteral("Ok"), this);
    cmdCancelFr = new QPushButton(QStringLiteral("Cancel"), this);
    auto* row = new QHBoxLayout;
    for (QPushButton* b : {cmdNew, cmdProperties, cmdSendMail}) row->addWidget(b);
    row->addStretch(1);
    row->addWidget(cmdOkFr);
    row->addWidget(cmdCancelFr);
    g->addLayout(row, 5, 0, 1, 4);
    // Enter in the name box therefore presses Ok; it does not add the name found.
    cmdOkFr->setDefault(true);
    // Without a kind of contact there is no directory to add a person to or to show one from.
    const bool people = composer_.contactKind() != MailContactKind::None;
    cmdNew->setEnabled(people);
    cmdProperties->setEnabled(people);

    connect(txtname, &QLineEdit::textChanged, this, [this](const QString& t) { search(t); });
    connect(LstName, &QListWidget::itemDoubleClicked, this, [this] { addSelected(); });
    connect(cmdNew, &QPushButton::clicked, this, [this] { openNew(); });
    connect(cmdProperties, &QPushButton::clicked, this, [this] { openProperties(); });
    connect(cmdSendMail, &QPushButton::clicked, this, [this] { sendToSelected(); });
    connect(cmdOkFr, &QPushButton::clicked, this, [this] { okay(); });
    connect(cmdCancelFr, &QPushButton::clicked, this, &QDialog::reject);

    RightClickBoxName = new QMenu(this);
    RightClickBoxName->setObjectName(QStringLiteral("RightClickBoxName"));
    const char* toCaptions[3] = {"      To ->", "      Cc ->", "      Bcc ->"};
    RightClickBoxName->addAction(QStringLiteral("      Properties"), this, [this] { openProperties(); });
    RightClickBoxName->addAction(QStringLiteral("      New"), this, [this] { openNew(); })->setEnabled(people);
    // The menu offers just the served line, so its caption is chosen by the same index.
    RightClickBoxName->addAction(QString::fromLatin1(toCaptions[served()]), this, [this] { addSelected(); });
    RightClickBox = new QMenu(this);
    RightClickBox->setObjectName(QStringLiteral("RightClickBox"));
    RightClickBox->addAction(QStringLiteral("      Remove"), this, [this] { removeSelected(); });
    RightClickBox->addAction(QStringLiteral("      Properties"), this, [this] { openRecipientProperties(); });
    RightClickBox->addAction(QStringLiteral("      Send Mail"), this, [this] { sendToSelected(); });
    // Qt delivers mouse presses to a list's viewport but key presses to the list itself. The
    // recipient lists need the filter on both, for their menu and for the "." key; the name list
    // needs only the mouse.
    LstName->viewport()->installEventFilter(this);
    for (QListWidget* l : lists) {
        l->viewport()->installEventFilter(this);
        l->installEventFilter(this);
    }
    refill();
    txtname->setFocus();
}

bool frmMailAddressBook::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        // "." in a recipient list takes its selected entry out.
        const auto* key = static_cast<QKeyEvent*>(event);
        // Returning true keeps the key from the list, which would otherwise use it for its own
        // search by typing.
        if (key->text() == QLatin1String(".") && watched == lists[served()]) {
            removeSelected();
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        QListWidget* list = nullptr;
        for (QListWidget* l : {LstName, lists[0], lists[1], lists[2]})
            if (watched == l->viewport()) list = l;
        if (list && press->button() == Qt::RightButton) {
            // Only over an entry chosen already: a right press chooses nothing.
            QListWidgetItem* it = list->currentItem();
            // The two recipient lists not served have no menu.
            const bool inUse = list == LstName || list == lists[served()];
            if (inUse && it && it->isSelected())
                (list == LstName ? RightClickBoxName : RightClickBox)->popup(press->globalPosition().toPoint());
            // Swallowed even when no menu opens; passed on, the press would let the list change
            // its selection.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Fills the boxes in exactly the order of the composer's vectors, so a row number is also the
// index into the vector. The other methods rely on this, so each change to names or recipients
// must be followed by a call here. Clearing the boxes also drops the selection.
void frmMailAddressBook::refill()
{
    LstName->clear();
    for (const MailContact& c : composer_.names) {
        auto* it = new QListWidgetItem(QString::fromStdString(c.name), LstName);
        it->setData(Qt::UserRole, c.serial);
    }
    for (int i = 0; i < 3; ++i) {
        lists[i]->clear();
        for (const MailRecipient& r : composer_.recipients[i]) lists[i]->addItem(QString::fromStdString(r.address));
    }
}

// Selects the first name that starts with the typed text, ignoring case. When typing on finds no
// match, the last hit stays selected: "ra" may find a name and "rax" leaves it chosen. Shortening
// the text clears the selection first. An emptied box matches any name and so selects the first
// row.
void frmMailAddressBook::search(const QString& text)
{
    if (text.size() < prevSearchLen_) LstName->clearSelection();
    for (int i = 0; i < LstName->count(); ++i) {
        if (LstName->item(i)->text().startsWith(text, Qt::CaseInsensitive)) {
            LstName->setCurrentRow(i);
            break;
        }
    }
    prevSearchLen_ = static_cast<int>(text.size());
}

void frmMailAddressBook::addSelected()
{
    QListWidgetItem* it = LstName->currentItem();
    // Both tests are needed: after clearSelection in search the list still has a current item,
    // though it is no longer selected.
    if (!it || !it->isSelected()) {
        widgets::MsgBox("No item(s) selected for adding to the Recipients list.", widgets::msgbox::Exclamation,
                        kAbookTitle);
        return;
    }
    const int row = LstName->row(it);
    const MailContact picked = composer_.names[static_cast<std::size_t>(row)];
    // The address as stored now, of this very person (not of a namesake).
    std::optional<MailContact> now;
    try {
        now = mailContactBySerial(gdbAgent, composer_.contactKind(), picked.serial);
    } catch (const std::exception& ex) {
        widgets::MsgBox(std::string("The address book could not be read: ") + ex.what(), widgets::msgbox::Exclamation,
                        kAbookTitle);
        return;
    }
    // The person may have been deleted, or have lost the address, since the names were loaded; the
    // lists then stay as they are.
    if (!now || now->email.empty()) {
        widgets::MsgBox(picked.name + " has no e-mail address any more.", widgets::msgbox::Exclamation, kAbookTitle);
        return;
    }
    // The stored name and address are used, not those loaded earlier. Taking the entry out of the
    // names afterwards keeps the same person from being picked twice.
    composer_.recipients[served()].push_back({now->email, now->serial, now->name});
    composer_.names.erase(composer_.names.begin() + row);
    refill();
}

void frmMailAddressBook::removeSelected()
{
    QListWidget* list = lists[served()];
    const int row = list->currentRow();
    if (row < 0 || !list->currentItem()->isSelected()) return;
    auto& served_ = composer_.recipients[served()];
    // A copy, because the entry is erased on the next line and still needed after that.
    const MailRecipient r = served_[static_cast<std::size_t>(row)];
    served_.erase(served_.begin() + row);
    // Serial 0 marks an address without a stored person, as openNew may add; it has no place among
    // the names and simply goes.
    if (r.serial != 0) {
        auto& names = composer_.names;
        const MailContact back{r.serial, r.name, r.address};
        // Finds the place by name and then by serial, so namesakes keep a fixed order. This binary
        // search is right only while the names are sorted by that same rule.
        names.insert(std::upper_bound(names.begin(), names.end(), back,
                                      [](const MailContact& a, const MailContact& b) {
                                          return a.name != b.name ? a.name < b.name : a.serial < b.serial;
                                      }),
                     back);
    }
    refill();
}

// Adds the recipients to what the composer's box already holds, leaving typed text in front. If
// the box holds A and the recipients are A and B, A is skipped and the result is "A , B". A blank
// box takes the first address without a separator.
void frmMailAddressBook::okay()
{
    // Must stand in the order To, Cc, Bcc to agree with served().
    QLineEdit* boxes[3] = {composer_.txtTo, composer_.TxtCc, composer_.txtBcc};
    QLineEdit* box = boxes[served()];
    std::string text = box->text().toStdString();
    const auto already = splitMailAddresses(text);
    for (const MailRecipient& r : composer_.recipients[served()]) {
        // An address the box holds already would reach its owner twice.
        const bool there = std::any_of(already.begin(), already.end(), [&](const std::string& a) {
            return QString::fromStdString(a).compare(QString::fromStdString(r.address), Qt::CaseInsensitive) == 0;
        });
        if (there) continue;
        text = QString::fromStdString(text).trimmed().isEmpty() ? r.address : text + " , " + r.address;
    }
    box->setText(QString::fromStdString(text));
    accept();
}

void frmMailAddressBook::openNew()
{
    frmMailNewEntry dlg(composer_.contactKind(), this);
    if (dlg.exec() != QDialog::Accepted) return;
    // Serial 0 stands unless the dialog stored the person, whose serial and name are then taken
    // over. Either way the entry goes straight to the recipients, not to the names.
    MailRecipient r{dlg.address, 0, {}};
    if (dlg.stored) r = {dlg.address, dlg.stored->serial, dlg.stored->name};
    composer_.recipients[served()].push_back(r);
    refill();
}

// A selected name comes before a selected recipient. With neither, serial stays 0 and
// openPropertiesOf shows its message.
void frmMailAddressBook::openProperties()
{
    std::int32_t serial = 0;
    if (QListWidgetItem* it = LstName->currentItem(); it && it->isSelected()) {
        serial = composer_.names[static_cast<std::size_t>(LstName->row(it))].serial;
    } else if (QListWidgetItem* r = lists[served()]->currentItem(); r && r->isSelected()) {
        serial = composer_.recipients[served()][static_cast<std::size_t>(lists[served()]->row(r))].serial;
    }
    openPropertiesOf(serial);
}

// Serves the recipients' own menu and so looks only at that list; openProperties would prefer a
// name still selected on the left.
void frmMailAddressBook::openRecipientProperties()
{
    std::int32_t serial = 0;
    if (QListWidgetItem* r = lists[served()]->currentItem(); r && r->isSelected())
        serial = composer_.recipients[served()][static_cast<std::size_t>(lists[served()]->row(r))].serial;
    openPropertiesOf(serial);
}

void frmMailAddressBook::openPropertiesOf(std::int32_t serial)
{
    std::optional<MailContact> person;
    // With serial 0 the database is not asked, and the user gets the same message as for a person
    // no longer found.
    if (serial != 0) {
        try {
            person = mailContactBySerial(gdbAgent, composer_.contactKind(), serial);
        } catch (const std::exception& ex) {
            widgets::MsgBox(std::string("The address book could not be read: ") + ex.what(),
                            widgets::msgbox::Exclamation, kAbookTitle);
            return;
        }
    }
    if (!person) {
        widgets::MsgBox("The Properties dialog box could not be displayed.To display the Properties dialog box, you "
                        "must select exactly one item.",
                        widgets::msgbox::Exclamation, "Properties Dialog Box!!!");
        return;
    }
    frmMailProperties dlg(composer_.contactKind(), *person, this);
    if (dlg.exec() != QDialog::Accepted) return;
    // The lists show the address as stored now.
    for (MailContact& c : composer_.names)
        if (c.serial == dlg.person.serial) c.email = dlg.person.email;
    // Goes through all three lines, not just the served one, since a person may be a recipient in
    // several. Entries with serial 0 belong to no stored person and keep their address.
    for (auto& list : composer_.recipients)
        for (MailRecipient& r : list)
            if (r.serial == dlg.person.serial) r.address = dlg.person.email;
    refill();
}

void frmMailAddressBook::sendToSelected()
{
    QListWidget* list = lists[served()];
    const int row = list->currentRow();
    // The row is tested before currentItem is used, since an empty list has row -1 and no current
    // item.
    if (row < 0 || !list->currentItem()->isSelected()) {
        widgets::MsgBox("No item(s) selected for adding to the Recipients list.", widgets::msgbox::Exclamation,
                        kAbookTitle);
        return;
    }
    // Only the selected recipient's address is passed on; the recipients themselves are not
    // changed here.
    composer_.sendToOne(composer_.recipients[served()][static_cast<std::size_t>(row)].address);
}

}  // namespace kd::letters
