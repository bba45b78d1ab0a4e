/*
 * Asks xdg-mime which desktop entry handles a MIME type, blocking the caller until it answers or
 * time runs out, and starts xdg-open only when one is named.
 */
#include "platform/spreadsheet/view/DesktopProgram.h"

#include <QMimeDatabase>
#include <QProcess>

namespace spreadsheet::view {

namespace {

constexpr int kQueryMs = 5000;

}  // namespace

QString DesktopProgramFor(const QString& mimeType) {
  QProcess query;
  query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), mimeType});
  // False on a timeout and also when xdg-mime can't start; one still running is killed and waited
  // for.
  if (!query.waitForFinished(kQueryMs)) {
    query.kill();
    query.waitForFinished();
    return {};
  }
  if (query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0) return {};
  return QString::fromUtf8(query.readAllStandardOutput()).trimmed();
}

bool OpenWithDesktopProgram(const QString& path) {
  const QString type = QMimeDatabase().mimeTypeForFile(path).name();
  if (DesktopProgramFor(type).isEmpty()) return false;
  return QProcess::startDetached(QStringLiteral("xdg-open"), {path});
}

}  // namespace spreadsheet::view
