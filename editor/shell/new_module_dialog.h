#pragma once

#include "editor/core/editor_messages.h"
#include "editor/core/new_module.h"

namespace brx {

// Dialog 165: the sizes of a new module. Each change of a field recomputes what follows
// from it (the image count and its label, the forcepools available); OK checks the ranges
// and leaves the clamped request in request().
class NewModuleDialog final : public EditorDialog {
 public:
  explicit NewModuleDialog(Editor& editor);

  const NewModuleRequest& request() const { return request_; }

  void onInit() override;
  void onCommand(int id, ControlEvent event, int value) override;
  bool onOk() override;

 private:
  void recomputeImages();
  void showImageCount();
  int imageCount() const;

  NewModuleRequest request_;
};

}  // namespace brx
