// The printout's lines: every kind of break, the end of the text, pieces read
// from a file, and the file itself.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <iterator>
#include <random>

#include "tests/support/PrintoutText.h"
#include "tests/model/PrintoutChecks.h"
#include "model/PrintoutParser.h"
#include "tests/support/TempDir.h"

using namespace printout;

// ---------------------------------------------------------------------------
// Line breaks and the end of the text.

TEST(PrintoutLines, EveryKindOfLineBreakEndsALine) {
  const std::vector<Block> blocks = {StandardBlock(SamplePoint(1)), StandardBlock(SamplePoint(2))};
  const std::vector<tApoint> expected = Parse(Join(blocks, 4, "\n"));
  ASSERT_EQ(expected.size(), 2u);
  std::string mixed;
  // A lone CR is never followed by an empty line ended by LF: that pair
  // would be one CR LF.
  const char* const breaks[] = {"\r\n", "\n", "\r"};
  int k = 0;
  for (const Block& b : blocks)
    for (const std::string& line : b) mixed += line + breaks[k++ % 3];
  mixed += "\r\n\r\r\n\n";
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"CR LF", Join(blocks, 4, "\r\n")},
      {"lone CR", Join(blocks, 4, "\r")},
      {"mixed", mixed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectRecords(Parse(c.text), expected);
  }
}

TEST(PrintoutLines, FinalBreakAddsNoLine) {
  // 41 lines give no record, 42 give one.
  const Block block = StandardBlock(SamplePoint(1));
  for (const char* eol : {"\n", "\r\n", "\r"}) {
    SCOPED_TRACE(testing::PrintToString(std::string(eol)));
    const std::string text = Join({block}, 0, eol);
    EXPECT_EQ(Parse(text).size(), 0u);
    EXPECT_EQ(Parse(text + eol).size(), 1u);
    EXPECT_EQ(Parse(text + "tail").size(), 1u);
  }
}

