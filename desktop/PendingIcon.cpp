#include "PendingIcon.h"

#include <QIconEngine>
#include <QPixmap>

#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace desktop {

namespace {

class PendingIconEngine final : public QIconEngine {
public:
    explicit PendingIconEngine(QList<std::shared_future<QImage>> sizes)
        : pending_(std::move(sizes)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().actualSize(size, mode, state);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().pixmap(size, mode, state);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        return Icon().pixmap(size, scale, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Icon().availableSizes(mode, state);
    }

    bool isNull() override { return Icon().isNull(); }

    QString key() const override { return u"PendingIconEngine"_s; }

    QIconEngine* clone() const override { return new PendingIconEngine(*this); }

private:
    QIcon& Icon() {
        for (const std::shared_future<QImage>& size : std::as_const(pending_))
            icon_.addPixmap(QPixmap::fromImage(size.get()));
        pending_.clear();
        return icon_;
    }

    QList<std::shared_future<QImage>> pending_;
    QIcon icon_;
};

} // namespace

QIcon PendingIcon(QList<std::shared_future<QImage>> sizes) {
    return QIcon(new PendingIconEngine(std::move(sizes)));
}

} // namespace desktop
