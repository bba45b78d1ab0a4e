#include "app/Unit3.h"

#include <QPointer>

#include "platform/qt/MainThread.h"
#include "app/TProgressBar.h"

Timer::~Timer() { join(); }

void Timer::work() {
  constexpr int kSlices = 20;  // of 50 ms: a raised flag is seen soon after
  while (bar_.Tag.load() == 0) {
    // The bar is the main thread's; it takes the step there.
    mainthread::post([bar = QPointer<TProgressBar>(&bar_)] {
      if (bar) bar->stepIt();
    });
    for (int i = 0; i < kSlices && bar_.Tag.load() == 0; ++i) msleep(50);
  }
}
