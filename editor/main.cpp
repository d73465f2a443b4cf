// BRXEdit, the module editor: BRXEdit [MODULE.kzf]
// The one place where the editor is put on the Qt backend.

#include <cstdio>
#include <iostream>

#include "editor/shell/editor_startup.h"
#include "platform/program_folder.h"
#include "platform/program_info.h"
#include "platform/qt/qt_host.h"

namespace {

constexpr brx::ProgramInfo INFO{
    "BRXEdit", "BRXEdit [MODULE.kzf]",
    "The module editor: sizes a hex map, paints its terrain, names its hexes and saves the\n"
    "module and its picture sheet for BRX2. With a module it opens that module; without one\n"
    "it asks whether to start a new module or load one.\n"};

}  // namespace

int main(int argc, char** argv) {
  // Before Qt, so that both work without a display.
  if (brx::answerInfoOption(argc, argv, INFO, std::cout)) return 0;

  const std::string bundled = brx::bundledFolder();
  brx::QtHostOptions options;
  options.programFolder = brx::findProgramFolder();
  options.helpFolder = bundled + "help/";
  options.applicationName = "BRXEdit";
  brx::seedProgramFolder(options.programFolder, bundled);
  brx::QtHost host(argc, argv, options);

  if (argc > 2 || (argc > 1 && argv[1][0] == '-')) {
    std::fprintf(stderr, "usage: %s\n", std::string(INFO.usage).c_str());
    return 2;
  }
  brx::EditorOptions editor;
  if (argc > 1) editor.modulePath = argv[1];
  return brx::runEditor(host, editor);
}
