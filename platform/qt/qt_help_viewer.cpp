/*
 * Shows help in a browser window that is made at the first request and used again for later ones.
 * Each request looks for its page on disk afresh and falls back to a plain message when there is
 * none.
 */
#include "platform/qt/qt_help_viewer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>

namespace brx {

HelpViewer::HelpViewer(std::string folder, QString title) : folder_(std::move(folder)), title_(std::move(title)) {}

HelpViewer::~HelpViewer() = default;

void HelpViewer::show(int context) {
  if (!browser_) {
    browser_ = std::make_unique<QTextBrowser>();
    browser_->setWindowTitle(title_);
    browser_->setOpenExternalLinks(true);
    browser_->resize(640, 520);
  }
  const QDir folder(QFile::decodeName(folder_.c_str()));
  browser_->setSearchPaths({folder.absolutePath()});
  QString page;
  for (const QString& name : {QString::number(context) + QStringLiteral(".html"), QStringLiteral("index.html")}) {
    // An empty folder name would make QDir mean the current directory, whose index.html could then
    // be shown as help.
    if (!folder_.empty() && QFileInfo::exists(folder.filePath(name))) {
      page = folder.absoluteFilePath(name);
      break;
    }
  }
  if (page.isEmpty())
    browser_->setPlainText(QStringLiteral("No help pages were found in %1.").arg(folder.absolutePath()));
  else
    browser_->setSource(QUrl::fromLocalFile(page));
  browser_->show();
  browser_->raise();
  browser_->activateWindow();
}

}  // namespace brx
