#pragma once

#include <optional>
#include <string_view>

#include "platform/Requests.h"

namespace session {

// The command words that travel between instances of the program, and the requests they stand
// for. A word is a plain lower-case word, so later requests add words without changing how a
// request travels.
std::optional<platform::Request> RequestOfWord(std::string_view word);
// The word for a request; none for a request no other instance may send.
std::optional<std::string_view> WordOfRequest(platform::Request request);

}  // namespace session
