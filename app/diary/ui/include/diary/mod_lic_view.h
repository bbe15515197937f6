#pragma once
// The two openers of the diary's appointments: the appointment view for a
// period and a client (client 1: every client), and the appointment form.

#include <dao/value.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kd::diary {

// What a view hands the appointment form: 0 nothing, 1 a new entry, 2 the
// exact appointment of the date and stored time.
struct ApptHandOver {
    std::uint8_t openMode = 0;
    dao::Date apptDate;
    std::string apptTime;
};

namespace modLicView {

// Shows the view; with none of the period found (and not a reminder) asks
// "Add appointment" and opens the form for a new entry on Yes.
void ViewAppointments(bool reminder, std::int32_t client, dao::Date start, dao::Date upto, std::int16_t key1,
                      std::int16_t key2, bool fresh);
// Opens frmAppoint (mode 1 adds, any other alters); false when it did not
// open (the user lacks the right: he has been told).
bool OpenAppointForm(std::int16_t key1, std::int16_t key2, std::uint8_t mode, std::int32_t client, bool fresh,
                     bool onceOnly, const ApptHandOver& handOver);

}  // namespace modLicView

// The launchers of "modLicView.ViewAppointments" and "frmAppoint".
void openViewAppointments(const std::vector<dao::Variant>& args);

}  // namespace kd::diary
