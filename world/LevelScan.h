// The marker scan of the level start, on its own so that it can run on any
// map: it turns start markers into players, notes the exit and fills the
// object lists from whatever CaveMap holds.
#pragma once

// Scans CaveMap row by row from the top, each row from the left. Writes both
// players' positions, partners and first-player flags; player 2's marker
// becomes a player in a two-player game and dirt otherwise. Appends magic
// walls, sieve walls, fireflies and butterflies to their lists (which the
// caller has reset); a marker beyond a list's 256th entry is left out.
void ScanLayoutMarkers();
