#pragma once

#include <QString>

struct Kontext;
class SerialLink;

// What the operator is told when the radio adapter's port cannot be opened or written: text 286,
// and, when its last opening failed because another program holds the device (a second copy of
// this program on another program folder, say), text 311 on a line of its own after it.
QString Port_Meldung(const Kontext& k, const SerialLink& port);
