#pragma once

// What the radio link does to the main window F2: it enables it again when a status report has
// been dealt with (the transfer window had disabled it).
class HauptfensterView {
public:
    virtual ~HauptfensterView() = default;

    virtual void hauptfensterFreigeben() = 0;
};
