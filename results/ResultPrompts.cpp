/*
 * Answers each question with a modal Qt file dialog, so a call returns only once the user has
 * chosen or cancelled; cancelling gives an empty result.
 */
#include "results/ResultPrompts.h"

#include <QFileDialog>

#include "platform/spreadsheet/view/WorkbookPrompts.h"

namespace results {

QString QtResultPrompts::EarlierPrintoutFile(QWidget* parent, const QString& folder) {
  return QFileDialog::getOpenFileName(parent, QStringLiteral("Прежняя распечатка"), folder,
                                      QStringLiteral("Текстовые файлы (*.txt);;Все файлы (*)"));
}

QStringList QtResultPrompts::TrendPrintoutFiles(QWidget* parent, const QString& folder) {
  // The plural call lets several files be picked at once. The extension is listed in both cases
  // for file systems that tell them apart.
  return QFileDialog::getOpenFileNames(parent, QStringLiteral("Распечатки для тренда"), folder,
                                       QStringLiteral("Распечатки (*.txt *.PCMAC *.pcmac);;Все файлы (*)"));
}

QString QtResultPrompts::JournalFile(QWidget* parent, const QString& folder) {
  return QFileDialog::getOpenFileName(parent, QStringLiteral("Путь к журналу кроссировок"), folder,
                                      spreadsheet::view::WorkbookFileFilter());
}

}  // namespace results
