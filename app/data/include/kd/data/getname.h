#pragma once
// GetName: the names that forms, views and report classes print for the keys
// accounts and transactions store. A key that names nothing gives a fixed
// blank text; no message is shown. Database errors reach the caller.

#include <dao/dao.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kd::data::GetName {

// "Joint Hldr :" + [relation " : "] + name of the first (or, with
// `secondHolder`, the second) holder of an account in BH_Holder (gdbPos);
// "" when there is none.
std::string GetJointHolderName(std::uint8_t schemeCode, std::int32_t accountId, bool secondHolder,
                               bool withRelation);
// The same texts for every account of a scheme, read in one query: a list
// that prints them on each of thousands of rows looks them up here instead.
class JointHolderNames {
public:
    JointHolderNames(std::uint8_t schemeCode, bool withRelation);
    // As GetJointHolderName(schemeCode, accountId, secondHolder, withRelation).
    const std::string& name(std::int32_t accountId, bool secondHolder) const;

private:
    std::unordered_map<std::int32_t, std::pair<std::string, std::string>> names_;
};
// Indv_Name, or 30 blanks. With `useRecordset` the caller's INDIVIDUAL
// recordset (its index on Indv_Sno set) is sought instead of a query.
std::string GetIndvName(std::int32_t indvCode, bool useRecordset = false, dao::Recordset* rs = nullptr);
// GetIndvName(code) of each code given, in its place, read in one query: a
// page of a list looks its hundred holders up at once.
std::vector<std::string> GetIndvNames(const std::vector<std::int32_t>& indvCodes);
// Indv_NmPst, or 30 blanks.
std::string GetIndvNmPst(std::int32_t indvCode);
// Indv_NmPst as stored, or "" when there is no such client (a list that
// shows a blank, not the 30 blanks of a form).
std::string FindIndvNmPst(std::int32_t indvCode);
// Brnc_Name of BranchMaster; a missing branch is added as "Unknown Branch<code>"
// so that every later look-up finds it. "" for codes of 0 or less.
std::string GetBranchName(std::int16_t branchCode);
// The branch's name inside a query over another file (a view's list): the
// SQL expression for the branch of serial `serial` (an expression of the
// query), read and never added: a serial BranchMaster lacks reads
// "Unknown Branch<serial>", 0 or less "". `alias` names the look-up's own
// BranchMaster in it.
std::string BranchNameSql(const std::string& serial, const std::string& alias);

}  // namespace kd::data::GetName
