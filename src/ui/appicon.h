// Velmora — the program's icon, drawn rather than shipped as an image file.
#pragma once

#include <QIcon>

namespace velmora {

QIcon programIcon();

} // namespace velmora
