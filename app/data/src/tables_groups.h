#pragma once
// Private to the table description files: field groups that many layouts
// repeat, laid out in place where a layout lists them.

#include <kd/data/tabledesc.h>

#include <initializer_list>
#include <string>
#include <variant>
#include <vector>

namespace kd::data {

struct FieldGroup {
    std::vector<FieldDesc> fields;
};

// The four lines of an address: stem + 1..4 + suffix ("Indv_Add1",
// "Fmly_Add1H", "BH_Add1_1"), each a text of `size` characters.
inline FieldGroup addressLines(const std::string& stem, int size, const std::string& suffix = {})
{
    FieldGroup g;
    for (int n = 1; n <= 4; ++n) g.fields.push_back(Text(stem + std::to_string(n) + suffix, size));
    return g;
}

// A layout's fields in order, each group's fields where the group stands.
inline std::vector<FieldDesc> layout(std::initializer_list<std::variant<FieldDesc, FieldGroup>> items)
{
    std::vector<FieldDesc> fields;
    for (const auto& item : items) {
        if (const auto* f = std::get_if<FieldDesc>(&item))
            fields.push_back(*f);
        else
            for (const FieldDesc& g : std::get<FieldGroup>(item).fields) fields.push_back(g);
    }
    return fields;
}

// A run of numbered fields: stem + n + suffix for n = 1..count.
inline void numberedFields(std::vector<FieldDesc>& f, const std::string& stem, const std::string& suffix,
                           int count, dao::DataType type, const dao::Variant& dflt) {
    for (int n = 1; n <= count; ++n) f.push_back(Dflt(Fld(stem + std::to_string(n) + suffix, type), dflt));
}

// The ten rider blocks of the quotation and policy layouts; the policy layout
// carries an extra premium per rider.
inline void riderFields(std::vector<FieldDesc>& f, bool extraPremium) {
    for (int n = 1; n <= 10; ++n) {
        const std::string r = "Rider" + std::to_string(n);
        f.push_back(Dflt(Fld(r + "_Amt", dao::DataType::Currency), 0));
        f.push_back(Dflt(Fld(r + "_Term", dao::DataType::Byte), 0));
        f.push_back(Dflt(Fld(r + "_PAmt", dao::DataType::Currency), 0));
        if (extraPremium) f.push_back(Dflt(Fld(r + "_ExtraPrm", dao::DataType::Currency), 0));
    }
}

}  // namespace kd::data
