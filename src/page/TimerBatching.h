#pragma once

#include <QWebEngineScript>

namespace page {

// A script that runs before the page's own and lets the page's short timers (shorter than one
// frame) fall due in batches, one batch per frame period: every callback still runs, in order
// and at its own time as the page's clock counts it, but the screen changes once per frame
// instead of at every step. A page that scrolls one pixel every 10 ms then costs the engine
// one redraw per frame rather than one per step, the largest part of its processor time.
// Timers of a frame or longer are left to the engine.
QWebEngineScript TimerBatchingScript(int framePeriodMs);

}  // namespace page
