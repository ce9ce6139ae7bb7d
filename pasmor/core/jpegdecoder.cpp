// SPDX-License-Identifier: MIT
#include "jpegdecoder.h"

#include "platform/error.h"

#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE and size_t declared first

#include <jpeglib.h>

namespace pasmor {
namespace {

struct ErrorManager
{
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void failDecoding(j_common_ptr info)
{
    auto *errors = reinterpret_cast<ErrorManager *>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// libjpeg patches over corrupt or missing data with a warning and grey pixels; a picture
// that is not whole counts as an error here.
void onMessage(j_common_ptr info, int level)
{
    if (level < 0)
        failDecoding(info);
}

// Called by libjpeg between passes and while it reads each scan of a progressive picture.
void watchScans(j_common_ptr info)
{
    auto *decompress = reinterpret_cast<j_decompress_ptr>(info);
    if (decompress->input_scan_number > MaxJpegScans) {
        auto *errors = reinterpret_cast<ErrorManager *>(info->err);
        std::snprintf(errors->message, sizeof errors->message, "more than %d scans", MaxJpegScans);
        std::longjmp(errors->jump, 1);
    }
}

// The decoder lives outside the frames that call setjmp, so a jump back into them skips no
// destructor and leaves no local object in doubt.
struct Decoder
{
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    jpeg_progress_mgr progress{};

    // Safe also when creation never ran or failed: the zeroed state owns no memory.
    ~Decoder() { jpeg_destroy_decompress(&info); }
    QString message() const { return QString::fromLatin1(errors.message); }
};

bool readHeader(Decoder &decoder, QByteArrayView data)
{
    decoder.info.err = jpeg_std_error(&decoder.errors.base);
    decoder.errors.base.error_exit = failDecoding;
    decoder.errors.base.emit_message = onMessage;
    if (setjmp(decoder.errors.jump))
        return false;
    jpeg_create_decompress(&decoder.info);
    decoder.progress.progress_monitor = watchScans;
    decoder.info.progress = &decoder.progress;
    jpeg_mem_src(&decoder.info, reinterpret_cast<const unsigned char *>(data.data()),
                 static_cast<unsigned long>(data.size()));
    jpeg_read_header(&decoder.info, TRUE);
    decoder.info.out_color_space = JCS_RGB;
    jpeg_calc_output_dimensions(&decoder.info);
    return true;
}

bool readPixels(Decoder &decoder, uchar *pixels, qsizetype bytesPerLine)
{
    if (setjmp(decoder.errors.jump))
        return false;
    jpeg_start_decompress(&decoder.info);
    while (decoder.info.output_scanline < decoder.info.output_height) {
        JSAMPROW row = pixels + qsizetype(decoder.info.output_scanline) * bytesPerLine;
        jpeg_read_scanlines(&decoder.info, &row, 1);
    }
    jpeg_finish_decompress(&decoder.info);
    return true;
}

} // namespace

QImage decodeJpeg(QByteArrayView data)
{
    if (data.isEmpty())
        throw platform::Error(QStringLiteral("JPEG error: empty input file"));
    Decoder decoder;
    if (!readHeader(decoder, data))
        throw platform::Error(QStringLiteral("JPEG error: ") + decoder.message());
    const JDIMENSION width = decoder.info.output_width;
    const JDIMENSION height = decoder.info.output_height;
    if (width > MaxJpegSide || height > MaxJpegSide)
        throw platform::Error(QStringLiteral("JPEG error: picture of %1 x %2 pixels is too large")
                                  .arg(width)
                                  .arg(height));
    if (decoder.info.output_components != 3)
        throw platform::Error(QStringLiteral("JPEG error: picture not in colour"));
    QImage image(int(width), int(height), QImage::Format_RGB888);
    if (image.isNull())
        throw platform::Error(QStringLiteral("JPEG error: out of memory"));
    if (!readPixels(decoder, image.bits(), image.bytesPerLine()))
        throw platform::Error(QStringLiteral("JPEG error: ") + decoder.message());
    return image;
}

} // namespace pasmor
