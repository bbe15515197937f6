/*
 * Asks for a date range and then opens the list that a view code stands for. Menu stores the code,
 * the client and the view type and shows the dialog without waiting; the buttons later use those
 * stored values. Date Wise and Show All both end in OpenView, which has datedViewCall turn the
 * choice into a form name and its arguments, opens that form if it is registered and closes the
 * dialog.
 */
#include <nsckvp/date_dialog.h>

#include <kd/data/datevalid.h>
#include <masters/view_launchers.h>
#include <shell/forms.h>
#include <ui/fitform.h>
#include <ui/libmisc.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>


#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace kd::schemes::nsckvp {

namespace {

constexpr const char* kVndCaption = "Select Date";

// The codes the Views menus and the pick lists pass.
constexpr std::uint8_t kVndPurchase = 1, kVndNomination = 2, kVndRDMaturity = 5, kVndPPF = 6, kVndTD = 7,
                       kVndMIS = 8, kVndSCSS = 11, kVndRDStart = 22;

// The constructor passes 0 and gets the default caption, which stands until Menu sets the one for
// the real code.
QString vndFrameCaption(std::uint8_t code)
{
    switch (code) {
    case kVndRDMaturity: return QStringLiteral("Maturity Date");
    case kVndTD:
    case kVndMIS:
    case kVndSCSS:
    case kVndRDStart: return QStringLiteral("A/c Start Date");
    default: return QStringLiteral("Purchase Dates");
    }
}

// A box the user left blank takes no part; one whose text is no date the
// program can store is refused.
bool vndReadable(widgets::DateBox* box)
{
    if (box->isBlank()) return true;
    // Two cases are refused: text that gives no date at all, and a date that IsInvalidDate
    // rejects.
    const std::optional<dao::Date> d = box->date();
    if (d && !data::ComnConvZenw::IsInvalidDate(dao::Variant(*d))) return true;
    widgets::MsgBox("Enter a valid date (dd/mm/yyyy).", widgets::msgbox::OKOnly | widgets::msgbox::Information,
                    kVndCaption);
    // The focus returns with the whole text selected, so typing replaces the bad entry.
    box->setFocus();
    box->selectAll();
    return false;
}

}  // namespace

// The arguments go by position and must match what each form's Menu reads. For example, code 7
// with client 12 chosen and no dates gives frmViewFDAccount with true, 12, false, two zero dates
// and the view type. An unknown code gives no call.
std::optional<DatedViewCall> datedViewCall(std::uint8_t viewCode, std::int32_t client, bool clientChosen,
                                           std::uint8_t viewType, bool dated, dao::Date from, dao::Date upto)
{
    // Without a range both dates are zeroed, so the flag and the dates passed on cannot contradict
    // each other.
    if (!dated) from = upto = dao::Date();
    const dao::Variant chosen(clientChosen), code(client), isDated(dated), f(from), u(upto), type(viewType);
    switch (viewCode) {
    case kVndPurchase: return DatedViewCall{"frmViewNKIPurchase", {chosen, code, isDated, f, u, type}};
    // The nomination view of every purchase of the holder (no one purchase).
    case kVndNomination:
        // This form takes a purchase number in third place, ahead of the date flag, and no view
        // type. The zero is spelled as a 32-bit integer to fix the type the variant holds.
        return DatedViewCall{"frmViewNKINomination", {chosen, code, dao::Variant(std::int32_t{0}), isDated, f, u}};
    case kVndRDMaturity:
    // Both codes open the same form with the same arguments; the code itself is not passed on, and
    // only the frame caption differs.
    case kVndRDStart:
        return DatedViewCall{"frmViewRDAccount", {chosen, code, isDated, f, u, type, dao::Variant(std::string())}};
    case kVndPPF: return DatedViewCall{"frmViewPPFAcnt", {chosen, code, isDated, f, u, type}};
    case kVndTD: return DatedViewCall{"frmViewFDAccount", {chosen, code, isDated, f, u, type}};
    case kVndMIS: return DatedViewCall{"frmVMISAcnt", {chosen, code, isDated, f, u, type}};
    case kVndSCSS: return DatedViewCall{"frmViewSCSSAcnt", {chosen, code, isDated, f, u, type}};
    default: return std::nullopt;
    }
}

