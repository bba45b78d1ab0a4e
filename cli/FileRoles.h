#pragma once
// The files a subcommand reads and writes, each with its role, so that a
// trouble with one of them is told in Russian: which file, what it is for,
// why it failed and what to do.
#include <string>
#include <vector>

struct FileRole {
  std::string path;
  std::string role;  // in the accusative: "журнал кроссировок", "файл результата"
  bool written = false;
  bool journal = false;  // a printout here means the files came in the wrong order
};

struct SubcommandFiles {
  std::string command;  // "convert"
  std::vector<FileRole> files;
  std::string order;  // the files' order in the synopsis, for a hint; may be empty
};

// "pcmac convert: Не могу открыть файл — журнал кроссировок «j.xlsx»: файла нет.
// Проверьте ..." — the line for a failure with errorNumber; cause, when
// given, says why instead of the number's words ("папки «out» нет").
std::string FileTroubleLine(const SubcommandFiles& files, const FileRole& file, int errorNumber,
                            const std::string& cause = "");

// Looks at every file before anything is read or written: an input must be
// there and readable, an output must not be a folder and its folder must be
// there and writable. Returns the line for the first trouble, or "".
std::string FirstFileTrouble(const SubcommandFiles& files);

// The line for a printout given as the journal; "" when none is.
std::string MistakenJournalLine(const SubcommandFiles& files);

// The line for a failure whose message names one of the written files and
// its cause: errorNumber, or when 0 the one whose system words the message
// holds; "" when it names no written file or no cause.
std::string WriteTroubleLine(const SubcommandFiles& files, const std::string& message, int errorNumber = 0);
