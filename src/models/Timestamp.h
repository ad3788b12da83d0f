#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace vellumo {

struct TimestampReading;

// A project's `updatedAt`: an instant with microsecond resolution.
//
// QDateTime holds milliseconds only, so the instant is kept as microseconds
// since the Unix epoch. A time is written as local wall-clock time without a
// zone designator, with three fraction digits, or six when the microseconds
// are not zero. A time read with a zone designator keeps that instant and is
// written back in UTC form ending in "Z" until the project is next changed.
class Timestamp final {
public:
    Timestamp() = default;
    static Timestamp now();
    static Timestamp fromMicroseconds(qint64 usecSinceEpoch, bool utcForm = false);

    // What a text says as a time (below).
    static TimestampReading read(const QString &text);

    // Any ISO 8601 date-time in the years 1 to 9999; nullopt otherwise.
    static std::optional<Timestamp> parse(const QString &text);

    qint64 microseconds() const { return m_usec; }
    bool writesUtc() const { return m_utcForm; }
    QString toIsoString() const;

    // Ordering and equality compare instants only.
    friend bool operator==(const Timestamp &a, const Timestamp &b) { return a.m_usec == b.m_usec; }
    friend auto operator<=>(const Timestamp &a, const Timestamp &b) { return a.m_usec <=> b.m_usec; }

private:
    qint64 m_usec = 0;
    bool m_utcForm = false;
};

// What a text says as a time. A date-time outside the years 1 to 9999 has no
// Timestamp: its microseconds could overflow, and the four year digits that
// are written could not say it. The range is kept a day inside those years,
// so that every zone still writes its instants with four digits.
struct TimestampReading {
    std::optional<Timestamp> time; // nullopt when the text is not a usable date-time
    bool outsideYears = false;     // an ISO 8601 date-time, but outside the years 1 to 9999
};

} // namespace vellumo
