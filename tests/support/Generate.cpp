// Makes test and benchmark input: a counter printout of N links as the exchange writes
// it, and the cross-connection journal (xlsx) that its command file came from.
//
//   bench_gen N FOLDER [SEED] [--series K]
//       writes FOLDER/printout.txt, FOLDER/journal.xlsx and
//       FOLDER/printout-later.txt; with --series also FOLDER/series-01.txt
//       .. series-K.txt, the exchange's next K printouts for a trend
//
// The printout follows the journal's order, as the command file does; the
// journal holds a few links that the printout lacks. About 10% of the blocks
// are in the DERCO layout, 2% carry a row with a letter in a field, 1% an
// unreadable address, and a few are cut short. The later printout is the
// same exchange's next one: each link keeps its layout, its counters are
// new, the links the first printout lacked are back and about as many others
// are missing. In a series, each printout's counters are new again, and one
// link in twenty has a slip counter that grows from one printout to the next.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/spreadsheet/model/Model.h"
#include "platform/spreadsheet/io/XlsxWriter.h"

namespace fs = std::filesystem;

namespace {

struct Link {
  int ltg1, ltg2, pdc;
  std::string direction;
  bool inPrintout = true;
  int layout = -1;  // the DERCO layout is 1; -1 until the first printout chose it
  int rising = 0;   // in a series, how far its slip counter grows per printout
};

const char* const kTowns[] = {
    "АМТС-2 Киев",   "АТС-44 Киев",  "Бровары",     "Борисполь",     "Ирпень",
    "Вышгород",      "Обухов",       "Фастов",      "Белая Церковь", "Васильков",
    "Буча",          "Яготин",       "Переяслав",   "Богуслав",      "Житомир УАК",
    "Чернигов УАК",  "Черкассы АМТС", "Нежин",      "Славутич",      "Макаров",
    "Бородянка",     "Кагарлык",     "Сквира",      "Тараща",        "Згуровка",
};

// The exchange numbers its links densely but leaves gaps where nothing is
// equipped; directions change every few LTGs.
std::vector<Link> MakeLinks(size_t count, std::mt19937& rng) {
  std::vector<Link> links;
  links.reserve(count);
  std::bernoulli_distribution equipped(0.7);
  const size_t towns = sizeof kTowns / sizeof kTowns[0];
  for (int ltg1 = 0; links.size() < count; ++ltg1)
    for (int ltg2 = 1; ltg2 <= 63 && links.size() < count; ++ltg2)
      for (int pdc = 0; pdc <= 3 && links.size() < count; ++pdc)
        if (equipped(rng)) {
          const size_t group = static_cast<size_t>(ltg1 * 63 + ltg2) / 5;
          std::string name = kTowns[group % towns];
          if (group / towns > 0) name.append(" ").append(std::to_string(group / towns + 1));
          links.push_back({ltg1, ltg2, pdc, std::move(name)});
        }
  return links;
}

class Block {
 public:
  std::vector<std::string> lines = std::vector<std::string>(41);

  // A 4-character counter field whose first character is at 1-based column.
  void FieldAt(int offset, int column, const std::string& text) {
    std::string& line = lines[offset];
    const size_t at = static_cast<size_t>(column - 1);
    if (line.size() < at + 4) line.resize(at + 4, ' ');
    std::string padded = text.size() >= 4 ? text.substr(0, 4) : std::string(4 - text.size(), ' ') + text;
    line.replace(at, 4, padded);
  }
};

class Printout {
 public:
  explicit Printout(std::mt19937& rng, int step = 0) : rng_(rng), step_(step) {}

  int derco = 0, failedRows = 0, failedAddresses = 0, shortBlocks = 0;

