#include "JpegDecoder.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace toolkit {

namespace {

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void OnFatalError(j_common_ptr info) {
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// libjpeg pads a truncated stream with an end marker and only warns, and it skips over corrupt
// data with a warning too; a damaged picture must fail instead of showing grey or shifted rows.
void OnWarning(j_common_ptr info, int level) {
    if (level < 0)
        OnFatalError(info);
}

} // namespace

QImage DecodeJpeg(const unsigned char* data, std::size_t size) {
    if (data == nullptr || size == 0)
        throw EJpegError("no picture data");
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = OnFatalError;
    errors.base.emit_message = OnWarning;
    // Only plain data lives between here and a longjmp, so no destructor is ever skipped; the
    // picture under construction is reached through a volatile pointer so that the jump back
    // sees its current value.
    QImage* volatile image = nullptr;
    if (setjmp(errors.jump) != 0) {
        jpeg_destroy_decompress(&info);
        delete image;
        throw EJpegError(errors.message);
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    const auto fail = [&info](const char* what) {
        jpeg_destroy_decompress(&info);
        throw EJpegError(what);
    };
    if (info.output_components != 3)
        fail("the picture does not decode to three colour components");
    image = new QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                       QImage::Format_RGB888);
    if (image->isNull()) {
        delete image;
        fail("not enough memory for the picture");
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image->scanLine(static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    QImage result = std::move(*static_cast<QImage*>(image));
    delete image;
    return result;
}

} // namespace toolkit
