/*
 * Edits one address book contact in a window of its own, for a new entry or an existing one. fill
 * loads a BookEntry into the controls; ok checks the name and category, then writes through the
 * shared AddressBook. Control signals raise bModified, which decides whether ok has anything to
 * write and whether closing asks about saving. The Ok button, the Cancel button and the window's
 * own close all end in closeEvent, which reports the outcome held in action_ through ProcessOver.
 */
#include <diary/frm_add_dry.h>

#include <ui/libmisc.h>
#include <ui/lookups.h>

#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <kd/data/agency_tables.h>

#include <dao/error.h>

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kd::diary {

namespace {

const ui::FormDesc& addDryDesc()
{
    // Built once and reused for every window. The control names are the keys the constructor looks
    // up, so a rename has to be made in both places.
    static const ui::FormDesc d = ui::FormDesc(data::agencyTable("TEMPADD"))
                                      .section({}, 2)
                                      .field("", "Name", "txtIndvName").size(30)
                                      .field("", {}, "txtIndvPostNm").size(5).beside()
                                      .field("", "Address", "txtIndvAdd0").size(40).span(2)
                                      .field("", {}, "txtIndvAdd1").size(40).span(2).indented()
                                      .field("", {}, "txtIndvAdd2").size(40).span(2).indented()
                                      .field("", {}, "txtIndvAdd3").size(40).span(2).indented()
                                      .field("", "Phone (Off. )", "txtIndvPhnO").size(20)
                                      .field("", "(Res.)", "txtIndvPhnR").size(20)
                                      .field("", "Mobile", "txtMobile").size(20)
                                      .field("", "Email ", "txtEmail").size(30)
                                      .field("", "Reference", "txtRef").size(40).span(2)
                                      .codeList("", "Category", "QDBCategory", 42)
                                      .field("", {}, "lblCat").readOnly().beside()
                                      .field("", "DOB", "DTDOB", ui::EntryKind::Date)
                                      .field("", "DOM", "DTDOM", ui::EntryKind::Date);
    return d;
}

void addDryInfo(const std::string& text)
{
    widgets::MsgBox(text, widgets::msgbox::Information, widgets::kProgramTitleCaps);
}

}  // namespace

frmAddDry::frmAddDry(std::shared_ptr<AddressBook> book, QWidget* parent) : QWidget(parent), book_(std::move(book))
{
    setObjectName("frmAddDry");
    setWindowTitle("Address Book");
    // An accepted close deletes the window, so nobody may keep using a pointer to it after that.
    setAttribute(Qt::WA_DeleteOnClose);
    ui::installFormBehaviour(this, [this] {
        if (ok()) close();
    });
    QVBoxLayout* top = fields_.build(this, addDryDesc());
    txtIndvName = fields_.get<QLineEdit>("txtIndvName");
    txtIndvPostNm = fields_.get<QLineEdit>("txtIndvPostNm");
    for (int i = 0; i < 4; ++i) txtIndvAdd[i] = fields_.get<QLineEdit>("txtIndvAdd" + std::to_string(i));
    txtIndvPhnO = fields_.get<QLineEdit>("txtIndvPhnO");
    txtIndvPhnR = fields_.get<QLineEdit>("txtIndvPhnR");
    txtMobile = fields_.get<QLineEdit>("txtMobile");
    txtEmail = fields_.get<QLineEdit>("txtEmail");
    txtRef = fields_.get<QLineEdit>("txtRef");
    QDBCategory = fields_.get<widgets::QDBCombo>("QDBCategory");
    DTDOB = fields_.get<widgets::DateBox>("DTDOB");
    DTDOM = fields_.get<widgets::DateBox>("DTDOM");
    // The row's own category, set by the book; a plain label, not a box.
    auto* catBox = fields_.get<QLineEdit>("lblCat");
    if (catBox) catBox->hide();
    lblCat = new QLabel(this);
    lblCat->setObjectName("lblCat");
    lblCat->hide();

    // Every category but the new-entry marker and "All".
    ui::fillCombo(QDBCategory, ui::codeList(42), [](dao::Recordset& rs) {
        // Codes 0 and 1 are left out, as is kAddCatAll; 2 is the lowest code that can be listed.
        const int code = rs.value("Help_Code").toLong();
        return code > 1 && code != kAddCatAll;
    });

    auto* buttons = new QHBoxLayout;
    cmdOk = new QPushButton("&Ok", this);
    cmdOk->setObjectName("cmdOk");
    cmdCancel = new QPushButton("&Cancel", this);
    cmdCancel->setObjectName("cmdCancel");
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    top->addLayout(buttons);

    // textChanged also fires when code sets the text, so fill raises the flag too and has to clear
    // it afterwards.
    for (QLineEdit* e : {txtIndvName, txtIndvPostNm, txtIndvPhnO, txtIndvPhnR, txtMobile, txtEmail, txtRef})
        connect(e, &QLineEdit::textChanged, this, [this] { markModified(); });
    for (QLineEdit* e : txtIndvAdd)
        connect(e, &QLineEdit::textChanged, this, [this] {
            markModified();
            EnableAddressLines();
        });
    for (widgets::DateBox* d : {DTDOB, DTDOM}) connect(d, &QLineEdit::textChanged, this, [this] { markModified(); });
    connect(QDBCategory, &widgets::QDBCombo::Changed, this, [this] { markModified(); });
    connect(cmdOk, &QPushButton::clicked, this, [this] {
        if (ok()) close();
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        action_ = 2;
        close();
    });
    EnableAddressLines();
    bModified = false;
}

frmAddDry::~frmAddDry() = default;

// The window title carries the role. It must be kNewContactCaption before ok runs for an add; with
// another title ok changes the entry numbered iIndvSno.
bool frmAddDry::isAddRole() const { return windowTitle() == kNewContactCaption; }

void frmAddDry::markModified() { bModified = true; }

void frmAddDry::EnableAddressLines()
{
    // A line is open once the one above holds anything; a closed line keeps its text.
    for (int i = 1; i < 4; ++i) txtIndvAdd[i]->setEnabled(!txtIndvAdd[i - 1]->text().isEmpty());
}

void frmAddDry::fill(const BookEntry& e)
{
    QDBCategory->setValue(dao::Variant(e.category));
    // A category missing from the list, such as code 1, has no row to match, so its text is shown
    // instead.
    if (!QDBCategory->IsMatched()) QDBCategory->setText(QString::fromStdString(book_->categoryText(e.category)));
    // Keeps the category the entry came with, so ok can compare it with the one chosen later.
    lblCat->setText(QString::number(e.category));
    iIndvSno = e.sno;
    txtIndvName->setText(QString::fromStdString(e.name));
    txtIndvPostNm->setText(QString::fromStdString(e.postN));
    for (int i = 0; i < 4; ++i) txtIndvAdd[i]->setText(QString::fromStdString(e.add[static_cast<std::size_t>(i)]));
    txtIndvPhnO->setText(QString::fromStdString(e.phnO));
    txtIndvPhnR->setText(QString::fromStdString(e.phnR));
    txtMobile->setText(QString::fromStdString(e.mobil));
    txtEmail->setText(QString::fromStdString(e.email));
    txtRef->setText(QString::fromStdString(e.reference));
    DTDOB->setDate(e.dob);
    DTDOM->setDate(e.dom);
    // Must stay last: the assignments above have raised the flag through their signals, and a
    // freshly loaded entry counts as unchanged.
    bModified = false;
}

// Returns true when the window may close, whether the entry was written or had no changes. On
// false the window stays open and a message has said why.
bool frmAddDry::ok()
{
    const bool add = isAddRole();
    const auto text = [](QLineEdit* e) { return e->text().toStdString(); };
    // A new entry has no number yet, so 0 is passed in its place.
    if (const std::string r = book_->nameRefusal(text(txtIndvName), text(txtIndvPostNm), add ? 0 : iIndvSno);
        !r.empty()) {
        addDryInfo(r);
        return false;
    }
    const int chosen = QDBCategory->LongValue();
    if (chosen < 0) {
        widgets::MsgBox("Please Select Category", widgets::msgbox::Critical, widgets::kProgramTitleCaps);
        return false;
    }
    // The name and category checks come first, so they apply to an unchanged entry as well. From
    // here an unchanged entry passes with no write, no ModifiedEver and action_ left as it was.
    if (!bModified) return true;
    // An empty label means fill has not run, as with a blank new entry; -1 then stands for no
    // earlier category.
    const int shown = lblCat->text().isEmpty() ? -1 : lblCat->text().toInt();
    if (const std::string r = categoryRefusal(shown, chosen); !r.empty()) {
        widgets::MsgBox(r, widgets::msgbox::OKOnly, widgets::kProgramTitleCaps);
        // The client's changes are dropped: closing asks nothing more.
        if (r == kClientKeptElsewhere) bModified = false;
        return false;
    }
    BookEntry e;
    e.sno = add ? 0 : iIndvSno;
    e.name = text(txtIndvName);
    e.postN = text(txtIndvPostNm);
    for (int i = 0; i < 4; ++i) e.add[static_cast<std::size_t>(i)] = text(txtIndvAdd[i]);
    e.phnO = text(txtIndvPhnO);
    e.phnR = text(txtIndvPhnR);
    e.mobil = text(txtMobile);
    e.email = text(txtEmail);
    e.reference = text(txtRef);
    e.category = chosen;
    e.dob = DTDOB->date();
    e.dom = DTDOM->date();
    try {
        // Keeps the number writeContact returns, so the window refers to the entry just written.
        iIndvSno = book_->writeContact(e, add);
    } catch (const std::exception& ex) {
        // Nothing written; the entries stay for another try.
        widgets::MsgBox(ex.what(), widgets::msgbox::Critical, widgets::kProgramTitleCaps);
        return false;
    }
    // Reached only after a successful write. Clearing bModified below lets the close that follows
    // go through without the save question.
    emit ModifiedEver();
    action_ = 1;
    bModified = false;
    return true;
}

// Cancel sets action_ to 2 before coming here, yet edits still raise the question. Answering Yes
// with a good save turns it into 1, while No drops the edits and reports 2.
void frmAddDry::closeEvent(QCloseEvent* e)
{
    if (bModified) {
        if (widgets::MsgBox("Do you want to save changes ?", widgets::msgbox::YesNo, widgets::kProgramTitleCaps) ==
                widgets::msgbox::Yes &&
            !ok()) {
            // A refused save keeps the window and what was typed, to be put right.
            e->ignore();
            return;
        }
        bModified = false;
    }
    if (!closing_) {
        // Set before the signal goes out, so a listener that closes the window again does not get
        // ProcessOver a second time.
        closing_ = true;
        emit ProcessOver(action_);
    }
    e->accept();
}


}  // namespace kd::diary
