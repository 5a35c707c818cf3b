#include "desktop/Contrast.h"

#include <QtTest>

#include <algorithm>
#include <cmath>

using desktop::ContrastRatio;
using desktop::StandingOut;

// Figures as WCAG's own examples and WebAIM's contrast checker give them.
class ContrastTest : public QObject {
    Q_OBJECT

private slots:
    void publishedRatios_data() {
        QTest::addColumn<QColor>("ink");
        QTest::addColumn<QColor>("paper");
        QTest::addColumn<double>("ratio");
        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        QTest::newRow("navy on white") << QColor(0x00, 0x00, 0x80) << QColor(Qt::white) << 16.01;
        QTest::newRow("#767676 on white, just enough")
            << QColor(0x76, 0x76, 0x76) << QColor(Qt::white) << 4.54;
        QTest::newRow("#777777 on white, just short")
            << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << 4.48;
        QTest::newRow("same colour") << QColor(0x35, 0x84, 0xe4) << QColor(0x35, 0x84, 0xe4) << 1.0;
    }

    void publishedRatios() {
        QFETCH(QColor, ink);
        QFETCH(QColor, paper);
        QFETCH(double, ratio);
        QVERIFY2(std::abs(ContrastRatio(ink, paper) - ratio) < 0.01,
                 qPrintable(QString::number(ContrastRatio(ink, paper))));
        QCOMPARE(ContrastRatio(paper, ink), ContrastRatio(ink, paper));
    }

    // WCAG's curve, t^2.4 above the dark end, for a spread of 16-bit greys: the weights of the
    // three channels add up to 1, so a grey's luminance is the curve itself.
    void luminanceFollowsTheSrgbCurve() {
        for (int level = 0; level <= 65535; level += 7) {
            const auto grey = static_cast<quint16>(level);
            const QColor colour = QColor::fromRgba64(grey, grey, grey);
            const double channel = colour.redF();
            const double linear =
                channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
            QVERIFY2(std::abs(desktop::RelativeLuminance(colour) - linear) <= 1e-15 * linear,
                     qPrintable(QString::number(level)));
        }
    }

    // A colour that stands out already is kept; one that does not becomes a shade of its own hue
    // that does, darker on light fields and lighter on dark ones.
    void standingOutKeepsTheHue_data() {
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QColor>("field");
        QTest::addColumn<double>("ratio");
        QTest::newRow("light blue on white")
            << QColor(0x9e, 0xc5, 0xe8) << QColor(Qt::white) << 3.0;
        QTest::newRow("dark blue on dark grey")
            << QColor(0x2b, 0x5d, 0x8c) << QColor(0x24, 0x24, 0x24) << 3.0;
        QTest::newRow("red on dark grey")
            << QColor(0xc0, 0x39, 0x2b) << QColor(0x24, 0x24, 0x24) << 3.0;
        QTest::newRow("grey on black") << QColor(0x40, 0x40, 0x40) << QColor(Qt::black) << 7.0;
        QTest::newRow("navy on white, kept")
            << QColor(0x00, 0x00, 0x80) << QColor(Qt::white) << 4.5;
    }

    void standingOutKeepsTheHue() {
        QFETCH(QColor, colour);
        QFETCH(QColor, field);
        QFETCH(double, ratio);
        const QColor shade = StandingOut(colour, {field}, ratio);
        QVERIFY(ContrastRatio(shade, field) >= ratio);
        if (ContrastRatio(colour, field) >= ratio)
            QCOMPARE(shade, colour);
        else
            QVERIFY(std::abs(shade.toHsl().hslHue() - colour.toHsl().hslHue()) <= 2);
    }
};

QTEST_MAIN(ContrastTest)
#include "ContrastTest.moc"
