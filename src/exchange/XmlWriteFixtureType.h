#pragma once

#include "exchange/ExchangeLinks.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

typedef struct _xmlDoc xmlDoc;
class DBAccessController;

// Frees a libxml2 document.
struct XmlDocFree {
    void operator()(xmlDoc* doc) const;
};
using XmlDocPtr = std::unique_ptr<xmlDoc, XmlDocFree>;

// The fixture-type writer of one export: renumbers the working database, builds the
// document from it and from the main window's header, and writes the copies.
class XmlWriteFixtureType {
public:
    // Folders that receive the second and the first copy.
    std::optional<QString> exportLocationTam3;
    std::optional<QString> exportLocationObl2;
    // Indexes of the channel row being processed.
    qint32 mCurrentChanFunctionIndex = 0;
    qint32 mCurrentChanSetIndex = 0;
    qint32 mCurrentChanTypeIndex = 0;
    // The plain serialisation of the document, then the indented text that is written.
    QString xmlDataToExport;
    // The header the document names; unset, the main window's as it stands.
    std::optional<FixtureTypeHeader> headerToWrite;

    // Reconnects, renumbers, builds and, when the document was built, writes it.
    void writeXMLData01();
    // Finds or creates the console folders below the chosen drive. False when a folder
    // could not be created (the failure has been shown).
    bool writeXMLData02SetExportLocation();
    // Names, asks, indents and writes the copies.
    void writeXMLData03ExportXMLFiles(xmlDoc* document);

    // The building alone (no reconnect, no renumbering, no files): null, after its
    // message, when a query failed or the document would not hold exactly the channels
    // of the DMX channel list (a fifth start address, a channel without a function).
    XmlDocPtr buildDocument();

    // The identity stylesheet's output for a document: the file's exact bytes.
    static QByteArray indentedText(xmlDoc* document, QString* error = nullptr);
    // The reason a file name cannot be used, or empty text when it can.
    static QString fileNameProblem(const QString& name);

private:
    void reconnect();
    bool renumber(DBAccessController& access);
    // Gives every stored channel function remembered values; false (after a message
    // naming what lacks them) when that failed.
    bool rememberMissingFunctions();
    XmlDocPtr buildDocument(DBAccessController& access);
    FixtureTypeHeader header() const;

    // The drive root of a drive export: the console folders are always made directly
    // below it, whatever the drive or its folders are called.
    std::optional<QString> driveRoot_;
};
