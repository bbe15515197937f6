/*
 * Builds the entry form for commission receipts kept in Comm_Recv and opens it on a blank new
 * receipt. fetch() turns a stored receipt into a row for the bound boxes, while the scheme travels
 * beside the row in schemeShown_ until shown() puts it in the combo. On saving, store() gathers
 * the receipt from the row, the combo and the boxes, and relies on check() having accepted those
 * boxes first.
 */
#include <commission/extra_comm_form.h>

#include <commission/comm_maintenance.h>
#include <commission/extra_commission.h>

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/recordfilter.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_listcodes.h>
#include <kd/data/tables.h>
#include <masters/account_parts.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>

#include <QComboBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace kd::commission {

namespace {

// The scheme list has an empty field name, unlike the other entries, which is why the scheme is
// loaded and saved by hand in shown() and store().
const ui::FormDesc& extraCommForm()
{
    static const ui::FormDesc d = ui::FormDesc(data::tables::Comm_Recv())
                                      .section({}, 1)
                                      .list("", "Scheme", "cmbScheme", {"NSC", "KVP", "PPF", "RD", "FD", "MIS"})
                                      .field("Acnt_No", "Account No", "txtAcntNo")
                                      .field("Depo_Date", "Deposit Date", "mhdDepoDate", ui::EntryKind::Date)
                                      .field("Depo_Amt", "Deposit Amt.", "mhrDepoAmt", ui::EntryKind::Money)
                                      .field("Recv_Date", "Comm. Recv. Date", "mhdCommRecvDate", ui::EntryKind::Date)
                                      .field("Recv_Amt", "Comm. Recv. Amt", "mhrCommRecvAmt", ui::EntryKind::Money);
    return d;
}

// An amount as the box holds it: blank, a plain number or the box's own
// grouping of it; separators anywhere else make no amount.
std::optional<dao::Currency> amountOf(const widgets::RealBox& box)
{
    // Blank text counts as zero, not as a bad amount, so each caller decides whether zero is
    // acceptable.
    const QString text = box.text().trimmed();
    if (text.isEmpty()) return dao::Currency();
    const std::optional<double> v = box.value();
    if (!v) return std::nullopt;
    // Text with commas must match the box's own grouping exactly. If "1,2345" reads as 12345,
    // regrouping gives a different text and there is no amount; "12345" without commas skips this
    // test.
    if (text.contains(QLatin1Char(',')) && text != widgets::RealBox::grouped(*v, box.Decimals())) return std::nullopt;
    return box.currency();
}

// The result is always false, so check() can show the message, move the focus and fail in one
// return.
bool refuse(QWidget* box, const std::string& message)
{
    widgets::MsgBox(message);
    box->setFocus();
    return false;
}

}  // namespace

frmExtraCommRecv::frmExtraCommRecv(QWidget* parent) : ui::EntryForm(parent)
{
    setObjectName("frmExtraCommRecv");
    QVBoxLayout* top = fields_.build(this, extraCommForm());
    cmbScheme_ = fields_.get<QComboBox>("cmbScheme");
    // A scheme may be typed as well as picked.
    cmbScheme_->setEditable(true);
    cmbScheme_->setCurrentIndex(-1);
    // Typing and picking both change the edit text, so this one signal marks the form changed for
    // either. Setting the text from code, as shown() does, fires it too.
    connect(cmbScheme_, &QComboBox::editTextChanged, this, [this] { binder().setChanged(true); });
    top->addLayout(buttonRow());
}

// Runs while the members and the base form still exist; they are destroyed only after this body
// ends.
frmExtraCommRecv::~frmExtraCommRecv() { releaseControls(); }

void frmExtraCommRecv::prepare(Setup& s)
{
    s.caption = "Irregular Commission Addition";
    s.what = "The commission receipt";
    s.db = kd::gdbPos;
    s.table = kd::gdbPos.openRecordset("Comm_Recv", dao::RecordsetType::Table);
    s.table.setIndex("O_COMM_ID");
    // Code and name share one index and one field, so a receipt is found by Comm_Idno either way.
    s.codeIndex = s.nameIndex = "O_COMM_ID";
    s.codeField = s.nameField = "Comm_Idno";
    // The toolbar pages over the irregular receipts only.
    s.filterId = data::ListFilterId::ExtraCommission;
    s.modeInCaption = false;
    s.closeAfterOk = true;
    if (!toolBar()) setToolBar(masters::MainEditToolBar());
    fields_.bind(binder());
}

