#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "base/Result.h"

namespace streamimage {

// An image file opened for the decoders by its byte path, so names that are not valid UTF-8
// open too. Only regular files are accepted: a FIFO or a device named like an image would
// block or stream without end. Read through a buffered stream, since every decoder reads
// sequentially in small pieces.
class SourceFile {
public:
    enum class Reading { HeaderOnly, Whole };

    static base::Result<SourceFile> Open(const std::string& path, Reading reading);

    FILE* Stream() const { return m_stream.get(); }
    std::int64_t Size() const { return m_size; }

private:
    struct Closer {
        void operator()(FILE* stream) const { std::fclose(stream); }
    };
    SourceFile(FILE* stream, std::int64_t size) : m_stream(stream), m_size(size) {}

    std::unique_ptr<FILE, Closer> m_stream;
    std::int64_t m_size = 0;
};

}  // namespace streamimage
