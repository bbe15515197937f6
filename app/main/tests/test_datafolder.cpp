/*
 * Checks how the data folder is chosen from the arguments and how it is created.
 */
#include "datafolder.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using kd::chooseDataFolder;

TEST(DataFolder, ChoosesFromCommandLine)
{
    struct Case {
        QStringList args;
        QString expected;
        bool ask;
    };
    const QString prog = QStringLiteral("/opt/kd");
    // Relative names go under the program folder and lose a trailing slash, absolute ones stand,
    // and a blank argument counts as none. A question mark gives an empty path and asks the user.
    const Case cases[] = {
        {{"kalvodunet"}, "/opt/kd/DATA", false},
        {{"kalvodunet", "Agency"}, "/opt/kd/Agency", false},
        {{"kalvodunet", "sub/dir/"}, "/opt/kd/sub/dir", false},
        {{"kalvodunet", "/srv/agent"}, "/srv/agent", false},
        {{"kalvodunet", "?"}, "", true},
        {{"kalvodunet", "  "}, "/opt/kd/DATA", false},
    };
    for (const auto& c : cases) {
        const auto got = chooseDataFolder(c.args, prog);
        EXPECT_EQ(got.path, c.expected) << c.args.join(' ').toStdString();
        EXPECT_EQ(got.askUser, c.ask) << c.args.join(' ').toStdString();
    }
}

TEST(DataFolder, EnsureFolderCreatesNestedFolders)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    // Neither a nor a/b exists yet, so the whole chain must be made.
    const QString nested = tmp.filePath("a/b/DATA");
    EXPECT_FALSE(QDir(nested).exists());
    EXPECT_TRUE(kd::ensureFolder(nested));
    EXPECT_TRUE(QDir(nested).exists());
    EXPECT_TRUE(kd::ensureFolder(nested));  // already there
    // An empty name is refused, not taken as the current folder.
    EXPECT_FALSE(kd::ensureFolder(QString()));
}
