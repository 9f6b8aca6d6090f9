/*
 * Implements measuring, part decoding and BMP conversion by chaining SourceFile, OpenDecoder,
 * AreaScaler and WriteBmp. Measure opens the file for its header only and turns every failure into
 * an empty size. ConvertToBmp checks the target before it opens anything, then reads the header,
 * refuses sources that are too large, lets the decoder plan its output size and takes the target's
 * memory from the shared pool. It then streams the decode through the scaler into that block and
 * writes the BMP. Every conversion failure becomes one message, prefixed with the source path.
 */
#include "platform/streamimage/StreamingImageLibrary.h"

#include "platform/streamimage/AreaScaler.h"
#include "platform/streamimage/BmpWriter.h"
#include "platform/streamimage/ImageDecoder.h"
#include "platform/streamimage/Limits.h"
#include "platform/streamimage/SourceFile.h"
#include "platform/streamimage/VisiblePart.h"

namespace streamimage {

namespace {

// Formats a size for messages; 640 and 480 give "640 x 480".
std::string SizeText(std::int64_t width, std::int64_t height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

}  // namespace

// An unopenable file, an unknown format and a bad header all give the same default-constructed
// size, so the caller learns only that nothing could be measured.
platform::ImageSize StreamingImageLibrary::Measure(const std::string& path) {
    base::Result<SourceFile> file = SourceFile::Open(path, SourceFile::Reading::HeaderOnly);
    if (!file) {
        return {};
    }
    base::Result<std::unique_ptr<ImageDecoder>> decoder =
        OpenDecoder(file.Value().Stream(), file.Value().Size());
    // ReadHeader must succeed before Size is asked, since the size comes from the header.
    if (!decoder || !decoder.Value()->ReadHeader()) {
        return {};
    }
    return decoder.Value()->Size();
}

base::Result<platform::DecodedPart> StreamingImageLibrary::DecodePart(const std::string& path,
                                                                     const platform::ChoosePart& choose,
                                                                     const platform::PartRowsReady& ready) {
    return DecodeVisiblePart(path, choose, ready);
}

base::Result<platform::ConvertedPicture> StreamingImageLibrary::ConvertToBmp(const std::string& source, int width, int height,
                                                 const std::string& target) {
    // Every reason below completes "Cannot convert <source>: ".
    const auto fail = [&source](const std::string& reason) {
        return base::Error{"Cannot convert " + source + ": " + reason};
    };
    // Zero or negative sizes are refused first, so they never reach FitsMemoryLimit or the pool.
    if (width < 1 || height < 1) {
        return fail("the target size " + SizeText(width, height) + " is empty");
    }
    if (!FitsMemoryLimit(width, height)) {
        return fail("a target of " + SizeText(width, height) +
                    " pixels needs more memory than allowed (" +
                    std::to_string(kMemoryLimitMegabytes) + " MB)");
    }
    base::Result<SourceFile> file = SourceFile::Open(source, SourceFile::Reading::Whole);
    if (!file) {
        return fail(file.GetError().message);
    }
    base::Result<std::unique_ptr<ImageDecoder>> opened =
        OpenDecoder(file.Value().Stream(), file.Value().Size());
    if (!opened) {
        return fail(opened.GetError().message);
    }
    ImageDecoder& decoder = *opened.Value();
    if (base::Status header = decoder.ReadHeader(); !header) {
        return fail(header.GetError().message);
    }
    const platform::ImageSize size = decoder.Size();
    // The stored size is known only after the header, so this check cannot move before ReadHeader.
    if (size.width > kMaxSourceSide || size.height > kMaxSourceSide) {
        return fail("a picture of " + SizeText(size.width, size.height) +
                    " pixels is longer than " + std::to_string(kMaxSourceSide) +
                    " pixels on a side");
    }
    // The planned size may be smaller than the stored one when the decoder shrinks while decoding,
    // and the pixel limit below counts this planned size, while the message still names the stored
    // size.
    base::Result<platform::ImageSize> decoded = decoder.PlanOutput(width, height);
    if (!decoded) {
        return fail(decoded.GetError().message);
    }
    // Multiplied in 64 bits so that large sides cannot overflow int; 50000 x 50000 is already
    // beyond its range.
    if (std::int64_t(decoded.Value().width) * decoded.Value().height > kMaxSourcePixels) {
        return fail("a picture of " + SizeText(size.width, size.height) + " pixels has more than " +
                    std::to_string(kMaxSourcePixels) + " pixels to go through");
    }
    // Four bytes per target pixel, multiplied in size_t; 1920 x 1080 takes 8294400 bytes.
    base::Result<PixelBufferPool::Block> taken = m_buffers->Take(size_t(width) * size_t(height) * 4);
    if (!taken) {
        return fail(taken.GetError().message);
    }
    // The block moves into a shared_ptr so that the returned picture can share its ownership.
    const auto pixels = std::make_shared<PixelBufferPool::Block>(std::move(taken.Value()));
    AreaScaler scaler(decoded.Value(), platform::ImageSize{width, height}, pixels->Data());
    if (base::Status decodedAll = decoder.Decode(scaler); !decodedAll) {
        return fail(decodedAll.GetError().message);
    }
    if (base::Status scaled = scaler.Finish(); !scaled) {
        return fail(scaled.GetError().message);
    }
    if (base::Status written = WriteBmp(target, width, height, pixels->Data()); !written) {
        return fail(written.GetError().message);
    }
    // The aliasing constructor points at the block's pixels but owns the whole block, so the block
    // stays taken until the last holder of the picture lets it go.
    return platform::ConvertedPicture{width, height, std::shared_ptr<const std::uint8_t>(pixels, pixels->Data())};
}

}  // namespace streamimage
