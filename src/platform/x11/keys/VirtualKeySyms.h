#pragma once

namespace x11 {

// The X key sym of a virtual-key code (the codes the settings file stores hot keys with), for
// every code that names a key X has a sym for; 0 for the others. Letters give their lower-case
// syms, the punctuation keys those of the US layout's unshifted symbols.
unsigned KeySymOfVirtualKey(unsigned virtualKey);

}  // namespace x11
