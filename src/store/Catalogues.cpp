#include "store/Catalogues.h"

#include <QFile>

namespace catalogues {

QByteArray resourceDocument(const char* name) {
    QFile file(QStringLiteral(":/documents/") + QLatin1StringView(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace catalogues
