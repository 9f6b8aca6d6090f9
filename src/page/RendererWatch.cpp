#include "page/RendererWatch.h"

#include <QCoreApplication>
#include <QWebEnginePage>
#include <chrono>

namespace page {

namespace {

using namespace std::chrono_literals;

constexpr auto kReadingPeriod = 1s;

// A script that never yields keeps its thread wanting a processor all the time, also on a busy
// machine where it gets less. The busiest thread of the program's own scrolling page wants one
// for a sixth of the time once it runs, and for half while it first draws a 5000 x 3000
// picture on a 3840 x 2160 screen (measured under a load of 10 on 2 processors); fifteen
// seconds cover that start. The ceiling leaves room for the program's page with a picture of
// about 150 megapixels (an 80-megapixel one takes 0.4 GiB resident, 0.7 GiB while it is
// decoded) and stops a page long before it takes the machine's memory.
constexpr RunawayLimits kWallpaperLimits{15s, 0.9, std::uint64_t(3) << 29};  // 1.5 GiB

}  // namespace

RendererWatch::RendererWatch(QWebEnginePage& page) : m_page(page), m_rule(kWallpaperLimits) {
    connect(&page, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int) {
                if (status != QWebEnginePage::NormalTerminationStatus) {
                    End(PageProgramEnd::RendererEnded);
                }
            });
    connect(&m_timer, &QTimer::timeout, this, &RendererWatch::Read);
    m_timer.start(kReadingPeriod);
}

void RendererWatch::Read() {
    const auto renderer = pid_t(m_page.renderProcessPid());
    if (renderer != m_renderer) {
        // The first, or one that replaced a renderer that ended.
        m_renderer = renderer;
        m_rule.Restart();
    }
    if (m_renderer <= 0) return;
    const std::optional<RendererUse> use = ReadRendererUse(m_renderer);
    if (!use) return;
    switch (m_rule.Add(*use)) {
        case Runaway::No:
            break;
        case Runaway::Processor:
            End(PageProgramEnd::ProcessorCap);
            break;
        case Runaway::Memory:
            End(PageProgramEnd::MemoryCap);
            break;
    }
}

void RendererWatch::End(PageProgramEnd how) {
    // The engine ends the renderer as it closes, a runaway one included, and may report that
    // end as well: the first reason stands.
    if (m_ending) return;
    m_ending = true;
    m_timer.stop();
    QCoreApplication::exit(int(how));
}

}  // namespace page