  // The block for one link; `layout` 1 is the DERCO layout.
  Block Make(const Link& link, int layout, bool badAddress, bool badRow) {
    Block b;
    rising_ = link.rising;
    const std::string ltg = std::to_string(link.ltg1) + "-" + std::to_string(link.ltg2);
    const std::string pdc = std::to_string(link.pdc);
    ++job_;
    b.lines[1] = "EXCHANGE KIEV-AMTS4/ULA17                      24-03-15  " + GetClock();
    b.lines[3] = "JOB " + std::to_string(job_) + "          ORIG: CFILE PT.PCMAC";
    b.lines[4] = "KELV4/" + std::to_string(7000 + job_ % 1000) + "/PCMAC                         EXEC'D";
    b.lines[7] = "<DISPPCMAC:LTG=" + ltg + ",PDCLNK=" + pdc + ";";
    if (badAddress) b.lines[7] = GarbledAddress(ltg, pdc);
    b.lines[9] = "PCM ALARM COUNTERS OF PDC LINK";
    b.lines[10] = "LTG = " + ltg + "        PDCLNK = " + pdc + "        STATUS: ACT";
    b.lines[12] = "ALARM TYPE        12-50MS    50-100MS   100-2000MS  >2000MS";
    const char* const standardRows[] = {"AIS/AIN", "SYN", "SSYN", "D-BIT", "SD-BIT", "SN-BIT", "INC LOSS", "AIS MULT"};
    const char* const dercoRows[] = {"AIS/AIN", "DAIS", "DSYN", "INC LOSS", "SN-BIT"};
    if (layout == 0) {
      for (int i = 0; i < 8; ++i) FourCounters(b, 13 + i, standardRows[i], 19, 30, 43, 53);
      b.lines[22] = "ERROR RATE COUNTERS (ERCO)";
      b.lines[23] = "                   <10     10-32    33-36     >36";
      FourCounters(b, 24, "ERCO", 20, 29, 38, 47);
      Tail(b, 26);
    } else {
      ++derco;
      FourCounters(b, 13, "AIS/AIN", 19, 30, 43, 53);
      FourCounters(b, 14, "SYN", 19, 30, 43, 53);
      for (int i = 1; i < 5; ++i) FourCounters(b, 14 + i, dercoRows[i], 19, 30, 43, 53);
      b.lines[19] = "-----------------------------------------------------------";
      FourCounters(b, 21, "ERCO", 20, 29, 38, 47);
      FourCounters(b, 22, "DERCO", 20, 29, 38, 47);
      Tail(b, 23);
    }
    b.lines[40] = "END JOB " + std::to_string(job_);
    if (badAddress) ++failedAddresses;
    if (badRow) {
      ++failedRows;
      // A letter where a digit should be, in a row the parser reads.
      const int rows[] = {13, 14, 15, 16, 17, 18};
      const int offset = rows[rng_() % 6];
      const int columns[] = {19, 30, 43, 53};
      b.FieldAt(offset, columns[rng_() % 4], rng_() % 2 ? "  1O" : "   X");
    }
    return b;
  }

  void MarkShort() { ++shortBlocks; }

 private:
  std::string GetCounter() {
    // Mostly zeros; the rest small, now and then four digits.
    if (rng_() % 50 != 0) return "0";
    const unsigned r = rng_() % 100;
    return std::to_string(r < 80 ? 1 + rng_() % 9 : r < 97 ? 10 + rng_() % 290 : 300 + rng_() % 9700);
  }

  void FourCounters(Block& b, int offset, const char* label, int c1, int c2, int c3, int c4) {
    b.lines[offset] = label;
    for (int column : {c1, c2, c3, c4}) b.FieldAt(offset, column, GetCounter());
  }

  void TwoCounters(Block& b, int offset, const char* label) {
    b.lines[offset] = label;
    b.FieldAt(offset, 20, GetCounter());
    b.FieldAt(offset, 29, GetCounter());
  }

