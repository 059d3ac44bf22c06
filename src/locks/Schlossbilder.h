#pragma once

class GridModel;

// The pictures of the lock grid, drawn in code: the three states of an option or EMI cell (on: a
// green tick, off: a red cross, not available: a grey bar) and the header icons of columns 4 to
// 11 (a letter on a tile). Registered with the grid model under their SchlossGitter numbers.
namespace Schlossbilder {

void anmelden(GridModel& grid);

} // namespace Schlossbilder
