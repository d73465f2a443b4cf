#pragma once

#include <QString>

#include "platform/host.h"

class QWidget;

namespace brx {

// "label (pattern)" for Qt's filter list. Labels that already end in their pattern keep
// only the label part; "*.*" means every file; patterns are separated by ';'.
QString qtNameFilter(const FileFilter& filter);

// An open or save dialog as the request asks; cancelled gives errorCode 0.
FileDialogResult runFileDialog(QWidget* parent, const FileDialogRequest& request);

}  // namespace brx
