#pragma once

#include <string>

namespace page {

// The exit statuses with which the page program ends by itself, while its owner still wants
// the page: the program that shows pages gives them, the one that starts it words them.
enum class PageProgramEnd : int {
    RendererEnded = 3,  // the engine's process that ran the page crashed or was killed
    ProcessorCap = 4,   // the page kept a processor busy
    MemoryCap = 5,      // the page's memory passed the ceiling
};

// What a status of the page program means; empty for one it does not give by itself.
inline std::string PageProgramEndMeaning(int exitStatus) {
    switch (PageProgramEnd(exitStatus)) {
        case PageProgramEnd::RendererEnded:
            return "the page's renderer crashed or was killed";
        case PageProgramEnd::ProcessorCap:
            return "the page kept a processor busy and was stopped";
        case PageProgramEnd::MemoryCap:
            return "the page took too much memory and was stopped";
    }
    return {};
}

}  // namespace page
