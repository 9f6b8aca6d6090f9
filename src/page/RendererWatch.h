#pragma once

#include <sys/types.h>

#include <QObject>
#include <QTimer>

#include "page/RunawayRule.h"
#include "platform/page/PageProgramEnd.h"

class QWebEnginePage;

namespace page {

// Watches the process that runs the wallpaper page (the engine's renderer) and ends the page
// program when the page runs away, keeping a processor busy or taking memory past a ceiling,
// or when that process dies. The exit status says which; the owner, who sees the program end,
// reports it, and the desktop shows what it showed before the page. The readings are taken
// once a second, a few small reads from /proc. UI thread; lives no longer than the page.
class RendererWatch : public QObject {
public:
    explicit RendererWatch(QWebEnginePage& page);

private:
    void Read();
    void End(PageProgramEnd how);

    QWebEnginePage& m_page;
    QTimer m_timer;
    RunawayRule m_rule;
    pid_t m_renderer = 0;  // 0 while the page has none
    bool m_ending = false;
};

}  // namespace page
