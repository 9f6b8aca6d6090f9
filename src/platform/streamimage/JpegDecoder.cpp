// JPEG through libjpeg-turbo: shrunk by eighths while decoding (DCT scaling) and decoded
// straight into the 32-bit blue-green-red-alpha layout of the BMP, row by row.
#include <csetjmp>
#include <cstdio>
#include <vector>

// jpeglib.h needs size_t and FILE declared before it.
#include <jerror.h>
#include <jpeglib.h>

#include "platform/streamimage/ImageDecoder.h"
#include "platform/streamimage/Limits.h"

namespace streamimage {

namespace {

struct ErrorManager {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void OnError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

// Warnings (a file cut short, junk between markers) leave the decoder going: what can be
// decoded is shown, and what is missing comes out grey.
void OnMessage(j_common_ptr, int) {}

// CMYK as Adobe's programs write it is stored inverted (0 = full ink); most other writers
// store plain CMYK. Either way the colour is the paper's white less the inks.
void CmykToBgra(std::uint8_t* pixels, int count, bool inverted) {
    for (int i = 0; i < count; ++i) {
        std::uint8_t* p = pixels + i * 4;
        int c = p[0], m = p[1], y = p[2], k = p[3];
        if (!inverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        p[0] = std::uint8_t((y * k + 127) / 255);
        p[1] = std::uint8_t((m * k + 127) / 255);
        p[2] = std::uint8_t((c * k + 127) / 255);
        p[3] = 255;
    }
}

class JpegDecoder final : public ImageDecoder {
public:
    explicit JpegDecoder(FILE* stream) : m_stream(stream) {
        m_info.err = jpeg_std_error(&m_error.manager);
        m_error.manager.error_exit = OnError;
        m_error.manager.emit_message = OnMessage;
    }

    ~JpegDecoder() override {
        if (m_created) {
            jpeg_destroy_decompress(&m_info);
        }
    }

    base::Status ReadHeader() override {
        if (!Guarded([this] {
                jpeg_create_decompress(&m_info);
                m_created = true;
                // Coefficient buffers of progressive or multi-scan files beyond this are refused
                // (the decoder has no disk to spill them to) instead of taking all memory.
                m_info.mem->max_memory_to_use = long(kMemoryLimitBytes);
                jpeg_stdio_src(&m_info, m_stream);
                jpeg_read_header(&m_info, TRUE);
            })) {
            return Failure();
        }
        m_size = platform::ImageSize{int(m_info.image_width), int(m_info.image_height)};
        return {};
    }

    base::Result<platform::ImageSize> PlanOutput(int width, int height) override {
        const bool ok = Guarded([&] {
            for (unsigned eighths = 1; eighths <= 8; ++eighths) {
                m_info.scale_num = eighths;
                m_info.scale_denom = 8;
                jpeg_calc_output_dimensions(&m_info);
                if (m_info.output_width >= JDIMENSION(width) &&
                    m_info.output_height >= JDIMENSION(height)) {
                    break;
                }
            }
        });
        if (!ok) return Failure();
        return platform::ImageSize{int(m_info.output_width), int(m_info.output_height)};
    }

    base::Status Decode(RowSink& sink) override {
        const bool cmyk = m_info.jpeg_color_space == JCS_CMYK || m_info.jpeg_color_space == JCS_YCCK;
        if (!Guarded([&] { Start(cmyk); })) {
            return Failure();
        }
        m_row.resize(size_t(m_info.output_width) * 4);
        if (!Guarded([&] { ReadRows(sink, cmyk); })) {
            return Failure();
        }
        return {};
    }

private:
    // Runs libjpeg calls with their error exit armed. The work must hold nothing that needs
    // destroying, since an error jumps out of it.
    template <typename Work>
    bool Guarded(Work&& work) {
        if (setjmp(m_error.jump) != 0) {
            return false;
        }
        work();
        return true;
    }

    void Start(bool cmyk) {
        // The alpha variant has libjpeg-turbo fill the fourth byte with 255, so rows come out
        // exactly as the BMP stores them.
        m_info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
        jpeg_start_decompress(&m_info);
    }

    void ReadRows(RowSink& sink, bool cmyk) {
        const int width = int(m_info.output_width);
        const bool inverted = m_info.saw_Adobe_marker;
        while (m_info.output_scanline < m_info.output_height) {
            const int y = int(m_info.output_scanline);
            std::uint8_t* inPlace = cmyk ? nullptr : sink.RowInPlace(y);
            JSAMPROW row = inPlace != nullptr ? inPlace : m_row.data();
            if (jpeg_read_scanlines(&m_info, &row, 1) != 1) {
                break;
            }
            if (cmyk) {
                CmykToBgra(row, width, inverted);
            }
            if (inPlace == nullptr) {
                sink.TakePixels(y, 0, 1, width, row);
            }
        }
        // The rest of the file (after the last row) is not needed.
        jpeg_abort_decompress(&m_info);
    }

    base::Error Failure() {
        if (m_error.manager.msg_code == JERR_NO_BACKING_STORE ||
            m_error.manager.msg_code == JERR_OUT_OF_MEMORY) {
            return base::Error{"decoding this JPEG of " + std::to_string(m_info.image_width) +
                               " x " + std::to_string(m_info.image_height) +
                               " pixels (progressive or in several scans) needs more memory "
                               "than allowed (" + std::to_string(kMemoryLimitMegabytes) + " MB)"};
        }
        char message[JMSG_LENGTH_MAX] = {};
        (*m_error.manager.format_message)(reinterpret_cast<j_common_ptr>(&m_info), message);
        return base::Error{std::string("damaged JPEG: ") + message};
    }

    FILE* m_stream;
    jpeg_decompress_struct m_info{};
    ErrorManager m_error{};
    bool m_created = false;
    std::vector<std::uint8_t> m_row;
};

}  // namespace

std::unique_ptr<ImageDecoder> MakeJpegDecoder(FILE* stream) {
    return std::make_unique<JpegDecoder>(stream);
}

}  // namespace streamimage
