#pragma once
// The program's help: one page per topic in the Help folder beside the
// program (Help/<topic>.html), shown by the desktop's viewer for such pages.

#include <QString>

namespace kd {

// The page of a help topic, whether or not it is installed.
QString helpTopicPage(int topic);

// Shows the topic's page; tells the user when it is not installed or no
// viewer could show it.
void ShowHelpTopic(int topic);

}  // namespace kd
