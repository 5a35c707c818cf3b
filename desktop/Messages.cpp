#include "Messages.h"

#include <QApplication>
#include <QMessageBox>

#include <exception>

namespace desktop {

namespace {

MessagePresenter& Presenter() {
    static MessagePresenter presenter;
    return presenter;
}

} // namespace

void SetMessagePresenter(MessagePresenter presenter) {
    Presenter() = std::move(presenter);
}

void ShowMessage(QWidget* parent, MessageKind kind, const QString& text) {
    const QString caption = QCoreApplication::applicationName();
    if (Presenter()) {
        Presenter()(kind, caption, text);
        return;
    }
    if (kind == MessageKind::Error)
        QMessageBox::critical(parent, caption, text);
    else
        QMessageBox::information(parent, caption, text);
}

void ShowHandlerError() {
    QString text;
    try {
        throw;
    } catch (const std::exception& error) {
        text = QString::fromUtf8(error.what());
    } catch (...) {
        text = QStringLiteral("Неизвестная ошибка");
    }
    ShowMessage(QApplication::activeWindow(), MessageKind::Error, text);
}

} // namespace desktop
