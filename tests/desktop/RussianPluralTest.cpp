#include "desktop/RussianPlural.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;

class RussianPluralTest : public QObject {
    Q_OBJECT

private slots:
    void countTakesTheFormOfItsLastDigits_data() {
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QString>("text");
        const QList<QPair<qint64, QString>> cases = {
            {0, u"0 значений"_s},       {1, u"1 значение"_s},         {2, u"2 значения"_s},
            {4, u"4 значения"_s},       {5, u"5 значений"_s},         {11, u"11 значений"_s},
            {12, u"12 значений"_s},     {14, u"14 значений"_s},       {21, u"21 значение"_s},
            {22, u"22 значения"_s},     {25, u"25 значений"_s},       {101, u"101 значение"_s},
            {111, u"111 значений"_s},   {112, u"112 значений"_s},     {500, u"500 значений"_s},
            {1001, u"1001 значение"_s}, {17289, u"17289 значений"_s}, {-1, u"-1 значение"_s},
        };
        for (const auto& [count, text] : cases)
            QTest::newRow(qPrintable(text)) << count << text;
    }
    void countTakesTheFormOfItsLastDigits() {
        QFETCH(qint64, count);
        QFETCH(QString, text);
        QCOMPARE(desktop::CountOf(count, sampling::kValues), text);
    }
};

QTEST_GUILESS_MAIN(RussianPluralTest)
#include "RussianPluralTest.moc"
