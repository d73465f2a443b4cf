#pragma once

#include <QFont>

namespace brx {

// The one font of every dialog control. The layouts were made for a fixed font with an
// 8 x 15 pixel cell, in which a 130-pixel stack button holds "WWWWWWWWWgWW CM"; this is the
// largest monospace font of this machine that still does.
QFont dialogFont();

}  // namespace brx
