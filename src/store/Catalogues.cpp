#include "store/Catalogues.h"

#include "store/Database.h"
#include "store/UserInteraction.h"

#include <QFile>

namespace catalogues {

QByteArray resourceDocument(const char* name) {
    QFile file(QStringLiteral(":/documents/") + QLatin1StringView(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void storeWhole(store::Database& db, const char* catalogue, const std::function<void()>& load) {
    bool stored = false;
    {
        // A catalogue row refused inside the frame is silent (the rows of a catalogue
        // are written quietly); the frame's commit then rolls back all of them.
        store::WriteFrame frame(db);
        load();
        stored = frame.commit();
    }
    if (!stored)
        UserInteraction::current().showMessage(QStringLiteral("The %1 catalogue could not be stored: %2")
                                                   .arg(QLatin1StringView(catalogue), db.lastError()));
}

} // namespace catalogues
