#pragma once

#include <string>

#include "platform/dialog_template.h"

namespace brx {

// Why the control's text does not fit the control as this backend draws it in the dialog
// font (a label wraps at words and must hold its lines; a button, check box or radio
// button holds its text on one line), or empty when it fits. Needs the application.
std::string controlTextOverflow(const ControlSpec& control, const DialogUnits& units);

}  // namespace brx
