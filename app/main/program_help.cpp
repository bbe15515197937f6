/*
 * Turns a topic number into a page path and opens it, or shows a box naming the path.
 */
#include "program_help.h"

#include <kd/data/databases.h>
#include <widgets/messages.h>

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace kd {

QString helpTopicPage(int topic)
{
    const QDir program(QString::fromStdString(data::programFolder()));
    // With the program in /opt/kd, topic 12 gives /opt/kd/Help/12.html.
    return QDir::cleanPath(program.filePath(QStringLiteral("Help/%1.html").arg(topic)));
}

void ShowHelpTopic(int topic)
{
    const QString page = helpTopicPage(topic);
    // A missing page is never handed to the desktop.
    if (QFileInfo(page).isFile() && QDesktopServices::openUrl(QUrl::fromLocalFile(page))) return;
    widgets::MsgBox("The help page " + QDir::toNativeSeparators(page).toStdString() + " cannot be shown.",
                    widgets::msgbox::OKOnly | widgets::msgbox::Exclamation, widgets::kProgramTitleCaps);
}

}  // namespace kd
