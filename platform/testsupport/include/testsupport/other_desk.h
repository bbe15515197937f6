#pragma once
// Another workstation on a data file, outside the program's own layer:
// Reading keeps a read open, so a commit cannot take the file; Writing holds
// the file before a transaction can begin. Either way the layer gives up
// with "Could not update; currently locked." once its wait is over.

#include <sqlite3.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace kd::test {

class OtherDesk {
public:
    enum Hold { Reading, Writing };
    OtherDesk(const std::string& file, Hold hold)
    {
        if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK) {
            sqlite3_close(db_);
            throw std::runtime_error("cannot open " + file);
        }
        if (sqlite3_exec(db_, hold == Reading ? "BEGIN" : "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
            sqlite3_close(db_);
            throw std::runtime_error("cannot hold " + file);
        }
        // A read inside the transaction keeps the file's read lock until it ends.
        if (hold == Reading &&
            sqlite3_exec(db_, "SELECT Count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK) {
            sqlite3_close(db_);
            throw std::runtime_error("cannot read " + file);
        }
    }
    ~OtherDesk()
    {
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }
    OtherDesk(const OtherDesk&) = delete;
    OtherDesk& operator=(const OtherDesk&) = delete;

private:
    sqlite3* db_ = nullptr;
};

// One write by another workstation, on its own connection to the file:
// "" when it went in, else SQLite's reason.
inline std::string otherDeskWrites(const std::string& file, const std::string& sql)
{
    sqlite3* c = nullptr;
    std::string why;
    if (sqlite3_open(file.c_str(), &c) != SQLITE_OK) {
        why = "cannot open " + file;
    } else {
        char* err = nullptr;
        if (sqlite3_exec(c, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) why = err ? err : "failed";
        sqlite3_free(err);
    }
    sqlite3_close(c);
    return why;
}

// Other workstations each writing one of `files` while this lives.
class OtherWriters {
public:
    explicit OtherWriters(const std::vector<std::string>& files)
    {
        for (const std::string& f : files) desks_.push_back(std::make_unique<OtherDesk>(f, OtherDesk::Writing));
    }

private:
    std::vector<std::unique_ptr<OtherDesk>> desks_;
};

}  // namespace kd::test
