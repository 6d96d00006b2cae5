#pragma once

#include <QString>

namespace resources {

// The resource path of a picture the windows name by its file name: picture("fond.bmp").
QString picture(const QString& fileName);

// The same picture as a local file (copied once into a folder private to the running copy),
// for what loads only files, like a report's pictures. Empty when it cannot be written.
QString pictureFile(const QString& fileName);

}  // namespace resources
