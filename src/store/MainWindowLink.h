#pragma once

#include <QString>

// What the shared module and the store read of the main window, without including
// a widget header: the main window implements it and registers itself.
class MainWindowLink {
public:
    virtual ~MainWindowLink() = default;

    // The header fields the export file name is built from, untrimmed.
    virtual QString manufacturerText() const = 0;
    virtual QString fixtureTypeNameText() const = 0;
    virtual QString fixtureTypeModeText() const = 0;

    // The warning "DATABASE IS NOT ENCRYPTED!!!!!!!" of the file mode.
    virtual void setDatabaseNotEncryptedVisible(bool visible) = 0;
};
