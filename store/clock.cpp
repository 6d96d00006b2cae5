/*
 * Keeps the clock in use behind one pointer, which starts at the system clock and can return to
 * it.
 */
#include "store/clock.h"

namespace store {

namespace {

class SystemClock : public Clock {
 public:
  QDateTime now() const override { return QDateTime::currentDateTime(); }
};

const SystemClock kSystemClock;
const Clock* gClock = &kSystemClock;

}  // namespace

const Clock& clock() { return *gClock; }

void setClock(const Clock* c) { gClock = c ? c : &kSystemClock; }

}  // namespace store