// Other keys are dropped here and never reach the base form.
void frmExtraCommRecv::ProcessEditMove(const std::string& key)
{
    if (key == "AddNew" || key == "MoveFirst" || key == "MovePrev" || key == "MoveNext" || key == "MoveLast")
        ui::EntryForm::ProcessEditMove(key);
}

dao::RowValues frmExtraCommRecv::fetch(std::int32_t code, bool add)
{
    dao::RowValues row{{"Acnt_No", std::string()}, {"Depo_Date", dao::Null}, {"Depo_Amt", dao::Null},
                       {"Recv_Date", dao::Null}, {"Recv_Amt", dao::Null}};
    // Cleared before the early return, so a new receipt does not inherit the scheme of the one
    // shown before.
    schemeShown_.clear();
    if (add) return row;
    if (const std::optional<ExtraCommReceipt> r = readExtraCommReceipt(kd::gdbPos, code)) {
        schemeShown_ = data::rules::GetSchemeName(r->scheme);
        row["Acnt_No"] = r->acntNo;
        // Without a deposit date the column keeps the Null set above.
        if (r->depoDate) row["Depo_Date"] = *r->depoDate;
        row["Depo_Amt"] = r->depoAmt;
        row["Recv_Date"] = r->recvDate;
        row["Recv_Amt"] = r->recvAmt;
    }
    return row;
}

void frmExtraCommRecv::shown()
{
    cmbScheme_->setCurrentIndex(cmbScheme_->findText(QString::fromStdString(schemeShown_)));
    // Must follow the index change, which rewrites the edit text. A scheme missing from the list
    // gives index -1, and this line still shows its name.
    cmbScheme_->setEditText(QString::fromStdString(schemeShown_));
}

bool frmExtraCommRecv::check()
{
    auto* recvDate = fields_.get<widgets::DateBox>("Recv_Date");
    auto* recvAmt = fields_.get<widgets::RealBox>("Recv_Amt");
    auto* depoDate = fields_.get<widgets::DateBox>("Depo_Date");
    auto* depoAmt = fields_.get<widgets::RealBox>("Depo_Amt");
    if (!recvDate->date()) return refuse(recvDate, "Invalid Commission Receiving Date");
    if (receivedAfterToday(*recvDate->date())) return refuse(recvDate, kExtraRecvAfterToday);
    const std::optional<dao::Currency> recv = amountOf(*recvAmt);
    // A blank box yields zero and is refused here, whereas a blank deposit amount passes below as
    // zero.
    if (!recv || *recv <= dao::Currency()) return refuse(recvAmt, "Invalid Commission Receiving Amount");
    // A deposit date or amount may be left blank, but what is typed must be one.
    if (!depoDate->isBlank() && !depoDate->date()) return refuse(depoDate, "Invalid Deposit Date");
    if (!amountOf(*depoAmt)) return refuse(depoAmt, "Invalid Deposit Amount");
    return true;
}

std::int32_t frmExtraCommRecv::store(const dao::RowValues& row, bool add)
{
    ExtraCommReceipt r;
    r.scheme = data::rules::GetSchemeCode(cmbScheme_->currentText().trimmed().toStdString());
    const auto acnt = row.find("Acnt_No");
    r.acntNo = acnt == row.end() || acnt->second.isNull() ? std::string() : acnt->second.toString();
    r.depoDate = fields_.get<widgets::DateBox>("Depo_Date")->date();
    // The amounts and the receiving date are dereferenced without a test because check() has
    // already refused the values that would leave them empty.
    r.depoAmt = *amountOf(*fields_.get<widgets::RealBox>("Depo_Amt"));
    r.recvDate = *fields_.get<widgets::DateBox>("Recv_Date")->date();
    r.recvAmt = *amountOf(*fields_.get<widgets::RealBox>("Recv_Amt"));
    try {
        // Code 0 stands for a new receipt; an edit passes the code of the current one.
        return saveExtraCommReceipt(kd::gdbPos, r, add ? 0 : currentCode(), currentAgencyRules().agntSno);
    } catch (const ExtraCommRefused& e) {
        ui::refuseSave(e.what());
    }
}

void frmExtraCommRecv::remove(std::int32_t code) { deleteExtraCommReceipt(kd::gdbPos, code); }

frmExtraCommRecv* newExtraCommForm()
{
    auto* form = new frmExtraCommRecv;
    form->openAdd(false, true);
    return form;
}

}  // namespace kd::commission
