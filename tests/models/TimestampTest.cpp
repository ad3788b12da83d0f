/*
 * Checks how time stamps are read, written and compared, with microseconds since the epoch as
 * their common value. A stamp also remembers whether it writes UTC or local form, which shapes its
 * text but not equality or order. The fixture changes the process-wide TZ variable for a whole
 * suite and puts it back afterwards, so tests that expect fixed local text have to run under it.
 */
#include "models/Timestamp.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <ctime>

namespace vellumo {
namespace {

// 2026-03-01T10:00:00Z.
constexpr qint64 kTenUtc = 1'772'359'200'000'000;
constexpr qint64 kSecond = 1'000'000;

// Local time is two hours ahead of UTC all year round, so local forms are fixed.
class TimestampTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // qgetenv returns an empty array both for an unset variable and for an empty one. The flag
        // beside it records which it was, so the teardown can remove TZ again instead of leaving
        // it empty.
        s_savedTz = qgetenv("TZ");
        s_hadTz = qEnvironmentVariableIsSet("TZ");
        // POSIX zone strings count hours west of Greenwich as positive, so -02 lies two hours
        // ahead of UTC and 10:00Z becomes 12:00 local.
        qputenv("TZ", "VLT-02");
        // The C library keeps the zone it has already parsed; tzset makes it read the changed
        // variable.
        tzset();
    }

    static void TearDownTestSuite()
    {
        if (s_hadTz)
            qputenv("TZ", s_savedTz);
        else
            qunsetenv("TZ");
        tzset();
    }

    // Static because the suite hooks run without a test object. TimestampParseTest shares these
    // values, and its own setup fills them again.
    static inline QByteArray s_savedTz;
    static inline bool s_hadTz = false;
};

