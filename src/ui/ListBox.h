#pragma once

#include <string>
#include <vector>

#include "ui/ControlRef.h"
#include "ui/Window.h"

namespace ui {

// The list box model: an ordered list of texts and one selected index (-1 for none).
// With LBS_SORT, LB_ADDSTRING puts a text at its place in the collation order, found by
// halving the range of the current items (so in an unsorted list the place is only as good as
// the order it searches); LB_INSERTSTRING always puts it exactly where asked.
//
// It may instead show a list it does not hold (LB_SHOWLIST): the items are then the owner's,
// who changes them and tells the list box after each change (LB_LISTINSERTED, LB_LISTREMOVED,
// LB_LISTRESET), and the messages that would change the items refuse with LB_ERR.
class ListBoxControl final : public Window {
public:
    ListBoxControl() : Window(WindowKind::ListBox) {}

    const std::vector<std::string>& Items() const { return m_shown != nullptr ? *m_shown : m_items; }
    int CurSel() const { return m_curSel; }

protected:
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    int SortedPosition(const std::string& text) const;
    LRESULT Insert(int index, std::string text);
    LRESULT Append(const std::vector<std::string>& texts);
    LRESULT Delete(int index);
    void Reset();
    // What follows a change of the items, whoever holds them: the selection follows its item,
    // and the view is told.
    void Inserted(int index, int count);
    void Removed(int index);
    void WasReset();
    bool HoldsItems() const { return m_shown == nullptr; }
    LRESULT SetCurSel(int index);
    LRESULT Find(int start, const std::string& text, bool exact) const;
    int Count() const { return static_cast<int>(Items().size()); }

    std::vector<std::string> m_items;
    const std::vector<std::string>* m_shown = nullptr;
    int m_curSel = -1;
};

// The program's reference to a list box; see ControlRef.
class ListBox : public ControlRef {
public:
    using ControlRef::ControlRef;

    // Sorted insertion in a sorted list box, else at the end. Returns the index.
    int AddString(const std::string& text) const;
    // At `index`, or at the end for -1; LB_ERR (nothing inserted) past the end.
    int InsertString(int index, const std::string& text) const;
    // Returns the remaining count, or LB_ERR for an index outside the list.
    int DeleteString(int index) const;
    void ResetContent() const;
    int GetCount() const;
    // The text at `index`; empty, with LB_ERR returned, outside the list.
    int GetText(int index, std::string& text) const;
    std::string GetText(int index) const;
    int GetCurSel() const;
    int SetCurSel(int index) const;
    // The first item after `start` (-1: from the top), wrapping round, whose text begins with
    // `prefix`, ASCII letters compared without case; LB_ERR when none.
    int FindString(int start, const std::string& prefix) const;
    // The same for a whole text equal byte for byte.
    int FindStringExact(int start, const std::string& text) const;
    // Appends the texts in their order (positional insertion at the end). Returns the count.
    int AppendStrings(const std::vector<std::string>& texts) const;
    // Every item's text, in list order.
    std::vector<std::string> GetAllTexts() const;

    // Shows `items`, which the caller holds and keeps alive while the list box shows them, in
    // place of items of its own (null: holds its own again, none yet). The caller changes them
    // and says so after each change: `count` items put in at `index`, the one at `index` gone,
    // any of them changed. The selection follows its item as with the list box's own items.
    void ShowList(const std::vector<std::string>* items) const;
    void ListInserted(int index, int count) const;
    void ListRemoved(int index) const;
    void ListReset() const;
};

class ControlRegistry;
// ListBoxControl models WindowKind::ListBox.
void RegisterListBoxKind(ControlRegistry& registry);

}  // namespace ui
