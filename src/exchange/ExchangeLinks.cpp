#include "exchange/ExchangeLinks.h"

namespace exchange {

namespace {
FixtureTypeHeaderSource* registeredHeaderSource = nullptr;
ImportTarget* registeredImportTarget = nullptr;
} // namespace

FixtureTypeHeaderSource* headerSource() {
    return registeredHeaderSource;
}

void setHeaderSource(FixtureTypeHeaderSource* source) {
    registeredHeaderSource = source;
}

ImportTarget* importTarget() {
    return registeredImportTarget;
}

void setImportTarget(ImportTarget* target) {
    registeredImportTarget = target;
}

} // namespace exchange
