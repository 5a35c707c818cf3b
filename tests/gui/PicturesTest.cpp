#include "WindowTesting.h"
#include "gui/banner.h"

#include <QFile>
#include <QImageReader>
#include <QLabel>

#include <cmath>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

QImage Pixels(const QPixmap& pixmap) {
    return pixmap.toImage().convertToFormat(QImage::Format_RGB32);
}

void PictureRows() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("dense");
    QTest::addColumn<QSize>("box");
    QTest::newRow("header") << "Image4"
                            << ":/pictures/header.jpg"
                            << ":/pictures/header@2x.jpg" << QSize(399, 100);
    QTest::newRow("slide 1") << "Image1"
                             << ":/pictures/slide1.jpg"
                             << ":/pictures/slide1@2x.jpg" << QSize(399, 200);
    QTest::newRow("slide 2") << "Image2"
                             << ":/pictures/slide2.jpg"
                             << ":/pictures/slide2@2x.jpg" << QSize(399, 200);
    QTest::newRow("slide 3") << "Image3"
                             << ":/pictures/slide3.jpg"
                             << ":/pictures/slide3@2x.jpg" << QSize(399, 200);
}

} // namespace

// The banner's pictures as the program carries them: each drawn for its box, and again at twice
// the size for screens of a device pixel ratio above 1, all read by Qt's JPEG reader. The suite
// runs at the ratio QT_SCALE_FACTOR gives (1, 1.5 and 2), where the banner must show the picture
// that ratio needs, in the same box.
class PicturesTest : public QObject {
    Q_OBJECT

private slots:
    // A run for 144 or 192 dpi whose platform ignored the factor would check the 1x pictures again.
    void initTestCase() {
        QCOMPARE(qApp->devicePixelRatio(),
                 qEnvironmentVariable("QT_SCALE_FACTOR", u"1"_s).toDouble());
    }

    void everyPictureReadsAtItsSize_data() { PictureRows(); }

    void everyPictureReadsAtItsSize() {
        QFETCH(QString, picture);
        QFETCH(QString, dense);
        QFETCH(QSize, box);
        for (const auto& [file, size] : {std::pair{picture, box}, std::pair{dense, box * 2}}) {
            QVERIFY2(QFile::exists(file), qPrintable(file));
            QImageReader reader(file, "jpeg");
            const QImage image = reader.read();
            QVERIFY2(!image.isNull(), qPrintable(file + u": "_s + reader.errorString()));
            QCOMPARE(image.size(), size);
        }
    }

    void bannerShowsThePictureTheScreenNeeds_data() { PictureRows(); }

    void bannerShowsThePictureTheScreenNeeds() {
        QFETCH(QString, label);
        QFETCH(QString, picture);
        QFETCH(QString, dense);
        QFETCH(QSize, box);
        TForm2 banner;
        banner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&banner));
        auto* image = Child<QLabel>(banner, label);
        // As the slideshow shows it: a later slide is read when it is first shown.
        image->show();
        const qreal ratio = qApp->devicePixelRatio();
        const bool isDense = ratio > 1;

        const QPixmap shown = image->pixmap();
        QCOMPARE(shown.devicePixelRatio(), isDense ? 2.0 : 1.0);
        QCOMPARE(Pixels(shown),
                 QImage(isDense ? dense : picture).convertToFormat(QImage::Format_RGB32));
        QCOMPARE(shown.deviceIndependentSize(), QSizeF(box));
        QCOMPARE(image->size(), box);
        // At a whole ratio the box shows the picture's pixels one for one.
        if (ratio == std::floor(ratio))
            QCOMPARE(Pixels(image->grab()), Pixels(shown));
    }
};

WINDOW_TEST_MAIN(PicturesTest)
#include "PicturesTest.moc"
