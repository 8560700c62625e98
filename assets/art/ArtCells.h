// The painters of the cell pictures (and the status icon).
#pragma once
#include <cstdint>
#include <vector>

enum class CellSet { Dirt, DirtAlt, Steel, MagicWall, Boulder, Debris, Firefly, Diamond, Amoeba, SieveWall, Butterfly, ExitFlash, BonusFlash, Icon };

// The pictures of one set, back to back, 1024 bytes each.
std::vector<uint8_t> PaintCellSet(CellSet set);
