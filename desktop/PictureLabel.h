#pragma once

#include <QLabel>

#include <future>
#include <optional>

// A picture named by its form (the `picture` property, a file or resource path), drawn unscaled
// from the box's top-left corner. On a screen whose device pixel ratio is above 1 it shows the
// picture drawn at twice the size beside it (name@2x.jpg), in the same logical box; a QLabel keeps
// one pixmap for every screen, so the densest screen decides.
//
// A picture the form shows from the start is read on a thread of its own from the moment it is
// named, while the rest of the window is built, and taken when it is first shown. One the form
// hides until later is read only when it is first shown, so that the start neither waits for it
// nor holds its pixels before they are wanted; a form that hides the label after naming its
// picture drops the read it began. Screen readers meet it as a picture either way.
class PictureLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString picture READ picture WRITE setPicture NOTIFY pictureChanged)

public:
    explicit PictureLabel(QWidget* parent = nullptr);

    QString picture() const { return picture_; }
    void setPicture(const QString& picture);

    void setVisible(bool visible) override;

signals:
    void pictureChanged();

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Reading {
        std::shared_future<QImage> picture;
        bool dense;
    };

    void Show(const QImage& picture, bool dense);

    QString picture_;
    std::optional<Reading> reading_;
};
