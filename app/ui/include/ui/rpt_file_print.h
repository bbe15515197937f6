#pragma once
// A report's pages as a plain text file: the draft (character printer)
// device's pages with the printer codes taken out and the pieces each line
// is printed in laid over one another.

#include <QByteArray>
#include <QString>

namespace kd::ui {

// `draft`: pages as the draft device writes its copy (Windows-1252, ESC/P
// codes, CR returns within a line, CR LF between lines).
QString draftPagesAsText(const QByteArray& draft);

}  // namespace kd::ui
