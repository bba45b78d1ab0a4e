#include "cli/RunTask.h"

#include <cstdio>
#include <exception>

#include "cli/FileRoles.h"
#include "cli/Progress.h"
#include "excel/Excel_Class.h"
#include "model/IntText.h"
#include "platform/automation/Apartment.h"
#include "platform/files/FileError.h"

namespace {

// A failure that no line of the port has told yet: named with its command.
void TellFailure(const std::string& message, const SubcommandFiles* files, int errorNumber = 0) {
  const std::string line = files ? WriteTroubleLine(*files, message, errorNumber) : "";
  if (!line.empty())
    std::fprintf(stderr, "%s\n  (%s)\n", line.c_str(), message.c_str());
  else if (files && !message.starts_with("pcmac "))
    std::fprintf(stderr, "pcmac %s: %s\n", files->command.c_str(), message.c_str());
  else
    std::fprintf(stderr, "%s\n", message.c_str());
}

}  // namespace

int RunTask(Progress* progress, const std::function<int()>& task, const SubcommandFiles* files) {
  if (files) {
    std::string trouble = FirstFileTrouble(*files);
    if (trouble.empty()) trouble = MistakenJournalLine(*files);
    if (!trouble.empty()) {
      std::fprintf(stderr, "%s\n", trouble.c_str());
      return 1;
    }
  }
  automation::ApartmentScope apartment;
  try {
    return task();
  } catch (const TaskEnded&) {
    return 1;
  } catch (const ConvertError& e) {
    // The port has named the journal's cell and what to do; the
    // conversion's own words follow.
    if (progress) progress->Clear();
    std::fprintf(stderr, "  (%s)\n", e.what());
    return 1;
  } catch (const files::FileError& e) {
    if (progress) progress->Clear();
    TellFailure(e.what(), files, e.ErrorNumber());
    return 1;
  } catch (const std::exception& e) {
    if (progress) progress->Clear();
    TellFailure(e.what(), files);
    return 1;
  }
}