TEST(PrintoutLines, NulEndsTheText) {
  const tApoint a = SamplePoint(1), b = SamplePoint(2);
  const std::string two = Join({StandardBlock(a), StandardBlock(b)});
  const std::string more = Join({StandardBlock(SamplePoint(3))});
  const struct {
    const char* name;
    std::string text;
    std::vector<tApoint> expected;
  } cases[] = {
      {"after two blocks", two + std::string(1, '\0') + more, {a, b}},
      // 41 + 13 lines and a part: too few lines left for a second block
      {"inside the second block",
       Join({StandardBlock(a), FirstLines(StandardBlock(b), 13)}, 0) + std::string("AIN  \0  12\n", 11) +
           more,
       {a}},
      {"at the start", std::string(1, '\0') + two, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectRecords(Parse(c.text), c.expected);
  }
}

namespace {

// The reference: the whole text split at once.
std::vector<std::string> SplitAtOnce(std::string_view text) {
  std::vector<std::string> lines;
  text = text.substr(0, text.find('\0'));
  std::string line;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') {
      line += text[i];
      continue;
    }
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    lines.push_back(line);
    line.clear();
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

// Lines are searched many bytes at a time: a break at any place in such a
// stretch, or at a piece's end, ends its line where a split would.
TEST(PrintoutLines, BreakAnywhereInALongLineEndsItThere) {
  for (const char* brk : {"\n", "\r", "\r\n"}) {
    for (size_t length = 0; length <= 40; ++length) {
      const std::string text = std::string(length, 'x') + brk + std::string(length % 19, 'y') + brk + "z";
      const std::vector<std::string> expected = SplitAtOnce(text);
      SCOPED_TRACE(testing::PrintToString(text));
      PrintoutLines whole(text);
      for (size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(whole[static_cast<ptrdiff_t>(i)], expected[i]) << i;
      EXPECT_FALSE(whole.HasMoreThan(static_cast<ptrdiff_t>(expected.size())));
      for (size_t piece : {1, 7, 16, 17}) {
        PrintoutLines pieces(ReaderOf(text), piece);
        for (size_t i = 0; i < expected.size(); ++i)
          ASSERT_EQ(pieces[static_cast<ptrdiff_t>(i)], expected[i]) << "piece " << piece << ", line " << i;
        EXPECT_FALSE(pieces.HasMoreThan(static_cast<ptrdiff_t>(expected.size()))) << "piece " << piece;
      }
    }
  }
}

TEST(PrintoutLines, AnyOrderOfLinesReadsAsASplitWould) {
  const auto split = SplitAtOnce;
  // Random texts of short lines, empty lines and every kind of break.
  std::mt19937 random(20240314);
  const char* const pieces[] = {"a", "KELV4", "12", " ", "\n", "\r", "\r\n", "\n\r", "\r\r"};
  for (int round = 0; round < 200; ++round) {
    std::string text;
    const int length = static_cast<int>(random() % 400);
    for (int k = 0; k < length; ++k) text += pieces[random() % std::size(pieces)];
    if (round % 10 == 0) text += std::string(1, '\0') + "x\ny";
    const std::vector<std::string> expected = split(text);
    const auto count = static_cast<ptrdiff_t>(expected.size());
    SCOPED_TRACE(testing::PrintToString(text));
    PrintoutLines lines(text);
    // Jumps both ways, walks down from the end and past both ends.
    std::vector<ptrdiff_t> order;
    for (int k = 0; k < 300; ++k) order.push_back(static_cast<ptrdiff_t>(random() % (count + 8)) - 4);
    for (ptrdiff_t i = count + 2; i >= -2; --i) order.push_back(i);
    for (ptrdiff_t i : order) {
      ASSERT_EQ(lines[i], i >= 0 && i < count ? expected[static_cast<size_t>(i)] : "") << "line " << i;
      ASSERT_EQ(lines.HasMoreThan(i), i < count) << "more than " << i;
    }
  }
}

// ---------------------------------------------------------------------------
// Reading the file.

class PrintoutFile : public testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = dir_.File(name);
    WriteBytes(path, bytes);
    return path;
  }

  TempDir dir_;
};

TEST_F(PrintoutFile, FileGivesTheRecordsOfItsText) {
  // Longer than several of the pieces it is read in.
  std::vector<Block> blocks;
  for (int i = 0; i < 1000; ++i) blocks.push_back(i % 7 == 3 ? DercoBlock(SamplePoint(i), SamplePoint(i + 1))
                                                             : StandardBlock(SamplePoint(i)));
  const std::string crlf = Join(blocks, 4, "\r\n");
  ASSERT_GT(crlf.size(), 3 * PrintoutLines::kPieceSize);
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"CR LF", crlf},
      {"lone CR", Join(blocks, 4, "\r")},
      {"a NUL past the first piece", crlf.substr(0, crlf.size() / 2) + std::string(1, '\0') + crlf},
      {"empty", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sTeck<tApoint> fromFile;
    ParsePrintoutFile(Write("pcm.txt", c.bytes), fromFile);
    sTeck<tApoint> fromText;
    ParsePrintoutText(c.bytes, fromText);
    ASSERT_EQ(fromFile.Count(), fromText.Count());
    for (const Elem<tApoint>*a = fromFile.Head, *b = fromText.Head; a; a = a->Next, b = b->Next)
      ASSERT_EQ(Describe(a->Data), Describe(b->Data));
  }
}

TEST(PrintoutLines, ALineLeftBehindByPiecesIsRefused) {
  const std::string text = Join({StandardBlock(SamplePoint(1)), StandardBlock(SamplePoint(2))});
  PrintoutLines lines(ReaderOf(text), 16);
  PrintoutLines whole(text);
  // Pieces shorter than a line: the bytes held begin at most one line before
  // the window.
  constexpr ptrdiff_t kLast = 85, kOldest = kLast - PrintoutLines::kWindow + 1;
  EXPECT_EQ(lines[kLast], whole[kLast]);
  EXPECT_EQ(lines[kOldest], whole[kOldest]);
  EXPECT_THROW(lines[0], std::logic_error);
}

TEST_F(PrintoutFile, UnreadableFileIsNamedInTheError) {
  const std::string missing = dir_.File("нет такого.txt");
  const std::string directory = dir_.Path().string();
  // Refused before any read: reading it would wait for a writer.
  const std::string fifo = dir_.File("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {missing, directory, fifo}) {
    SCOPED_TRACE(path);
    try {
      sTeck<tApoint> points;
      ParsePrintoutFile(path, points);
      ADD_FAILURE() << "no error";
    } catch (const PrintoutError& e) {
      const std::string prefix = "Не могу прочитать файл распечатки " + path + ": ";
      const std::string message = e.what();
      EXPECT_EQ(message.substr(0, prefix.size()), prefix);
      EXPECT_GT(message.size(), prefix.size());
    }
  }
}
