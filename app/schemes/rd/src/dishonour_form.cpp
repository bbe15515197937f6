/*
 * Lets the user tick RD cheques as dishonoured, date them and post the whole list at once. The
 * constructor builds two filters and a grid, and FillChequeGrid turns the cheques that match the
 * filters into rows. Leaving a filter reloads the rows if its value has changed. Ticks and dates
 * live in the grid model until Ok, when onOk turns the rows into marks and hands them to
 * RDPostDisHonour in one call. A refused posting leaves the window open; a successful one closes
 * it.
 */
#include <rd/deposit.h>
#include <rd/dishonour.h>
#include <rd/dishonour_form.h>

#include <kd/data/databases.h>

#include <ui/entrygrid.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kd::rd {

namespace {

using ui::EntryColumn;
using ui::EntryKind;

// Null or empty gives -1 rather than 0, which keeps "no subscriber chosen" apart from a subscriber
// numbered 0. A chosen 42 comes back as 42.
long dfLongOf(const dao::Variant& v) { return v.isNull() || v.isEmpty() ? -1 : static_cast<long>(v.toLongLong()); }

}  // namespace

frmRDChequeDisHonour::frmRDChequeDisHonour(QWidget* parent) : QWidget(parent)
{
    setObjectName("frmRDChequeDisHonour");
    // close() also destroys the widget, so a pointer to it must not be used once Ok or Cancel has
    // closed it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Entry of RD DisHonoured Cheques-Ascending Order By Subscriber Name");

    subscriber_ = new widgets::QDBCombo(this);
    subscriber_->setObjectName("QDBSubscriber");
    subscriber_->CodeField = "Indv_Sno";
    subscriber_->NameField = "Indv_NmPst";
    subscriber_->CodeOrder = "O_INDV_SNO";
    subscriber_->NameOrder = "O_INDV_NMPST";
    subscriber_->setRecordSource(gdbAgent.openRecordset("SELECT Indv_Sno, Indv_NmPst FROM INDIVIDUAL ORDER BY Indv_Sno",
                                                        dao::RecordsetType::Snapshot));
    acntNo_ = new QLineEdit(this);
    acntNo_->setObjectName("txtFilterAcntNo");

    grid_ = new ui::EntryGrid(this);
    grid_->setObjectName("SSDBGAcInfo");
    EntryColumn money{"Tran_Amt", "Chq. Amt.     ", EntryKind::Money};
    money.readOnly = true;
    money.format = "#########.00";
    EntryColumn depo{"Tran_Date", "Depo. Date", EntryKind::Date};
    depo.readOnly = true;
    // Position matters here: the setColumnHidden calls below address RD_Idno and Tran_Idno as
    // columns 0 and 1, so a column put in front of them would change what is hidden.
    grid_->setColumns({
        {"RD_Idno", "RD_IdNo", EntryKind::Integer, 0, true},
        {"Tran_Idno", "Tran_Idno", EntryKind::Integer, 0, true},
        {"Indv_NmPst", "Subscriber Name", EntryKind::Text, 30, true},
        {"Acnt_No", "A/c No", EntryKind::Text, 12, true},
        {"Chk_No", "Cheque No.", EntryKind::Text, 10, true},
        money,
        depo,
        {"IsDisHonoured", "IsDisHonoured", EntryKind::Tick},
        {"DisHonouredDate", "DisHon. Date (dd/MM/yyyy)", EntryKind::Date},
    });
    grid_->setStoreOnLeave(false);
    grid_->setColumnHidden(0, true);
    grid_->setColumnHidden(1, true);

    ok_ = new QPushButton("       &Ok", this);
    ok_->setObjectName("cmdOk");
    cancel_ = new QPushButton("       &Cancel", this);
    cancel_->setObjectName("cmdCancel");

    auto* filters = new QGridLayout;
    filters->addWidget(new QLabel("Subscriber :"), 0, 0);
    filters->addWidget(subscriber_, 0, 1);
    filters->addWidget(new QLabel("Account No. :"), 0, 2);
    filters->addWidget(acntNo_, 0, 3);
    filters->addWidget(new QLabel("Scheme :"), 0, 4);
    filters->addWidget(new QLabel("RD"), 0, 5);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);
    resize(820, 480);

    connect(subscriber_, &QLineEdit::editingFinished, this, &frmRDChequeDisHonour::filterLeft);
    connect(acntNo_, &QLineEdit::editingFinished, this, &frmRDChequeDisHonour::filterLeft);
    connect(ok_, &QPushButton::clicked, this, &frmRDChequeDisHonour::onOk);
    connect(cancel_, &QPushButton::clicked, this, &QWidget::close);
    // Reads both filters and fills the grid, so it has to come after they are built.
    FillChequeGrid();
}

