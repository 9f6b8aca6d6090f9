#include "page/RunawayRule.h"

namespace page {

Runaway RunawayRule::Add(const RendererUse& use) {
    if (use.residentBytes > m_limits.residentBytes) return Runaway::Memory;
    m_readings.push_back(use);
    while (m_readings.size() > 2 && use.at - m_readings[1].at >= m_limits.window) {
        m_readings.pop_front();
    }
    const RendererUse& first = m_readings.front();
    const std::chrono::duration<double> span = use.at - first.at;
    if (span < m_limits.window) return Runaway::No;
    for (const auto& [thread, demand] : use.threadDemand) {
        // A thread begun within the window spent all its demand in it.
        const auto before = first.threadDemand.find(thread);
        const std::chrono::duration<double> inWindow =
            demand - (before != first.threadDemand.end() ? before->second : std::chrono::nanoseconds(0));
        if (inWindow.count() >= m_limits.threadShare * span.count()) return Runaway::Processor;
    }
    return Runaway::No;
}

}  // namespace page
