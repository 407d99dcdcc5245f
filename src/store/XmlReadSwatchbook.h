#pragma once

#include "store/XmlEventReader.h"

#include <QByteArray>
#include <QString>

namespace store {
class Database;
}

// Fills swatchbook_table from the gel catalogue: one row per Gel, in document order,
// each by its own write, its colour turned from fractions of 1 into 0-255.
class XmlReadSwatchbook : public XmlEventReader {
public:
    explicit XmlReadSwatchbook(store::Database& db) : db_(db) {}

    // Reads a catalogue in whatever Unicode form it is stored (the compiled one is
    // UTF-16). Rows the database refuses are left out without a message. False, with
    // *error set, when the text is not well-formed; nothing is written then.
    bool read(const QByteArray& document, QString* error = nullptr);

    // One colour part: the leading number of the text times 255, halves rounded up,
    // as decimal text ("0.5" gives "128", "1.00249064" gives "256", "" gives "0").
    static QString colourPart(const QString& fraction);

    QString gelBlue;
    QString gelGreen;
    QString gelKey;
    QString gelName;
    QString gelPoolName;
    QString gelRed;
    QString zCurrentNode;

protected:
    void endElement(const QString& name) override;
    void startElement(const QString& name, const XmlAttributes& attributes) override;

private:
    store::Database& db_;
};
