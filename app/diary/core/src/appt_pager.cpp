#include <diary/appt_pager.h>

#include <algorithm>

namespace kd::diary {

void ApptPager::reset(int entries, int start)
{
    entries_ = std::max(0, entries);
    fillFrom(std::clamp(start, 0, std::max(0, entries_ - 1)));
    cursor_ = 0;
}

void ApptPager::fillFrom(int top)
{
    top_ = top;
    rows_ = std::min(kPageRows, entries_ - top_);
    if (rows_ < 0) rows_ = 0;
}

void ApptPager::setCursor(int row)
{
    cursor_ = rows_ > 0 ? std::clamp(row, 0, rows_ - 1) : 0;
}

bool ApptPager::firstPage()
{
    if (rows_ == 0 || top_ == 0) return false;
    fillFrom(0);
    cursor_ = 0;
    return true;
}

bool ApptPager::prevPage()
{
    if (rows_ == 0 || top_ == 0) return false;
    // Gathered backwards from the row above the page, then topped up from
    // below, so a previous page always shows fourteen rows when there are.
    const int newBottom = top_ - 1;
    top_ = std::max(0, newBottom - kPageRows + 1);
    rows_ = std::min(kPageRows, entries_ - top_);
    cursor_ = 0;
    return true;
}

bool ApptPager::rowUp()
{
    if (rows_ == 0 || top_ == 0) return false;
    --top_;
    // A full page drops its bottom row; a short one keeps it.
    if (rows_ < kPageRows) ++rows_;
    cursor_ = 0;
    return true;
}

bool ApptPager::rowDown()
{
    if (rows_ == 0 || bottom() >= entries_ - 1) return false;
    ++top_;
    cursor_ = rows_ - 1;
    return true;
}

bool ApptPager::nextPage()
{
    if (rows_ == 0 || bottom() >= entries_ - 1) return false;
    fillFrom(bottom() + 1);
    cursor_ = rows_ - 1;
    return true;
}

bool ApptPager::lastPage()
{
    if (rows_ == 0 || bottom() >= entries_ - 1) return false;
    top_ = std::max(0, entries_ - kPageRows);
    rows_ = entries_ - top_;
    cursor_ = rows_ - 1;
    return true;
}

}  // namespace kd::diary
