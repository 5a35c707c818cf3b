#pragma once

#include <QImage>

#include <cstddef>
#include <stdexcept>

namespace toolkit {

class EJpegError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Decodes a JPEG held in memory with libjpeg. Corrupt or truncated data raises EJpegError; the
// decoder never reads outside the given bytes.
QImage DecodeJpeg(const unsigned char* data, std::size_t size);

} // namespace toolkit
