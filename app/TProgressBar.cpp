/*
 * With a range of 0 to 100, 90 steps to 100, then 0.
 */
#include "app/TProgressBar.h"

void TProgressBar::StepIt() {
  const int next = value() + Step;
  setValue(next > maximum() ? minimum() : next);
}
