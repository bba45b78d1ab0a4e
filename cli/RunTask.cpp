#include "cli/RunTask.h"

#include <cstdio>
#include <exception>

#include "cli/Progress.h"
#include "excel/Excel_Class.h"
#include "platform/automation/Apartment.h"

int RunTask(Progress* progress, const std::function<int()>& task) {
  automation::ApartmentScope apartment;
  try {
    return task();
  } catch (const TaskEnded&) {
    return 1;
  } catch (const std::exception& e) {
    if (progress) progress->Clear();
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
}
