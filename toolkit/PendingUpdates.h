#pragma once

namespace toolkit {

// A control whose content is changed in bulk by a handler and shown on screen once, after the
// handler returns, instead of once per change.
class PendingUpdate {
public:
    virtual void FlushUpdate() = 0;

protected:
    ~PendingUpdate() = default;
};

void SchedulePendingUpdate(PendingUpdate* control);
void CancelPendingUpdate(PendingUpdate* control);

} // namespace toolkit