TEST_F(TimestampTest, WritesLocalTimeWithMillisecondsAndNoZone)
{
    EXPECT_EQ(Timestamp::fromMicroseconds(kTenUtc).toIsoString(), QStringLiteral("2026-03-01T12:00:00.000"));
    EXPECT_EQ(Timestamp::fromMicroseconds(kTenUtc + 123'000).toIsoString(),
              QStringLiteral("2026-03-01T12:00:00.123"));
}

TEST_F(TimestampTest, AddsMicrosecondDigitsOnlyWhenThereAreAny)
{
    // Six decimals appear when something is left below the millisecond, three otherwise: 7'000
    // microseconds give .007, while 7'010 give .007010 with the final zero kept.
    EXPECT_EQ(Timestamp::fromMicroseconds(kTenUtc + 123'456).toIsoString(),
              QStringLiteral("2026-03-01T12:00:00.123456"));
    EXPECT_EQ(Timestamp::fromMicroseconds(kTenUtc + 1).toIsoString(),
              QStringLiteral("2026-03-01T12:00:00.000001"));
    EXPECT_EQ(Timestamp::fromMicroseconds(kTenUtc + 7'000, true).toIsoString(),
              QStringLiteral("2026-03-01T10:00:00.007Z"));
    EXPECT_EQ(Timestamp::fromMicroseconds(kTenUtc + 7'010, true).toIsoString(),
              QStringLiteral("2026-03-01T10:00:00.007010Z"));
}

TEST_F(TimestampTest, WritesInstantsBeforeTheEpoch)
{
    // Splitting must round down and not towards zero: -1 microsecond is second -1 plus 999'999
    // microseconds. That is the last microsecond of 1969 in UTC and 01:59:59.999999 in the
    // fixture's zone.
    EXPECT_EQ(Timestamp::fromMicroseconds(-1).toIsoString(), QStringLiteral("1970-01-01T01:59:59.999999"));
    EXPECT_EQ(Timestamp::fromMicroseconds(-1, true).toIsoString(),
              QStringLiteral("1969-12-31T23:59:59.999999Z"));
}

// A text to read and what must come of it. The last field is the stamp written back, which may
// differ in form from the input.
struct ParseCase {
    const char *text;
    qint64 usec;
    bool utcForm;
    const char *written;
};

// Derives from TimestampTest for its fixed zone; without it the rows that carry no offset would
// depend on the machine.
class TimestampParseTest : public TimestampTest, public ::testing::WithParamInterface<ParseCase> {};

TEST_P(TimestampParseTest, ReadsIsoDateTimes)
{
    const ParseCase &c = GetParam();

    const std::optional<Timestamp> stamp = Timestamp::parse(QString::fromLatin1(c.text));

    // Ends the case when nothing was read, since the lines below dereference the optional.
    ASSERT_TRUE(stamp.has_value()) << c.text;
    EXPECT_EQ(stamp->microseconds(), c.usec) << c.text;
    EXPECT_EQ(stamp->writesUtc(), c.utcForm) << c.text;
    EXPECT_EQ(stamp->toIsoString().toStdString(), c.written) << c.text;
}

// Rows without an offset are local, so 12:00 yields kTenUtc and local text comes back. Rows with Z
// or an offset set the UTC form: 05:30 at -0430 is 05:30 plus 4:30, or 10:00Z. A seventh decimal
// is cut off, as .1234567 gives 123'456 where rounding would give 123'457. A bare date means local
// midnight, twelve hours before kTenUtc.
INSTANTIATE_TEST_SUITE_P(
    Timestamp, TimestampParseTest,
    ::testing::Values(
        ParseCase{"2026-03-01T12:00:00.000", kTenUtc, false, "2026-03-01T12:00:00.000"},
        ParseCase{"2026-03-01T12:00:00.123456", kTenUtc + 123'456, false, "2026-03-01T12:00:00.123456"},
        ParseCase{"2026-03-01 12:00:00", kTenUtc, false, "2026-03-01T12:00:00.000"},
        ParseCase{"2026-03-01T12:00", kTenUtc, false, "2026-03-01T12:00:00.000"},
        ParseCase{"2026-03-01T12:00:30.5", kTenUtc + 30 * kSecond + 500'000, false,
                  "2026-03-01T12:00:30.500"},
        ParseCase{"2026-03-01T12:00:00,25", kTenUtc + 250'000, false, "2026-03-01T12:00:00.250"},
        ParseCase{"2026-03-01T12:00:00.1234567", kTenUtc + 123'456, false, "2026-03-01T12:00:00.123456"},
        ParseCase{"20260301T120000", kTenUtc, false, "2026-03-01T12:00:00.000"},
        ParseCase{"2026-03-01", kTenUtc - 12 * 3600 * kSecond, false, "2026-03-01T00:00:00.000"},
        ParseCase{"2026-03-01T10:00:00Z", kTenUtc, true, "2026-03-01T10:00:00.000Z"},
        ParseCase{"2026-03-01T10:00:00.000001z", kTenUtc + 1, true, "2026-03-01T10:00:00.000001Z"},
        ParseCase{"2026-03-01T12:00:00+02:00", kTenUtc, true, "2026-03-01T10:00:00.000Z"},
        ParseCase{"2026-03-01T05:30:00.250-0430", kTenUtc + 250'000, true, "2026-03-01T10:00:00.250Z"},
        ParseCase{"2026-03-01T15:00:00+05", kTenUtc, true, "2026-03-01T10:00:00.000Z"},
        ParseCase{"2026-03-01T00:30:00-09:30", kTenUtc, true, "2026-03-01T10:00:00.000Z"}));

TEST_F(TimestampTest, RejectsTextThatIsNotAnIsoDateTime)
{
    // Nothing is trimmed, padded or rolled over: a leading space, a one-digit month, 30 February
    // and hour 24 are all refused, as are a second zone and a decimal point without digits.
    for (const char *text : {"", "yesterday", "12:00", "2026-3-1", "2026-13-01", "2026-02-30T00:00",
                             "2026-03-01T24:00", "2026-03-01T12:60", "2026-03-01T12:00:61",
                             "2026-03-01T12:00:00+25:00", "2026-03-01T12:00:00 garbage",
                             "2026-03-01T12:00:00.", "2026-03-01T12:00:00Z+01:00", " 2026-03-01"}) {
        EXPECT_FALSE(Timestamp::parse(QString::fromLatin1(text)).has_value()) << text;
    }
}

TEST_F(TimestampTest, TellsDatesOutsideTheYearsOneTo9999FromTextThatIsNoDate)
{
    // These are well-formed dates beyond the range, which read reports through outsideYears while
    // giving no time. The range stops a day short at both ends: 9999-12-31T12:00:00Z is refused,
    // yet the last microsecond of 9999-12-30 is read, and 0001-01-02 is the first day accepted.
    for (const char *text : {"+300000-01-01T00:00:00", "-300000-01-01T00:00:00", "+292278-12-31T23:59:59Z",
                             "+010000-01-01T00:00:00", "9999-12-31T12:00:00Z", "0001-01-01T23:59:59Z"}) {
        const TimestampReading reading = Timestamp::read(QString::fromLatin1(text));

        EXPECT_TRUE(reading.outsideYears) << text;
        EXPECT_FALSE(reading.time.has_value()) << text;
    }
    EXPECT_FALSE(Timestamp::read(QStringLiteral("yesterday")).outsideYears);
    EXPECT_TRUE(Timestamp::read(QStringLiteral("9999-12-30T23:59:59.999999Z")).time.has_value());
    EXPECT_TRUE(Timestamp::read(QStringLiteral("0001-01-02T00:00:00Z")).time.has_value());
}

TEST_F(TimestampTest, OrderingAndEqualityCompareInstantsOnly)
{
    // The first two texts name one instant in different forms, as 12:00 local is 10:00Z. They must
    // be equal even though one writes local time and the other UTC.
    const Timestamp local = *Timestamp::parse(QStringLiteral("2026-03-01T12:00:00"));
    const Timestamp utc = *Timestamp::parse(QStringLiteral("2026-03-01T10:00:00Z"));
    const Timestamp later = *Timestamp::parse(QStringLiteral("2026-03-01T10:00:00.000001Z"));

    EXPECT_EQ(local, utc);
    EXPECT_LT(utc, later);
    EXPECT_GT(later, local);
}

TEST_F(TimestampTest, NowIsLocalWithMicrosecondsAndRoundTripsThroughText)
{
    const qint64 before = QDateTime::currentMSecsSinceEpoch() * 1000;

    const Timestamp now = Timestamp::now();

    // This clock gives whole milliseconds, rounded down. That suits the lower bound, but the upper
    // one needs a further 1000 microseconds to cover the part that now() may carry.
    const qint64 after = QDateTime::currentMSecsSinceEpoch() * 1000 + 1000;
    EXPECT_FALSE(now.writesUtc());
    EXPECT_GE(now.microseconds(), before);
    EXPECT_LE(now.microseconds(), after);
    // The text has no zone, so the round trip holds only if it is read as local time, just as it
    // was written.
    EXPECT_EQ(Timestamp::parse(now.toIsoString())->microseconds(), now.microseconds());
}

// Runs without the fixture because it needs a zone with summer time, so it saves and restores TZ
// itself.
TEST(TimestampLocal, FollowsTheSystemZoneIncludingSummerTime)
{
    const QByteArray saved = qgetenv("TZ");
    const bool hadTz = qEnvironmentVariableIsSet("TZ");
    // One hour ahead of UTC, and two from the last Sunday in March to the last Sunday in October.
    // Noon UTC is therefore 13:00 in January and 14:00 in July.
    qputenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
    tzset();

    const std::optional<Timestamp> winter = Timestamp::parse(QStringLiteral("2026-01-15T12:00:00Z"));
    const std::optional<Timestamp> summer = Timestamp::parse(QStringLiteral("2026-07-15T12:00:00Z"));
    const QString winterLocal = Timestamp::fromMicroseconds(winter->microseconds()).toIsoString();
    const QString summerLocal = Timestamp::fromMicroseconds(summer->microseconds()).toIsoString();
    const std::optional<Timestamp> summerBack = Timestamp::parse(summerLocal);

    // The conversions must be finished by this point, while the zone is still in force. The checks
    // below use stored texts and instants, so they no longer depend on TZ.
    if (hadTz)
        qputenv("TZ", saved);
    else
        qunsetenv("TZ");
    tzset();
    EXPECT_EQ(winterLocal, QStringLiteral("2026-01-15T13:00:00.000"));
    EXPECT_EQ(summerLocal, QStringLiteral("2026-07-15T14:00:00.000"));
    EXPECT_EQ(summerBack, summer);
}

} // namespace
} // namespace vellumo
