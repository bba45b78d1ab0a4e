#pragma once
// What the parser's tests share: a failed record, a short block, a parse that
// notes where blocks stood, records compared one by one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/PrintoutParser.h"
#include "tests/support/PrintoutText.h"

using namespace printout;

inline tApoint Failed() {
  tApoint p;
  p.InitErr();
  return p;
}

// Lines 0..count-1 of a block: a short block.
inline Block FirstLines(Block b, size_t count) {
  b.resize(count);
  return b;
}

inline void ExpectRecords(const std::vector<tApoint>& actual, const std::vector<tApoint>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) {
    SCOPED_TRACE("record " + std::to_string(i));
    EXPECT_EQ(Describe(actual[i]), Describe(expected[i]));
  }
}

// The records, and where the parse found blocks out of their place.
struct NotedParse {
  std::vector<tApoint> records;
  BlockPlacement placement;
};

inline NotedParse ParseNoting(const std::string& text) {
  PrintoutLines lines(text);
  sTeck<tApoint> points;
  NotedParse parsed;
  ParsePrintoutLines(lines, points, &parsed.placement);
  for (int i = 0; i < points.Count(); ++i) parsed.records.push_back(points.GetAt(i));
  return parsed;
}
