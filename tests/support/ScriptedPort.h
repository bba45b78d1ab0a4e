#pragma once
// A user port that tests script: it records every box and answers the
// command file's destination and the column selections as told.
#include <optional>
#include <string>
#include <vector>

#include "excel/UserPort.h"

struct ShownBox {
  std::string text;
  std::string title;
  BoxIcon icon;
  bool operator==(const ShownBox&) const = default;
};

class ScriptedPort : public UserPort {
 public:
  std::vector<ShownBox> boxes;
  std::vector<std::string> notes;
  std::optional<std::string> destination;
  int destinationAsked = 0;
  ColumnSelections columns = AllColumns();
  int columnReads = 0;
  int pumps = 0;

  static ColumnSelections AllColumns() {
    ColumnSelections all;
    all.fill(true);
    return all;
  }

  void ShowMessage(const std::string& text, const std::string& title, BoxIcon icon) override {
    boxes.push_back({text, title, icon});
  }
  std::optional<std::string> ChooseCommandFile() override {
    ++destinationAsked;
    return destination;
  }
  ColumnSelections ReadColumnSelections() override {
    ++columnReads;
    return columns;
  }
  void ProcessMessages() override { ++pumps; }
  void Note(const std::string& detail) override { notes.push_back(detail); }
};
