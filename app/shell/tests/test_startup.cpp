// The data folder of the command line.
#include "shell_fixture.h"

#include <widgets/messages.h>

namespace kd::test {
namespace {

TEST(Startup, DataFolderFromTheCommandLine)
{
    struct Case {
        QStringList args;
        const char* typed;  // answer to the "?" question; nullptr: not asked
        QString expected;
    } cases[] = {
        {{"kd"}, nullptr, "/opt/kd/DATA"},
        {{"kd", "SHARED"}, nullptr, "/opt/kd/SHARED"},
        {{"kd", "sub/dir/"}, nullptr, "/opt/kd/sub/dir"},
        {{"kd", "/srv/agent"}, nullptr, "/srv/agent"},
        {{"kd", "  "}, nullptr, "/opt/kd/DATA"},
        {{"kd", "?"}, "", "/opt/kd/DaTa"},
        {{"kd", "?"}, "SHARED", "/opt/kd/SHARED"},
        {{"kd", "?"}, "/mnt/agency", "/mnt/agency"},
        {{"kd", "?"}, "D:\\AGENCY", "D:\\AGENCY"},
    };
    for (const Case& c : cases) {
        widgets::ScriptedAnswers sa;
        if (c.typed) sa.type(c.typed);
        EXPECT_EQ(DataFolderFromCommandLine(c.args, "/opt/kd"), c.expected) << c.args.join(' ').toStdString();
        EXPECT_EQ(sa.count(), c.typed ? 1u : 0u);
        if (c.typed) EXPECT_EQ(sa.last().text, "Enter Data Dir Name ");
    }
}

}  // namespace
}  // namespace kd::test
