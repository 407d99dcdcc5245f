#pragma once

#include <QString>
#include <QStringList>

#include <ostream>

// Texts and lists of texts as a failed expectation shows them: readable, not as bytes.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& list, std::ostream* os) { *os << '[' << list.join(" | ").toStdString() << ']'; }
