#pragma once

#include <QString>

namespace resources {

// The resource path of a picture the windows name by its file name: picture("fond.bmp").
QString picture(const QString& fileName);

}  // namespace resources
