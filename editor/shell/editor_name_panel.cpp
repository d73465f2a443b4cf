// The hex-name panel of the editor's window: the two name fields and labels, Copy and
// Paste Hex Name, Clear Hex Names and the Coordinates procedure.
#include <algorithm>
#include <cstring>

#include "common/byte_codec.h"
#include "editor/map/coordinate_schemes.h"
#include "editor/map/hex_names.h"
#include "editor/shell/editor_dialogs.h"
#include "editor/shell/editor_window.h"
#include "resources/editor_ids.h"

namespace brx {

namespace {

constexpr const char* CLEAR_NAMES_QUESTION = "This will delete ALL hex names.  Are you sure you want to continue?";
constexpr const char* CLEAR_NAMES_CAPTION = "Clear Coordinates";
constexpr const char* COORDINATES_CAPTION = "Coordinates";
constexpr const char* ERROR_CAPTION = "Error";

}  // namespace

// ---------------------------------------------------------------------------------------
// Names

void EditorWindow::showNameLabels(int c, int r) {
  // Columns and rows count from 1, so a position with a 0 in it stands for no hex and leaves the
  // labels as they are.
  if (c < 1 || r < 1 || c > content().columns || r > content().rows) return;
  labelHex_ = {c, r};
  setText(ID_LABEL_PRIMARY, trimmedName(content().hex(c, r).hexName));
  setText(ID_LABEL_ALTERNATE, trimmedName(content().hex(c, r).altHexName));
}

void EditorWindow::loadNameFields(int c, int r) {
  if (c < 1 || r < 1 || c > content().columns || r > content().rows) return;
  // Text set here by the program can come back as a Change event. onCommand drops events of the
  // two fields while this flag is up, so loading a hex never counts as typing.
  loadingFields_ = true;
  setText(ID_NAME_PRIMARY, trimmedName(content().hex(c, r).hexName));
  setText(ID_NAME_ALTERNATE, trimmedName(content().hex(c, r).altHexName));
  loadingFields_ = false;
}

// Runs on each Change of a field and once more when it loses the focus. The second run usually
// finds the name already stored and returns at the comparison, so it adds no undo step.
void EditorWindow::storeNameField(int id) {
  EditorState& s = st();
  if (s.selCol < 1 || s.selRow < 1 || s.selCol > content().columns || s.selRow > content().rows) return;
  HexDefinition& hex = content().hex(s.selCol, s.selRow);
  const char* field = id == ID_NAME_PRIMARY ? hex.hexName : hex.altHexName;
  const std::string typed = text(id).substr(0, HEX_NAME_LENGTH - 1);
  // The field shows a name without its trailing blanks: that is no edit.
  if (typed == trimmedName(field)) return;
  // hex() refers into the hexes vector, so the pointer difference is the hex's index there. Both
  // copies start as the old hex; the second is replaced once the name is set.
  NameChange change{static_cast<size_t>(&hex - content().hexes.data()), hex, hex};
  if (id == ID_NAME_PRIMARY)
    setPrimaryName(content(), s.selCol, s.selRow, typed);
  else
    setAlternateName(content(), s.selCol, s.selRow, typed);
  change.after = hex;
  editor().history.recordTyping(std::move(change), id);
  markChanged();
  // The labels follow the mouse and the fields follow the selected hex, so the labels need new
  // text only when both are on the same hex.
  if (labelHex_ == Point{s.selCol, s.selRow}) showNameLabels(s.selCol, s.selRow);
}

// Makes one undo step out of a change to many hexes, by comparing them with a copy the caller took
// beforehand. The name arrays are compared in full, so bytes behind a name's end count too.
// Without a difference there is no step and the module is not marked changed.
void EditorWindow::recordNames(const std::vector<HexDefinition>& before) {
  EditStep step;
  for (size_t i = 0; i < before.size() && i < content().hexes.size(); ++i) {
    const HexDefinition& now = content().hexes[i];
    if (std::memcmp(before[i].hexName, now.hexName, sizeof now.hexName) != 0 ||
        std::memcmp(before[i].altHexName, now.altHexName, sizeof now.altHexName) != 0)
      step.names.push_back({i, before[i], now});
  }
  if (step.names.empty()) return;
  editor().history.record(std::move(step));
  markChanged();
  // Forgetting the labelled hex makes the next mouse move over the map write the labels again.
  // Otherwise onMouse would skip the hex it already shows and leave the old name standing.
  labelHex_ = {0, 0};
}

void EditorWindow::copyHexName() {
  EditorState& s = st();
  if (s.selCol < 1 || s.selRow < 1 || s.selCol > content().columns || s.selRow > content().rows) return;
  // The copied names live in the editor state, and resetForModule does not carry them over to
  // another module.
  s.clipboardPrimary = std::string(fixedText(content().hex(s.selCol, s.selRow).hexName, HEX_NAME_LENGTH));
  s.clipboardAlternate = std::string(fixedText(content().hex(s.selCol, s.selRow).altHexName, HEX_NAME_LENGTH));
}

void EditorWindow::pasteHexName() {
  EditorState& s = st();
  if (s.selCol < 1 || s.selRow < 1 || s.selCol > content().columns || s.selRow > content().rows) return;
  HexDefinition& hex = content().hex(s.selCol, s.selRow);
  NameChange change{static_cast<size_t>(&hex - content().hexes.data()), hex, hex};
  // Both arrays are emptied first, so no byte of a longer old name can remain behind the pasted
  // one.
  std::fill(std::begin(hex.hexName), std::end(hex.hexName), '\0');
  std::fill(std::begin(hex.altHexName), std::end(hex.altHexName), '\0');
  setPrimaryName(content(), s.selCol, s.selRow, s.clipboardPrimary);
  setAlternateName(content(), s.selCol, s.selRow, s.clipboardAlternate);
  change.after = hex;
  // A paste that leaves the hex the same byte for byte adds no undo step and does not mark the
  // module changed.
  if (std::memcmp(&change.before, &change.after, sizeof hex) != 0) {
    EditStep step;
    step.names.push_back(change);
    editor().history.record(std::move(step));
    markChanged();
  }
  if (s.editMode == EditMode::EditNames) loadNameFields(s.selCol, s.selRow);
  showNameLabels(s.selCol, s.selRow);
}

void EditorWindow::clearHexNamesCommand() {
  if (st().busy) return;
  if (editor().host.messageBox(CLEAR_NAMES_QUESTION, CLEAR_NAMES_CAPTION, MessageIcon::Question,
                               MessageButtons::OkCancel) != MessageAnswer::Ok)
    return;
  DefaultNamesDialog dialog(editor());
  if (runEditorDialog(editor(), dialog, st().helpContext) != ID_OK) return;
  // Taken after both dialogs are confirmed and before the first array is emptied, so that
  // recordNames can put the whole clearing into one undo step.
  const std::vector<HexDefinition> before = content().hexes;
  for (HexDefinition& hex : content().hexes) {
    std::fill(std::begin(hex.hexName), std::end(hex.hexName), '\0');
    std::fill(std::begin(hex.altHexName), std::end(hex.altHexName), '\0');
  }
  clearHexNames(content(), dialog.primary, dialog.alternate);
  recordNames(before);
  if (st().editMode == EditMode::EditNames) loadNameFields(st().selCol, st().selRow);
}

// Does the first half of the procedure: it stores the chosen scheme and starts waiting. The second
// half is finishCoordinates, which onMouse calls with the hex that is double-clicked in the map
// view.
void EditorWindow::coordinatesCommand() {
  EditorState& s = st();
  if (refusedWhileBusy()) return;
  CoordinatesDialog dialog(editor(), s.coordinateScheme, {s.selCol, s.selRow});
  const int result = runEditorDialog(editor(), dialog, HELP_EDITOR_COORDINATES);
  const int scheme = result == ID_OK ? dialog.scheme() : 0;
  if (scheme == 0) return;
  s.coordinateScheme = scheme;
  s.awaitingClick = true;
  // While this is set, undo, redo, Clear Hex Names and a second Coordinates command are refused.
  // The double-click or Esc ends the wait.
  s.busy = true;
  editor().host.messageBox(coordinateSchemeInfo(scheme).instruction, COORDINATES_CAPTION, MessageIcon::None,
                           MessageButtons::Ok);
}

void EditorWindow::finishCoordinates(int c, int r) {
  EditorState& s = st();
  const std::vector<HexDefinition> before = content().hexes;
  const std::string adjustment = applyCoordinateScheme(content(), s.coordinateScheme, c, r);
  s.awaitingClick = false;
  // A fill or a pick may still be waiting for its own click, so busy is worked out again and not
  // simply cleared.
  s.busy = s.fillPending || s.pickPending;
  recordNames(before);
  if (!adjustment.empty())
    editor().host.messageBox(adjustment, ERROR_CAPTION, MessageIcon::None, MessageButtons::Ok);
  showNameLabels(c, r);
}


}  // namespace brx
