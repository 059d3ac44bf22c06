#pragma once

// Lines of the language file that the program uses beyond the original numbering (283 to 300),
// for messages the program adds of its own.
namespace ZusatzTexte {
constexpr int DateiNichtGespeichert = 283; // a file could not be written; followed by CR LF and the path
constexpr int HilfeNichtGeoeffnet = 284;   // the help file is missing or cannot be shown; followed by CR LF and the path
} // namespace ZusatzTexte
