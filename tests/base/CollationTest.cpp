/*
 * Tests the locale-aware Collator (case folded, accents kept, locale taken by name or from the
 * environment, malformed UTF-8, one shared instance on several threads) and the ASCII-only case
 * helpers.
 */
#include "base/Collation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace base {
namespace {

// Compare may return any negative or positive value, so only its sign is checked.
int Sign(int value) {
    return (value > 0) - (value < 0);
}

struct OrderCase {
    const char* a;
    const char* b;
    int expected;  // -1, 0 or 1
};

void ExpectOrder(const Collator& collator, const OrderCase& c) {
    // Each pair is checked both ways, so an order that holds in one direction only fails.
    EXPECT_EQ(Sign(collator.Compare(c.a, c.b)), c.expected) << c.a << " vs " << c.b;
    EXPECT_EQ(Sign(collator.Compare(c.b, c.a)), -c.expected) << c.b << " vs " << c.a;
}

TEST(CollationTest, IgnoresCaseButNotAccents) {
    const auto collator = Collator::ForLocale("C");
    // file10 sorts before file9 because digits compare as characters, not numbers; the empty
    // string sorts first.
    const OrderCase cases[] = {
        {"apple", "Apple", 0},     {"APPLE.JPG", "apple.jpg", 0}, {"a", "B", -1},
        {"b", "A", 1},             {"resume", "résumé", -1},       {"cote", "côte", -1},
        {"", "a", -1},             {"file10", "file9", -1},        {"夏", "夏", 0},
        {"Ä", "ä", 0},
    };
    for (const OrderCase& c : cases) {
        ExpectOrder(*collator, c);
    }
}

TEST(CollationTest, FollowsTheNamedLocale) {
    // Swedish sorts ö after z; the root order puts it beside o.
    const auto swedish = Collator::ForLocale("sv_SE.UTF-8");
    ExpectOrder(*swedish, {"z", "ö", -1});
    ExpectOrder(*Collator::ForLocale("POSIX"), {"ö", "z", -1});
    ExpectOrder(*Collator::ForLocale("de_DE@euro"), {"Äpfel", "äpfel", 0});
    // A locale name the system does not know still yields a working, case-folding collator.
    ExpectOrder(*Collator::ForLocale("xx_Nowhere"), {"a", "B", -1});
}

// Sets an environment variable for the length of a test and puts the old value back.
class ScopedEnv {
public:
    // m_name keeps the pointer, not a copy, so the name must outlive the object, as string
    // literals do.
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) {
            m_old = old;
        }
        setenv(name, value, 1);
    }
    // Objects in a block are destroyed in reverse order, so each variable gets back what it held
    // before the block.
    ~ScopedEnv() {
        if (m_old) {
            setenv(m_name, m_old->c_str(), 1);
        } else {
            unsetenv(m_name);
        }
    }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST(CollationTest, UserLocaleComesFromTheEnvironmentInOrder) {
    {
        // LC_ALL outranks LC_COLLATE, giving the Swedish order.
        ScopedEnv all("LC_ALL", "sv_SE.UTF-8");
        ScopedEnv collate("LC_COLLATE", "C");
        ExpectOrder(*Collator::ForUserLocale(), {"z", "ö", -1});
    }
    {
        // An empty LC_ALL counts as unset, so LC_COLLATE's C order wins over LANG.
        ScopedEnv all("LC_ALL", "");
        ScopedEnv collate("LC_COLLATE", "C");
        ScopedEnv lang("LANG", "sv_SE.UTF-8");
        ExpectOrder(*Collator::ForUserLocale(), {"ö", "z", -1});
    }
    {
        ScopedEnv all("LC_ALL", "");
        ScopedEnv collate("LC_COLLATE", "");
        ScopedEnv lang("LANG", "sv_SE.UTF-8");
        ExpectOrder(*Collator::ForUserLocale(), {"z", "ö", -1});
    }
}

TEST(CollationTest, InvalidUtf8IsComparedWithoutHarm) {
    const auto collator = Collator::ForLocale("");
    // The three-byte string keeps its embedded NUL, where a plain literal would stop.
    const std::string broken[] = {"\xff\xfe", "a\xc3", "\xc3\x28", std::string("a\0b", 3), "\xed\xa0\x80", "a"};
    for (const std::string& a : broken) {
        EXPECT_EQ(collator->Compare(a, a), 0);
        for (const std::string& b : broken) {
            // The comparison must be reflexive and antisymmetric for every pair, as a sort
            // requires.
            EXPECT_EQ(Sign(collator->Compare(a, b)), -Sign(collator->Compare(b, a)));
        }
    }
}

TEST(CollationTest, SharedSortsTheSameOnSeveralThreads) {
    std::vector<std::string> names;
    for (int i = 0; i < 2000; ++i) {
        const char* stems[] = {"Été", "ete", "Zebra", "apple", "Äpfel", "夏"};
        // 7919 shares no factor with 2000, so i * 7919 % 2000 runs through 0 to 1999 once each (1
        // gives 1919, 2 gives 1838). Every name is therefore distinct, so the sorted order is
        // unique and the copies compare exactly.
        names.push_back(std::string(stems[i % 6]) + std::to_string(i * 7919 % 2000));
    }
    const auto before = [](const std::string& a, const std::string& b) {
        return Collator::Shared().Compare(a, b) < 0;
    };
    std::vector<std::string> expected = names;
    std::sort(expected.begin(), expected.end(), before);

    // Four copies sorted at once through Collator::Shared must each match the single-thread
    // result.
    std::vector<std::vector<std::string>> sorted(4, names);
    std::vector<std::thread> threads;
    for (auto& copy : sorted) {
        threads.emplace_back([&copy, &before] { std::sort(copy.begin(), copy.end(), before); });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (const auto& copy : sorted) {
        EXPECT_EQ(copy, expected);
    }
}

TEST(AsciiCaseTest, FoldsOnlyAsciiLetters) {
    EXPECT_TRUE(EqualsIgnoreAsciiCase("JPG", "jpg"));
    EXPECT_TRUE(EqualsIgnoreAsciiCase("", ""));
    EXPECT_FALSE(EqualsIgnoreAsciiCase("JPG", "jpgx"));
    EXPECT_FALSE(EqualsIgnoreAsciiCase("É", "é"));  // UTF-8 bytes are left alone

    // '[' is 0x5B, between 'Z' and 'a', so folding to lower case puts it before a. 'é' begins with
    // byte 0xC3, above 'z' at 0x7A.
    const OrderCase order[] = {
        {"abc", "ABC", 0}, {"a", "B", -1}, {"ab", "abc", -1}, {"[", "a", -1},  // folds to lower case
        {"z", "é", -1},  // bytes above 0x7F sort after ASCII
    };
    for (const OrderCase& c : order) {
        EXPECT_EQ(Sign(CompareIgnoreAsciiCase(c.a, c.b)), c.expected) << c.a << " vs " << c.b;
        EXPECT_EQ(Sign(CompareIgnoreAsciiCase(c.b, c.a)), -c.expected) << c.b << " vs " << c.a;
    }

    EXPECT_TRUE(StartsWithIgnoreAsciiCase("Picture.JPG", "picture"));
    EXPECT_TRUE(StartsWithIgnoreAsciiCase("abc", ""));
    EXPECT_FALSE(StartsWithIgnoreAsciiCase("ab", "abc"));
    // Prefix matching folds only ASCII letters, so É and é differ.
    EXPECT_FALSE(StartsWithIgnoreAsciiCase("Été", "été"));
}

}  // namespace
}  // namespace base
