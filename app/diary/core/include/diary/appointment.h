#pragma once
// Appointments of the agency file's APPT_DBF: one row per client, date and
// time (no identifier of its own). The time is stored as HHMM and shown as
// HH:MM; only the same client's appointments clash.

#include <dao/dao.h>

#include <cstdint>
#include <optional>
#include <string>

namespace kd::diary {

struct Appointment {
    std::int32_t clntSno = 0;
    dao::Date currDate;  // the day it was noted; the zero date: none given
    dao::Date apptDate;
    std::string apptTime;  // stored form, HHMM
    std::string apptPad;
};

// What identifies an appointment: its client, date and stored time.
struct ApptKey {
    std::int32_t clntSno = 0;
    dao::Date apptDate;
    std::string apptTime;
};

inline constexpr const char* kApptBadTime = "invalid Appointment Time...";
inline constexpr const char* kApptEngaged = "This appointment time is already engaged.";
inline constexpr const char* kApptNoDate = "Please enter the Appointment Date.";
// Followed by the current date as dd/mm/yyyy.
inline constexpr const char* kApptDateBefore = "Appointment Date is Less than ";

// "09:30" -> "0930". Anything but two digits, a colon and two digits, or
// hours past 23 or minutes past 59, gives nothing.
std::optional<std::string> storedApptTime(const std::string& shown);
// "0930" -> "09:30"; a stored text of any other length is shown as it is.
std::string shownApptTime(const std::string& stored);

// The appointment of that key; an empty time takes the client's first of
// that date. Nothing when there is none.
std::optional<Appointment> findAppointment(dao::Database& db, const ApptKey& key);
// The client's earliest appointment.
std::optional<Appointment> firstAppointmentOf(dao::Database& db, std::int32_t clntSno);

enum class ApptSaveResult { Saved, NoClient, NoDate, DateBefore, BadTime, Engaged };
// The message of a refusal ("" for Saved and NoClient, which says nothing).
std::string apptRefusalText(ApptSaveResult result, const Appointment& entry);

// Stores the entry in one write transaction, the clash test inside it so
// two workstations cannot book the same client's slot. Adding (`loaded`
// empty) writes a new row; altering rewrites the row of `loaded`, or adds
// one when it has gone meanwhile. A row of the same client, date and time
// clashes unless it is the appointment being altered.
ApptSaveResult saveAppointment(dao::Database& db, const Appointment& entry, const std::optional<ApptKey>& loaded);

// Removes the row of the key; false when it is not there.
bool deleteAppointment(dao::Database& db, const ApptKey& key);

}  // namespace kd::diary
