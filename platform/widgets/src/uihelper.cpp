/*
 * Puts the program's standard questions through MsgBox and turns each answer into a bool that is
 * true only for Yes. It also builds captions and date text, and remembers per application title
 * whether the date dialog is shown. That choice lives in an ini file whose path both the reader
 * and the writer take from settingsFile(), so they agree on the place. Callers share one helper
 * through goUiHelper().
 */
#include <widgets/messages.h>
#include <widgets/uihelper.h>

#include <QAbstractItemView>
#include <QDir>
#include <QHeaderView>
#include <QSettings>
#include <QStandardPaths>
#include <QTableView>

#include <QFileInfo>

#include <cstdio>

namespace kd::widgets {

void UiHelper::InfoBox(const std::string& title, const std::string& message)
{
    MsgBox(message, msgbox::OKOnly | msgbox::Information, title);
}

bool UiHelper::YesNoBox(const std::string& title, const std::string& message)
{
    // Yes has to be chosen explicitly; no default button is set here, unlike in the confirmations
    // below.
    return MsgBox(message, msgbox::YesNo | msgbox::Question, title) == msgbox::Yes;
}

bool UiHelper::DeleteConfirm(const std::string& title, const std::string& objectText)
{
    // Forms name the thing as "of this Individual" (the old "deletion of ..."
    // wording); after "delete" that "of " would read wrong, so it is dropped.
    const bool ofForm = objectText.size() > 3 && objectText.compare(0, 3, "of ") == 0;
    // "of this Individual" asks "delete this Individual?"; text without the prefix, or a bare "of
    // ", is used unchanged.
    const std::string thing = ofForm ? objectText.substr(3) : objectText;
    // No is the default button: a stray Enter must not delete.
    return MsgBox("Are you sure you want to delete " + thing + "?",
                  msgbox::YesNo | msgbox::Question | msgbox::DefaultButton2, title) == msgbox::Yes;
}

bool UiHelper::QuitConfirm(const std::string& title)
{
    return MsgBox("Do you want to quit " + std::string(kProgramTitle) + "?",
                  msgbox::YesNo | msgbox::Question | msgbox::DefaultButton2, title) == msgbox::Yes;
}

bool UiHelper::QuitBox(const std::string& question)
{
    return MsgBox(question, msgbox::YesNo | msgbox::Question | msgbox::DefaultButton2) == msgbox::Yes;
}

bool UiHelper::FutureDateConfirm(dao::Date date)
{
    const dao::Date today = dao::Date::today().dateOnly();
    // A zero date or one up to today passes without a question. Times are cut off on both sides,
    // so today at 18:00 does not count as later than today.
    if (date.isZero() || date.dateOnly() <= today) return true;
    return MsgBox("The date " + date.toDmy() + " is after today, " + today.toDmy() + ". Post it all the same?",
                  msgbox::YesNo | msgbox::Question | msgbox::DefaultButton2, kProgramTitle) == msgbox::Yes;
}

std::string UiHelper::CaptionWithMode(const std::string& caption, int mode) const
{
    switch (mode) {
    case 1:
        return caption + " - Add";
    case 2:
        return caption + " - Edit";
    default:
        return caption;
    }
}

bool UiHelper::LeaveWithChanges(const std::string& title)
{
    return MsgBox("The changes are not saved. Leave without saving them?",
                  msgbox::YesNo | msgbox::Question | msgbox::DefaultButton2, title) == msgbox::Yes;
}

std::string UiHelper::DateKey(dao::Date date) const
{
    // yyyymmdd compares as text in date order; dates before year 1000 do
    // not occur in the program.
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d", date.year(), date.month(), date.day());
    return buf;
}

std::string UiHelper::ShortDateStyle() const { return "dd/MM/yyyy"; }

bool UiHelper::StyleAcceptable(const std::string& pattern) const
{
    // Counts the characters after the last slash: "dd/MM/yyyy" leaves 4 and passes, "dd/MM/yy"
    // leaves 2 and fails, and a pattern with no slash fails.
    const auto slash = pattern.rfind('/');
    if (slash == std::string::npos)
        return false;
    return pattern.size() - slash - 1 >= 4;
}

std::string UiHelper::settingsFile() const
{
    // A path already set in settingsFile_ wins over the per-user configuration folder.
    if (!settingsFile_.empty())
        return settingsFile_;
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    return QDir(dir).filePath(QStringLiteral("KalvoDunet.ini")).toStdString();
}

static QString dateDialogKey(const std::string& appTitle)
{
    return QString::fromStdString(appTitle) + QStringLiteral("/Version/ShowDateDialog");
}

bool UiHelper::DateDialogWanted(const std::string& appTitle) const
{
    QSettings s(QString::fromStdString(settingsFile()), QSettings::IniFormat);
    // A missing key reads as "Y", so the dialog is shown until exactly "N" has been stored.
    return s.value(dateDialogKey(appTitle), QStringLiteral("Y")).toString() != QStringLiteral("N");
}

bool UiHelper::SetDateDialogWanted(const std::string& appTitle, bool wanted)
{
    const QString path = QString::fromStdString(settingsFile());
    // The standard location may name a folder that does not exist yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSettings s(path, QSettings::IniFormat);
    s.setValue(dateDialogKey(appTitle), wanted ? QStringLiteral("Y") : QStringLiteral("N"));
    // Writes now, so that status() reports the outcome of this write; otherwise it would wait
    // until after the result was returned.
    s.sync();
    return s.status() == QSettings::NoError;
}

void UiHelper::GridSetup(QTableView* grid) const
{
    if (!grid)
        return;
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setAlternatingRowColors(true);
    grid->verticalHeader()->setVisible(false);
}

UiHelper& goUiHelper()
{
    // Built on the first call and kept until the program ends.
    static UiHelper helper;
    return helper;
}

}  // namespace kd::widgets
