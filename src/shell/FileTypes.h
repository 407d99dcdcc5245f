#pragma once

#include <QString>
#include <QStringList>

// A kind of file the program can be asked to open: its name and extensions, as the
// import dialog offers it.
struct FileType {
    QString name;
    QStringList extensions;
    QString macType;
    QString macCreator;

    // The dialog filter, such as "XML File Type (*.xml)".
    QString nameFilter() const;
};

namespace FileTypes {

// Empty until Initialize has run at start-up.
inline FileType pXMLFileType;
inline FileType pCSVFileType;
inline FileType pASCIIFileType;
inline FileType pXMLPFileType;

void Initialize();

const FileType& XMLFileType();
const FileType& XMLPFileType();

// The name of the type whose extension the file carries (letter case ignored), or an
// empty text when none of the four fits.
QString typeNameOf(const QString& path);

} // namespace FileTypes
