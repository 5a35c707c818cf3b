#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace desktop {

struct SaveRequest {
    QString suggestedName;
    // Name filters as the dialog lists them, "Текстовые файлы (*.txt)"; the first is selected.
    QStringList filters;
};

// Asks for a file name with Qt's own save dialog (not the platform's), starting in the user's
// home folder with the suggested name, and writes the bytes there through QSaveFile: an existing
// file is replaced only once every byte is written. On failure the error box names the file and
// gives the system's reason, or says that another program holds the file open where that is why
// (Windows), and no half-written file is left behind. Returns the path written; none on cancel or
// failure.
std::optional<QString> SaveWithDialog(QWidget* parent, const SaveRequest& request,
                                      const QByteArray& bytes);

// Tests answer the next dialog with a path instead of showing it; an empty path, or none, is the
// user cancelling. The answer serves that one dialog only.
void SetNextSaveAnswer(const std::optional<QString>& path);

} // namespace desktop
