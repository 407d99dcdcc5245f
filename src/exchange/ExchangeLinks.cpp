#include "exchange/ExchangeLinks.h"

#include "exchange/MainWindowExchange.h"

namespace exchange {

namespace {
FixtureTypeHeaderSource* registeredHeaderSource = nullptr;
ImportTarget* registeredImportTarget = nullptr;

// Unless another is registered, the export and the import work with the main window.
MainWindowExchange& mainWindow() {
    static MainWindowExchange link;
    return link;
}
} // namespace

FixtureTypeHeaderSource* headerSource() {
    return registeredHeaderSource ? registeredHeaderSource : &mainWindow();
}

void setHeaderSource(FixtureTypeHeaderSource* source) {
    registeredHeaderSource = source;
}

ImportTarget* importTarget() {
    return registeredImportTarget ? registeredImportTarget : &mainWindow();
}

void setImportTarget(ImportTarget* target) {
    registeredImportTarget = target;
}

} // namespace exchange
