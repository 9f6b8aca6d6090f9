/*
 * Implements the list box model as a message handler. DefWindowProc decodes each LB_ message, with
 * indices as signed values in wParam and strings or vectors as pointers in lParam, into private
 * helpers. Those helpers either edit m_items or, while an owner's list is shown, only follow the
 * owner's reported changes. Every change of the items runs through Inserted, Removed or WasReset,
 * which keep m_curSel on its item and tell the view when the view knows the control. ListBox only
 * packs arguments and casts results, so every rule lives in the model.
 */
#include "ui/ListBox.h"

#include "base/Collation.h"
#include "ui/ControlRegistry.h"
#include "ui/Messages.h"
#include "ui/ThreadCheck.h"

namespace ui {

namespace {
// The value passes through intptr_t so that a WPARAM built from -1 comes back as -1 rather than a
// huge number; IndexParam does the reverse.
int AsIndex(WPARAM wParam) { return static_cast<int>(static_cast<std::intptr_t>(wParam)); }
// lParam must point at a std::string that lives for the length of the call.
const std::string& TextParam(LPARAM lParam) { return *reinterpret_cast<const std::string*>(lParam); }
}  // namespace

// An upper-bound binary search: it returns the first position whose item collates after text, so
// an equal text goes after its equals. Example: for items "a","b","b","c" and text "b", middle 2
// gives low 3, then middle 3 gives high 3, and the result is 3.
int ListBoxControl::SortedPosition(const std::string& text) const {
    const base::Collator& collator = base::Collator::Shared();
    int low = 0;
    int high = Count();
    while (low < high) {
        int middle = low + (high - low) / 2;
        if (collator.Compare(Items()[middle], text) <= 0) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return low;
}

// -1 means the end. Count itself is a valid position (an append), and anything past it refuses.
// The result is the position used.
LRESULT ListBoxControl::Insert(int index, std::string text) {
    if (!HoldsItems()) return LB_ERR;
    if (index == -1) index = Count();
    if (index < 0 || index > Count()) return LB_ERR;
    m_items.insert(m_items.begin() + index, std::move(text));
    Inserted(index, 1);
    return index;
}

// The result is the new count, not an index. An empty vector inserts nothing and tells nobody, yet
// still returns the count.
LRESULT ListBoxControl::Append(const std::vector<std::string>& texts) {
    if (!HoldsItems()) return LB_ERR;
    int first = Count();
    m_items.insert(m_items.end(), texts.begin(), texts.end());
    if (!texts.empty()) Inserted(first, static_cast<int>(texts.size()));
    return Count();
}

LRESULT ListBoxControl::Delete(int index) {
    if (!HoldsItems() || index < 0 || index >= Count()) return LB_ERR;
    m_items.erase(m_items.begin() + index);
    Removed(index);
    return Count();
}

void ListBoxControl::Reset() {
    m_items.clear();
    WasReset();
}

// A selection at or after the insertion point moves with its item: selection 2 with 3 items
// inserted at 2 becomes 5. No selection (-1) stays -1 for any index from 0 up.
void ListBoxControl::Inserted(int index, int count) {
    if (m_curSel >= index) m_curSel += count;
    if (IsKnownToView()) GetView().ListChanged(*this, {ListChange::Kind::Inserted, index, count});
}

// Removing the selected item clears the selection. A selection after the removed item moves up
// one: selection 4 with item 1 removed becomes 3.
void ListBoxControl::Removed(int index) {
    if (m_curSel == index) {
        m_curSel = -1;
    } else if (m_curSel > index) {
        --m_curSel;
    }
    if (IsKnownToView()) GetView().ListChanged(*this, {ListChange::Kind::Removed, index, 1});
}

void ListBoxControl::WasReset() {
    m_curSel = -1;
    if (IsKnownToView()) GetView().ListChanged(*this, {ListChange::Kind::Reset, 0, 0});
}

// Any index outside the list, including -1, clears the selection and returns LB_ERR, so a
// deliberate clear also reports LB_ERR. The view hears only of an actual change.
LRESULT ListBoxControl::SetCurSel(int index) {
    int selection = (index >= 0 && index < Count()) ? index : -1;
    if (selection != m_curSel) {
        m_curSel = selection;
        NotifyView(Change::Selection);
    }
    return selection == -1 ? LB_ERR : selection;
}

// The search starts just after start and wraps round, testing each item once. A start outside the
// list begins at 0. Example: with 5 items and start 3, the order is 4, 0, 1, 2, 3.
LRESULT ListBoxControl::Find(int start, const std::string& text, bool exact) const {
    int count = Count();
    if (count == 0) return LB_ERR;
    int first = (start < 0 || start >= count) ? 0 : start + 1;
    for (int step = 0; step < count; ++step) {
        int index = (first + step) % count;
        const std::string& item = Items()[index];
        bool match = exact ? item == text : base::StartsWithIgnoreAsciiCase(item, text);
        if (match) return index;
    }
    return LB_ERR;
}

LRESULT ListBoxControl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The UI-thread check runs before any message is handled.
    CheckUiThread();
    switch (message) {
        case LB_ADDSTRING: {
            const std::string& text = TextParam(lParam);
            // The sorted place is used only with LBS_SORT; otherwise the text goes to the end.
            // Insert refuses while an owner's list is shown.
            int index = (Style() & LBS_SORT) ? SortedPosition(text) : Count();
            return Insert(index, text);
        }
        case LB_INSERTSTRING: return Insert(AsIndex(wParam), TextParam(lParam));
        case LB_DELETESTRING: return Delete(AsIndex(wParam));
        case LB_RESETCONTENT:
            // While an owner's list is shown, resetting refuses; the owner reports its own reset
            // with LB_LISTRESET.
            if (!HoldsItems()) return LB_ERR;
            Reset();
            return 0;
        case LB_GETCOUNT: return Count();
        // The internal -1 is reported as LB_ERR.
        case LB_GETCURSEL: return m_curSel == -1 ? LB_ERR : m_curSel;
        case LB_SETCURSEL: return SetCurSel(AsIndex(wParam));
        case LB_GETTEXTLEN: {
            int index = AsIndex(wParam);
            return (index < 0 || index >= Count()) ? LB_ERR : static_cast<LRESULT>(Items()[index].size());
        }
        case LB_GETTEXT: {
            int index = AsIndex(wParam);
            // On a bad index the caller's string is left untouched, which is why ListBox::GetText
            // clears it first.
            if (index < 0 || index >= Count()) return LB_ERR;
            *reinterpret_cast<std::string*>(lParam) = Items()[index];
            return static_cast<LRESULT>(Items()[index].size());
        }
        case LB_APPENDSTRINGS: return Append(*reinterpret_cast<const std::vector<std::string>*>(lParam));
        case LB_GETALLTEXTS:
            *reinterpret_cast<std::vector<std::string>*>(lParam) = Items();
            return Count();
        case LB_SHOWLIST:
            // The model's own items are dropped first, so a null pointer returns the control to an
            // empty list of its own. The pointer is stored rather than its contents copied.
            m_items.clear();
            m_shown = reinterpret_cast<const std::vector<std::string>*>(lParam);
            WasReset();
            return 0;
        case LB_LISTINSERTED:
            // The LB_LIST messages apply only to a shown list and refuse while the control holds
            // its own items. They take the index and count as given.
            if (HoldsItems()) return LB_ERR;
            Inserted(AsIndex(wParam), static_cast<int>(lParam));
            return 0;
        case LB_LISTREMOVED:
            if (HoldsItems()) return LB_ERR;
            Removed(AsIndex(wParam));
            return 0;
        case LB_LISTRESET:
            if (HoldsItems()) return LB_ERR;
            WasReset();
            return 0;
        case LB_FINDSTRING: return Find(AsIndex(wParam), TextParam(lParam), false);
        case LB_FINDSTRINGEXACT: return Find(AsIndex(wParam), TextParam(lParam), true);
        default: return Window::DefWindowProc(message, wParam, lParam);
    }
}

namespace {
WPARAM IndexParam(int index) { return static_cast<WPARAM>(static_cast<std::intptr_t>(index)); }
// The string is used only while Send runs, so a temporary argument is enough.
LPARAM TextArg(const std::string& text) { return reinterpret_cast<LPARAM>(&text); }
}  // namespace

int ListBox::AddString(const std::string& text) const {
    return static_cast<int>(Send(LB_ADDSTRING, 0, TextArg(text)));
}
int ListBox::InsertString(int index, const std::string& text) const {
    return static_cast<int>(Send(LB_INSERTSTRING, IndexParam(index), TextArg(text)));
}
int ListBox::DeleteString(int index) const { return static_cast<int>(Send(LB_DELETESTRING, IndexParam(index))); }
void ListBox::ResetContent() const { Send(LB_RESETCONTENT); }
int ListBox::GetCount() const { return static_cast<int>(Send(LB_GETCOUNT)); }
int ListBox::GetText(int index, std::string& text) const {
    // Clearing first makes the caller see an empty text when LB_ERR comes back.
    text.clear();
    return static_cast<int>(Send(LB_GETTEXT, IndexParam(index), reinterpret_cast<LPARAM>(&text)));
}
std::string ListBox::GetText(int index) const {
    std::string text;
    GetText(index, text);
    return text;
}
int ListBox::GetCurSel() const { return static_cast<int>(Send(LB_GETCURSEL)); }
int ListBox::SetCurSel(int index) const { return static_cast<int>(Send(LB_SETCURSEL, IndexParam(index))); }
int ListBox::FindString(int start, const std::string& prefix) const {
    return static_cast<int>(Send(LB_FINDSTRING, IndexParam(start), TextArg(prefix)));
}
int ListBox::FindStringExact(int start, const std::string& text) const {
    return static_cast<int>(Send(LB_FINDSTRINGEXACT, IndexParam(start), TextArg(text)));
}

int ListBox::AppendStrings(const std::vector<std::string>& texts) const {
    return static_cast<int>(Send(LB_APPENDSTRINGS, 0, reinterpret_cast<LPARAM>(&texts)));
}
std::vector<std::string> ListBox::GetAllTexts() const {
    std::vector<std::string> texts;
    Send(LB_GETALLTEXTS, 0, reinterpret_cast<LPARAM>(&texts));
    return texts;
}

void ListBox::ShowList(const std::vector<std::string>* items) const {
    Send(LB_SHOWLIST, 0, reinterpret_cast<LPARAM>(items));
}
// The count travels directly in lParam.
void ListBox::ListInserted(int index, int count) const { Send(LB_LISTINSERTED, IndexParam(index), count); }
void ListBox::ListRemoved(int index) const { Send(LB_LISTREMOVED, IndexParam(index)); }
void ListBox::ListReset() const { Send(LB_LISTRESET); }

void RegisterListBoxKind(ControlRegistry& registry) {
    registry.Add<ListBoxControl>(WindowKind::ListBox);
}

}  // namespace ui
