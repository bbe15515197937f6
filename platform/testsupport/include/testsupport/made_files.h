#pragma once
// Data files made once per test binary and copied for each case. Making a
// common file and an agency's files with the program's creation routines was
// most of the time of every case that starts from them; a copy is the same
// bytes, with its links pointed at the case's own folder. Only a case whose
// creation could come out differently (a creation step or holiday calendar
// of its own) makes its files afresh. KD_TEST_FRESH_FILES=1 makes every case
// make its own, to check that a suite does not depend on the copies.

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace kd::test {

class MadeFiles {
public:
    // The files `make` writes under `root` (paths relative to it), made once
    // for `key` and copied into `root` after; the copies' links to files under
    // the first root are pointed at `root`.
    static void makeOrCopy(const std::string& key, const std::string& root, const std::vector<std::string>& files,
                           const std::function<void()>& make)
    {
        if (fresh()) return make();
        Store& s = store();
        auto hit = s.made.find(key);
        if (hit != s.made.end() && copyIn(hit->second, root, files)) return;
        make();
        if (s.folder.empty()) return;
        Made m;
        m.root = root;
        m.folder = s.folder + "/" + std::to_string(s.made.size());
        std::filesystem::create_directories(m.folder);
        for (const std::string& f : files) {
            if (!std::filesystem::exists(root + "/" + f)) return;  // not what a copy could give
            std::filesystem::create_directories(std::filesystem::path(m.folder + "/" + f).parent_path());
            std::filesystem::copy_file(root + "/" + f, m.folder + "/" + f,
                                       std::filesystem::copy_options::overwrite_existing);
        }
        s.made[key] = m;
    }

    // The bytes of a file, for a key that must change when it does.
    static std::string contentKey(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        if (!in) return "none";
        std::ostringstream text;
        text << in.rdbuf();
        return std::to_string(std::hash<std::string>{}(text.str())) + ":" + std::to_string(text.str().size());
    }

private:
    struct Made {
        std::string root, folder;
    };
    struct Store {
        Store()
        {
            std::string pattern = (std::filesystem::temp_directory_path() / "kd-made-XXXXXX").string();
            if (mkdtemp(pattern.data())) folder = pattern;
        }
        // A forked worker leaves the folder to the process that made it.
        ~Store()
        {
            if (!folder.empty() && getpid() == owner) {
                std::error_code ec;
                std::filesystem::remove_all(folder, ec);
            }
        }
        std::string folder;
        pid_t owner = getpid();
        std::map<std::string, Made> made;
    };
    static Store& store()
    {
        static Store s;
        return s;
    }
    static bool fresh()
    {
        const char* v = std::getenv("KD_TEST_FRESH_FILES");
        return v && *v && std::string(v) != "0";
    }

    static bool copyIn(const Made& m, const std::string& root, const std::vector<std::string>& files)
    {
        for (const std::string& f : files)
            if (!std::filesystem::exists(m.folder + "/" + f)) return false;
        for (const std::string& f : files) {
            const std::string target = root + "/" + f;
            std::filesystem::create_directories(std::filesystem::path(target).parent_path());
            std::filesystem::copy_file(m.folder + "/" + f, target, std::filesystem::copy_options::overwrite_existing);
            if (m.root != root) pointLinks(target, m.root, root);
        }
        return true;
    }

    // Links name their source file by its full path.
    static void pointLinks(const std::string& file, const std::string& from, const std::string& to)
    {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            return;  // not a database: nothing links
        }
        sqlite3_exec(db, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db,
                               "UPDATE _kd_tables SET connect = replace(connect, ?1, ?2) WHERE instr(connect, ?1) > 0",
                               -1, &st, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(st, 1, from.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 2, to.c_str(), -1, SQLITE_TRANSIENT);
            const int rc = sqlite3_step(st);
            sqlite3_finalize(st);
            if (rc != SQLITE_DONE) {
                sqlite3_close(db);
                throw std::runtime_error("cannot point the links of " + file);
            }
        }
        sqlite3_close(db);
    }
};

}  // namespace kd::test
