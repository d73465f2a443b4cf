/*
 * Turns a file request into a Qt file dialog and brings back one path in the system's own file
 * name encoding. The filters are first rewritten into Qt's form, then the dialog runs in a loop
 * that opens it again while the chosen path fails a check the request asks for. A cancelled
 * dialog, or one accepted without a file, gives a result with no path.
 */
#include "platform/qt/qt_file_dialog.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStringList>
#include <algorithm>

#include "platform/qt/qt_text.h"

namespace brx {

QString qtNameFilter(const FileFilter& filter) {
  QStringList patterns;
  // "*.sav; *.*" becomes the two patterns "*.sav" and "*"; blanks around a pattern and empty
  // pieces between semicolons are dropped.
  for (QString p : toQt(filter.pattern).split(u';', Qt::SkipEmptyParts)) {
    p = p.trimmed();
    // Taken literally, "*.*" would leave out files whose name has no dot.
    if (p == QStringLiteral("*.*")) p = QStringLiteral("*");
    if (!p.isEmpty()) patterns << p;
  }
  if (patterns.isEmpty()) patterns << QStringLiteral("*");
  QString label = toQt(filter.label).trimmed();
  // "Maps (*.map)" is cut at its last '(' to "Maps", so that the pattern added below does not
  // appear twice.
  if (label.endsWith(u')')) {
    const qsizetype open = label.lastIndexOf(u'(');
    if (open >= 0) label = label.left(open).trimmed();
  }
  if (label.isEmpty()) label = patterns.join(u' ');
  return label + QStringLiteral(" (") + patterns.join(u' ') + u')';
}

FileDialogResult runFileDialog(QWidget* parent, const FileDialogRequest& request) {
  QFileDialog dialog(parent);
  // The same dialog everywhere, whatever the desktop offers.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  // The programs ask about overwriting themselves.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
  const QString title = request.title.empty() ? (request.save ? QStringLiteral("Save As") : QStringLiteral("Open"))
                                              : toQt(request.title);
  dialog.setWindowTitle(title);
  dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // A save keeps AnyFile even when the file must exist; the loop below makes that check.
  dialog.setFileMode(!request.save && request.fileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  QStringList filters;
  for (const FileFilter& f : request.filters) filters << qtNameFilter(f);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    // An index out of range goes to the nearest filter: of three, 7 selects the last and -1 the
    // first.
    const int index = std::clamp(request.filterIndex, 0, static_cast<int>(filters.size()) - 1);
    dialog.selectNameFilter(filters[index]);
  }
  if (!request.initialFolder.empty()) dialog.setDirectory(QFile::decodeName(request.initialFolder.c_str()));
  if (!request.initialName.empty()) dialog.selectFile(QFile::decodeName(request.initialName.c_str()));

  while (dialog.exec() == QDialog::Accepted) {
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) break;
    const QFileInfo file(chosen.front());
    if (request.fileMustExist && !file.exists()) {
      QMessageBox::warning(&dialog, title, QStringLiteral("%1\nFile not found.").arg(file.fileName()));
      continue;
    }
    if (request.pathMustExist && !file.dir().exists()) {
      QMessageBox::warning(&dialog, title, QStringLiteral("%1\nThe folder does not exist.").arg(file.absolutePath()));
      continue;
    }
    return {true, QFile::encodeName(QDir::toNativeSeparators(file.absoluteFilePath())).toStdString(), 0};
  }
  return {false, {}, 0};
}

}  // namespace brx
