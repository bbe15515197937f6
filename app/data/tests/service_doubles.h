#pragma once
// Doubles of the services the data layer waits for, each answering through
// the function a test gives it. A test provides one through the service's
// slot and clears the slot when it is done.
#include <kd/data/databases.h>
#include <kd/data/holiday_calendar.h>
#include <kd/data/paths.h>
#include <kd/data/rules_post_close.h>
#include <kd/data/rules_post_interest.h>

#include <functional>
#include <memory>
#include <string>

namespace kd::test {

class FakePasswords final : public data::FilePasswords {
public:
    explicit FakePasswords(std::function<std::string(data::FileKind)> fn) : fn_(std::move(fn)) {}
    std::string password(data::FileKind kind) override { return fn_(kind); }

private:
    std::function<std::string(data::FileKind)> fn_;
};

class FakeMessages final : public data::UserMessages {
public:
    explicit FakeMessages(std::function<void(const std::string&, const std::string&)> fn) : fn_(std::move(fn)) {}
    void show(const std::string& title, const std::string& text) override { fn_(title, text); }

private:
    std::function<void(const std::string&, const std::string&)> fn_;
};

class FakeCreationSteps final : public data::CreationSteps {
public:
    explicit FakeCreationSteps(std::function<void(const std::string&)> fn) : fn_(std::move(fn)) {}
    void step(const std::string& step) override { fn_(step); }

private:
    std::function<void(const std::string&)> fn_;
};

// What it is not given it does as no calendar would: no check, no holiday.
class FakeHolidays final : public data::HolidayCalendar {
public:
    std::function<void()> check;
    std::function<bool(dao::Date&, dao::Date)> step;

    void checkHolidaysDefined() override
    {
        if (check) check();
    }
    bool stepBack(dao::Date& due, dao::Date tranDate) override { return step ? step(due, tranDate) : tranDate >= due; }
};

inline std::shared_ptr<FakeHolidays> holidayStep(std::function<bool(dao::Date&, dao::Date)> step)
{
    auto h = std::make_shared<FakeHolidays>();
    h->step = std::move(step);
    return h;
}

inline std::shared_ptr<FakeHolidays> holidayCheck(std::function<void()> check)
{
    auto h = std::make_shared<FakeHolidays>();
    h->check = std::move(check);
    return h;
}

class FakeCloseCredit final : public data::rules::PPFClosureCredit {
public:
    using Step = std::function<void(std::int32_t, dao::Date, dao::Database&)>;
    // `end` runs at the close of each closure; none leaves the ledger as credited.
    explicit FakeCloseCredit(Step fn, Step end = {}) : fn_(std::move(fn)), end_(std::move(end)) {}
    void credit(std::int32_t ppfId, dao::Date creditDate, dao::Database& db) override { fn_(ppfId, creditDate, db); }
    void endAt(std::int32_t ppfId, dao::Date closing, dao::Database& db) override
    {
        if (end_) end_(ppfId, closing, db);
    }

private:
    Step fn_;
    Step end_;
};

// The interest due ignoring the account's term, and the next number.
class FakeSCSSRules final : public data::rules::SCSSInterestRules {
public:
    using IntDue = std::function<dao::Currency(dao::Date, dao::Currency, dao::Date, dao::Date)>;
    using NextId = std::function<std::int32_t(dao::Database&)>;
    FakeSCSSRules(IntDue intDue, NextId nextId) : intDue_(std::move(intDue)), nextId_(std::move(nextId)) {}
    dao::Currency intDue(dao::Date start, dao::Currency deposit, dao::Date upTo, dao::Date from, dao::Date,
                         dao::Date) override
    {
        return intDue_(start, deposit, upTo, from);
    }
    std::int32_t nextTranId(dao::Database& db) override { return nextId_(db); }

private:
    IntDue intDue_;
    NextId nextId_;
};

class FakeDueMarking final : public data::rules::SISDueMarking {
public:
    using Fn = std::function<void(std::uint8_t, const std::string&, dao::Date, dao::Date, bool, dao::Database&)>;
    explicit FakeDueMarking(Fn fn) : fn_(std::move(fn)) {}
    void mark(std::uint8_t scheme, const std::string& acntNo, dao::Date after, dao::Date upto, bool on,
              dao::Database& db) override
    {
        fn_(scheme, acntNo, after, upto, on, db);
    }

private:
    Fn fn_;
};

}  // namespace kd::test
