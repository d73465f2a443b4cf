#pragma once

#include <string>
#include <vector>

#include "platform/dialog_template.h"

namespace brx {

// Why the control's text does not fit the control as this backend draws it in the dialog
// font (a label wraps at words and must hold its lines; a button, check box or radio
// button holds its text on one line), or empty when it fits. Needs the application.
std::string controlTextOverflow(const ControlSpec& control, const DialogUnits& units);

// Every fault of a template's layout, one line each: an id used twice, a control outside
// the dialog, a text that does not fit (above). Empty for a sound template.
std::vector<std::string> templateLayoutFaults(const DialogTemplate& dialog);

}  // namespace brx
