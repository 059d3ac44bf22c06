#pragma once

#include <optional>

class SerialLink;
struct Rahmenzustand;

// Moving the radio to another port: the port is closed and the receiver starts afresh, so that a
// frame begun on the old port is not continued with the bytes of the new one.
namespace Portwechsel {

// Closes the port (when open) and resets the receive state.
void verlassen(SerialLink& port, Rahmenzustand& r);

// verlassen, then selects `portNr` (none: the port keeps its number) and opens the port. False
// when the port refuses the number (it stays closed: the port it was set to before is not asked)
// or cannot be opened. Each caller tells the operator in its own words.
bool wechseln(SerialLink& port, Rahmenzustand& r, std::optional<int> portNr);

} // namespace Portwechsel