frmViewNKIDate::frmViewNKIDate(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmViewNKIDate");
    setWindowTitle(kVndCaption);
    // Closing frees the dialog, so a pointer to it, such as the one askViewDates returns, is good
    // only while it is open.
    setAttribute(Qt::WA_DeleteOnClose);

    frame_ = new QGroupBox(vndFrameCaption(0), this);
    frame_->setObjectName("frmeDate");
    auto* g = new QGridLayout(frame_);
    from_ = new widgets::DateBox(frame_);
    from_->setObjectName("txtStartDate");
    upto_ = new widgets::DateBox(frame_);
    upto_->setObjectName("txtEndDate");
    auto* lblFrom = new QLabel("From:", frame_);
    lblFrom->setObjectName("lblFrom");
    auto* lblUpto = new QLabel("Upto:", frame_);
    lblUpto->setObjectName("lblUpto");
    g->addWidget(lblFrom, 0, 0);
    g->addWidget(from_, 0, 1);
    g->addWidget(lblUpto, 0, 2);
    g->addWidget(upto_, 0, 3);

    auto button = [this](const char* name, const char* caption) {
        auto* b = new QPushButton(tr(caption), this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        return b;
    };
    show_ = button("cmdShow", "      &Date Wise");
    // Despite its object name this button does not cancel: it opens the view without dates.
    // cmdClose is the one that leaves without opening anything.
    all_ = button("cmdCancel", "      Show &All");
    close_ = button("cmdClose", "      &Close");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {show_, all_, close_}) buttons->addWidget(b);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(frame_);
    lay->addLayout(buttons);

    connect(show_, &QPushButton::clicked, this, &frmViewNKIDate::dateWise);
    connect(all_, &QPushButton::clicked, this, &frmViewNKIDate::showAll);
    connect(close_, &QPushButton::clicked, this, &QDialog::close);

    // From starts blank: today in both boxes would limit the view to one
    // day unasked.
    upto_->setDate(dao::Date::today());
    ui::installFormBehaviour(this);
}

// Spontaneous show events come from the window system, as when a minimized window is restored;
// they leave the size and place alone.
void frmViewNKIDate::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Scaled and centred on the main window once its size is laid out: fitted
    // before, it was centred as the bare dialog's default size.
    if (fitted_ || e->spontaneous()) return;
    fitted_ = true;
    ui::FitFormAtLoad(this);
}

// The remembered focus may be one of this dialog's boxes, so it is cleared before they are
// destroyed.
frmViewNKIDate::~frmViewNKIDate() { ui::setGctlLastFocus(nullptr); }

// The choice is stored before the dialog is shown because show returns at once and the buttons
// need it later. The focus goes to From, the box that starts blank.
void frmViewNKIDate::Menu(std::uint8_t viewCode, std::int32_t client, bool clientChosen, std::uint8_t viewType)
{
    viewCode_ = viewCode;
    client_ = client;
    clientChosen_ = clientChosen;
    viewType_ = viewType;
    frame_->setTitle(vndFrameCaption(viewCode));
    show();
    from_->setFocus();
}

void frmViewNKIDate::dateWise()
{
    // Stops at the first unreadable box, so only one message appears and the focus stays where the
    // correction is needed.
    if (!vndReadable(from_) || !vndReadable(upto_)) return;
    const std::optional<dao::Date> from = from_->date(), upto = upto_->date();
    // A blank side leaves no range, as Show All.
    if (from && upto)
        OpenView(true, *from, *upto);
    else
        OpenView(false, {}, {});
}

void frmViewNKIDate::showAll() { OpenView(false, {}, {}); }

void frmViewNKIDate::OpenView(bool dated, dao::Date from, dao::Date upto)
{
    // The dialog goes before the view comes, so the view is the window left active.
    hide();
    // A code without a view opens nothing and shows no message; the dialog just closes.
    if (const std::optional<DatedViewCall> call =
            datedViewCall(viewCode_, client_, clientChosen_, viewType_, dated, from, upto)) {
        // A form missing from the form table is told to the user rather than opened.
        if (shell::hasForm(call->form))
            shell::openForm(call->form, {"Menu", call->args});
        else
            widgets::MsgBox("This form is not yet available.", widgets::msgbox::OKOnly | widgets::msgbox::Information,
                            kVndCaption);
    }
    // Comes last because it lets the dialog be deleted; hide alone would leave it in memory,
    // unseen.
    close();
}

frmViewNKIDate* askViewDates(std::uint8_t viewCode, std::int32_t client, bool clientChosen, std::uint8_t viewType)
{
    auto* dialog = new frmViewNKIDate(shell::mainWindowWidget());
    dialog->Menu(viewCode, client, clientChosen, viewType);
    return dialog;
}

// The arguments are, in order, the view code, the client, whether a client was chosen and the view
// type; a call that leaves out the last gets kSubscriber.
void openDateDialogCall(const shell::FormCall& c)
{
    const masters::ViewCallArgs a{c.args};
    askViewDates(static_cast<std::uint8_t>(a.number(0)), a.number(1), a.flag(2),
                 static_cast<std::uint8_t>(a.number(3, masters::AccountViewChoice::kSubscriber)));
}

}  // namespace kd::schemes::nsckvp
