#include "desktop/RussianPlural.h"

#include <QtTest>

class RussianPluralTest : public QObject {
    Q_OBJECT

private slots:
    void countTakesTheFormOfItsLastDigits_data() {
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QString>("text");
        const QList<QPair<qint64, QString>> cases = {
            {0, "0 значений"},       {1, "1 значение"},         {2, "2 значения"},
            {4, "4 значения"},       {5, "5 значений"},         {11, "11 значений"},
            {12, "12 значений"},     {14, "14 значений"},       {21, "21 значение"},
            {22, "22 значения"},     {25, "25 значений"},       {101, "101 значение"},
            {111, "111 значений"},   {112, "112 значений"},     {500, "500 значений"},
            {1001, "1001 значение"}, {17289, "17289 значений"}, {-1, "-1 значение"},
        };
        for (const auto& [count, text] : cases)
            QTest::newRow(qPrintable(text)) << count << text;
    }
    void countTakesTheFormOfItsLastDigits() {
        QFETCH(qint64, count);
        QFETCH(QString, text);
        QCOMPARE(desktop::CountOf(count, {"значение", "значения", "значений"}), text);
    }
};

QTEST_GUILESS_MAIN(RussianPluralTest)
#include "RussianPluralTest.moc"
