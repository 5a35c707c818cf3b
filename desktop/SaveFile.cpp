#include "SaveFile.h"

#include "FileHolders.h"
#include "Messages.h"

#include <QDir>
#include <QFileDialog>
#include <QSaveFile>

#include <utility>

namespace desktop {

namespace {

// The path a test queued for the next dialog; an empty one cancels. Made on first use, not at
// load time, as it holds a QString.
std::optional<QString>& NextAnswer() {
    static std::optional<QString> answer;
    return answer;
}

std::optional<QString> AskFileName(QWidget* parent, const SaveRequest& request) {
    if (NextAnswer()) {
        const QString path = *std::exchange(NextAnswer(), std::nullopt);
        if (path.isEmpty())
            return std::nullopt;
        return path;
    }
    QFileDialog dialog(parent);
    // Qt's own dialog speaks the program's language on every desktop and behaves the same
    // everywhere; a portal or desktop dialog may do neither.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(request.filters);
    dialog.setDirectory(QDir::home());
    dialog.selectFile(request.suggestedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

// Empty when written; otherwise the system's reason.
QString WriteWhole(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    // Unbuffered, so that the write that fails is ours and its reason reaches the user.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
    const char* next = bytes.constData();
    qint64 left = bytes.size();
    // A write may stop short (a disk filling up); the next one then fails and says why.
    while (left > 0) {
        const qint64 written = file.write(next, left);
        if (written <= 0)
            return file.errorString(); // the destructor throws the temporary file away
        next += written;
        left -= written;
    }
    if (!file.commit())
        return file.errorString();
    return {};
}

} // namespace

void SetNextSaveAnswer(const std::optional<QString>& path) {
    NextAnswer() = path.value_or(QString());
}

std::optional<QString> SaveWithDialog(QWidget* parent, const SaveRequest& request,
                                      const QByteArray& bytes) {
    const std::optional<QString> path = AskFileName(parent, request);
    if (!path)
        return std::nullopt;
    QString reason = WriteWhole(*path, bytes);
    if (reason.isEmpty())
        return path;
    // The system only says access is denied; the user can do something about a file another
    // program holds.
    if (HeldOpenElsewhere(*path))
        reason = QStringLiteral("он открыт в другой программе. Закройте его там и сохраните снова");
    ShowMessage(parent, MessageKind::Error,
                u"Не удалось сохранить файл «" + QDir::toNativeSeparators(*path) + u"»: " + reason);
    return std::nullopt;
}

} // namespace desktop
