/*
 * Converts between ISO 8601 text and a count of microseconds since the Unix epoch. Reading goes
 * through one pattern, then field checks, then a range check in milliseconds, and only then are
 * microseconds formed; `parse` is `read` without the reason for failure. Writing splits the count
 * back into milliseconds for QDateTime and a remainder of microseconds. The UTC flag picks the
 * zone used for writing and does not alter the instant.
 */
#include "models/Timestamp.h"

#include <QDateTime>
#include <QRegularExpression>

#include <chrono>

namespace vellumo {

namespace {

qint64 floorDiv(qint64 value, qint64 divisor)
{
    // C++ division rounds towards zero; this rounds down, so -1500 by 1000 gives -2, not -1. The
    // divisor must be positive.
    const qint64 quotient = value / divisor;
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

QString yearText(int year)
{
    // Other years take a sign and six digits, so 12000 becomes "+012000".
    if (year >= 0 && year <= 9999)
        return QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0'));
    return QLatin1Char(year < 0 ? '-' : '+') + QStringLiteral("%1").arg(qAbs(year), 6, 10, QLatin1Char('0'));
}

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

QString threeDigits(int value)
{
    return QStringLiteral("%1").arg(value, 3, 10, QLatin1Char('0'));
}

// Up to six fraction digits as microseconds; further digits are cut off.
int fractionMicroseconds(const QString &digits)
{
    int micro = 0;
    // Missing digits count as zeros: "5" gives 500000, and "1234567" gives 123456.
    for (int i = 0; i < 6; ++i)
        micro = micro * 10 + (i < digits.size() ? digits.at(i).digitValue() : 0);
    return micro;
}

// The range of instants a file may hold: from the second day of the year 1
// to the day before the last of 9999, in UTC.
qint64 earliestMsec()
{
    static const qint64 msec = QDateTime(QDate(1, 1, 2), QTime(0, 0), Qt::UTC).toMSecsSinceEpoch();
    return msec;
}

qint64 latestMsec()
{
    // The last millisecond of 30 December 9999.
    static const qint64 msec = QDateTime(QDate(9999, 12, 31), QTime(0, 0), Qt::UTC).toMSecsSinceEpoch() - 1;
    return msec;
}

} // namespace

Timestamp Timestamp::now()
{
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return fromMicroseconds(std::chrono::duration_cast<std::chrono::microseconds>(sinceEpoch).count());
}

Timestamp Timestamp::fromMicroseconds(qint64 usecSinceEpoch, bool utcForm)
{
    Timestamp stamp;
    stamp.m_usec = usecSinceEpoch;
    stamp.m_utcForm = utcForm;
    return stamp;
}

std::optional<Timestamp> Timestamp::parse(const QString &text)
{
    return read(text).time;
}

TimestampReading Timestamp::read(const QString &text)
{
    // Calendar date, then optionally a time (minutes, seconds and fraction
    // optional) and a zone designator; extended or basic format.
    static const QRegularExpression kIso(
        QStringLiteral("^([+-]?\\d{4,6})-?(\\d\\d)-?(\\d\\d)"
                       "(?:[Tt ](\\d\\d)(?::?(\\d\\d)(?::?(\\d\\d)(?:[.,](\\d+))?)?)?"
                       "( ?[zZ]| ?([-+])(\\d\\d)(?::?(\\d\\d))?)?)?$"));
    // The year group is greedy: for "20240501" it first takes six digits, then backs off to four
    // so that month and day can match.
    const QRegularExpressionMatch match = kIso.match(text);
    if (!match.hasMatch())
        return {};

    // A group that took no part in the match reads as 0, so a date alone means midnight.
    auto number = [&match](int group) { return match.captured(group).toInt(); };
    const QDate date(number(1), number(2), number(3));
    const int hour = number(4);
    const int minute = number(5);
    const int second = number(6);
    // The pattern checks only digit counts; this refuses 30 February, hour 24 and a leap second.
    if (!date.isValid() || hour > 23 || minute > 59 || second > 59)
        return {};
    const QTime time(hour, minute, second);
    const int micro = fractionMicroseconds(match.captured(7));

    // True for a numeric offset as well as for "Z".
    const bool utcForm = !match.captured(8).isEmpty();
    qint64 offsetMinutes = 0;
    if (utcForm) {
        const int zoneHours = number(10);
        const int zoneMinutes = number(11);
        if (zoneHours > 23 || zoneMinutes > 59)
            return {};
        // Local time minus offset is UTC: 12:00+02:00 becomes 10:00.
        offsetMinutes =
            (match.captured(9) == QLatin1String("-") ? -1 : 1) * qint64(zoneHours * 60 + zoneMinutes);
    }
    // Milliseconds cannot overflow for any year of six digits; the range
    // check comes before the multiplication to microseconds.
    const qint64 msec = QDateTime(date, time, utcForm ? Qt::UTC : Qt::LocalTime).toMSecsSinceEpoch() -
                        offsetMinutes * 60 * 1000;
    if (msec < earliestMsec() || msec > latestMsec())
        return {std::nullopt, true};
    // `msec` is a whole second here, so the entire fraction comes from `micro`.
    return {fromMicroseconds(msec * 1000 + micro, utcForm), false};
}

QString Timestamp::toIsoString() const
{
    // Rounding down keeps `micro` within 0 to 999 before 1970 too: -1500 splits into -2 ms and 500
    // µs.
    const qint64 msec = floorDiv(m_usec, 1000);
    const int micro = int(m_usec - msec * 1000);
    const QDateTime when = QDateTime::fromMSecsSinceEpoch(msec, m_utcForm ? Qt::UTC : Qt::LocalTime);
    const QDate date = when.date();
    const QTime time = when.time();

    QString text = yearText(date.year()) + QLatin1Char('-') + twoDigits(date.month()) + QLatin1Char('-') +
                   twoDigits(date.day()) + QLatin1Char('T') + twoDigits(time.hour()) + QLatin1Char(':') +
                   twoDigits(time.minute()) + QLatin1Char(':') + twoDigits(time.second()) + QLatin1Char('.') +
                   threeDigits(time.msec());
    if (micro != 0)
        text += threeDigits(micro);
    if (m_utcForm)
        text += QLatin1Char('Z');
    return text;
}

} // namespace vellumo
