#pragma once
// Small helpers the forms of this folder share.

#include <widgets/messages.h>

#include <dao/dao.h>
#include <dao/text.h>

#include <QLineEdit>
#include <QString>

#include <functional>
#include <string>

namespace kd::masters::detail {

inline constexpr const char* kTitle = "KALVO DUNET";
// The client's post name is kept in a field of five characters.
inline constexpr const char* kPostNameSize = "The Post Name can have at most 5 characters.";

inline void infoBox(const std::string& text, const std::string& title = kTitle)
{
    widgets::MsgBox(text, widgets::msgbox::OKOnly | widgets::msgbox::Information, title);
}

// A plain box (OK, no icon) under the program's name.
inline void plainBox(const std::string& text) { widgets::MsgBox(text, widgets::msgbox::OKOnly); }

inline std::string str(const QString& s) { return s.toStdString(); }
inline QString qs(const std::string& s) { return QString::fromStdString(s); }

// A box whose field holds only so many characters says so when more are
// typed or pasted, rather than dropping them without a word.
inline void sayWhenFull(QLineEdit* box, const std::string& message)
{
    box->setToolTip(QString::fromStdString(message));
    QObject::connect(box, &QLineEdit::inputRejected, box, [message] { infoBox(message); }, Qt::QueuedConnection);
}

// The run date of the program.
dao::Date runDate();

// Opens a table of `db` as a table recordset on `index`.
dao::Recordset openTable(dao::Database& db, const std::string& table, const std::string& index);

// The login service's new-password mode; a password the user types becomes
// the one in hand (kd::gsAdmnPswd), stored when the agency is saved.
void askNewPassword();

// An engine error as the user reads it.
std::string describe(const std::exception& e);

}  // namespace kd::masters::detail
