#pragma once
// Runs the built pcmac as a user would, capturing its exit status and output.
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "tests/support/TempDir.h"

struct PcmacRun {
  int status;
  std::string out;
  std::string err;
};

inline std::string ShellQuote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// `args` is shell text: quote file names with ShellQuote. Output goes
// through files in `dir`.
inline PcmacRun RunPcmac(const TempDir& dir, const std::string& args) {
  const std::string out = dir.file(".stdout"), err = dir.file(".stderr");
  const std::string command = std::string(PCMAC_BINARY) + " " + args + " >" + ShellQuote(out) +
                              " 2>" + ShellQuote(err) + " </dev/null";
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadBytes(out), ReadBytes(err)};
}
