#pragma once
// A scratch folder and a workspace of its own for each test.

#include <dao/dao.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace daotest {

inline void addField(dao::TableDef& td, const std::string& name, dao::DataType t, int size = 0, bool azl = true)
{
    dao::Field f = td.createField(name, t, size);
    if (t == dao::DataType::Text || t == dao::DataType::Memo) f.setAllowZeroLength(azl);
    td.appendField(f);
}

inline void addIndex(dao::TableDef& td, const std::string& name, const std::string& key, bool primary, bool unique)
{
    dao::Index ix = td.createIndex(name);
    ix.setFields(key);
    ix.setPrimary(primary);
    ix.setUnique(unique);
    td.appendIndex(ix);
}

// Table Item: Id (the primary key O_ID) and Name, text of `nameSize`.
inline void makeItemTable(dao::Database& d, int nameSize)
{
    dao::TableDef td = d.createTableDef("Item");
    addField(td, "Id", dao::DataType::Long);
    addField(td, "Name", dao::DataType::Text, nameSize);
    addIndex(td, "O_ID", "Id", true, true);
    d.appendTableDef(td);
}

class DaoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = std::filesystem::temp_directory_path() /
              ("kd-dao-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        ws = dao::Engine::instance().createWorkspace();
    }
    void TearDown() override
    {
        if (ws.inTransaction()) ws.rollback();
        for (auto& d : ws.databases()) d.close();
        ws = dao::Workspace();
        std::filesystem::remove_all(dir);
    }
    std::string path(const std::string& name) const { return (dir / name).string(); }

    // A new file in `ws` with table Counter (Id key, N) holding the row Id 1, N 0; left open.
    dao::Database makeCounterFile(const std::string& file)
    {
        dao::Database d = ws.createDatabase(path(file));
        dao::TableDef td = d.createTableDef("Counter");
        addField(td, "Id", dao::DataType::Long);
        addField(td, "N", dao::DataType::Long);
        addIndex(td, "O_ID", "Id", true, true);
        d.appendTableDef(td);
        d.execute("INSERT INTO Counter (Id, N) VALUES (1, 0)");
        return d;
    }

    // Expects `f` to raise engine error `number`.
    template <class F>
    static void expectError(int number, F&& f)
    {
        try {
            f();
            ADD_FAILURE() << "expected error " << number;
        } catch (const dao::Error& e) {
            EXPECT_EQ(e.number(), number) << e.what();
        }
    }

    // Runs `body` in a child process, whose exit code is what it returns
    // (an engine error it raises gives 50 and more, anything else 40).
    template <class F>
    static pid_t spawn(F&& body)
    {
        pid_t pid = ::fork();
        if (pid == 0) {
            int code = 0;
            try {
                code = body();
            } catch (const dao::Error& e) {
                code = e.number() % 200 + 50;
            } catch (...) {
                code = 40;
            }
            ::_exit(code);
        }
        return pid;
    }
    static int waitFor(pid_t pid)
    {
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    static int& counter()
    {
        static int n = 0;
        return n;
    }

    std::filesystem::path dir;
    dao::Workspace ws;
};

// Field by field, the way the program's table routines define tables.

}  // namespace daotest
