#pragma once
// The appointment view's page of fourteen rows over an ordered list of
// entries: which entries the page shows and where the cursor stands after
// each move. A move beyond either end changes nothing and answers false
// (the view beeps).

namespace kd::diary {

class ApptPager {
public:
    static constexpr int kPageRows = 14;

    // `entries` rows in the list; the page starts at `start` (clamped), filled downwards.
    void reset(int entries, int start = 0);

    int entries() const { return entries_; }
    // Index of the page's first row; -1 when the list is empty.
    int top() const { return rows_ > 0 ? top_ : -1; }
    int rows() const { return rows_; }
    int bottom() const { return top_ + rows_ - 1; }
    int cursor() const { return cursor_; }
    void setCursor(int row);
    // The entry under the cursor; -1 when none.
    int current() const { return rows_ > 0 ? top_ + cursor_ : -1; }

    bool firstPage();
    bool prevPage();
    bool rowUp();
    bool rowDown();
    bool nextPage();
    bool lastPage();

private:
    void fillFrom(int top);
    int entries_ = 0;
    int top_ = 0;
    int rows_ = 0;
    int cursor_ = 0;
};

}  // namespace kd::diary
