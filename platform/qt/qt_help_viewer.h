#pragma once

#include <QString>
#include <memory>
#include <string>

class QTextBrowser;

namespace brx {

// The programs' help: our own HTML pages, one per context number (<context>.html, else
// index.html), shown in a window of their own that stays usable beside modal dialogs.
class HelpViewer {
 public:
  HelpViewer(std::string folder, QString title);
  ~HelpViewer();
  HelpViewer(const HelpViewer&) = delete;
  HelpViewer& operator=(const HelpViewer&) = delete;

  void show(int context);
  QTextBrowser* browser() const { return browser_.get(); }

 private:
  std::string folder_;
  QString title_;
  std::unique_ptr<QTextBrowser> browser_;
};

}  // namespace brx
