#pragma once

#include <QLabel>

// A picture named by its form (the `picture` property, a file or resource path), drawn unscaled
// from the box's top-left corner. On a screen whose device pixel ratio is above 1 it shows the
// picture drawn at twice the size beside it (name@2x.jpg), in the same logical box; a QLabel keeps
// one pixmap for every screen, so the densest screen decides.
//
// The picture is read when the label is first shown, so that a slide the form hides until later
// costs the start neither its reading nor its pixels (docs/design.md, "What the start does
// without"), whatever the order in which the form sets the label's properties. Screen readers meet
// it as a picture either way.
class PictureLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString picture READ picture WRITE setPicture NOTIFY pictureChanged)

public:
    explicit PictureLabel(QWidget* parent = nullptr);

    QString picture() const { return picture_; }
    void setPicture(const QString& picture);

signals:
    void pictureChanged();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Show();

    QString picture_;
};
