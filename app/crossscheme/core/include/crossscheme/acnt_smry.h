#pragma once
// The accounts summary's rows: the NSC/KVP, RD, PPF, TD, MIS and SCSS
// accounts of the agency's clients, one row each, copied into a work table
// of the summary's own window (data::WorkTable over acntSmryDesc()) by
// status group, so two summaries open at once never touch each other's rows.

#include <kd/data/tabledesc.h>

#include <dao/dao.h>

#include <cstdint>
#include <optional>
#include <string>

namespace kd::crossscheme {

enum class AcntSmryGroup { Continuing, Matured, Transferred };

// The shape of the summary's table (that of Acnt_Smry), indexed by client.
data::TableDesc acntSmryDesc();

// Adds the group's accounts of every scheme to `table`, in one transaction;
// with `agency` set only that agency's accounts (an agency group's member).
void addAcntSmryGroup(dao::Database& db, const std::string& table, AcntSmryGroup group,
                      std::optional<std::int16_t> agency);
// Takes the group's rows out of `table`, in one transaction.
void removeAcntSmryGroup(dao::Database& db, const std::string& table, AcntSmryGroup group);
// How many rows of `table` have their client in `clients` (the rows the
// summary lists unnarrowed), read from the two tables' client indexes alone.
long acntSmryListedCount(dao::Database& db, const std::string& table, const std::string& clients);

// The title of the printout by the status boxes ticked; "" with none.
std::string acntSmryRptName(bool continuing, bool matured, bool transferred);
// The period line of the printout; "" with neither date.
std::string acntSmryDateRange(dao::Date from, dao::Date upto);

// Up to six lines of at most 120 characters from a run of pieces each
// ending in ";": "Filtered For : " then the pieces, none split; all blank
// for a blank run.
struct AcntSmryFilterLines {
    std::string line[6];
};
AcntSmryFilterLines acntSmryFilterLines(std::string text);

}  // namespace kd::crossscheme
