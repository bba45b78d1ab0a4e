// The PDF of a sheet whose columns go over several pages: every page that
// starts inside a group of counters names the group over its first columns,
// as read back by pdftotext.
#include <QRegularExpression>
#include <QtTest>
#include <memory>

#include "tests/support/QtTestMain.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/WindowChecks.h"
#include "platform/automation/CallForms.h"
#include "platform/automation/Registry.h"
#include "results/ResultWindow.h"
#include "tasks/ConversionTask.h"
#include "tests/support/RunPcmac.h"
#include "tests/support/ScriptedPort.h"
#include "tests/support/TempDir.h"

namespace {

const std::string kPrintout = PCMAC_SOURCE_DIR "/samples/printout.txt";
const std::string kJournal = PCMAC_SOURCE_DIR "/samples/journal.xlsx";

// A word's left and top edge on the page; y grows downwards, so a smaller y is higher up.
struct Word {
  double x, y;
  QString text;
};

// The words pdftotext finds on one page, with where each starts.
std::vector<Word> PdfWords(const TempDir& dir, const std::string& pdf, int page) {
  // The same number as first and last page limits the output to that page, and the closing "-"
  // sends it to standard output.
  const ProgramRun run = RunProgram(dir, "/usr/bin/pdftotext",
                                    {"-bbox", "-f", std::to_string(page), "-l", std::to_string(page), pdf, "-"});
  if (run.status != 0) throw std::runtime_error("pdftotext: " + run.err);
  // Takes the left edge, the top edge and the text of each word element and skips the other
  // attributes.
  static const QRegularExpression word(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)"[^>]*>([^<]*)</word>)re");
  std::vector<Word> words;
  for (auto found = word.globalMatch(QString::fromStdString(run.out)); found.hasNext();) {
    const QRegularExpressionMatch m = found.next();
    words.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3)});
  }
  return words;
}

int PdfPages(const TempDir& dir, const std::string& pdf) {
  const ProgramRun run = RunProgram(dir, "/usr/bin/pdfinfo", {pdf});
  static const QRegularExpression pages(R"(Pages:\s+(\d+))");
  // Without a match the captured text is empty and the count 0, which the caller's demand for at
  // least two pages turns into a failure.
  return pages.match(QString::fromStdString(run.out)).captured(1).toInt();
}

}  // namespace

// Converts the samples, exports a sheet through the window and reads the word positions back from
// the PDF. On each page the heading words of the frozen columns serve as landmarks: from them the
// test finds the first counter's title and the group names above it. The window is given the
// scripted dialogs for its prompts, so the export's file name has to be set before the export is
// called.
class PdfTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TempDir> dir;
  std::unique_ptr<ScriptedDialogs> prompts;
  // Declared after the dialogs it works with, so it is destroyed before them.
  std::unique_ptr<results::ResultWindow> window;

 private slots:
  void init() {
    dir = std::make_unique<TempDir>();
    prompts = std::make_unique<ScriptedDialogs>();
    ScriptedPort port;
    ResultSteps steps(kPrintout, kJournal);
    QVERIFY(RunConversionTask(port, steps, dir->File("report.AAG")));
    // The conversion leaves its application running, and the last one held is taken as that one.
    // The cast is unchecked and relies on it.
    auto app = std::static_pointer_cast<spreadsheet::Application>(automation::HeldRunning().back());
    window = std::make_unique<results::ResultWindow>(app, *prompts, *prompts);
    window->Show(*steps.result);
  }

  void cleanup() {
    // The window goes before the applications are told to quit, since it was built on one of them.
    window.reset();
    for (const automation::ObjectPtr& held : automation::HeldRunning())
      automation::Call(automation::Value(held), "Quit");
  }

  void EveryPageNamesTheGroupItStartsIn_data() {
    QTest::addColumn<int>("sheet");
    QTest::newRow("Лист1") << 0;
    QTest::newRow("Лист2") << 1;
  }

  // Compares places on the page for each page, and the number of group words on all pages with the
  // number in the sheet.
  void EveryPageNamesTheGroupItStartsIn() {
    QFETCH(int, sheet);
    window->SelectSheet(sheet);
    const std::string pdf = dir->File("groups.pdf");
    prompts->files = {QString::fromStdString(pdf)};
    QVERIFY(window->ExportPdf());
    // The words of the group row as the sheet has it, each title once.
    spreadsheet::view::SheetLens* lens = window->CurrentLens();
    int titles = 0;
    // Titles are counted by words, because pdftotext reports words: a title of two words adds 2
    // here and 2 for each page that prints it.
    for (int column = 0; column < lens->columnCount(); ++column)
      titles += lens->index(lens->GroupTitleRow(), column).data().toString().split(' ', Qt::SkipEmptyParts).size();
    const int pages = PdfPages(*dir, pdf);
    // On a single page no group would be carried over, and there would be nothing to check.
    QVERIFY(pages >= 2);
    int named = 0;
    for (int page = 1; page <= pages; ++page) {
      const std::vector<Word> words = PdfWords(*dir, pdf, page);
      // This word's height marks the row of column titles on the page.
      const auto direction = std::find_if(words.begin(), words.end(),
                                          [](const Word& w) { return w.text == QStringLiteral("Направление"); });
      QVERIFY(direction != words.end());
      const auto ltg = std::find_if(words.begin(), words.end(), [](const Word& w) { return w.text == "LTG"; });
      QVERIFY(ltg != words.end());
      // The first counter's title, right of the frozen columns, and the group row above.
      double firstCounter = 1e9, firstGroup = 1e9;
      // The distance from the page's topmost word down to the column titles bounds the band
      // searched for group names. With the topmost word at 20 and the titles at 60 it is 40, and
      // words between 20 and 59 count, both ends left out.
      const double rowHeight = direction->y - std::min_element(words.begin(), words.end(), [](auto& a, auto& b) {
                                                 return a.y < b.y;
                                               })->y;
      for (const Word& w : words) {
        // Words starting no further right than "LTG" belong to the frozen columns or stand above
        // them.
        if (w.x <= ltg->x) continue;
        // Positions are fractions, so a difference below 1 still counts as the same line.
        if (std::abs(w.y - direction->y) < 1) firstCounter = std::min(firstCounter, w.x);
        else if (w.y < direction->y - 1 && w.y > direction->y - rowHeight) {
          firstGroup = std::min(firstGroup, w.x);
          ++named;
        }
      }
      // The group's name must start no further right than the first counter, give or take 1. On a
      // page with counters but no group name, firstGroup stays at 1e9 and the check fails.
      QVERIFY2(firstGroup <= firstCounter + 1, qPrintable(QStringLiteral("page %1").arg(page)));
    }
    // Some page starts inside a group and says its name again.
    QVERIFY2(named > titles, qPrintable(QStringLiteral("%1 titles on the pages, %2 in the sheet").arg(named).arg(titles)));
  }
};

int main(int argc, char** argv) {
  PdfTest test;
  return RunQtTest(argc, argv, test);
}

#include "PdfTest.moc"
