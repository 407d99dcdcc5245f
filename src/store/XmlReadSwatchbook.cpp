#include "store/XmlReadSwatchbook.h"

#include "store/Catalogues.h"
#include "store/Database.h"
#include "store/Numbers.h"

#include <QStringDecoder>

#include <cmath>
#include <limits>

namespace {

// The catalogue is kept as UTF-16; libxml2 is handed UTF-8 and told so, since the
// declaration inside still names the stored encoding.
QByteArray toUtf8(const QByteArray& document) {
    const auto detected = QStringConverter::encodingForData(document, u'<');
    QStringDecoder decode(detected.value_or(QStringConverter::Utf8));
    const QString text = decode(document);
    return text.toUtf8();
}

} // namespace

QString XmlReadSwatchbook::colourPart(const QString& fraction) {
    const double rounded = std::floor(numbers::leadingNumber(fraction) * 255.0 + 0.5);
    // No clamping to 0-255 (a part a little above 1 gives 256); only the 32-bit range
    // is kept, so that whoever turns the text back into a number gets one.
    constexpr double lo = std::numeric_limits<qint32>::min();
    constexpr double hi = std::numeric_limits<qint32>::max();
    if (std::isnan(rounded))
        return QStringLiteral("0");
    if (rounded <= lo)
        return QString::number(qint64(lo));
    if (rounded >= hi)
        return QString::number(qint64(hi));
    return QString::number(qint64(rounded));
}

bool XmlReadSwatchbook::read(const QByteArray& document, QString* error) {
    auto parsed = XmlDocument::parse(toUtf8(document), error, "UTF-8");
    if (!parsed)
        return false;
    // Catalogue rows are written without messages, whoever asks for the load.
    store::QuietWrites quiet(db_);
    walk(*parsed);
    return true;
}

void XmlReadSwatchbook::startElement(const QString& name, const XmlAttributes& attributes) {
    zCurrentNode = name;
    if (sameName(name, "GelPool")) {
        gelPoolName = attributes.value("name");
    } else if (sameName(name, "Gel")) {
        gelName = attributes.value("name");
        gelKey = attributes.value("key");
        gelRed = colourPart(attributes.value("r"));
        gelGreen = colourPart(attributes.value("g"));
        gelBlue = colourPart(attributes.value("b"));
    }
}

void XmlReadSwatchbook::endElement(const QString& name) {
    if (!sameName(name, "Gel"))
        return;
    db_.write("INSERT INTO swatchbook_table (GELPOOL_NAME, GEL_NAME, GEL_KEY, RED, GREEN, BLUE) "
              "VALUES (?, ?, ?, ?, ?, ?)",
              {gelPoolName, gelName, gelKey, gelRed, gelGreen, gelBlue});
}

namespace catalogues {

void loadSwatchbook(store::Database& db) {
    storeWhole(db, "gel", [&db] {
        XmlReadSwatchbook reader(db);
        reader.read(resourceDocument("SwatchbookDocument.xml"));
    });
}

} // namespace catalogues
