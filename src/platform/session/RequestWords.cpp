/*
 * Maps command words to requests and back through the single table kWords, searched linearly both
 * ways, so each word and its request stay paired in one place.
 */
#include "platform/session/RequestWords.h"

namespace session {

namespace {

struct RequestWord {
    std::string_view word;
    platform::Request request;
};

constexpr RequestWord kWords[] = {
    {"show", platform::Request::Show},
    {"quit", platform::Request::Quit},
    {"next", platform::Request::Next},
    {"previous", platform::Request::Previous},
    {"toggle-timer", platform::Request::ToggleTimer},
    {"remove", platform::Request::Remove},
    {"remove-stop-timer", platform::Request::RemoveStopTimer},
};

}  // namespace

// Matching is exact: "Show" or "show " gives none.
std::optional<platform::Request> RequestOfWord(std::string_view word) {
    for (const RequestWord& entry : kWords) {
        if (entry.word == word) return entry.request;
    }
    return std::nullopt;
}

std::optional<std::string_view> WordOfRequest(platform::Request request) {
    for (const RequestWord& entry : kWords) {
        if (entry.request == request) return entry.word;
    }
    return std::nullopt;
}

}  // namespace session
