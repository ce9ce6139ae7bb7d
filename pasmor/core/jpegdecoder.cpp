// SPDX-License-Identifier: MIT
#include "jpegdecoder.h"

#include "platform/error.h"

#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE and size_t declared first

#include <jpeglib.h>

namespace pasmor {
namespace {

// Pictures beyond this many pixels are refused rather than allocated.
constexpr qint64 MaxPixels = qint64(1) << 26;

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

// The decoder lives outside the frames that call setjmp, so a jump back into them skips no
// destructor and leaves no local object in doubt.
struct Decoder
{
    jpeg_decompress_struct info{};
    ErrorManager errors{};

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
    const qint64 width = decoder.info.output_width;
    const qint64 height = decoder.info.output_height;
    if (decoder.info.output_components != 3 || width * height > MaxPixels)
        throw platform::Error(QStringLiteral("JPEG error: picture too large or not in colour"));
    QImage image(int(width), int(height), QImage::Format_RGB888);
    if (image.isNull())
        throw platform::Error(QStringLiteral("JPEG error: out of memory"));
    if (!readPixels(decoder, image.bits(), image.bytesPerLine()))
        throw platform::Error(QStringLiteral("JPEG error: ") + decoder.message());
    return image;
}

} // namespace pasmor
