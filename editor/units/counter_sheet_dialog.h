#pragma once

#include <string>

#include "editor/core/editor_messages.h"
#include "editor/units/counter_sheet.h"

namespace brx {

struct Editor;

// Dialog 191: how the counter sheet is cut. The picture is shown fitted into the dialog
// with the cut drawn over it (fronts green, backs blue) as the fields change, and a line
// says how many counters go to which units, or why the grid does not fit. OK refuses a
// grid that does not fit. "Units the unit table names..." asks for a unit table whose line
// i names counter i's unit (see countersByUnitTable); "Units in order" goes back.
class CounterSheetDialog final : public EditorDialog {
 public:
  CounterSheetDialog(Editor& editor, const Surface& picture, std::string name);
  void onInit() override;
  void onCommand(int id, ControlEvent event, int value) override;
  void onPaint() override;
  bool onOk() override;

  CounterSheetGrid grid;
  CounterAssignment assignment;

 private:
  void readFields();
  void chooseUnitTable();
  std::vector<CounterCut> cut(std::string& error) const;

  const Surface& picture_;
  std::string name_;
  Surface shown_;
  double fit_ = 1;
  std::string tableName_;  // the unit table in use, or empty for units in order
  int tableUnknown_ = 0;
  bool loading_ = false;
};

// File / Import Counter Sheet: a PNG or BMP of counters cut into the unit images and given
// to the units, as the dialog says. One step of Undo (the images and the units). Refused
// with message 16 while something waits for a click. True when something changed.
bool importCounterSheetCommand(Editor& editor);

}  // namespace brx
