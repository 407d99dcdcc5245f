#include "store/Catalogues.h"

namespace catalogues {

// Filled in with the catalogue's reader.
void loadFeatureDescriptions(store::Database&) {}

} // namespace catalogues
