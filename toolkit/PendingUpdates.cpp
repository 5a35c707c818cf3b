#include "PendingUpdates.h"

#include "Events.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace toolkit {

namespace {

std::vector<PendingUpdate*>& Pending() {
    static std::vector<PendingUpdate*> pending;
    return pending;
}

} // namespace

void SchedulePendingUpdate(PendingUpdate* control) {
    auto& pending = Pending();
    if (std::find(pending.begin(), pending.end(), control) != pending.end())
        return;
    // Changes made outside any handler are shown on the next turn of the event loop.
    if (pending.empty() && QCoreApplication::instance() != nullptr)
        QTimer::singleShot(0, QCoreApplication::instance(), [] { FlushPendingUpdates(); });
    pending.push_back(control);
}

void CancelPendingUpdate(PendingUpdate* control) {
    std::erase(Pending(), control);
}

void FlushPendingUpdates() {
    auto& pending = Pending();
    while (!pending.empty()) {
        PendingUpdate* control = pending.back();
        pending.pop_back();
        control->FlushUpdate();
    }
}

} // namespace toolkit
