#pragma once
// The address book's people: the agency's subscribers (INDIVIDUAL) or its
// families (FAMILY) with their e-mail addresses, read and written by serial
// number, never by name (two people may share one).

#include <dao/dao.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kd::letters {

// 1 subscribers, 2 families; any other: none.
enum class MailContactKind : std::uint8_t { None = 0, Subscribers = 1, Families = 2 };
MailContactKind mailContactKind(std::uint8_t acntStat);

struct MailContact {
    std::int32_t serial = 0;
    std::string name;
    std::string email;  // "" when the person has none
};

// Everyone of the kind with an address (withAddress) or with an empty one,
// by name, then serial. A null address counts as none either way.
std::vector<MailContact> mailContacts(dao::Database& agency, MailContactKind kind, bool withAddress);
// The person of `serial`; nullopt when there is none (deleted meanwhile).
std::optional<MailContact> mailContactBySerial(dao::Database& agency, MailContactKind kind, std::int32_t serial);
// The first person (by serial) whose address is `email`, compared without
// regard to capitals; nullopt when nobody has it.
std::optional<MailContact> mailContactByAddress(dao::Database& agency, MailContactKind kind, const std::string& email);
// How many characters the kind's address field holds (0: no such kind).
int mailAddressFieldSize(dao::Database& agency, MailContactKind kind);
// Writes the address of the one person `serial`, in one transaction. False
// when there is no such row (nothing written); a database error is thrown.
bool storeMailAddress(dao::Database& agency, MailContactKind kind, std::int32_t serial, const std::string& email);

}  // namespace kd::letters
