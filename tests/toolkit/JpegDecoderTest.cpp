/*
 * Tests DecodeJpeg on the program's pictures, which must match their expected size and the pixels
 * Qt reads, and on damaged input, which must raise EJpegError with a message. Both tests call the
 * decoder through DecodeExactly. ReadFrameHeader parses the picture's headers on its own, so an
 * unsuitable picture file is told apart from a decoding error. Most damaged inputs are cut or
 * altered from one good slide.
 */
#include "toolkit/JpegDecoder.h"

#include <QFile>
#include <QImageReader>
#include <QtTest>

#include <cstring>
#include <memory>

using namespace toolkit;

namespace {

QByteArray Resource(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Decodes from a heap block of exactly the given bytes, so that a sanitizer sees any read past
// their end.
QImage DecodeExactly(const QByteArray& bytes) {
    const auto size = static_cast<std::size_t>(bytes.size());
    // Empty input still allocates one byte to give memcpy a valid pointer, but the decoder then
    // gets null and size 0.
    const auto block = std::make_unique<unsigned char[]>(size == 0 ? 1 : size);
    std::memcpy(block.get(), bytes.constData(), size);
    return DecodeJpeg(size == 0 ? nullptr : block.get(), size);
}

struct FrameHeader {
    bool jfif = false;
    int frameMarker = 0; // the SOFn marker's second byte
    int components = 0;
    QSize size;
};

// Walks the marker segments in front of the first scan.
FrameHeader ReadFrameHeader(const QByteArray& bytes) {
    FrameHeader header;
    // Plain char may be signed, and 0xFF would then read as -1 and match no marker.
    const auto byte = [&bytes](qsizetype at) { return static_cast<unsigned char>(bytes.at(at)); };
    if (bytes.size() < 4 || byte(0) != 0xFF || byte(1) != 0xD8)
        return header;
    qsizetype at = 2;
    while (at + 4 <= bytes.size() && byte(at) == 0xFF) {
        const int marker = byte(at + 1);
        // The big-endian length counts its own two bytes but not the marker: 00 10 means 16, so 14
        // bytes of content follow and the next marker is 18 bytes on.
        const qsizetype length = byte(at + 2) << 8 | byte(at + 3);
        const QByteArray segment = bytes.mid(at + 4, length - 2);
        if (marker == 0xE0 && at == 2 && segment.startsWith(QByteArray("JFIF\0", 5)))
            header.jfif = true;
        // C4, C8 and CC lie in the same range but do not start a frame. Six bytes are needed
        // because index 5 is read below.
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
            marker != 0xCC && segment.size() >= 6) {
            header.frameMarker = marker;
            // Height is stored before width, the reverse of QSize's order; a width of 399 is the
            // bytes 01 8F, or 256 + 143.
            header.size = QSize(static_cast<unsigned char>(segment[3]) << 8 |
                                    static_cast<unsigned char>(segment[4]),
                                static_cast<unsigned char>(segment[1]) << 8 |
                                    static_cast<unsigned char>(segment[2]));
            header.components = static_cast<unsigned char>(segment[5]);
        }
        // Compressed data follows the scan header without segment lengths, so the walk cannot go
        // on.
        if (marker == 0xDA)
            break;
        at += 2 + length;
    }
    return header;
}

} // namespace

class JpegDecoderTest : public QObject {
    Q_OBJECT

private slots:
    void decodesEveryPictureToItsBox_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("box");
        QTest::newRow("header") << ":/pictures/header.jpg" << QSize(399, 100);
        QTest::newRow("slide 1") << ":/pictures/slide1.jpg" << QSize(399, 200);
        QTest::newRow("slide 2") << ":/pictures/slide2.jpg" << QSize(399, 200);
        QTest::newRow("slide 3") << ":/pictures/slide3.jpg" << QSize(399, 200);
    }

    void decodesEveryPictureToItsBox() {
        QFETCH(QString, path);
        QFETCH(QSize, box);
        const QByteArray bytes = Resource(path);
        QVERIFY2(!bytes.isEmpty(), qPrintable(path));

        const FrameHeader header = ReadFrameHeader(bytes);
        QVERIFY(header.jfif);
        QCOMPARE(header.frameMarker, 0xC0); // baseline, not progressive (0xC2)
        QCOMPARE(header.components, 3);
        QCOMPARE(header.size, box);

        const QImage image = DecodeExactly(bytes);
        QCOMPARE(image.size(), box);

        // Qt's own reader rests on the same library with the same settings: any slip in rows or
        // channels shows as a difference.
        QImageReader reader(path, "jpeg");
        const QImage reference = reader.read();
        if (reference.isNull())
            QSKIP("Qt's JPEG reader is not installed");
        // Converting both to one format makes the comparison about pixels, not about how each
        // reader stores them.
        QCOMPARE(image.convertToFormat(QImage::Format_RGB32),
                 reference.convertToFormat(QImage::Format_RGB32));
    }

    void rejectsDamagedData_data() {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray slide = Resource(":/pictures/slide1.jpg");
        const qsizetype scan = slide.indexOf(QByteArray("\xFF\xDA", 2));
        QByteArray hugeFrame = slide.left(scan);
        const qsizetype frame = hugeFrame.indexOf(QByteArray("\xFF\xC0", 2));
        // Counted from the marker, bytes 5 and 6 are the height and 7 and 8 the width, so both
        // become 65535 while the other headers stay intact.
        hugeFrame[frame + 5] = hugeFrame[frame + 6] = hugeFrame[frame + 7] = hugeFrame[frame + 8] =
            static_cast<char>(0xFF);
        hugeFrame += slide.mid(scan, 40);

        QTest::newRow("no bytes") << QByteArray();
        QTest::newRow("text") << QByteArray("this is not a picture at all");
        QTest::newRow("start marker only") << QByteArray("\xFF\xD8", 2);
        QTest::newRow("a PNG") << Resource(":/icon/kalvetra-32.png");
        QTest::newRow("cut inside the headers") << slide.left(scan - 10);
        // Keeps the scan marker itself but not the length that should follow it.
        QTest::newRow("cut before the scan") << slide.left(scan + 2);
        QTest::newRow("cut halfway") << slide.left(slide.size() / 2);
        // The picture data is still complete here, so a decoder that merely warns about an early
        // end would fail this row.
        QTest::newRow("end marker missing") << slide.left(slide.size() - 2);
        QTest::newRow("a frame larger than the format allows") << hugeFrame;
    }

    void rejectsDamagedData() {
        QFETCH(QByteArray, bytes);
        try {
            // The image is dropped because only the exception counts; QFAIL is reached only if
            // none was thrown.
            DecodeExactly(bytes);
            QFAIL("decoded without an error");
        } catch (const EJpegError& error) {
            QVERIFY(std::strlen(error.what()) > 0);
        }
    }
};

QTEST_MAIN(JpegDecoderTest)
#include "JpegDecoderTest.moc"
