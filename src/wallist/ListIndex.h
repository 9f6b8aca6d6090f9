#pragma once

namespace wallist {

// Where a move to the next entry lands in a list of `count` entries.
struct NextStep {
    int index = 0;
    bool wrapped = false;  // it ran past the end and starts again at 0
};

// The entry after `current`. From the last entry, or from any index at or past the end (a list
// that shrank, a hand-edited wallNum up to INT_MAX), it wraps to 0; from an index below the
// list it starts at the first entry. Never overflows.
inline NextStep NextIndex(int current, int count) {
    int from = current < 0 ? -1 : current;
    if (from >= count - 1) return {0, true};
    return {from + 1, false};
}

// The entry before `current`, never below 0 (no wrap to the end). Never overflows.
inline int PreviousIndex(int current) { return current <= 0 ? 0 : current - 1; }

}  // namespace wallist
