#pragma once
// LicLib: the open-view list. A view that hands over to a detail form saves
// what it needs to come back (dates, client, position) as one entry and is
// rebuilt from it when the detail form closes. Entries are numbered from 1,
// the newest last; one shared buffer holds the entry last written or read.
// The list lives for one run only, so it is kept in memory.

#include <dao/value.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace kd::ui {

struct ViewEntry {
    std::int16_t callerKey1 = 0;
    std::int16_t callerKey2 = 0;
    std::string viewName;  // always 20 characters, padded with blanks
    dao::Variant slot1, slot2, slot3;
    std::int16_t position = 0;
    dao::Variant slot4, slot5, slot6, slot7, slot8;
};

namespace LicLib {

constexpr std::size_t kViewNameWidth = 20;

// Appends an entry (the name cut or padded to 20 characters).
void AddViewEntry(std::int16_t key1, std::int16_t key2, const std::string& viewName, const dao::Variant& slot1,
                  const dao::Variant& slot2, const dao::Variant& slot3, std::int16_t position,
                  const dao::Variant& slot4, const dao::Variant& slot5 = dao::Null,
                  const dao::Variant& slot6 = dao::Null, const dao::Variant& slot7 = dao::Null,
                  const dao::Variant& slot8 = dao::Null);
// Searches backwards from `start` (the last entry when start <= 0) for the
// newest entry with both caller keys; leaves it in the buffer. 0: none.
std::int16_t FindViewEntry(std::int16_t key1, std::int16_t key2, std::int16_t start = 0);
// Finds the newest entry of the keys whose trimmed view name is `viewName`,
// trying at most `maxTries` entries of those keys. 0: none.
std::int16_t FindNamedViewEntry(std::int16_t key1, std::int16_t key2, const std::string& viewName,
                                int maxTries = 100);
// Removes entry `position` (1..count); any other position changes nothing.
void DeleteViewEntry(std::int16_t position);
// Writes the buffer back as entry `position` (1..count).
void PutViewEntry(std::int16_t position);

ViewEntry& buffer();
std::int16_t gnViewListCount();
// Empties the list (start-up and the main window's unload).
void ResetViewList();

}  // namespace LicLib

}  // namespace kd::ui
