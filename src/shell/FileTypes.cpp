/*
 * Fills the four file types at start-up and matches a path's suffix against their extensions; each
 * type made here carries one extension and empty macType and macCreator.
 */
#include "shell/FileTypes.h"

#include <QFileInfo>

QString FileType::nameFilter() const {
    QStringList patterns;
    for (const QString& extension : extensions)
        patterns.append(QStringLiteral("*.") + extension);
    // With the one extension "xml" the patterns join to "*.xml", giving "XML File Type (*.xml)";
    // several extensions would stand side by side, separated by spaces.
    return name + QStringLiteral(" (") + patterns.join(u' ') + u')';
}

namespace FileTypes {

namespace {

FileType make(const char* name, const char* extension) {
    return FileType{QString::fromLatin1(name), {QString::fromLatin1(extension)}, QString(), QString()};
}

} // namespace

void Initialize() {
    pXMLFileType = make("XML File Type", "xml");
    pCSVFileType = make("CSV File Type", "csv");
    pASCIIFileType = make("ASCII File Tipe", "asc");
    pXMLPFileType = make("XMLP File Type", "xmlp");
}

const FileType& XMLFileType() {
    return pXMLFileType;
}

const FileType& XMLPFileType() {
    return pXMLPFileType;
}

QString typeNameOf(const QString& path) {
    const QString suffix = QFileInfo(path).suffix();
    // Checked in this fixed order, so the first type listing the suffix wins; a path with no
    // suffix gives an empty suffix, and the empty text is returned.
    for (const FileType* type : {&pXMLFileType, &pCSVFileType, &pASCIIFileType, &pXMLPFileType}) {
        for (const QString& extension : type->extensions) {
            if (suffix.compare(extension, Qt::CaseInsensitive) == 0)
                return type->name;
        }
    }
    return QString();
}

} // namespace FileTypes
