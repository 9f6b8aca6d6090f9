#pragma once

#include <QObject>

namespace page {

// Ends the page program's event loop when its owner lets go: the end of standard input when
// that is a pipe (the main program holds the other end, so its exit, crash included, ends the
// page too), and SIGTERM, SIGINT or SIGHUP, turned into an orderly quit so the web engine's
// helper processes go with it. One per process; lives as long as the event loop.
class QuitTriggers {
public:
    explicit QuitTriggers(QObject* parent);
    QuitTriggers(const QuitTriggers&) = delete;
    QuitTriggers& operator=(const QuitTriggers&) = delete;
};

}  // namespace page
