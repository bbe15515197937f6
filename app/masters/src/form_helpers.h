#pragma once
// Small helpers the forms of this folder share.

#include <widgets/messages.h>

#include <dao/dao.h>

#include <QString>

#include <string>

class QWidget;

namespace kd::widgets {
class QDBCombo;
}

namespace kd::masters::detail {

inline constexpr const char* kTitle = "KALVO DUNET";

inline void infoBox(const std::string& text, const std::string& title = kTitle)
{
    widgets::MsgBox(text, widgets::msgbox::OKOnly | widgets::msgbox::Information, title);
}

// A plain box (OK, no icon) under the program's name.
inline void plainBox(const std::string& text) { widgets::MsgBox(text, widgets::msgbox::OKOnly); }

inline std::string str(const QString& s) { return s.toStdString(); }
inline QString qs(const std::string& s) { return QString::fromStdString(s); }

inline std::string trimmed(const std::string& s)
{
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// The question before leaving a form with changes; true on Yes.
inline bool quitConfirm(const std::string& title)
{
    return widgets::MsgBox("Quit Y/N", widgets::msgbox::YesNo | widgets::msgbox::Question | widgets::msgbox::DefaultButton2,
                           title) == widgets::msgbox::Yes;
}

// The caption of an entry form with its mode word.
inline QString modeCaption(const std::string& title, int mode)
{
    return qs(title + (mode == 1 ? " - [Add]" : " - [Modify]"));
}

// The run date of the program.
dao::Date runDate();

// Opens a table of `db` as a table recordset on `index`.
dao::Recordset openTable(dao::Database& db, const std::string& table, const std::string& index);

// The code-list editor from a code combo: a new entry, or the entry the
// combo shows; the combo's list is read again and shows the saved entry.
void editCodeList(widgets::QDBCombo* combo, dao::Recordset rs, int helpType, bool add);

// An engine error as the user reads it.
std::string describe(const std::exception& e);

}  // namespace kd::masters::detail
