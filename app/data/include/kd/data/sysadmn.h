#pragma once
// The users table SYS_ADMN of an agency file: its layout, the four default
// users and the password hashes stored in it.

#include <kd/data/tabledesc.h>

#include <dao/dao.h>

#include <string>

namespace kd::data {

// Layout of SYS_ADMN. User_Pswd is wide enough for a salted hash.
const TableDesc& tblSYS_ADMN();

// The password the default users get in a new agency file: an installation
// setting, the empty password unless set.
void setDefaultUserPassword(const std::string& password);
std::string defaultUserPassword();

// Salted, slow hash of a password, taken over the password without its
// leading and trailing blanks; the text that goes into User_Pswd.
std::string hashPassword(const std::string& password);
// True when `password`, exactly as typed, matches a stored User_Pswd; an
// empty or Null stored value stands for the empty password.
bool passwordMatches(const dao::Variant& stored, const std::string& password);
// True when a stored User_Pswd holds no password (Null or empty): what new
// files keep for the empty password, told without a hash check.
bool passwordIsEmpty(const dao::Variant& stored);
// Older files kept a hash of the empty password; each such row of SYS_ADMN
// gets the empty field instead, so later checks need no hash. Answers the
// number of rows changed, and marks the file so that this is done once.
// Errors go to the caller.
int forgetEmptyPasswordHashes(dao::Database& agency);
// True once forgetEmptyPasswordHashes has gone through the file: every
// stored hash is then a real password.
bool emptyPasswordHashesForgotten(const dao::Database& agency);

}  // namespace kd::data

namespace kd::data::modCretSysAdmn {

// Defines SYS_ADMN in the agency file, writes the default users, then its indexes.
void CreateSysAdmn(dao::Database& db);
inline void CreateTblSYS_ADMN(dao::Database& db) {
    CreateSysAdmn(db);
}
// Empties SYS_ADMN and writes the four default users.
void AddDefaultUsers(dao::Database& db);
void AddUser(dao::Recordset& rs, int code, const std::string& name, const std::string& password,
             long editRight, long viewRight, long repoRight, long admnRight, int editDays);
void AppendSysAdmnIndexes(dao::TableDef& tableDef);

}  // namespace kd::data::modCretSysAdmn
