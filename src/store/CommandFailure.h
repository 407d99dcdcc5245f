#pragma once

#include <QString>

// The one message of a command whose writes the database did not take: what failed,
// then why, e.g. "The channel DIM was not stored: the database refused it: <text>."
// refused: a statement was refused (else the transaction could not be stored at its
// commit); failure: the database's own text, or empty when it gave none.
QString commandFailureMessage(const QString& whatFailed, bool refused, const QString& failure);
