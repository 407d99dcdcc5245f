#include "store/Catalogues.h"

namespace catalogues {

// Filled in with the catalogue's reader.
void loadSwatchbook(store::Database&) {}

} // namespace catalogues
