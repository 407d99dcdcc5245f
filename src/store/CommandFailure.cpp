#include "store/CommandFailure.h"

QString commandFailureMessage(const QString& whatFailed, bool refused, const QString& failure) {
    QString reason = (refused ? QStringLiteral("the database refused it: ")
                              : QStringLiteral("the database could not store it: ")) +
                     (failure.trimmed().isEmpty() ? QStringLiteral("the transaction did not commit") : failure.trimmed());
    if (!reason.endsWith(u'.'))
        reason += u'.';
    return whatFailed + QStringLiteral(": ") + reason;
}
