#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace base {

// The order of the wallpaper list: ICU collation in the user's locale at secondary strength,
// so letter case is ignored and accents are not. Strings are UTF-8; invalid bytes are compared
// as replacement characters and never crash. Safe to use from one thread at a time per
// instance; Shared() gives a thread-safe instance for the program.
class Collator {
public:
    // Negative, zero or positive as `a` sorts before, with or after `b`.
    virtual int Compare(std::string_view a, std::string_view b) const = 0;
    virtual ~Collator() = default;

    // The user's locale from the environment (LC_ALL, LC_COLLATE, LANG), else the root locale.
    static std::unique_ptr<Collator> ForUserLocale();
    static std::unique_ptr<Collator> ForLocale(const std::string& localeName);
    static const Collator& Shared();
};

// Sorts the texts into the shared collation order; equal texts keep their order, which is
// also the order sorted insertion one by one into an empty list gives.
void SortInCollationOrder(std::vector<std::string>& texts);

// Compares with ASCII letters folded to lower case and every other byte as it is, so UTF-8
// names stay intact. Used for file extensions.
bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b);
int CompareIgnoreAsciiCase(std::string_view a, std::string_view b);
// True when `text` begins with `prefix`, ASCII letters compared without case.
bool StartsWithIgnoreAsciiCase(std::string_view text, std::string_view prefix);

}  // namespace base
