#pragma once

#include <functional>

namespace wallist {

// Where an entry stands after a change of many entries at once: its new index for its old one,
// or -1 when it went.
using IndexMap = std::function<int(int oldIndex)>;

// Told what changed in the wallpaper list, so a view can mirror it instead of holding the list
// (the main window's list box). Called on the list's thread, after the change; the list is then
// as the call describes it and the view reads the entries from there.
class ListObserver {
public:
    virtual ~ListObserver() = default;
    // `count` entries were put in at `index`; those that stood there and after it moved down.
    virtual void Inserted(int index, int count) = 0;
    virtual void Removed(int index) = 0;
    // Any entry may have changed: the view takes them all again. After a change that only added
    // and removed entries, `moved` says where each entry the view had now stands, so that what
    // the view marks (its selection) follows it; after a reordering there is none, and nothing
    // marked stays.
    virtual void Reset(const IndexMap* moved) = 0;
};

}  // namespace wallist
