/*
 * Runs FcInit on its own thread from construction; the destructor waits for it to finish.
 */
#include "platform/qt/FontsReadAhead.h"

#include <fontconfig/fontconfig.h>

namespace qtview {

FontsReadAhead::FontsReadAhead() : m_reader([] { FcInit(); }) {}

FontsReadAhead::~FontsReadAhead() { m_reader.join(); }

}  // namespace qtview