void frmRDChequeDisHonour::FillChequeGrid()
{
    RDChequeFilter f;
    f.subscriber = static_cast<std::int32_t>(dfLongOf(subscriber_->Value()));
    f.acntNo = acntNo_->text().trimmed().toStdString();
    std::vector<dao::RowValues> rows;
    for (const RDChequeTran& t : RDChequeTrans(f)) {
        dao::RowValues v;
        v["RD_Idno"] = t.rdId;
        v["Tran_Idno"] = t.tranId;
        v["Indv_NmPst"] = t.name;
        v["Acnt_No"] = t.acntNo;
        v["Chk_No"] = t.chequeNo;
        v["Tran_Amt"] = t.amount;
        v["Tran_Date"] = t.tranDate;
        v["IsDisHonoured"] = t.dishonoured;
        // A ticked row with a date shows it; otherwise the cell is null and stays blank instead of
        // showing a zero date.
        v["DisHonouredDate"] = t.dishonoured && !t.dishonouredOn.isZero() ? dao::Variant(t.dishonouredOn)
                                                                          : dao::Variant(dao::Null);
        rows.push_back(std::move(v));
    }
    grid_->entryModel()->setRows(std::move(rows));
}

// editingFinished also fires when a field is left unchanged. Comparing with the values last used
// avoids a reload then, which would replace the rows and lose ticks not yet posted.
void frmRDChequeDisHonour::filterLeft()
{
    const long sub = dfLongOf(subscriber_->Value());
    const QString acnt = acntNo_->text().trimmed();
    if (sub == lastSubscriber_ && acnt == lastAcnt_) return;
    lastSubscriber_ = sub;
    lastAcnt_ = acnt;
    FillChequeGrid();
}

void frmRDChequeDisHonour::onOk()
{
    // Brings a row still being edited into the model, since the loop below reads the model and not
    // the editor.
    grid_->commitRow();
    ui::EntryGridModel* m = grid_->entryModel();
    std::vector<RDDisHonourMark> marks;
    // Unticked rows are sent too, so a tick the user has taken off reaches the posting as
    // dishonoured = false.
    for (int r = 0; r < m->rowCount(); ++r) {
        const dao::Variant flag = m->value(r, "IsDisHonoured");
        const dao::Variant on = m->value(r, "DisHonouredDate");
        RDDisHonourMark mk;
        mk.tranId = static_cast<std::int32_t>(m->value(r, "Tran_Idno").toLongLong());
        mk.dishonoured = !(flag.isNull() || flag.isEmpty()) && flag.toBool();
        // A value still held as text is not taken, even if it reads like a date; the mark then
        // keeps its default date.
        if (!(on.isNull() || on.isEmpty()) && !on.isText() && on.isDate()) mk.date = on.toDate().dateOnly();
        marks.push_back(mk);
    }
    try {
        RDPostDisHonour(marks);
    } catch (const RDPostingRefused& e) {
        // Told after the rollback; the window keeps the user's ticks.
        widgets::MsgBox(e.what(), widgets::msgbox::OKOnly | widgets::msgbox::Exclamation);
        return;
    }
    close();
}

}  // namespace kd::rd
