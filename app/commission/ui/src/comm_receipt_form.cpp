/*
 * Takes the details of a commission receipt for PPF, RD or SAS business and prints it to the
 * screen. The boxes are built from one shared description and fetched again by name, so the names
 * in the description and in the accessors must agree. A press of Print copies the boxes into a
 * CommReceipt, checks that copy, settles the report layout and prints the same copy. A step that
 * fails ends the press with false.
 */
#include <commission/comm_receipt_form.h>

#include <commission/rpt_comm_receipt.h>

#include <ui/entry_checks.h>
#include <ui/fitform.h>
#include <ui/rptparams.h>

#include <widgets/busycursor.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>

#include <dao/clock.h>
#include <quillon/rpt_ids.h>

#include <QComboBox>
#include <QMdiSubWindow>
#include <QShowEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <memory>

namespace kd::commission {

namespace {

const ui::FormDesc& receiptDesc()
{
    // Built on the first call and shared by later forms; nothing changes it afterwards.
    static const ui::FormDesc d = [] {
        ui::FormDesc f;
        // The order of the "Commission on" list matters: receipt() casts the chosen index straight
        // to ReceiptBusiness, so PPF is 0, RD is 1 and SAS is 2. Reordering the list without the
        // enum would print the wrong business.
        f.section({}, 4)
            .field({}, "Date of receipt", "mhDate", ui::EntryKind::Date).span(2)
            .field({}, "Voucher No.", "txtVNo").span(2)
            .field({}, "Received from", "txtReceivedFrom").span(4)
            .field({}, "Subject", "txtSubject").span(4)
            .list({}, "Commission on", "cmbACType", {"PPF", "RD", "SAS"}).span(2)
            .field({}, "Deposited Amount", "txtDepoAmount").span(2)
            .field({}, "TDS/SR-", "txtTDS").span(2)
            .button("cmdPrint", "&Print").span(2);
        return f;
    }();
    return d;
}

}  // namespace

FrmCommReceipt_IPTD_PPF_RD_SAS::FrmCommReceipt_IPTD_PPF_RD_SAS(QWidget* parent) : QWidget(parent)
{
    setObjectName("FrmCommReceipt_IPTD_PPF_RD_SAS");
    setWindowTitle(kCommReceiptCaption);
    layout_.report = kRptCommReceipt;
    layout_.keepFirst = true;
    QVBoxLayout* top = fields_.build(this, receiptDesc());
    top->addStretch();
    mhDate()->setNoDateMessage("Please enter the Date of receipt as dd/mm/yyyy.");
    mhDate()->setDate(dao::Date::today());
    cmbACType()->setCurrentIndex(0);
    connect(cmdPrint(), &QPushButton::clicked, this, [this] { printReceipt(); });
}

widgets::DateBox* FrmCommReceipt_IPTD_PPF_RD_SAS::mhDate() const { return fields_.get<widgets::DateBox>("mhDate"); }
QLineEdit* FrmCommReceipt_IPTD_PPF_RD_SAS::text(const char* name) const { return fields_.get<QLineEdit>(name); }
QComboBox* FrmCommReceipt_IPTD_PPF_RD_SAS::cmbACType() const { return fields_.get<QComboBox>("cmbACType"); }
QPushButton* FrmCommReceipt_IPTD_PPF_RD_SAS::cmdPrint() const { return fields_.get<QPushButton>("cmdPrint"); }

void FrmCommReceipt_IPTD_PPF_RD_SAS::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Qt also sends show events when the window system restores a window. Those and later shows
    // are passed over, so a size or place the user has set is kept.
    if (fitted_ || e->spontaneous()) return;
    fitted_ = true;
    ui::FitFormAtLoad(this);
    // At the top of the main window's area, out of the way of what it covers.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) frame->move(frame->x(), 0);
}

CommReceipt FrmCommReceipt_IPTD_PPF_RD_SAS::receipt() const
{
    CommReceipt r;
    r.date = mhDate()->date();
    r.voucherNo = text("txtVNo")->text().toStdString();
    r.receivedFrom = text("txtReceivedFrom")->text().toStdString();
    r.subject = text("txtSubject")->text().toStdString();
    // A combo with nothing chosen has index -1, which is no business; it is raised to 0, the first
    // entry.
    r.business = static_cast<ReceiptBusiness>(std::max(0, cmbACType()->currentIndex()));
    r.amountText = text("txtDepoAmount")->text().toStdString();
    r.tds = text("txtTDS")->text().toStdString();
    return r;
}

bool FrmCommReceipt_IPTD_PPF_RD_SAS::printReceipt()
{
    const CommReceipt r = receipt();
    // Shared by reference between the check and the callback for an agreement, so once the user
    // has agreed, a further run of CheckCommReceipt is told so.
    bool agreedSmall = false;
    const bool ok = ui::settleChecks<ReceiptField>(
        [&] { return CheckCommReceipt(r, agreedSmall); }, [&](const ReceiptRefusal&) { agreedSmall = true; },
        [this](ReceiptField f) {
            QWidget* box = f == ReceiptField::Date ? static_cast<QWidget*>(mhDate()) : text("txtDepoAmount");
            box->setFocus();
            // Selecting the text lets the next key replace the refused value. The cast gives null
            // for a box that is not a line edit, which then gets the focus alone.
            if (auto* edit = qobject_cast<QLineEdit*>(box)) edit->selectAll();
        });
    if (!ok) return false;
    const std::shared_ptr<ui::RptEngine> engine = ui::providedRptEngine();
    if (!engine) {
        widgets::MsgBox("The report engine is not ready.", widgets::msgbox::OKOnly | widgets::msgbox::Critical);
        return false;
    }
    quillon::clsRptID id;
    // The layout is settled before the report is made, since settle fills in the id that print
    // needs. A false here ends the press with no message from this method.
    if (!layout_.settle(*engine, id, this)) return false;
    // The values as they stand at this press: a business changed after a
    // check prints at the new one's rate.
    auto report = std::make_shared<clsPrCommReceipt>(CommReceiptParams(r));
    quillon::clsRptPrintParams params;
    params.bPrintToScreen = true;
    widgets::BusyCursor busy;
    try {
        // A failure while printing is told to the user here and does not travel out into Qt's
        // event loop, which is not made to carry exceptions.
        engine->print(report, id, params);
    } catch (const std::exception& e) {
        widgets::MsgBox(std::string("The commission receipt could not be printed.\n") + e.what(),
                        widgets::msgbox::OKOnly | widgets::msgbox::Critical);
        return false;
    }
    return true;
}

// The form belongs to the parent given; with a null parent the caller must delete it.
FrmCommReceipt_IPTD_PPF_RD_SAS* newCommReceiptForm(QWidget* parent)
{
    return new FrmCommReceipt_IPTD_PPF_RD_SAS(parent);
}

}  // namespace kd::commission
