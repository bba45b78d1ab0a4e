#include "app/TProgressBar.h"

void TProgressBar::stepIt() {
  const int next = value() + Step;
  setValue(next > maximum() ? minimum() : next);
}
