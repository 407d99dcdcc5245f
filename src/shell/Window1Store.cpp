#include "shell/Window1.h"

// Storing the selected channel, the collision check, the channel-set list and the
// subattribute panel feed.

bool Window1::StoreSelectedChannel() {
    return false;
}

void Window1::FlushFromListboxToDB() {}

void Window1::CheckForErrors() {}

void Window1::PopulateChannelSetListbox() {}

void Window1::populateSubAttContainer() {}
