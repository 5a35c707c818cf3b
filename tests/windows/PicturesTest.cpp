#include <QFile>
#include <QImageReader>
#include <QtTest>

namespace {

struct FrameHeader {
    bool jfif = false;
    int frameMarker = 0; // the SOFn marker's second byte
    int components = 0;
    QSize size;
};

// Walks the marker segments in front of the first scan.
FrameHeader ReadFrameHeader(const QByteArray& bytes) {
    FrameHeader header;
    const auto byte = [&bytes](qsizetype at) { return static_cast<unsigned char>(bytes.at(at)); };
    if (bytes.size() < 4 || byte(0) != 0xFF || byte(1) != 0xD8)
        return header;
    qsizetype at = 2;
    while (at + 4 <= bytes.size() && byte(at) == 0xFF) {
        const int marker = byte(at + 1);
        const qsizetype length = byte(at + 2) << 8 | byte(at + 3);
        const QByteArray segment = bytes.mid(at + 4, length - 2);
        if (marker == 0xE0 && at == 2 && segment.startsWith(QByteArray("JFIF\0", 5)))
            header.jfif = true;
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
            marker != 0xCC && segment.size() >= 6) {
            header.frameMarker = marker;
            header.size = QSize(static_cast<unsigned char>(segment[3]) << 8 |
                                    static_cast<unsigned char>(segment[4]),
                                static_cast<unsigned char>(segment[1]) << 8 |
                                    static_cast<unsigned char>(segment[2]));
            header.components = static_cast<unsigned char>(segment[5]);
        }
        if (marker == 0xDA)
            break;
        at += 2 + length;
    }
    return header;
}

} // namespace

// The banner's pictures as the program carries them: baseline JFIF colour pictures, each the
// size of its box, which Qt's JPEG reader (libjpeg) decodes whole.
class PicturesTest : public QObject {
    Q_OBJECT

private slots:
    void everyPictureFitsItsBox_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("box");
        QTest::newRow("header") << ":/pictures/header.jpg" << QSize(399, 100);
        QTest::newRow("slide 1") << ":/pictures/slide1.jpg" << QSize(399, 200);
        QTest::newRow("slide 2") << ":/pictures/slide2.jpg" << QSize(399, 200);
        QTest::newRow("slide 3") << ":/pictures/slide3.jpg" << QSize(399, 200);
    }

    void everyPictureFitsItsBox() {
        QFETCH(QString, path);
        QFETCH(QSize, box);
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
        const QByteArray bytes = file.readAll();

        const FrameHeader header = ReadFrameHeader(bytes);
        QVERIFY(header.jfif);
        QCOMPARE(header.frameMarker, 0xC0); // baseline, not progressive (0xC2)
        QCOMPARE(header.components, 3);
        QCOMPARE(header.size, box);

        QImageReader reader(path, "jpeg");
        const QImage image = reader.read();
        QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
        QCOMPARE(image.size(), box);
    }
};

QTEST_MAIN(PicturesTest)
#include "PicturesTest.moc"
