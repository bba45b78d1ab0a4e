/*
 * Checks whether a subcommand's files can be read or written and puts a failure into one Russian
 * line. ReadTrouble and WriteTrouble answer with an errno value, 0 for no trouble;
 * FirstFileTrouble goes through the files in their listed order and passes the first such value to
 * FileTroubleLine, which joins role, path, cause and advice. WriteTroubleLine arrives at the same
 * line from the message of a write that failed later. The checks open nothing for writing and
 * create nothing, so a file that passes them can still fail afterwards.
 */
#include "cli/FileRoles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "cli/MistakenJournal.h"
#include "platform/files/RussianCause.h"

namespace {

// What the user can do about each cause.
std::string Advice(int errorNumber, bool written) {
  switch (errorNumber) {
    // For an output this number means a missing folder, since WriteTrouble accepts a result file
    // that does not exist yet; for an input it is the file or its path that is missing.
    case ENOENT: return written ? "Создайте папку или укажите другую." : "Проверьте имя файла и путь к нему.";
    case EISDIR: return "Укажите имя файла в этой папке.";
    case EINVAL: return "Укажите обычный файл.";
    case ENOTDIR: return "Проверьте путь: одна из его частей — файл.";
    case EACCES:
    case EPERM:
      return written ? "Укажите папку, в которую вам можно писать, или попросите права на запись."
                     : "Попросите права на чтение или скопируйте файл к себе.";
    case EROFS: return "Сохраните в другое место.";
    case ENOSPC:
    case EDQUOT: return "Освободите место или сохраните на другой диск.";
    // Opening a FIFO for writing without waiting gives this number while no process has it open
    // for reading.
    case ENXIO: return "Сначала запустите программу, которая его читает.";
    case EFBIG: return "Снимите ограничение размера файла (ulimit -f) или сохраните в другое место.";
    default: return "Проверьте файл и повторите.";
  }
}

int ReadTrouble(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return errno;
  // Asked before access, because a folder the user may read would pass that test and fail only
  // when read as a file.
  if (S_ISDIR(status.st_mode)) return EISDIR;
  if (::access(path.c_str(), R_OK) != 0) return errno;
  return 0;
}

// A bare name has an empty parent: "out.xlsx" gives ".", while "out/r.xlsx" gives "out".
std::string FolderOf(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  return folder.empty() ? "." : folder;
}

// errno of the trouble; cause is set when the number's words would not fit.
int WriteTrouble(const std::string& path, std::string& cause) {
  // A lone dash stands for standard output, so there is no file or folder to look at.
  if (path == "-") return 0;
  struct stat status {};
  if (::stat(path.c_str(), &status) == 0) {
    if (S_ISDIR(status.st_mode)) return EISDIR;
    if (S_ISSOCK(status.st_mode) || S_ISBLK(status.st_mode)) {
      cause = S_ISSOCK(status.st_mode) ? "это сокет, файл в него не записать" : "это блочное устройство";
      // EINVAL is chosen for its advice, to name a regular file; the words of the cause come from
      // the string set above.
      return EINVAL;
    }
    // A device or a FIFO is written into where it is; its folder does not matter.
    if (!S_ISREG(status.st_mode)) return 0;
    if (::access(path.c_str(), W_OK) != 0) return errno;
  } else if (errno != ENOENT) {
    // ENOENT alone goes on to the folder check, as a new file is the usual case. Any other failure
    // of stat, such as a path that runs through a file, is the trouble itself.
    return errno;
  }
  const std::string folder = FolderOf(path);
  if (::stat(folder.c_str(), &status) != 0) {
    // For "out/r.xlsx" without a folder out, the first stat finds no file and this one finds no
    // folder, so the cause names "out" instead of saying that the file is missing.
    if (errno == ENOENT) cause = "папки «" + folder + "» нет";
    return errno;
  }
  if (!S_ISDIR(status.st_mode)) return ENOTDIR;
  // A regular result is replaced through a new file beside it.
  if (::access(folder.c_str(), W_OK) != 0) return errno;
  return 0;
}

}  // namespace

std::string FileTroubleLine(const SubcommandFiles& files, const FileRole& file, int errorNumber,
                            const std::string& cause) {
  std::string line = "pcmac " + files.command + ": " + (file.written ? "не могу записать " : "Не могу открыть файл — ") + file.role +
                     " «" + file.path + "»: " + (cause.empty() ? files::RussianCause(errorNumber) : cause) + ". " + Advice(errorNumber, file.written);
  // The order of files is a hint for an input that does not exist; other troubles and commands
  // with an empty order go without it.
  if (!file.written && errorNumber == ENOENT && !files.order.empty())
    line += " Порядок файлов: " + files.order + ".";
  return line;
}

std::string FirstFileTrouble(const SubcommandFiles& files) {
  for (const FileRole& file : files.files) {
    std::string cause;
    const int trouble = file.written ? WriteTrouble(file.path, cause) : ReadTrouble(file.path);
    if (trouble != 0) return FileTroubleLine(files, file, trouble, cause);
  }
  return "";
}

std::string MistakenJournalLine(const SubcommandFiles& files) {
  for (const FileRole& file : files.files)
    if (file.journal && LooksLikePrintout(file.path))
      return "pcmac " + files.command + ": журнал кроссировок «" + file.path + "»: " + kPrintoutAsJournal +
             (files.command == "convert" ? "." : " (у " + files.command + ": " + files.order + ").");
  // The shared text already quotes the order for convert, so other commands add their own in
  // brackets: for missing it ends with "(у missing: РАСПЕЧАТКА ЖУРНАЛ).".
  return "";
}

std::string WriteTroubleLine(const SubcommandFiles& files, const std::string& message, int errorNumber) {
  if (errorNumber == 0) errorNumber = files::ErrorNumberIn(message);
  if (errorNumber == 0) return "";
  for (const FileRole& file : files.files)
    if (file.written && message.find(file.path) != std::string::npos)
      return FileTroubleLine(files, file, errorNumber);
  return "";
}