  // HDB3, CAPCTL and SLIP; both layouts lay them out alike from `first` on.
  void Tail(Block& b, int first) {
    b.lines[first] = "HDB3 CODE VIOLATIONS";
    b.lines[first + 2] = "                  SECONDS  MINUTES";
    TwoCounters(b, first + 3, "HDB3-5");
    TwoCounters(b, first + 4, "HDB3-3");
    b.lines[first + 6] = "CAPACITY CONTROL (CAPCTL)";
    b.lines[first + 7] = "                 BLOCKING  RELEASE";
    TwoCounters(b, first + 8, "CAPCTL");
    b.lines[first + 10] = "SLIP COUNTER";
    b.lines[first + 11] = "                       COUNTER VALUE";
    b.lines[first + 12] = "SLIP";
    b.FieldAt(first + 12, 29, rising_ ? std::to_string(rising_ * step_) : GetCounter());
  }

  std::string GarbledAddress(const std::string& ltg, const std::string& pdc) {
    switch (rng_() % 3) {
      case 0: return "<DISPPCMAC:LTG=" + ltg.substr(0, ltg.find('-')) + " " + ltg.substr(ltg.find('-')) + ",PDCLNK=" + pdc + ";";
      case 1: return "<DISPPCMAC:LTG=" + ltg + ",PDCLNK=;";
      default: return "<DISPPCMAC:LTG=" + ltg + ",PDCLNK=" + pdc + "?;";
    }
  }

  std::string GetClock() {
    const int s = 8 * 3600 + 15 * 60 + job_ / 3;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", s / 3600 % 24, s / 60 % 60, s % 60);
    return text;
  }

  std::mt19937& rng_;
  int step_;  // the printout's place in a series
  int rising_ = 0;
  int job_ = 0;
};

// Chooses the layout of each link that has none yet.
void WritePrintout(std::vector<Link>& links, const fs::path& path, std::mt19937& rng, Printout& printout) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) throw std::runtime_error("cannot create " + path.string());
  const size_t blocks = static_cast<size_t>(std::count_if(links.begin(), links.end(),
                                                          [](const Link& l) { return l.inPrintout; }));
  // Short blocks: about one in 2,000, at least one.
  const size_t shortEvery = std::max<size_t>(blocks / std::max<size_t>(blocks / 2000, 1), 1);
  std::string text;
  size_t written = 0;
  for (Link& link : links) {
    if (!link.inPrintout) continue;
    const unsigned roll = rng() % 1000;
    if (link.layout == -1) link.layout = roll < 100 ? 1 : 0;
    const int layout = link.layout;
    const bool badAddress = roll >= 100 && roll < 110;
    const bool badRow = roll >= 110 && roll < 130;
    Block b = printout.Make(link, layout, badAddress, badRow);
    size_t count = 41;
    // Never the last block: the parser needs the next block's marker after it.
    if (layout == 0 && !badAddress && written % shortEvery == shortEvery / 2 && written + 1 < blocks) {
      count = 36 + rng() % 5;  // keeps the CAPCTL row, loses the SLIP row
      printout.MarkShort();
    }
    text.clear();
    for (size_t i = 0; i < count; ++i) text += b.lines[i] + "\r\n";
    std::fwrite(text.data(), 1, text.size(), out);
    ++written;
  }
  // The parser looks 4 lines past the last block.
  const char trailer[] = "\r\nEND OF OUTPUT DIVERSION PT.PCMAC\r\n\r\n<DECOUTDIV;\r\nEXEC'D\r\n\r\n";
  std::fwrite(trailer, 1, sizeof trailer - 1, out);
  if (std::fclose(out) != 0) throw std::runtime_error("cannot write " + path.string());
}

