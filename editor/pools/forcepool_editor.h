#pragma once

#include <string>

#include "common/module_file.h"

namespace brx {

// The Edit Forcepools dialog's rules on the module: the current forcepool, Previous, Next
// and Add. Forcepool k lies in column k + 2 of the holding row, so a map of C columns has
// room for min(18, C - 2) of them.
class ForcepoolEditor {
 public:
  explicit ForcepoolEditor(ModuleContent& content);

  static int limit(const ModuleContent& content);
  int limit() const { return limit(content_); }
  int count() const { return content_.forcepoolCount; }
  int unused() const { return limit() - count(); }
  int current() const { return current_; }

  // The current forcepool's name as its slot holds it (empty for a never-used slot).
  std::string name() const;
  // Stores at once, cut to 14 characters; nothing while there is no forcepool.
  void setName(const std::string& text);

  void previous();
  void next();
  // One more forcepool, which becomes current. False at the limit (nothing changes; the
  // dialog shows message 35).
  bool add();

  // Whether OK may close: a forcepool count of 1..248, or none when the map has no room
  // for any.
  bool countAcceptable() const;

 private:
  ModuleContent& content_;
  int current_ = 1;
};

}  // namespace brx
