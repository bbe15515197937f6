/*
 * Fills, reads and focuses the pass date and account number boxes of an account window, and asks
 * before a pass is taken back. The boxes are looked up by name once, in the constructor, so the
 * window must already have them; the other methods work through the pointers kept.
 */
#include <ui/passfields.h>

#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/uihelper.h>

#include <QLineEdit>

#include <optional>
#include <utility>

namespace kd::ui {

void PassFields::describeWindow(AccountWindowDesc& d)
{
    d.accountFilter = AccountFilter::None;
    d.okInView = OkInView::DetailOnly;
    d.buttonTexts("       &Zoom", "       &Ok", "       &Delete", "       &Cancel");
    d.posting.what = "The pass";
    d.posting.undoWhat = "Taking the pass back";
}

FormDesc& PassFields::describe(FormDesc& d)
{
    return d.section("", 2, SectionDesc::Shape::Box, "fraPass")
        .field("", "Pass Date", "mhdAcPassDate", EntryKind::Date)
        .field("", "A/c No", "txtAcntNo")
        .size(12);
}

// Delegates first, so that date_ is already set when the message and the handler are attached to
// it.
PassFields::PassFields(AccountWindow* w, const std::string& maturityBox, std::function<dao::Date(dao::Date)> maturity)
    : PassFields(w, Names{})
{
    date_->setNoDateMessage("Invalid Pass Date");
    auto* shownMaturity = w->field<widgets::DateBox>(maturityBox);
    // Shown only: the pass counts it again when it writes.
    QObject::connect(date_, &QLineEdit::editingFinished, w, [w, date = date_, shownMaturity, maturity = std::move(maturity)] {
        if (!w->inDetail()) return;
        // An empty or unreadable date leaves the maturity shown as it was.
        if (const std::optional<dao::Date> d = date->date()) shownMaturity->setDate(maturity(*d));
    });
}

PassFields::PassFields(AccountWindow* w, const Names& names)
    : date_(w->field<widgets::DateBox>(names.date)), number_(w->field<QLineEdit>(names.number))
{
}

void PassFields::show(bool passed, dao::Date passDate, const std::string& number, bool dateFixed) const
{
    // A zero date shows as blank. When not passed, both boxes are cleared whatever the other
    // arguments hold.
    date_->setDate(passed && !passDate.isZero() ? std::optional<dao::Date>(passDate) : std::nullopt);
    number_->setText(passed ? QString::fromStdString(number) : QString());
    date_->setEnabled(!dateFixed);
}

void PassFields::focus() const
{
    // A disabled box cannot take the focus, so a fixed date sends it to the number.
    if (date_->isEnabled())
        date_->setFocus();
    else
        number_->setFocus();
}

dao::Date PassFields::passDate() const
{
    const std::optional<dao::Date> d = date_->date();
    // Without a date the caller gets a default Date, not an error, and must check for it.
    return d ? *d : dao::Date();
}

std::string PassFields::number() const { return number_->text().toStdString(); }

bool PassFields::unpassAsked(const std::string& refusal)
{
    // A refusal is shown and ends the matter without a question.
    if (!refusal.empty()) {
        widgets::MsgBox(refusal, widgets::msgbox::OKOnly, widgets::kProgramTitle);
        return false;
    }
    return widgets::goUiHelper().YesNoBox("Are You Sure??", "Confirm About Delete?? Continue....");
}

}  // namespace kd::ui