void WriteJournal(const std::vector<Link>& links, const fs::path& path) {
  spreadsheet::Workbook book;
  spreadsheet::Sheet& sheet = book.AddSheet("Журнал");
  sheet.At(1, 1).value = std::string("Журнал кроссировок ИКМ-30, АМТС-4");
  const char* const titles[] = {"LTG1", "LTG2", "PDCLNK", "Направление", "Примечание"};
  for (int c = 1; c <= 5; ++c) sheet.At(2, c).value = std::string(titles[c - 1]);
  int row = 3;
  for (const Link& link : links) {
    sheet.At(row, 1).value = double(link.ltg1);
    sheet.At(row, 2).value = double(link.ltg2);
    sheet.At(row, 3).value = double(link.pdc);
    sheet.At(row, 4).value = link.direction;
    if (row % 37 == 0) sheet.At(row, 5).value = "кросс " + std::to_string(row / 37) + "/" + std::to_string(link.pdc);
    ++row;
  }
  spreadsheet::WriteXlsx(book, path.string());
}

// The next K printouts of the exchange, its links as the later printout
// has them; one link in twenty rises.
void WriteSeries(std::vector<Link>& links, const fs::path& folder, int count, std::mt19937& rng) {
  for (Link& link : links) link.rising = rng() % 20 == 0 ? 1 + static_cast<int>(rng() % 9) : 0;
  for (int step = 1; step <= count; ++step) {
    Printout printout(rng, step);
    char name[32];
    std::snprintf(name, sizeof name, "series-%02d.txt", step);
    WritePrintout(links, folder / name, rng, printout);
  }
  std::printf("bench_gen: a series of %d printouts -> %s\n", count, (folder / "series-NN.txt").c_str());
}

int Run(int argc, char** argv) {
  int series = 0;
  if (argc >= 5 && std::string(argv[argc - 2]) == "--series") {
    series = std::atoi(argv[argc - 1]);
    if (series < 1 || series > 99) {
      std::fprintf(stderr, "bench_gen: --series takes 1 to 99\n");
      return 2;
    }
    argc -= 2;
  }
  if (argc < 3) {
    std::fprintf(stderr, "usage: bench_gen N FOLDER [SEED] [--series K]\n");
    return 2;
  }
  const long n = std::strtol(argv[1], nullptr, 10);
  if (n < 1) {
    std::fprintf(stderr, "bench_gen: N must be at least 1\n");
    return 2;
  }
  std::mt19937 rng(argc > 3 ? static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10)) : 20240315u);
  const fs::path folder = argv[2];
  fs::create_directories(folder);

  // About 1% more journal rows than printout blocks, at least 3.
  const size_t extra = std::max<size_t>(static_cast<size_t>(n) / 100, 3);
  std::vector<Link> links = MakeLinks(static_cast<size_t>(n) + extra, rng);
  for (size_t marked = 0; marked < extra;) {
    Link& link = links[rng() % links.size()];
    if (link.inPrintout) {
      link.inPrintout = false;
      ++marked;
    }
  }

  Printout printout(rng);
  WritePrintout(links, folder / "printout.txt", rng, printout);
  WriteJournal(links, folder / "journal.xlsx");

  std::mt19937 laterRng(rng());
  size_t dropped = 0;
  for (Link& link : links) {
    const bool drop = link.inPrintout && laterRng() % static_cast<unsigned>(links.size()) < extra;
    dropped += drop;
    link.inPrintout = !link.inPrintout || !drop;
  }
  Printout later(laterRng);
  WritePrintout(links, folder / "printout-later.txt", laterRng, later);
  std::printf("bench_gen: %ld blocks (%d DERCO, %d with a bad row, %d with a bad address, %d short), "
              "%zu journal rows -> %s\n",
              n, printout.derco, printout.failedRows, printout.failedAddresses, printout.shortBlocks,
              links.size(), folder.c_str());
  std::printf("bench_gen: later printout: %zu links dropped, %zu back -> %s\n", dropped, extra,
              (folder / "printout-later.txt").c_str());
  if (series > 0) WriteSeries(links, folder, series, laterRng);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_gen: %s\n", e.what());
    return 1;
  }
}
