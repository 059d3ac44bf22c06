#pragma once

#include <QtGlobal>

#include <array>

// The image of one guest card as the card station writes it: up to 27 slots (the locks of the
// card and, on an object card, its group), the validity, the card stamp, four offsets, the time
// slots that apply and the guest mode. A new image is built for every card (Kartenaufbau), so
// nothing of an earlier card is carried into the next one.
struct Gastkarte {
    static constexpr int Slots = 27;      // slot 0 to slot 26
    static constexpr int MinSlots = 4;    // a card carries at least slots 0 to 3
    static constexpr int Offsets = 4;
    static constexpr quint8 Hotel = 128;  // Kartenmodus of a hotel card
    static constexpr quint8 Objekt = 129; // Kartenmodus of an object card
    // Flags of OffsetStunde: the card time lies after the offset time; the offset counts from
    // the validity start time; from the validity end time.
    static constexpr quint8 OffsetNachher = 0x80;
    static constexpr quint8 OffsetAbStart = 0x40;
    static constexpr quint8 OffsetAbEnde = 0x20;

    // The four bytes of a lock's serial number in the order of its dotted groups; four zero
    // bytes are an empty slot.
    using Slot = std::array<quint8, 4>;
    // Day, month, year - 2000, hour, minute.
    using Zeitpunkt = std::array<quint8, 5>;

    quint8 Slotanzahl = MinSlots;  // n: slots 0 to n - 1 are on the card, 4 to 27
    quint8 Timermaske = 0;         // bit k - 1: time slot k (1 to 8) applies to guest cards
    std::array<quint8, Offsets> OffsetStunde{};
    std::array<quint8, Offsets> OffsetMinute{};
    Zeitpunkt GueltigAb{};
    Zeitpunkt GueltigBis{};
    std::array<Slot, Slots> Slottabelle{};
    quint16 Kartenstempel = 0;     // 0 to 32767, sent high byte first
    quint8 Kartenmodus = Hotel;

    // The parts the card is sent in: 1 for up to 5 slots, 2 for 6 to 16, 3 for 17 or more.
    int teile() const { return Slotanzahl <= 5 ? 1 : Slotanzahl <= 16 ? 2 : 3; }
};
