#include "base/Collation.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/stringpiece.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>

namespace base {

namespace {

char FoldAsciiCase(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// "de_DE.UTF-8@euro" names the locale "de_DE" for ICU; "C" and "POSIX" carry no language,
// so they get the root order.
std::string IcuLocaleName(std::string_view posixName) {
    const std::string_view name = posixName.substr(0, posixName.find_first_of(".@"));
    if (name == "C" || name == "POSIX") {
        return {};
    }
    return std::string(name);
}

std::string LocaleFromEnvironment() {
    for (const char* variable : {"LC_ALL", "LC_COLLATE", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            return value;
        }
    }
    return {};
}

std::unique_ptr<icu::Collator> MakeIcuCollator(const std::string& localeName) {
    const std::string icuName = IcuLocaleName(localeName);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> collator(
        icu::Collator::createInstance(icuName.empty() ? icu::Locale::getRoot() : icu::Locale(icuName.c_str()), status));
    if (U_FAILURE(status)) {
        status = U_ZERO_ERROR;
        collator.reset(icu::Collator::createInstance(icu::Locale::getRoot(), status));
    }
    if (U_FAILURE(status) || !collator) {
        return nullptr;
    }
    collator->setStrength(icu::Collator::SECONDARY);
    return collator;
}

// Without ICU data there is no locale order; folding ASCII case still keeps the list usable.
int CompareWith(const icu::Collator* collator, std::string_view a, std::string_view b) {
    if (collator == nullptr) {
        return CompareIgnoreAsciiCase(a, b);
    }
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult result = collator->compareUTF8(
        icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
        icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
    if (U_FAILURE(status)) {
        return CompareIgnoreAsciiCase(a, b);
    }
    return static_cast<int>(result);
}

// One ICU collator used by one thread at a time.
class IcuCollator final : public Collator {
public:
    explicit IcuCollator(std::unique_ptr<icu::Collator> collator) : m_collator(std::move(collator)) {}

    int Compare(std::string_view a, std::string_view b) const override {
        return CompareWith(m_collator.get(), a, b);
    }

private:
    std::unique_ptr<icu::Collator> m_collator;
};

// The program's collator. ICU does not promise that one collator may compare on several
// threads at once, so each thread compares with its own clone; only the cloning is locked,
// which keeps sorting large lists free of lock traffic.
class SharedCollator final : public Collator {
public:
    explicit SharedCollator(std::unique_ptr<icu::Collator> prototype) : m_prototype(std::move(prototype)) {}

    int Compare(std::string_view a, std::string_view b) const override {
        return CompareWith(ThreadCollator(), a, b);
    }

private:
    // There is only one SharedCollator, so one clone per thread serves it.
    const icu::Collator* ThreadCollator() const {
        thread_local std::unique_ptr<icu::Collator> clone = Clone();
        return clone.get();
    }

    std::unique_ptr<icu::Collator> Clone() const {
        if (!m_prototype) {
            return nullptr;
        }
        std::lock_guard lock(m_mutex);
        return std::unique_ptr<icu::Collator>(m_prototype->clone());
    }

    std::unique_ptr<icu::Collator> m_prototype;
    mutable std::mutex m_mutex;
};

}  // namespace

std::unique_ptr<Collator> Collator::ForUserLocale() {
    return ForLocale(LocaleFromEnvironment());
}

std::unique_ptr<Collator> Collator::ForLocale(const std::string& localeName) {
    return std::make_unique<IcuCollator>(MakeIcuCollator(localeName));
}

const Collator& Collator::Shared() {
    static const SharedCollator instance(MakeIcuCollator(LocaleFromEnvironment()));
    return instance;
}

bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CompareIgnoreAsciiCase(a, b) == 0;
}

int CompareIgnoreAsciiCase(std::string_view a, std::string_view b) {
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        const auto left = static_cast<unsigned char>(FoldAsciiCase(a[i]));
        const auto right = static_cast<unsigned char>(FoldAsciiCase(b[i]));
        if (left != right) {
            return left < right ? -1 : 1;
        }
    }
    if (a.size() == b.size()) {
        return 0;
    }
    return a.size() < b.size() ? -1 : 1;
}

bool StartsWithIgnoreAsciiCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsIgnoreAsciiCase(text.substr(0, prefix.size()), prefix);
}

void SortInCollationOrder(std::vector<std::string>& texts) {
    const Collator& collator = Collator::Shared();
    std::stable_sort(texts.begin(), texts.end(),
                     [&](const std::string& a, const std::string& b) { return collator.Compare(a, b) < 0; });
}

}  // namespace base
