/*
 * Turns the three version fields of an agent row into a Stamp, sets it beside the running
 * program's version, and writes the program's back when the two differ. A part that is Null in the
 * row is kept as a missing value on reading and shown as "Null" by stampText, but newerThan and
 * refusalText count it as zero.
 */
#include <upgrade/version.h>

#include <kd/data/paths.h>

namespace kd::upgrade {

namespace {

std::optional<std::int16_t> verFieldOf(const dao::Recordset& rs, const char* field) {
    const dao::Variant v = rs.value(field);
    if (v.isNull() || v.isEmpty()) return std::nullopt;
    return static_cast<std::int16_t>(v.toLong());
}

int verOrZero(const std::optional<std::int16_t>& v) {
    return v ? *v : 0;
}

}  // namespace

Stamp stampOf(int major, int minor, int revision) {
    return {static_cast<std::int16_t>(major), static_cast<std::int16_t>(minor),
            static_cast<std::int16_t>(revision)};
}

Stamp programStamp() {
    const data::ProgramVersion v = data::programVersion();
    return stampOf(v.major, v.minor, v.revision);
}

std::string stampText(const Stamp& s) {
    const auto part = [](const std::optional<std::int16_t>& v) {
        return v ? std::to_string(*v) : std::string("Null");
    };
    return part(s.major) + "." + part(s.minor) + "." + part(s.revision);
}

Stamp readStamp(const dao::Recordset& agent) {
    return {verFieldOf(agent, "Ver_Major"), verFieldOf(agent, "Ver_Minor"),
            verFieldOf(agent, "Ver_Revision")};
}

// True only when the row was written. The program's stamp has all three parts set by stampOf, so
// they can be dereferenced without a test.
bool StoreDbVersion(dao::Recordset& agent) {
    const Stamp now = programStamp();
    if (readStamp(agent) == now) return false;
    // The caller's place in the recordset is put back once the update is done.
    const std::string mark = agent.bookmark();
    agent.edit();
    agent.setValue("Ver_Major", *now.major);
    agent.setValue("Ver_Minor", *now.minor);
    agent.setValue("Ver_Revision", *now.revision);
    agent.update();
    agent.setBookmark(mark);
    return true;
}

// The first part that differs decides: stored 3.2.9 against program 3.3.0 stops at 2 > 3 and gives
// false, whatever the revisions. Equal stamps give false too.
bool newerThan(const Stamp& stored, const Stamp& program) {
    const int sMaj = verOrZero(stored.major), sMin = verOrZero(stored.minor),
              sRev = verOrZero(stored.revision);
    const int pMaj = verOrZero(program.major), pMin = verOrZero(program.minor),
              pRev = verOrZero(program.revision);
    if (sMaj != pMaj) return sMaj > pMaj;
    if (sMin != pMin) return sMin > pMin;
    return sRev > pRev;
}

std::string refusalText(const Stamp& stored) {
    // Two spaces before "Use", as the message has always read.
    return "Trying to run Older Version  Use version " + std::to_string(verOrZero(stored.major)) + "." +
           std::to_string(verOrZero(stored.minor)) + "." + std::to_string(verOrZero(stored.revision));
}

}  // namespace kd::upgrade
