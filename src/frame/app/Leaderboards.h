// The leaderboards connected to the game: the network started from the base URL setting, the
// world map's "top" button opening the score board or the name entry, and a login reply
// stored in the player's record before the score board opens.
#pragma once

// The root layer's network start-up (its configureNetwork seam).
void startLeaderboards();
