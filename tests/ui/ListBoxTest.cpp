/*
 * Exercises ui::ListBox against a dialog that the headless test app keeps open. The tests cover
 * sorted and positional insertion, deletion and their error returns, a selection that moves with
 * its item, case-insensitive prefix search against byte-exact search, and showing a vector the
 * owner holds. They also cover calls from a worker thread and a box whose control has been
 * destroyed. Most tests fill the list and compare the results of GetCount and GetText with the
 * expected items.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestApp.h"
#include "TestDialogs.h"
#include "ui/ListBox.h"
#include "ui/WorkerThread.h"

namespace {

using testing_support::RecordingDialog;
using testing_support::TestApp;

// A dialog left open (no modal loop) so the test can drive its list box directly.
struct ListFixture {
    TestApp app;
    RecordingDialog dialog;
    ui::ListBox list;
    // Order matters here: the dialog answer is registered, then the dialog is started so its
    // controls exist, and only then is the list box attached to the control looked up by kListId.
    ListFixture() {
        app.User().OnDialog(500, {}, 0);
        dialog.StartModal();
        list.Attach(dialog.GetDlgItem(testing_support::kListId));
    }
    // Ends the modal run so no test leaves an open dialog behind, even when an expectation has
    // failed.
    ~ListFixture() { dialog.FinishModalRun(); }
    // Reads items through GetCount and GetText(i), the list box's own calls, so while a held
    // vector is shown this reads the owner's items.
    std::vector<std::string> Items() {
        std::vector<std::string> items;
        for (int i = 0; i < list.GetCount(); ++i) items.push_back(list.GetText(i));
        return items;
    }
};

TEST(ListBox, SortedInsertionFindsThePlaceIgnoringCase) {
    ListFixture f;
    // Byte order would give B2, C, a, b, because uppercase bytes come first. The case-insensitive
    // placement gives a, b, B2, C instead, and b.jpg precedes B2.jpg because '.' sorts before '2'.
    for (const char* text : {"/w/b.jpg", "/w/C.jpg", "/w/a.jpg", "/w/B2.jpg"}) f.list.AddString(text);
    EXPECT_EQ(f.Items(), (std::vector<std::string>{"/w/a.jpg", "/w/b.jpg", "/w/B2.jpg", "/w/C.jpg"}));
    // A text equal to an existing one (without regard to case) goes after it.
    EXPECT_EQ(f.list.AddString("/w/A.JPG"), 1);
}

TEST(ListBox, PositionalInsertionDeletionAndErrors) {
    struct Step {
        const char* what;
        int index;
        const char* text;  // null: delete at index
        int expectedResult;
        std::vector<std::string> expectedItems;
    };
    // The steps run in order on one list, so each expected list builds on the one before; a null
    // text means the step deletes at its index instead of inserting.
    const std::vector<Step> steps = {
        {"append to empty with -1", -1, "z", 0, {"z"}},
        {"insert at 0 ignores sort", 0, "y", 0, {"y", "z"}},
        {"insert at the end index", 2, "a", 2, {"y", "z", "a"}},
        {"past the end inserts nothing", 4, "q", ui::LB_ERR, {"y", "z", "a"}},
        {"negative other than -1 inserts nothing", -2, "q", ui::LB_ERR, {"y", "z", "a"}},
        {"delete the middle returns the rest", 1, nullptr, 2, {"y", "a"}},
        {"delete past the end fails", 2, nullptr, ui::LB_ERR, {"y", "a"}},
        {"delete -1 fails", -1, nullptr, ui::LB_ERR, {"y", "a"}},
    };
    ListFixture f;
    for (const Step& step : steps) {
        // InsertString returns the index where the item landed, and an index equal to the count is
        // accepted as the end. DeleteString returns how many items remain, so deleting one of 3
        // gives 2. Both return LB_ERR and leave the items unchanged when the index is out of
        // range.
        int result = step.text ? f.list.InsertString(step.index, step.text) : f.list.DeleteString(step.index);
        EXPECT_EQ(result, step.expectedResult) << step.what;
        EXPECT_EQ(f.Items(), step.expectedItems) << step.what;
    }
    // On an out-of-range index GetText fails and also clears the output string rather than keeping
    // its old contents.
    std::string text = "unchanged";
    EXPECT_EQ(f.list.GetText(5, text), ui::LB_ERR);
    EXPECT_EQ(text, "");
    f.list.ResetContent();
    EXPECT_EQ(f.list.GetCount(), 0);
}

TEST(ListBox, SelectionFollowsInsertionsAndDeletions) {
    ListFixture f;
    for (const char* text : {"a", "b", "c", "d"}) f.list.InsertString(-1, text);
    EXPECT_EQ(f.list.GetCurSel(), ui::LB_ERR);
    EXPECT_EQ(f.list.SetCurSel(2), 2);
    // An insertion at 0 moves the selection from 2 to 3, and deleting index 0 moves it back to 2.
    f.list.InsertString(0, "first");
    EXPECT_EQ(f.list.GetCurSel(), 3) << "an insertion before the selection moves it down";
    f.list.DeleteString(0);
    EXPECT_EQ(f.list.GetCurSel(), 2);
    // Deleting the selected item clears the selection instead of passing it to a neighbour.
    f.list.DeleteString(2);
    EXPECT_EQ(f.list.GetCurSel(), ui::LB_ERR) << "deleting the selected item leaves none";
    EXPECT_EQ(f.list.SetCurSel(7), ui::LB_ERR) << "an index outside the list selects nothing";
    EXPECT_EQ(f.list.GetCurSel(), ui::LB_ERR);
}

TEST(ListBox, FindByPrefixWithoutCaseAndByExactText) {
    ListFixture f;
    for (const char* text : {"/w/a.jpg.png", "/w/A.jpg", "/w/b.jpg"}) f.list.InsertString(-1, text);
    // "/w/a.jpg.png" at index 0 begins with the searched text when case is ignored, so a prefix
    // match is enough.
    EXPECT_EQ(f.list.FindString(-1, "/W/A.JPG"), 0) << "prefix, case ignored, from the top";
    // Index 0 is skipped because the search begins after it, and "/w/A.jpg" at 1 matches without
    // regard to case.
    EXPECT_EQ(f.list.FindString(0, "/w/a.jpg"), 1) << "search starts after the given index";
    EXPECT_EQ(f.list.FindString(1, "/w/a.jpg"), 0) << "and wraps round";
    EXPECT_EQ(f.list.FindString(-1, "/x"), ui::LB_ERR);
    EXPECT_EQ(f.list.FindStringExact(-1, "/w/A.jpg"), 1);
    EXPECT_EQ(f.list.FindStringExact(-1, "/w/a.jpg"), ui::LB_ERR) << "exact find compares byte for byte";
}

// A list box may show a list its owner holds: it reads the owner's items, its selection follows
// its item through the changes it is told of, and it refuses to change the items itself.
TEST(ListBox, ShowsAListItDoesNotHold) {
    ListFixture f;
    // This own item does not come back: after ShowList(nullptr) the count is 0.
    f.list.InsertString(-1, "own");
    std::vector<std::string> held{"/w/a.jpg", "/w/b.jpg", "/w/c.jpg"};
    f.list.ShowList(&held);
    EXPECT_EQ(f.Items(), held);
    EXPECT_EQ(f.list.GetAllTexts(), held);
    EXPECT_EQ(f.list.FindStringExact(-1, "/w/b.jpg"), 1);
    f.list.SetCurSel(1);

    // The owner changes the vector first and then reports the change. ListInserted(0, 2) says two
    // items went in at 0, so the selection at 1 moves to 3.
    held.insert(held.begin(), {"/w/0.jpg", "/w/1.jpg"});
    f.list.ListInserted(0, 2);
    EXPECT_EQ(f.list.GetCurSel(), 3) << "the selection follows its item";
    // ListRemoved(0) moves the selection from 3 to 2, and the later removal at 2 removes the
    // selected item itself.
    held.erase(held.begin());
    f.list.ListRemoved(0);
    EXPECT_EQ(f.list.GetCurSel(), 2);
    EXPECT_EQ(f.Items(), held);
    held.erase(held.begin() + 2);
    f.list.ListRemoved(2);
    EXPECT_EQ(f.list.GetCurSel(), ui::LB_ERR) << "the selected item went";
    f.list.SetCurSel(0);
    // After the whole vector is replaced, ListReset clears the selection that was set to 0 just
    // before.
    held = {"/w/z.jpg"};
    f.list.ListReset();
    EXPECT_EQ(f.list.GetCurSel(), ui::LB_ERR);
    EXPECT_EQ(f.Items(), held);

    // All four editing calls, AppendStrings among them, return LB_ERR while an owner's list is
    // shown.
    for (int refused : {f.list.AddString("x"), f.list.InsertString(0, "x"), f.list.DeleteString(0),
                        f.list.AppendStrings({"x"})}) {
        EXPECT_EQ(refused, ui::LB_ERR);
    }
    EXPECT_EQ(f.Items(), held) << "the owner's items are not changed through the list box";
    f.list.ShowList(nullptr);
    EXPECT_EQ(f.list.GetCount(), 0) << "its own items again, none yet";
    EXPECT_EQ(f.list.InsertString(-1, "own"), 0);
}

// Each of the 50 insertions made from the worker waits for the UI thread. The last one returns
// index 49, and the count read afterwards is 50.
TEST(ListBox, OperationsFromAWorkerRunOnTheUiThreadAndWaitForIt) {
    ListFixture f;
    std::vector<int> results;
    ui::WorkerThread worker;
    worker.Start([&] {
        for (int i = 0; i < 50; ++i) results.push_back(f.list.InsertString(-1, "item" + std::to_string(i)));
        results.push_back(f.list.GetCount());
    });
    worker.Join();  // serves the worker's calls while waiting
    ASSERT_EQ(results.size(), 51u);
    EXPECT_EQ(results[49], 49);
    EXPECT_EQ(results.back(), 50);
}

// The list box outlives the dialog whose control it was attached to, so its calls then reach a
// control that is gone.
TEST(ListBox, ReferenceToAGoneControlDoesNothing) {
    TestApp app;
    ui::ListBox list;
    {
        app.User().OnDialog(500, {});
        RecordingDialog dialog;
        dialog.StartModal();
        list.Attach(dialog.GetDlgItem(testing_support::kListId));
        list.AddString("x");
        dialog.FinishModalRun();
    }
    // After the control has gone, every call returns an empty default: a count of 0, 0 from
    // AddString and empty text.
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.AddString("y"), 0);
    EXPECT_EQ(list.GetText(0), "");
}

}  // namespace
