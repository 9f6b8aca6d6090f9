#include "platform/streamimage/PixelBufferPool.h"

#include <sys/mman.h>

#include <algorithm>

namespace streamimage {

namespace {

constexpr std::size_t kKeptBlocks = 2;
constexpr std::size_t kLargestKeptBlock = std::size_t(64) * 1024 * 1024;

void Unmap(std::uint8_t* data, std::size_t size) {
    munmap(data, size);
}

}  // namespace

PixelBufferPool::~PixelBufferPool() {
    for (const Mapping& mapping : m_free) {
        Unmap(mapping.data, mapping.size);
    }
}

base::Result<PixelBufferPool::Block> PixelBufferPool::Take(std::size_t bytes) {
    {
        std::lock_guard lock(m_mutex);
        // The smallest kept block that is large enough.
        auto best = m_free.end();
        for (auto it = m_free.begin(); it != m_free.end(); ++it) {
            if (it->size >= bytes && (best == m_free.end() || it->size < best->size)) {
                best = it;
            }
        }
        if (best != m_free.end()) {
            const Mapping mapping = *best;
            m_free.erase(best);
            return Block(shared_from_this(), mapping.data, mapping.size);
        }
    }
    const std::size_t size = std::max<std::size_t>(bytes, 1);
    // MAP_POPULATE faults every page in with one call instead of one trap per page later.
    void* data = mmap(nullptr, size, PROT_READ | PROT_WRITE,
                      MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (data == MAP_FAILED) {
        return base::Error{"out of memory for " + std::to_string(size / (1024 * 1024)) +
                           " MB of pixels"};
    }
    return Block(shared_from_this(), static_cast<std::uint8_t*>(data), size);
}

void PixelBufferPool::Give(Mapping mapping) {
    if (mapping.size <= kLargestKeptBlock) {
        std::lock_guard lock(m_mutex);
        if (m_free.size() < kKeptBlocks) {
            m_free.push_back(mapping);
            return;
        }
        // Keep the larger blocks: they serve every smaller request too.
        auto smallest = std::min_element(m_free.begin(), m_free.end(),
                                         [](const Mapping& a, const Mapping& b) { return a.size < b.size; });
        if (smallest->size < mapping.size) {
            std::swap(*smallest, mapping);
        }
    }
    Unmap(mapping.data, mapping.size);
}

PixelBufferPool::Block::Block(Block&& other) noexcept
    : m_pool(std::move(other.m_pool)), m_data(other.m_data), m_size(other.m_size) {
    other.m_data = nullptr;
}

PixelBufferPool::Block::~Block() {
    if (m_data != nullptr) {
        m_pool->Give(Mapping{m_data, m_size});
    }
}

}  // namespace streamimage
