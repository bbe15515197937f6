/*
 * Opens the appointment list and the appointment form for the rest of the program. The two call
 * each other through here: the list opens the form with OpenAppointForm(), and the form, when it
 * closes, calls ViewAppointments() to bring the list back.
 */
#include <diary/mod_lic_view.h>

#include <diary/frm_view_appoint.h>

#include <shell/forms.h>
#include <widgets/messages.h>
#include <widgets/uihelper.h>

#include <kd/data/databases.h>

namespace kd::diary {

namespace modLicView {

// The fields have to be set before Menu(), which reads them. If the list did not open, the user is
// offered a new appointment, except for a reminder, which ends there.
void ViewAppointments(bool reminder, std::int32_t client, dao::Date start, dao::Date upto, std::int16_t key1,
                      std::int16_t key2, bool fresh)
{
    auto* view = new frmViewAppoint();
    view->setViewContext(key1, key2, fresh);
    view->clntSno = client;
    view->bIsFromOpenTorvanel = reminder;
    view->idStartDate = start;
    view->idUptoDate = upto;
    if (view->Menu() || reminder) return;
    if (!widgets::goUiHelper().YesNoBox(widgets::kProgramTitleCaps, "Add appointment")) return;
    // Open mode 1 makes the form start a new entry. A real client is passed on as fixed, while
    // client 1 leaves the choice to the user.
    OpenAppointForm(key1, key2, 1, client, fresh, true, ApptHandOver{1, start, {}});
}

bool OpenAppointForm(std::int16_t key1, std::int16_t key2, std::uint8_t mode, std::int32_t client, bool fresh,
                     bool onceOnly, const ApptHandOver& handOver)
{
    (void)fresh;  // the form always rebuilds its view from the open-view entry
    // The arguments are matched by position, so their order must not change.
    const std::vector<dao::Variant> args{client,
                                         onceOnly,
                                         true,
                                         static_cast<std::int32_t>(key1),
                                         static_cast<std::int32_t>(key2),
                                         static_cast<std::int32_t>(handOver.openMode),
                                         handOver.apptDate,
                                         handOver.apptTime};
    // Both names lead to the same loading; whether an appointment is edited or added depends on
    // the open mode in the hand-over. False means the form was not opened, and the list then
    // removes its entry.
    return shell::openForm("frmAppoint", {mode == 1 ? "Addn" : "Altr", args, 0});
}

}  // namespace modLicView

// Missing and null arguments are treated alike, so the list may be short: with just false and 57
// it shows client 57 for today, with both keys 0 and as a fresh view.
void openViewAppointments(const std::vector<dao::Variant>& args)
{
    // reminder, client, start, upto, key 1, key 2, fresh
    const auto at = [&](std::size_t i) { return i < args.size() ? args[i] : dao::Variant(dao::Null); };
    const dao::Date today = dao::Date::today();
    const bool reminder = !at(0).isNull() && at(0).toBool();
    const std::int32_t client = at(1).isNull() ? 1 : at(1).toLong();
    const dao::Date start = at(2).isNull() ? today : at(2).toDate().dateOnly();
    // Without an end date the period is the start day alone.
    const dao::Date upto = at(3).isNull() ? start : at(3).toDate().dateOnly();
    const auto key1 = static_cast<std::int16_t>(at(4).isNull() ? 0 : at(4).toLong());
    const auto key2 = static_cast<std::int16_t>(at(5).isNull() ? 0 : at(5).toLong());
    const bool fresh = at(6).isNull() || at(6).toBool();
    modLicView::ViewAppointments(reminder, client, start, upto, key1, key2, fresh);
}

}  // namespace kd::diary
