#include <ui/viewlist.h>

#include <dao/text.h>

#include <algorithm>
#include <vector>

namespace kd::ui {

namespace {
std::vector<ViewEntry>& entries() {
    static std::vector<ViewEntry> list;
    return list;
}

std::string fitName(const std::string& name) {
    std::string s = name.substr(0, std::min(name.size(), LicLib::kViewNameWidth));
    s.resize(LicLib::kViewNameWidth, ' ');
    return s;
}

}  // namespace

namespace LicLib {

ViewEntry& buffer() {
    static ViewEntry b;
    return b;
}

std::int16_t gnViewListCount() { return static_cast<std::int16_t>(entries().size()); }

void ResetViewList() {
    entries().clear();
    buffer() = ViewEntry{};
}

void AddViewEntry(std::int16_t key1, std::int16_t key2, const std::string& viewName, const dao::Variant& slot1,
                  const dao::Variant& slot2, const dao::Variant& slot3, std::int16_t position,
                  const dao::Variant& slot4, const dao::Variant& slot5, const dao::Variant& slot6,
                  const dao::Variant& slot7, const dao::Variant& slot8) {
    ViewEntry& b = buffer();
    b = ViewEntry{key1, key2, fitName(viewName), slot1, slot2, slot3, position, slot4, slot5, slot6, slot7, slot8};
    entries().push_back(b);
}

std::int16_t FindViewEntry(std::int16_t key1, std::int16_t key2, std::int16_t start) {
    int n = start > 0 ? std::min<int>(start, gnViewListCount()) : gnViewListCount();
    for (; n >= 1; --n) {
        buffer() = entries()[static_cast<std::size_t>(n - 1)];
        if (buffer().callerKey1 == key1 && buffer().callerKey2 == key2) return static_cast<std::int16_t>(n);
    }
    return 0;
}

std::int16_t FindNamedViewEntry(std::int16_t key1, std::int16_t key2, const std::string& viewName, int maxTries) {
    std::int16_t n = FindViewEntry(key1, key2, 0);
    for (int tries = 1; n > 0 && tries <= maxTries; ++tries) {
        if (dao::trim(buffer().viewName) == dao::trim(viewName)) return n;
        n = FindViewEntry(key1, key2, static_cast<std::int16_t>(n - 1));
    }
    return 0;
}

void DeleteViewEntry(std::int16_t position) {
    if (position < 1 || position > gnViewListCount()) return;
    entries().erase(entries().begin() + (position - 1));
}

void PutViewEntry(std::int16_t position) {
    if (position < 1 || position > gnViewListCount()) return;
    entries()[static_cast<std::size_t>(position - 1)] = buffer();
}

}  // namespace LicLib

}  // namespace kd::ui
