#pragma once

#include <QPoint>

namespace qtviewtest {

// Clicks of the first button at a point of the screen, sent through the X server (XTEST), so
// they reach the program as a user's do: through Qt's event queue and a widget's mouse
// handler. The pointer comes from the screen's corner first, as a hand's would from elsewhere;
// two clicks are one double click, the pointer still between them.
void ClickAt(QPoint global, int clicks = 1);

}  // namespace qtviewtest
