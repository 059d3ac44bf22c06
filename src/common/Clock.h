#pragma once

#include <QDateTime>

// The wall clock. Protocol code and windows read the date and time only through this seam.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;

    QDate today() const { return now().date(); }
    // Seconds since midnight, as the station query and the admin-code change count them.
    int secondsSinceMidnight() const { return now().time().msecsSinceStartOfDay() / 1000; }
};

class SystemClock : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};
