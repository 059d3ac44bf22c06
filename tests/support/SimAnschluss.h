#pragma once

class Funksimulator;
class Netzsimulator;
class FakeSerialLink;

// Puts the simulated station behind the in-process port: what the program writes reaches the
// station, and its answers arrive one byte per queued event. With portNr, only while the port is
// set to that COM number, so that several stations can sit behind several ports.
void anschliessen(Funksimulator& sim, FakeSerialLink& port, int portNr = 0);

// The same for a simulated network gateway.
void anschliessen(Netzsimulator& netz, FakeSerialLink& port, int portNr = 0);
