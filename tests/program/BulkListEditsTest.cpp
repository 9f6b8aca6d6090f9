// The one-pass list edits give what the same edits one after another give.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "wallist/BulkListEdits.h"

namespace {

// The list box's own way: find, delete, insert, one at a time, the selection following.
struct OneByOne {
    std::vector<std::string> items;
    int selection;
    void Remove(const std::string& path) {
        for (size_t i = 0; i < items.size(); ++i) {
            if (items[i] != path) continue;
            items.erase(items.begin() + static_cast<long>(i));
            if (selection == static_cast<int>(i)) {
                selection = -1;
            } else if (selection > static_cast<int>(i)) {
                --selection;
            }
            return;
        }
    }
    void Insert(int index, const std::string& text) {
        items.insert(items.begin() + index, text);
        if (selection >= index) ++selection;
    }
};

std::vector<std::string> Names(std::mt19937& random, size_t count, int distinct) {
    std::vector<std::string> names;
    for (size_t i = 0; i < count; ++i) names.push_back("/w/" + std::to_string(random() % distinct) + ".jpg");
    return names;
}

TEST(BulkListEdits, RemovingTheFirstEqualEntriesMatchesRemovingThemInTurn) {
    std::mt19937 random(12);
    for (int round = 0; round < 300; ++round) {
        size_t size = random() % 40;
        std::vector<std::string> items = Names(random, size, 12);  // duplicates on purpose
        std::vector<std::string> paths = Names(random, random() % 30, 16);  // some unlisted
        int selection = size == 0 ? -1 : static_cast<int>(random() % (size + 1)) - 1;
        OneByOne expected{items, selection};
        for (const std::string& path : paths) expected.Remove(path);
        std::vector<int> removed = wallist::RemoveFirstEqual(items, paths);
        ASSERT_EQ(items, expected.items) << "round " << round;
        ASSERT_EQ(wallist::IndexAfterRemoval(removed, selection), expected.selection) << "round " << round;
        ASSERT_EQ(removed.size(), size - items.size());
        ASSERT_TRUE(std::is_sorted(removed.begin(), removed.end()));
    }
}

TEST(BulkListEdits, InsertingInTurnMatchesInsertingOneAfterAnother) {
    std::mt19937 random(34);
    for (int round = 0; round < 300; ++round) {
        size_t size = random() % 40;
        std::vector<std::string> items = Names(random, size, 1000);
        int selection = size == 0 ? -1 : static_cast<int>(random() % (size + 1)) - 1;
        std::vector<std::pair<int, std::string>> insertions;
        int count = static_cast<int>(size);
        for (int i = 0, n = static_cast<int>(random() % 30); i < n; ++i, ++count) {
            insertions.emplace_back(static_cast<int>(random() % (count + 1)), "/new/" + std::to_string(i));
        }
        OneByOne expected{items, selection};
        for (const auto& [index, text] : insertions) expected.Insert(index, text);
        std::vector<int> inserted = wallist::InsertInTurn(items, insertions);
        ASSERT_EQ(items, expected.items) << "round " << round;
        ASSERT_EQ(wallist::IndexAfterInsertion(inserted, selection), expected.selection) << "round " << round;
        ASSERT_EQ(inserted.size(), insertions.size());
        for (size_t i = 0; i < inserted.size(); ++i) {
            ASSERT_EQ(items[static_cast<size_t>(inserted[i])].rfind("/new/", 0), 0u) << "round " << round;
        }
    }
}

}  // namespace
