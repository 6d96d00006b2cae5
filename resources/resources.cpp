#include "resources/resources.h"

namespace resources {

QString picture(const QString& fileName) { return QStringLiteral(":/") + fileName; }

}  // namespace resources
