#include "store/Catalogues.h"

namespace catalogues {

// Filled in with the catalogue's reader.
void loadAttributeList(store::Database&) {}

} // namespace catalogues
