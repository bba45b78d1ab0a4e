#pragma once
// A user port for benchmarks: every column selected, no pumping, boxes and
// notes on standard error.
#include <cstdio>
#include <optional>
#include <string>

#include "excel/UserPort.h"

namespace bench {

class QuietPort : public UserPort {
 public:
  void ShowMessage(const std::string& text, const std::string& title, BoxIcon) override {
    std::fprintf(stderr, "box: %s %s\n", title.c_str(), text.c_str());
  }
  std::optional<std::string> ChooseCommandFile() override { return std::nullopt; }
  ColumnSelections ReadColumnSelections() override {
    ColumnSelections all;
    all.fill(true);
    return all;
  }
  void ProcessMessages() override {}
  void Note(const std::string& detail) override { std::fprintf(stderr, "note: %s\n", detail.c_str()); }
};

}  // namespace bench
