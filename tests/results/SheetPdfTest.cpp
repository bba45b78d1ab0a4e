// The PDF of a sheet as the window shows it: titles on every page, the view's
// order, red bold kept, a long sheet over pages.
#include "tests/results/ResultChecks.h"

// Exports sheets to PDF from the window and reads the files back with command-line PDF tools. What
// the pages should hold is worked out from the workbook the command line writes for the same
// input, not from the window. One test covers a filtered and sorted sheet too wide for a page, the
// other a narrow sheet too long for one. The export's file name must be scripted in prompts before
// ExportPdf is called.
class SheetPdfTest : public QObject, ResultFixture {
  Q_OBJECT

 private slots:
  void init() { Start(); }
  void cleanup() { Stop(); }

  void ThePdfHoldsWhatTheSheetShowsWithItsTitlesOnEveryPage() {
    const testing_xlsx::Dump cli = Cli({"convert", kPrintout, kJournal}, "cli.xlsx");
    const testing_xlsx::DumpedSheet& file = cli.sheets[0];
    window->SelectSheet(0);
    window->SetOnlyAlarms(true);
    ClickTitle(window->CurrentView(), FileColumns(file));  // Σ, descending
    std::vector<int> alarmed;
    for (const int row : FileLinkRows(file))
      if (FileAlarm(file, row, false)) alarmed.push_back(row);
    QStringList expected;
    // Orders the alarmed rows by their sum, largest first, as the click on the title did in the
    // window.
    for (const int row : ExpectedOrder(alarmed, [&](int row) { return RankedKey{0, {double(FileSum(file, row))}}; }, true))
      expected << FileText(file, row, 2);
    const std::string pdf = dir->File("alarms.pdf");
    prompts->files = {QString::fromStdString(pdf)};
    QVERIFY(window->ExportPdf());
    QVERIFY2(prompts->fileStarts[0].endsWith("_Лист1.pdf"), qPrintable(prompts->fileStarts[0]));
    // Landscape A4.
    const QStringList size = PdfInfo(*dir, pdf, "Page size").split(' ');
    QVERIFY(std::abs(size.value(0).toDouble() - 841.89) < 1 && std::abs(size.value(2).toDouble() - 595.28) < 1);
    // Few rows, many columns: a page per band of columns, each with the
    // titles, the frozen columns and every row in the view's order.
    const int pages = PdfInfo(*dir, pdf, "Pages").toInt();
    // On a single page, repeated titles and frozen columns would go untested.
    QVERIFY(pages >= 2);
    int titles = 0, sums = 0;
    for (int page = 1; page <= pages; ++page) {
      const QString text = PdfPageText(*dir, pdf, page);
      QVERIFY2(text.contains(QStringLiteral("Книга1 — Лист1")), qPrintable(text));
      QVERIFY2(text.contains(QStringLiteral("стр. %1 из %2").arg(page).arg(pages)), qPrintable(text));
      QVERIFY2(text.contains("Направление") && text.contains("LTG"), qPrintable(text));
      QCOMPARE(PdfLinks(text), expected);
      // Counts whole words ending in MS over all pages. Their total must equal the file's own such
      // titles in row 3, since a counter's column belongs to one band.
      for (auto found = QRegularExpression("(?<!\\S)\\S+MS(?!\\S)").globalMatch(text); found.hasNext(); found.next())
        ++titles;
      sums += static_cast<int>(text.count(QStringLiteral("Σ")));
    }
    int fileTitles = 0;
    for (int column = 3; column <= FileColumns(file); ++column) fileTitles += FileText(file, 3, column).endsWith("MS");
    QCOMPARE(titles, fileTitles);
    // The sum column isn't frozen, so its title appears once in the whole document.
    QCOMPARE(sums, 1);
    // Red bold kept: a bold face is used, and the first page has red on it.
    const ProgramRun fonts = RunProgram(*dir, "/usr/bin/pdffonts", {pdf});
    QVERIFY2(fonts.out.find("Bold") != std::string::npos, fonts.out.c_str());
    QCOMPARE(RunProgram(*dir, "/usr/bin/pdftoppm", {"-r", "60", "-f", "1", "-l", "1", "-png", pdf, dir->File("page")})
                 .status,
             0);
    QString png;
    // pdftoppm adds the page number to the name, padded by the page count, so the image is found
    // by its prefix.
    for (const auto& entry : fs::directory_iterator(dir->Path()))
      if (entry.path().filename().string().rfind("page-", 0) == 0) png = QString::fromStdString(entry.path().string());
    const QImage image(png);
    QVERIFY(!image.isNull());
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QColor pixel = image.pixelColor(x, y);
        // Adds one for a clearly red pixel: 255,0,0 counts, while black text and white paper
        // don't.
        red += pixel.red() > 200 && pixel.green() < 80 && pixel.blue() < 80;
      }
    QVERIFY(red > 0);
  }

  void ALongSheetGoesOverPagesInItsOrder() {
    const Generated data = Generate(*dir, 300);
    // Two counters keep the sheet narrow enough for one band, so each page must carry all five
    // titles.
    ShowResult(data.printout, data.journal, Columns({2, 3}));
    const testing_xlsx::Dump cli = Cli({"convert", data.printout, data.journal, "--columns", "2,3"}, "300.xlsx");
    window->SelectSheet(0);
    const std::string pdf = dir->File("all.pdf");
    prompts->files = {QString::fromStdString(pdf)};
    QVERIFY(window->ExportPdf());
    const int pages = PdfInfo(*dir, pdf, "Pages").toInt();
    QVERIFY(pages >= 3);
    QStringList links;
    for (int page = 1; page <= pages; ++page) {
      const QString text = PdfPageText(*dir, pdf, page);
      for (const char* title : {"Направление", "LTG", "12-50MS", "50-100MS", "Σ"})
        QVERIFY2(text.contains(QString::fromUtf8(title)), qPrintable(QStringLiteral("page %1: %2").arg(page).arg(title)));
      const QStringList here = PdfLinks(text);
      // A page with titles but no links would be a stray one.
      QVERIFY(!here.isEmpty());
      links << here;
    }
    QStringList expected;
    for (const int row : FileLinkRows(cli.sheets[0])) expected << FileText(cli.sheets[0], row, 2);
    // Joined over the pages, the links must match the file's list exactly, so one lost, repeated
    // or moved at a page break fails here.
    QCOMPARE(links, expected);
  }
};

int main(int argc, char** argv) {
  SheetPdfTest test;
  return RunQtTest(argc, argv, test);
}

#include "SheetPdfTest.moc"
