#pragma once
#include <QIcon>

namespace gen {

// The picture on the generate button: a small stepped relief.
QIcon generateIcon();

}  // namespace gen
