#include "desktop/StandardTexts.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

// Qt's own texts follow the locale the program starts in: Russian under ru_RU, Qt's English
// under C. The expected words are the ones a Russian desktop shows, typed here, not read back
// from the translation files.
class StandardTextsTest : public QObject {
    Q_OBJECT

private slots:
    void followTheLocale_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("shown");
        QTest::newRow("ru_RU list menu") << "ru_RU"
                                         << "QWidgetTextControl"
                                         << "&Copy"
                                         << "&Копировать";
        QTest::newRow("ru_RU message box button") << "ru_RU"
                                                  << "QPlatformTheme"
                                                  << "Cancel"
                                                  << "Отмена";
        QTest::newRow("C list menu") << "C"
                                     << "QWidgetTextControl"
                                     << "&Copy"
                                     << "&Copy";
        QTest::newRow("C message box button") << "C"
                                              << "QPlatformTheme"
                                              << "Cancel"
                                              << "Cancel";
    }
    void followTheLocale() {
        QFETCH(QString, locale);
        QFETCH(QString, context);
        QFETCH(QString, source);
        QFETCH(QString, shown);
        const std::unique_ptr<QTranslator> texts = desktop::InstallStandardTexts(QLocale(locale));
        QCOMPARE(texts != nullptr, locale != u"C"_s);
        QCOMPARE(QCoreApplication::translate(qPrintable(context), qPrintable(source)), shown);
    }
};

QTEST_GUILESS_MAIN(StandardTextsTest)
#include "StandardTextsTest.moc"
