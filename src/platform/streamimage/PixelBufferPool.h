#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "base/Result.h"

namespace streamimage {

// Memory for converted pictures, mapped with its pages faulted in at once and then handed
// from one conversion to the next: a change of wallpaper neither maps fresh memory nor takes
// a page fault for every 4 KB of it. Keeps at most two blocks of up to 64 MB between uses;
// larger ones go back to the system at once. Any thread may take and return blocks. A block
// keeps its pool alive, so it may outlive whoever made the pool: make pools with Make.
class PixelBufferPool : public std::enable_shared_from_this<PixelBufferPool> {
public:
    class Block;

    static std::shared_ptr<PixelBufferPool> Make() {
        return std::shared_ptr<PixelBufferPool>(new PixelBufferPool());
    }
    ~PixelBufferPool();
    PixelBufferPool(const PixelBufferPool&) = delete;
    PixelBufferPool& operator=(const PixelBufferPool&) = delete;

    // A block of at least `bytes` bytes; its content is undefined.
    base::Result<Block> Take(std::size_t bytes);

    // Owns one mapped block while a conversion uses it, and returns it to its pool after.
    class Block {
    public:
        Block(Block&& other) noexcept;
        Block& operator=(Block&&) = delete;
        ~Block();
        std::uint8_t* Data() const { return m_data; }

    private:
        friend class PixelBufferPool;
        Block(std::shared_ptr<PixelBufferPool> pool, std::uint8_t* data, std::size_t size)
            : m_pool(std::move(pool)), m_data(data), m_size(size) {}

        std::shared_ptr<PixelBufferPool> m_pool;
        std::uint8_t* m_data;
        std::size_t m_size;
    };

private:
    PixelBufferPool() = default;

    struct Mapping {
        std::uint8_t* data;
        std::size_t size;
    };
    void Give(Mapping mapping);

    std::mutex m_mutex;
    std::vector<Mapping> m_free;  // guarded by m_mutex
};

}  // namespace streamimage
