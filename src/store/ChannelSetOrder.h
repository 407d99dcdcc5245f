#pragma once

#include "store/Database.h"

#include <QtGlobal>

// The one order in which a channel's sets are shown, read and compared: the channel-set
// list, the wizard and the wheel look-ups all take a channel's rows in this order, so
// that rebuilding the list from the store never moves a set.
//
// A channel's sets stand function by function, never two functions' sets taken in
// turn. Functions follow their stored function number, sets their stored set number
// within the function, and rows that tie follow the order in which they were stored.
// So an imported channel shows the order its file gives, an exported one the order the
// export wrote (it numbers both), and one written back from the list (whose rows carry
// no numbers until the next export) the order the list had.
namespace channelsetorder {

// The channel's rows with the given columns (a constant list of column names), in that
// order. A failed query shows "DB Error: " and answers no rows, ok false.
store::Rows channelRows(store::Database& db, qint64 uid, const char* columns, bool* ok = nullptr);

// Puts rows read by channelRows, or any rows that carry its order columns, in order.
void sortAsListed(store::Rows& rows);

} // namespace channelsetorder
