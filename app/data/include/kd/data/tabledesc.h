#pragma once
// Every table of every data file is described once, as data: its fields in
// order and its indexes. The description and the machinery that builds,
// re-indexes and checks tables from it belong to the database layer; the
// data files' table catalogue uses them under these names.

#include <dao/tabledesc.h>

namespace kd::data {

using dao::FieldDesc;
using dao::IndexDesc;
using dao::TableDesc;

using dao::Counter;
using dao::Dflt;
using dao::Fld;
using dao::Idx;
using dao::PartIdx;
using dao::Memo;
using dao::Text;

}  // namespace kd::data
