#include "app/Unit3.h"

#include <QPointer>

#include "platform/qt/MainThread.h"
#include "app/TProgressBar.h"

Timer::~Timer() { Join(); }

void Timer::Work() {
  constexpr int kSlices = 20;  // of 50 ms: a raised flag is seen soon after
  while (bar_.Tag.load() == 0) {
    // The bar is the main thread's; it takes the step there.
    mainthread::Post([bar = QPointer<TProgressBar>(&bar_)] {
      if (bar) bar->StepIt();
    });
    for (int i = 0; i < kSlices && bar_.Tag.load() == 0; ++i) msleep(50);
  }
}
