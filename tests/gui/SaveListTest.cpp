#include "ListDriving.h"
#include "WindowTesting.h"
#include "desktop/Messages.h"
#include "desktop/SaveFile.h"
#include "gui/Unit1.h"
#include "sampling/Generator.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QtTest>

// The ways a save fails are made with Linux's own means: a file size limit, and root's overrides
// held back. On Windows the reason comes from the system, in its own words.
#ifdef Q_OS_LINUX
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#ifdef Q_OS_WIN
#include <QProcess>

#include <windows.h>
#endif

#include <cerrno>
#include <csignal>
#include <cstring>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kSaveCaption = QStringLiteral("Сохранить список…");

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<unreadable>";
    return file.readAll();
}

void WriteFileBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

#ifdef Q_OS_LINUX
// The user and group that own nothing of the test's.
constexpr uid_t kNobody = 65534;

// The process may write files no longer than `bytes`, as on a disk that fills up while it writes.
// Root is held to this limit too, unlike to a folder's permissions.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

// Root writes into any folder whatever its permissions say, and replaces anyone's file in a
// folder shared by all; for a while this thread does neither, as any other user. The overrides
// stay permitted, so they come back afterwards.
class RootOverridesHold {
public:
    RootOverridesHold() {
        syscall(SYS_capget, &header_, saved_);
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        lowered[0].effective &=
            ~((1U << CAP_DAC_OVERRIDE) | (1U << CAP_DAC_READ_SEARCH) | (1U << CAP_FOWNER));
        syscall(SYS_capset, &header_, lowered);
    }
    ~RootOverridesHold() { syscall(SYS_capset, &header_, saved_); }

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
};

#endif

#ifdef Q_OS_WIN
// The system's own words for an error code, as it gives them to every program.
QString SystemReason(DWORD error) {
    wchar_t* text = nullptr;
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM, nullptr, error,
                   MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<wchar_t*>(&text), 0,
                   nullptr);
    QString reason = QString::fromWCharArray(text).trimmed();
    LocalFree(text);
    return reason;
}
#endif

} // namespace

class SaveListTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        desktop::SetMessagePresenter(
            [this](desktop::MessageKind kind, const QString& caption, const QString& text) {
                boxes_.append({kind, caption, text});
            });
    }
    void cleanupTestCase() { desktop::SetMessagePresenter({}); }

    // Seed 2 lists any count up to a few thousand, so every list here is produced.
    void init() {
        sampling::SetSeedClock([] { return std::uint32_t{2}; });
        folder_ = std::make_unique<QTemporaryDir>();
        form_ = std::make_unique<TForm1>();
        form_->show();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        QVERIFY(folder_->isValid());
    }
    void cleanup() {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
            menu->close();
        form_.reset();
        folder_.reset();
        sampling::SetSeedClock(nullptr);
        boxes_.clear();
    }

    // The list's own menu keeps Qt's standard items, in the user's language, and adds the save
    // item after a separator, whichever way it is opened.
    void contextMenuHasTheStandardItemsThenSave_data() {
        QTest::addColumn<bool>("byMenuKey");
        QTest::newRow("right button") << false;
        QTest::newRow("menu key") << true;
    }
    void contextMenuHasTheStandardItemsThenSave() {
        QFETCH(bool, byMenuKey);
        ListValues(*form_, 5);
        QMenu* menu = OpenListMenu(*form_, byMenuKey);
        QVERIFY(menu != nullptr);

        const std::unique_ptr<QMenu> standard(ListEditor(*form_)->createStandardContextMenu());
        const QList<QAction*> standardItems = standard->actions();
        const QList<QAction*> items = menu->actions();
        // The histogram and the command items follow the save item.
        QCOMPARE(items.size(), standardItems.size() + 4);
        for (qsizetype i = 0; i < standardItems.size(); ++i)
            QCOMPARE(items[i]->text(), standardItems[i]->text());
        QVERIFY(items[standardItems.size()]->isSeparator());
        QCOMPARE(Caption(items[standardItems.size() + 1]), kSaveCaption);
        QVERIFY(items[standardItems.size() + 1]->isEnabled());

        QStringList texts;
        for (const QAction* item : items)
            texts.append(item->text().section(u'\t', 0, 0)); // without the keys
        QVERIFY2(texts.contains(u"&Копировать"_s), qPrintable(texts.join(u" | "_s)));
    }

    void savingIsOffWhileTheListIsEmpty() {
        const QString path = folder_->filePath(u"normal.txt"_s);
        QMenu* menu = OpenListMenu(*form_, false);
        QVERIFY(menu != nullptr);
        QVERIFY(!MenuItem(menu, kSaveCaption)->isEnabled());
        menu->close();

        desktop::SetNextSaveAnswer(path);
        QTest::keyClick(ListEditor(*form_), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!QFile::exists(path));

        // The same keys save once there is a list; this also takes the queued answer.
        ListValues(*form_, 3);
        QTest::keyClick(ListEditor(*form_), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(FileBytes(path), ListEditor(*form_)->toPlainText().toUtf8());
    }

    // The real dialog: Qt's own, in the home folder, offering normal.txt and the two filters.
    void theDialogOffersNormalTxtInTheHomeFolder_data() {
        QTest::addColumn<bool>("accept");
        QTest::newRow("save") << true;
        QTest::newRow("cancel") << false;
    }
    void theDialogOffersNormalTxtInTheHomeFolder() {
        QFETCH(bool, accept);
#ifdef Q_OS_WIN
        QSKIP("the home folder is steered through HOME; Windows takes it from the user's profile");
#endif
        const QByteArray savedHome = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(folder_->path()));
        ListValues(*form_, 4);
        const QString listed = ListEditor(*form_)->toPlainText();

        QString checked;
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) {
                checked = u"no file dialog"_s;
                return;
            }
            checked =
                QStringList{dialog->testOption(QFileDialog::DontUseNativeDialog) ? u"Qt's own"_s
                                                                                 : u"native"_s,
                            dialog->acceptMode() == QFileDialog::AcceptSave ? u"save"_s : u"open"_s,
                            dialog->selectedFiles().join(u','), dialog->nameFilters().join(u',')}
                    .join(u" | "_s);
            QDialog* asked = dialog; // accept() is a slot of QDialog's, protected in QFileDialog
            accept ? asked->accept() : asked->reject();
        });
        QTest::keyClick(ListEditor(*form_), Qt::Key_S, Qt::ControlModifier);
        qputenv("HOME", savedHome);

        const QString path = folder_->filePath(u"normal.txt"_s);
        QCOMPARE(checked,
                 u"Qt's own | save | "_s + path + u" | Текстовые файлы (*.txt),Все файлы (*)"_s);
        QCOMPARE(QFile::exists(path), accept);
        if (accept)
            QCOMPARE(FileBytes(path), listed.toUtf8());
        QCOMPARE(ListEditor(*form_)->toPlainText(), listed);
        QVERIFY(boxes_.isEmpty());
    }

    // The file gets the list exactly as shown, the user's edits included, in UTF-8; an old file
    // is replaced whole; the list stays as it was.
    void savingWritesTheListAsShown_data() {
        QTest::addColumn<QByteArray>("oldFile");
        QTest::addColumn<QString>("pastedIntoList");
        QTest::addColumn<bool>("byKeys");
        QTest::newRow("new file, menu") << QByteArray() << QString() << false;
        QTest::newRow("new file, Ctrl+S") << QByteArray() << QString() << true;
        QTest::newRow("longer old file replaced")
            << QByteArray(5000, 'x').append("\nend\n") << QString() << false;
        QTest::newRow("edited list, no final line break") << QByteArray() << "ещё 1,5" << false;
    }
    void savingWritesTheListAsShown() {
        QFETCH(QByteArray, oldFile);
        QFETCH(QString, pastedIntoList);
        QFETCH(bool, byKeys);
        const QString path = folder_->filePath(u"normal.txt"_s);
        if (!oldFile.isEmpty())
            WriteFileBytes(path, oldFile);
        ListValues(*form_, 20);
        if (!pastedIntoList.isEmpty()) {
            ListEditor(*form_)->moveCursor(QTextCursor::End);
            ListEditor(*form_)->insertPlainText(pastedIntoList);
        }
        const QString shown = ListEditor(*form_)->toPlainText();

        desktop::SetNextSaveAnswer(path);
        if (byKeys) {
            QTest::keyClick(ListEditor(*form_), Qt::Key_S, Qt::ControlModifier);
        } else {
            QMenu* menu = OpenListMenu(*form_, false);
            QVERIFY(menu != nullptr);
            MenuItem(menu, kSaveCaption)->trigger();
        }

        QCOMPARE(FileBytes(path), shown.toUtf8());
        QCOMPARE(ListEditor(*form_)->toPlainText(), shown);
        QCOMPARE(QDir(folder_->path()).entryList(QDir::Files), QStringList{u"normal.txt"_s});
        QVERIFY(boxes_.isEmpty());
    }

    void cancelWritesNothing() {
        ListValues(*form_, 5);
        desktop::SetNextSaveAnswer(QString());
        QTest::keyClick(ListEditor(*form_), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(QDir(folder_->path()).isEmpty());
        QVERIFY(boxes_.isEmpty());
    }

#ifdef Q_OS_LINUX
    // The ways a save fails, each one that root cannot get around (tests may run as root, which a
    // folder's permissions do not stop unless it gives up that override): the file cannot be
    // made, a write fails half-way, or everything is written and only the last step, putting
    // the new file in the old one's place, is refused. The user is told which file and why; an
    // old file keeps its content and no temporary file is left. Qt words the first two reasons
    // itself, in its translations; the others come from the C library, in whatever language it
    // has installed.
    void aFailedSaveKeepsTheOldFileAndSaysWhy_data() {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("cause");
        QTest::addColumn<QString>("reason");
        QTest::newRow("folder gone") << "gone/normal.txt"
                                     << "gone"
                                     << "Файл или каталог не существует";
        QTest::newRow("read-only folder") << "normal.txt"
                                          << "read-only"
                                          << "Доступ запрещён";
        QTest::newRow("disk full half-way")
            << "normal.txt"
            << "full" << QString::fromLocal8Bit(std::strerror(EFBIG));
        // A folder all may write in, as /tmp is, where only a file's owner may replace it.
        QTest::newRow("someone else's file in a shared folder")
            << "normal.txt"
            << "shared" << QString::fromLocal8Bit(std::strerror(EPERM));
    }
    void aFailedSaveKeepsTheOldFileAndSaysWhy() {
        QFETCH(QString, where);
        QFETCH(QString, cause);
        QFETCH(QString, reason);
        const QString path = QDir(folder_->path()).filePath(where);
        const QByteArray oldBytes =
            cause == u"gone"_s ? QByteArray() : QByteArrayLiteral("old list\n");
        if (!oldBytes.isEmpty())
            WriteFileBytes(path, oldBytes);
        ListValues(*form_, 2000);
        const QString shown = ListEditor(*form_)->toPlainText();
        QVERIFY(shown.toUtf8().size() > 4096);

        desktop::SetNextSaveAnswer(path);
        if (cause == u"read-only"_s) {
            QFile::setPermissions(folder_->path(), QFile::ReadOwner | QFile::ExeOwner);
            const RootOverridesHold hold;
            QTest::keyClick(ListEditor(*form_), Qt::Key_S, Qt::ControlModifier);
        } else if (cause == u"shared"_s) {
            const QByteArray folder = QFile::encodeName(folder_->path());
            if (chown(folder.constData(), kNobody, kNobody) != 0 ||
                chown(QFile::encodeName(path).constData(), kNobody, kNobody) != 0)
                QSKIP("only root can give the folder and the file to another user");
            QVERIFY(chmod(folder.constData(), S_ISVTX | S_IRWXU | S_IRWXG | S_IRWXO) == 0);
            const RootOverridesHold hold;
            QTest::keyClick(ListEditor(*form_), Qt::Key_S, Qt::ControlModifier);
        } else if (cause == u"full"_s) {
            const FileSizeLimit limit(4096);
            QTest::keyClick(ListEditor(*form_), Qt::Key_S, Qt::ControlModifier);
        } else {
            QTest::keyClick(ListEditor(*form_), Qt::Key_S, Qt::ControlModifier);
        }
        QFile::setPermissions(folder_->path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        QCOMPARE(boxes_.size(), 1);
        QCOMPARE(boxes_[0].kind, desktop::MessageKind::Error);
        QCOMPARE(boxes_[0].caption, kApplicationTitle);
        const QString expected = u"Не удалось сохранить файл «"_s + path + u"»: "_s + reason;
        QVERIFY2(boxes_[0].message == expected, qPrintable(boxes_[0].message));
        QCOMPARE(QDir(folder_->path()).entryList(QDir::Files),
                 oldBytes.isEmpty() ? QStringList{} : QStringList{u"normal.txt"_s});
        if (!oldBytes.isEmpty())
            QCOMPARE(FileBytes(path), oldBytes);
        QCOMPARE(ListEditor(*form_)->toPlainText(), shown);
    }
#endif

#ifdef Q_OS_WIN
    // The ways a save fails that Windows users meet: over a list that another program holds open
    // without sharing it, as a spreadsheet does, and into a folder that cannot be written (which
    // tests/wine/unwritable-folder.sh makes under Wine, with the old list in it). The user is told
    // which file and why, in words that say what to do about a held file; the old file keeps its
    // content and no temporary file is left.
    void aFailedSaveOnWindowsKeepsTheOldFileAndSaysWhy_data() {
        QTest::addColumn<QString>("cause");
        QTest::newRow("held open by another program") << "held";
        QTest::newRow("folder that cannot be written") << "unwritable";
    }
    void aFailedSaveOnWindowsKeepsTheOldFileAndSaysWhy() {
        QFETCH(QString, cause);
        const QByteArray oldBytes = QByteArrayLiteral("old list\n");
        QString folder = folder_->path();
        QString reason;
        QProcess holder;
        if (cause == u"held"_s) {
            WriteFileBytes(folder_->filePath(u"normal.txt"_s), oldBytes);
            holder.start(QStringLiteral(FILE_HOLDER_PATH),
                         {QDir::toNativeSeparators(folder_->filePath(u"normal.txt"_s))});
            QVERIFY(holder.waitForReadyRead(30000));
            QCOMPARE(holder.readAllStandardOutput().trimmed(), QByteArray("held"));
            reason = u"он открыт в другой программе. Закройте его там и сохраните снова"_s;
        } else {
            folder = QDir::fromNativeSeparators(qEnvironmentVariable("KALVETRA_UNWRITABLE_FOLDER"));
            if (folder.isEmpty())
                QSKIP("needs the folder that tests/wine/unwritable-folder.sh makes");
            QCOMPARE(FileBytes(QDir(folder).filePath(u"normal.txt"_s)), oldBytes);
            reason = SystemReason(ERROR_ACCESS_DENIED);
        }
        const QString path = QDir(folder).filePath(u"normal.txt"_s);
        ListValues(*form_, 2000);
        const QString shown = ListEditor(*form_)->toPlainText();

        desktop::SetNextSaveAnswer(path);
        QTest::keyClick(ListEditor(*form_), Qt::Key_S, Qt::ControlModifier);
        const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        if (holder.state() != QProcess::NotRunning) {
            holder.closeWriteChannel();
            QVERIFY(holder.waitForFinished(30000));
            QCOMPARE(holder.exitCode(), 0);
        }

        QCOMPARE(boxes_.size(), 1);
        QCOMPARE(boxes_[0].kind, desktop::MessageKind::Error);
        QCOMPARE(boxes_[0].caption, kApplicationTitle);
        const QString expected =
            u"Не удалось сохранить файл «"_s + QDir::toNativeSeparators(path) + u"»: "_s + reason;
        QVERIFY2(boxes_[0].message == expected, qPrintable(boxes_[0].message));
        QCOMPARE(files, QStringList{u"normal.txt"_s});
        QCOMPARE(FileBytes(path), oldBytes);
        QCOMPARE(ListEditor(*form_)->toPlainText(), shown);
    }
#endif

private:
    struct Box {
        desktop::MessageKind kind;
        QString caption;
        QString message;
    };

    std::unique_ptr<TForm1> form_;
    std::unique_ptr<QTemporaryDir> folder_;
    QList<Box> boxes_;
};

WINDOW_TEST_MAIN(SaveListTest)
#include "SaveListTest.moc"
